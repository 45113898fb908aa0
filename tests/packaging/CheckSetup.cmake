# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup, run as a user with sudo on a machine that misses packages
# (dpkg-query, id, sudo and apt-get are stand-ins), fails with 1 and says in
# its last line what failed: sudo, which did not run apt-get, or apt-get's
# update or install; the lines of whatever failed stand above it.
#   cmake -DSETUP=... -DWORK=... -P CheckSetup.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/tmp)

# A stand-in command: a shell script of the given body.
function(stand_in name body)
  file(WRITE ${WORK}/bin/${name} "#!/bin/sh\n${body}\n")
  file(CHMOD ${WORK}/bin/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
stand_in(dpkg-query "exit 1")
stand_in(id "echo 1000")

# With sudo and apt-get doing as their bodies say, the set-up fails with 1,
# its last line starts with last and a line above it is above.
function(check_case sudo apt last above)
  stand_in(sudo "${sudo}")
  stand_in(apt-get "${apt}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${WORK}/bin:$ENV{PATH}" TMPDIR=${WORK}/tmp ${SETUP}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "[^\n]*\n?$" said "${err}")
  string(FIND "${said}" "${last}" at)
  string(FIND "${err}" "${above}\n" shown)
  if(NOT status EQUAL 1 OR NOT at EQUAL 0 OR shown LESS 0)
    message(FATAL_ERROR "with sudo '${sudo}' and apt-get '${apt}' the set-up ended with ${status}, saying\n"
      "${err}\nnot '${last}...' after '${above}'")
  endif()
endfunction()

check_case("echo 'sudo: a password is required' >&2; exit 1" "exit 0"
  "setup: sudo did not run apt-get update (exit status 1); what it said is above and in "
  "sudo: a password is required")
check_case("exec \"$@\"" "echo 'E: The repository is not signed.' >&2; exit 100"
  "setup: apt-get update failed; what apt-get and dpkg said is above and in "
  "E: The repository is not signed.")
check_case("exec \"$@\""
  "[ \"$1\" = update ] || { echo 'E: Unable to locate package twm' >&2; exit 100; }"
  "setup: apt-get install failed; what apt-get and dpkg said is above and in "
  "E: Unable to locate package twm")
file(REMOVE_RECURSE ${WORK})
