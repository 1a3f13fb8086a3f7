# Project code builds with these warnings as errors; third-party headers come in as SYSTEM.
function(halvoran_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
endfunction()
