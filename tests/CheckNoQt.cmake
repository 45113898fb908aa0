# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the folders that build without the toolkit includes a
# Qt header.
#   cmake -DROOT=... -DFOLDERS=<folders to look in, ;-separated> -P CheckNoQt.cmake
if(NOT FOLDERS)
  message(FATAL_ERROR "CheckNoQt.cmake: no folders to look in")
endif()
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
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
