# Fails when the desktop program's launcher needs a library other than the C
# run-time (or a sanitizer's run-time) when it is loaded: every library it
# needs is searched first for each symbol of the toolkit's libraries.
#   cmake -DREADELF=... -DLAUNCHER=... -P CheckLauncherLinks.cmake
execute_process(COMMAND ${READELF} --dynamic ${LAUNCHER} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${LAUNCHER}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${LAUNCHER} names no library it needs: not what readelf was expected to show")
endif()
set(found "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" library "${entry}")
  if(NOT library MATCHES "^(libc\\.so\\.6|libasan\\.so\\.[0-9]+|libubsan\\.so\\.[0-9]+)$")
    list(APPEND found "${library}")
  endif()
endforeach()
if(found)
  list(JOIN found ", " text)
  message(FATAL_ERROR "${LAUNCHER} needs ${text}")
endif()
