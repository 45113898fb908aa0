# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a program needs, when it is loaded, a library that matches
# FORBIDDEN, or does not need every library REQUIRED names (a regular
# expression, and names separated by commas, over the libraries' names as
# readelf shows them).
#   cmake -DREADELF=... -DPROGRAM=... [-DFORBIDDEN=...] [-DREQUIRED=...] -P CheckNeeded.cmake
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} names no library it needs: not what readelf was expected to show")
endif()
set(libraries "")
set(found "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" library "${entry}")
  list(APPEND libraries "${library}")
  if(DEFINED FORBIDDEN AND library MATCHES "${FORBIDDEN}")
    list(APPEND found "${library}")
  endif()
endforeach()
if(found)
  list(JOIN found ", " text)
  message(FATAL_ERROR "${PROGRAM} needs ${text}")
endif()
string(REPLACE "," ";" missing "${REQUIRED}")
list(REMOVE_ITEM missing ${libraries})
if(missing)
  list(JOIN missing ", " text)
  list(JOIN libraries ", " all)
  message(FATAL_ERROR "${PROGRAM} does not need ${text} when it is loaded (it needs ${all})")
endif()
