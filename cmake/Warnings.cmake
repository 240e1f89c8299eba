# Warnings for the project's own targets, as errors: the build stays free of them.
function(schoolfit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter -Werror)
  # The sanitizers' checks hide from GCC that a variant's members are set before they are read.
  if(SCHOOLFIT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  # GCC 12 at -O3 warns inside libstdc++'s own string and variant code (std::string concatenation
  # and std::variant assignment), where nothing overlaps or overflows.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:-Wno-restrict;-Wno-stringop-overflow>")
  endif()
endfunction()
