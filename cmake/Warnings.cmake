# Warnings for the project's own targets.
function(vigilo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VIGILO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
