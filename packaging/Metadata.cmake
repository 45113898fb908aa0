# SPDX-License-Identifier: GPL-3.0-or-later
# What the package says about itself besides its files: its maintainer, the
# metainfo's addresses and the changelog's dates. Included by the build and
# by the packaging tests.

# The person who builds, as Debian's tools name them: DEBFULLNAME (or NAME)
# and DEBEMAIL (or EMAIL), DEBEMAIL also as "Name <address>"; fallback when
# no name and address are given.
function(lumostake_builder out fallback)
  set(name "$ENV{DEBFULLNAME}")
  if(name STREQUAL "")
    set(name "$ENV{NAME}")
  endif()
  set(address "$ENV{DEBEMAIL}")
  if(address STREQUAL "")
    set(address "$ENV{EMAIL}")
  endif()
  if(address MATCHES "^(.+) <([^<>]+)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
  endif()
  if(name STREQUAL "" OR NOT address MATCHES "^[^@ <>]+@[^@ <>]+$")
    set(${out} "${fallback}" PARENT_SCOPE)
  else()
    set(${out} "${name} <${address}>" PARENT_SCOPE)
  endif()
endfunction()

# The text as XML character data.
function(lumostake_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The metainfo's lines for the addresses given, none for an empty one: the
# home page, the bug tracker, and the screenshots, the pictures of
# docs/screenshots/ as the folder at that address serves them.
function(lumostake_metainfo_addresses out homepage bugtracker screenshots)
  set(lines "")
  foreach(kind homepage bugtracker)
    if(NOT "${${kind}}" STREQUAL "")
      lumostake_xml_text(address "${${kind}}")
      string(APPEND lines "  <url type=\"${kind}\">${address}</url>\n")
    endif()
  endforeach()
  if(NOT screenshots STREQUAL "")
    lumostake_xml_text(folder "${screenshots}")
    string(APPEND lines "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The main window with its ten views</caption>\n"
      "      <image>${folder}main-window.png</image>\n"
      "    </screenshot>\n"
      "    <screenshot>\n"
      "      <caption>The regression analyzer</caption>\n"
      "      <image>${folder}regression-analyzer.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# YYYY-MM-DD as a Debian changelog writes a date (RFC 5322, midnight UTC):
# "Thu, 24 Dec 2026 00:00:00 +0000".
function(lumostake_changelog_date out day)
  find_program(LUMOSTAKE_DATE date REQUIRED)
  execute_process(COMMAND ${LUMOSTAKE_DATE} --utc --rfc-email --date=${day}
    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT day MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "'${day}' is no date YYYY-MM-DD")
  endif()
  set(${out} "${date}" PARENT_SCOPE)
endfunction()
