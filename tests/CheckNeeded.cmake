# Fails when a program needs, when it is loaded, a library that matches
# FORBIDDEN, or one that does not match ALLOWED (regular expressions over the
# libraries' names, as readelf shows them).
#   cmake -DREADELF=... -DPROGRAM=... [-DFORBIDDEN=...] [-DALLOWED=...] -P CheckNeeded.cmake
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} names no library it needs: not what readelf was expected to show")
endif()
set(found "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" library "${entry}")
  if((DEFINED FORBIDDEN AND library MATCHES "${FORBIDDEN}") OR (DEFINED ALLOWED AND NOT library MATCHES "${ALLOWED}"))
    list(APPEND found "${library}")
  endif()
endforeach()
if(found)
  list(JOIN found ", " text)
  message(FATAL_ERROR "${PROGRAM} needs ${text}")
endif()
