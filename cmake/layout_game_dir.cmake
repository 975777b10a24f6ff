# Copies the programs and the shipped data files into GAME_DIR and writes
# _ZOLT.PAT, whose single line names the directory (ending with a slash).
# The programs go in stripped: a BBS needs no debug information, and the
# game directory is copied for every node and every test.
foreach(program IN LISTS PROGRAMS)
  if(STRIP)
    execute_process(COMMAND ${STRIP} -o ${GAME_DIR}/${program} ${BIN_DIR}/${program}
                    COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(COPY ${BIN_DIR}/${program} DESTINATION ${GAME_DIR})
  endif()
endforeach()
file(GLOB data_files ${DATA_DIR}/*)
foreach(data_file IN LISTS data_files)
  file(COPY ${data_file} DESTINATION ${GAME_DIR})
endforeach()
file(WRITE ${GAME_DIR}/_ZOLT.PAT "${GAME_DIR}/\r\n")
