# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the folders that build without the toolkit includes a
# Qt header, but for the files named (tests built with the toolkit only).
#   cmake -DROOT=... -DFOLDERS=<folders to look in, ;-separated>
#     [-DEXCEPT=<files that may include Qt, ;-separated>] -P CheckNoQt.cmake
if(NOT FOLDERS)
  message(FATAL_ERROR "CheckNoQt.cmake: no folders to look in")
endif()
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(files AND EXCEPT)
    list(REMOVE_ITEM files ${EXCEPT})
  endif()
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
    if(lines)
      list(APPEND found "${f}: ${lines}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Qt headers where no toolkit belongs:\n${found}")
endif()
