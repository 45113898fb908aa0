# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source, build file or script of the project does not carry
# the licence's SPDX line near its top.
#   cmake -DROOT=... -DBUILD=... -P CheckLicenceHeaders.cmake
cmake_minimum_required(VERSION 3.25)
set(tag "SPDX-License-Identifier: GPL-3.0-or-later")
file(REAL_PATH "${BUILD}" build)

# The top-level folders, without the builds and the version control's own.
file(GLOB entries LIST_DIRECTORIES true "${ROOT}/*" "${ROOT}/.ci")
set(files "${ROOT}/CMakeLists.txt")
foreach(entry IN LISTS entries)
  file(REAL_PATH "${entry}" real)
  get_filename_component(name "${entry}" NAME)
  if(NOT IS_DIRECTORY "${entry}" OR name STREQUAL "build" OR real STREQUAL build)
    continue()
  endif()
  if(name STREQUAL "scripts" OR name STREQUAL ".ci")
    file(GLOB found "${entry}/*")
  else()
    file(GLOB_RECURSE found "${entry}/*.cpp" "${entry}/*.h" "${entry}/CMakeLists.txt" "${entry}/*.cmake")
  endif()
  list(APPEND files ${found})
endforeach()

set(missing "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" head LIMIT_COUNT 3)
  string(FIND "${head}" "${tag}" at)
  if(at EQUAL -1)
    list(APPEND missing "${file}")
  endif()
endforeach()
list(LENGTH files count)
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "files without the line \"${tag}\" in their first three lines:\n  ${text}")
endif()
message(STATUS "${count} files carry the licence line")
