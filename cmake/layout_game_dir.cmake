# Copies the programs and the shipped data files into GAME_DIR and writes
# _ZOLT.PAT, whose single line names the directory (ending with a slash).
foreach(program IN LISTS PROGRAMS)
  file(COPY ${BIN_DIR}/${program} DESTINATION ${GAME_DIR})
endforeach()
file(GLOB data_files ${DATA_DIR}/*)
foreach(data_file IN LISTS data_files)
  file(COPY ${data_file} DESTINATION ${GAME_DIR})
endforeach()
file(WRITE ${GAME_DIR}/_ZOLT.PAT "${GAME_DIR}/\r\n")
