# The application core: request layer, shared helpers and widgets.
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/network/*.cpp
  ${CMAKE_SOURCE_DIR}/CommonProject/Src/Helper/*.cpp
  ${CMAKE_SOURCE_DIR}/widgets/*.cpp)
# The settings alone, on the foundation, for programs that draw nothing (the stand-in).
set(SETTINGS_SOURCE ${CMAKE_SOURCE_DIR}/CommonProject/Src/Helper/Settings.cpp)
list(REMOVE_ITEM CORE_SOURCES ${SETTINGS_SOURCE})
add_library(sfsettings STATIC ${SETTINGS_SOURCE})
target_include_directories(sfsettings PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sfsettings PUBLIC sffoundation)
schoolfit_warnings(sfsettings)

add_library(sfcore STATIC ${CORE_SOURCES})
target_include_directories(sfcore PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sfcore PUBLIC sfplatform sfsettings)
schoolfit_warnings(sfcore)
