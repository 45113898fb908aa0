# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the packaging checks.

# The lines of the installed-files list, APP_ID replaced, comments left out.
function(lumostake_expected_files list app_id out)
  file(STRINGS ${list} lines)
  set(files "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
      string(REPLACE "APP_ID" "${app_id}" line "${line}")
      list(APPEND files "${line}")
    endif()
  endforeach()
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Fails, naming what, when the two sorted lists of files differ.
function(lumostake_compare_files what expected got)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${got})
  set(extra ${got})
  list(REMOVE_ITEM extra ${expected})
  if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "${what} differs from the list.\nmissing:\n  ${missing}\nnot listed:\n  ${extra}")
  endif()
endfunction()

# Runs a command (the arguments after the description) and fails with what
# it wrote unless it ends with status 0 and, given QUIET, writes nothing, or,
# given NO_ERRORS, nothing on its standard error. Its standard output is left
# in <prefix>_OUTPUT.
function(lumostake_check prefix description)
  cmake_parse_arguments(PARSE_ARGV 2 check "QUIET;NO_ERRORS" "WORKING_DIRECTORY;INPUT_FILE" "COMMAND")
  set(options "")
  if(check_WORKING_DIRECTORY)
    list(APPEND options WORKING_DIRECTORY ${check_WORKING_DIRECTORY})
  endif()
  if(check_INPUT_FILE)
    list(APPEND options INPUT_FILE ${check_INPUT_FILE})
  endif()
  execute_process(COMMAND ${check_COMMAND} ${options} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR ((check_QUIET OR check_NO_ERRORS) AND NOT errors STREQUAL "")
     OR (check_QUIET AND NOT output STREQUAL ""))
    list(JOIN check_COMMAND " " command)
    message(FATAL_ERROR "${description}: ${command}\nexit status ${status}\n${output}${errors}")
  endif()
  set(${prefix}_OUTPUT "${output}" PARENT_SCOPE)
endfunction()

# What the build folder's install manifest, the list the uninstall target
# reads, holds (its hash, or "none"), so that a check can show that it left
# the list of the user's own install alone.
function(lumostake_user_manifest build out)
  if(EXISTS ${build}/install_manifest.txt)
    file(SHA256 ${build}/install_manifest.txt state)
  else()
    set(state none)
  endif()
  set(${out} "${state}" PARENT_SCOPE)
endfunction()

# Fails when the build folder's install manifest is no longer as it was.
function(lumostake_check_user_manifest build before what)
  lumostake_user_manifest(${build} after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${what} changed ${build}/install_manifest.txt, the uninstall target's list")
  endif()
endfunction()
