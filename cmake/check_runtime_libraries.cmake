# Fails when a program in GAME_DIR (one of PROGRAMS) loads the C++ runtime
# dynamically (the shipped programs carry it) or the maths library (loading
# it costs every start): they need only the C library.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${GAME_DIR}/${program} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd cannot read ${program}")
  endif()
  if(libraries MATCHES "libstdc\\+\\+|libgcc_s")
    message(FATAL_ERROR "${program} loads the C++ runtime:\n${libraries}")
  endif()
  if(libraries MATCHES "libm\\.so")
    message(FATAL_ERROR "${program} loads the maths library:\n${libraries}")
  endif()
  message(STATUS "${program}: only the C library")
endforeach()
