# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source of the project is compiled by no target of the
# build: every target names its sources one by one, so a new file must be
# added to its folder's list. The files named are left out of the build on
# purpose (tests that need the toolkit, in a build without it).
#   cmake -DROOT=... -DBUILD=... -DFOLDERS=<folders to look in, ;-separated>
#     [-DEXCEPT=<files, ;-separated>] -P CheckSourcesBuilt.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${BUILD}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(built "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON source GET "${commands}" ${i} file)
  file(REAL_PATH "${source}" source)
  list(APPEND built "${source}")
endforeach()

set(left_out "")
foreach(source IN LISTS EXCEPT)
  file(REAL_PATH "${source}" source)
  list(APPEND left_out "${source}")
endforeach()

set(missing "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(REAL_PATH "${source}" source)
    if(NOT source IN_LIST built AND NOT source IN_LIST left_out)
      list(APPEND missing "${source}")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "sources that no target compiles (add them to their folder's CMakeLists.txt):\n  ${text}")
endif()
