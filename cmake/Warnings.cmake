# Warnings for the project's own targets, as errors: the build stays free of them.
function(schoolfit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter -Werror)
endfunction()
