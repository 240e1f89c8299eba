# The application core: request layer, shared helpers and widgets.
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/network/*.cpp
  ${CMAKE_SOURCE_DIR}/CommonProject/Src/Helper/*.cpp
  ${CMAKE_SOURCE_DIR}/widgets/*.cpp)
add_library(sfcore STATIC ${CORE_SOURCES})
target_include_directories(sfcore PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sfcore PUBLIC sfplatform)
schoolfit_warnings(sfcore)
