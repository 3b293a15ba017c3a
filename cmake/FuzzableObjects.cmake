# Sources that parse bytes from a peer, built as an object library of their
# own so that a fuzz target builds them without the rest of the core; the
# caller adds the objects to the library they belong to.
function(vigilo_fuzzable_objects name)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  vigilo_warnings(${name})
  if(VIGILO_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=all)
  endif()
endfunction()
