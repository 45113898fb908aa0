# SPDX-License-Identifier: GPL-3.0-or-later
# Replays every script of the golden corpus through lumostake-cli and compares
# the SHA-256 of each trace (and the exit status) with expected.txt.
#   cmake -DCLI=... -DCORPUS=... -DWORK=... -P CheckGolden.cmake
file(STRINGS ${CORPUS}/expected.txt rows)
set(failed "")
foreach(row IN LISTS rows)
  string(REPLACE " " ";" fields "${row}")
  list(GET fields 0 script)
  list(GET fields 1 history)
  list(GET fields 2 status)
  list(GET fields 3 digest)
  file(REMOVE_RECURSE ${WORK}/${script})
  file(MAKE_DIRECTORY ${WORK}/${script})
  if(NOT history STREQUAL "builtin")
    file(COPY_FILE ${CORPUS}/${history}.bin ${WORK}/${script}/h.bin)
  endif()
  execute_process(
    COMMAND ${CLI} replay ${CORPUS}/${script}.txt --history ${WORK}/${script}/h.bin --clock 12:34:56.78
    OUTPUT_FILE ${WORK}/${script}/trace.txt
    RESULT_VARIABLE result)
  file(SHA256 ${WORK}/${script}/trace.txt got)
  if(NOT result STREQUAL status OR NOT got STREQUAL digest)
    list(APPEND failed "${script} (on ${history}: exit ${result}, expected ${status}; trace ${got})")
  else()
    file(REMOVE_RECURSE ${WORK}/${script})
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "traces differ from the golden corpus; the traces are kept under ${WORK}:\n  ${text}")
endif()
