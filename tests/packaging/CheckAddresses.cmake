# SPDX-License-Identifier: GPL-3.0-or-later
# The addresses the build is given: the metainfo made with all of them names
# each (the screenshots' pictures under their folder's address), and without
# them names none, and appstreamcli passes both without the network; the
# package's maintainer is the one Debian's tools would name, or the local
# build's fallback.
#   cmake -DSOURCE=... -DWORK=... -P CheckAddresses.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/packaging/Metadata.cmake)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(LUMOSTAKE_APP_ID org.tarvellia.lumostake)
set(PROJECT_VERSION 1.0)
set(LUMOSTAKE_RELEASE_DATE 2026-12-24)
set(home "https://analyzer.test/lumostake/")
set(bugs "https://analyzer.test/lumostake/issues?state=open&sort=new")
set(pictures "https://analyzer.test/lumostake/screenshots/")
foreach(given all none)
  if(given STREQUAL "all")
    lumostake_metainfo_addresses(LUMOSTAKE_METAINFO_ADDRESSES "${home}" "${bugs}" "${pictures}")
  else()
    lumostake_metainfo_addresses(LUMOSTAKE_METAINFO_ADDRESSES "" "" "")
  endif()
  set(metainfo ${WORK}/${given}/${LUMOSTAKE_APP_ID}.metainfo.xml)
  configure_file(${SOURCE}/packaging/lumostake.metainfo.xml.in ${metainfo} @ONLY)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE complaints)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses the metainfo with ${given} addresses:\n${said}${complaints}")
  endif()
  file(READ ${metainfo} text)
  if(given STREQUAL "all")
    foreach(line "<url type=\"homepage\">${home}</url>"
        "<url type=\"bugtracker\">https://analyzer.test/lumostake/issues?state=open&amp;sort=new</url>"
        "<image>${pictures}main-window.png</image>" "<image>${pictures}regression-analyzer.png</image>")
      string(FIND "${text}" "${line}" at)
      if(at LESS 0)
        message(FATAL_ERROR "the metainfo with all addresses lacks ${line}:\n${text}")
      endif()
    endforeach()
  elseif(text MATCHES "<url|<screenshot|https?:")
    message(FATAL_ERROR "the metainfo without addresses names one:\n${text}")
  endif()
endforeach()

# Whom the package names as its maintainer, the environment as each case
# gives it.
set(fallback "Lumostake local build <nobody@lumostake.invalid>")
set(cases
  "||||${fallback}"
  "Jane Doe|jane@doe.test|||Jane Doe <jane@doe.test>"
  "|Jane Doe <jane@doe.test>|||Jane Doe <jane@doe.test>"
  "||Jane Doe|jane@doe.test|Jane Doe <jane@doe.test>"
  "|jane@doe.test|||${fallback}"
  "Jane Doe|not an address|||${fallback}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  foreach(variable DEBFULLNAME DEBEMAIL NAME EMAIL)
    list(POP_FRONT fields value)
    set(ENV{${variable}} "${value}")
  endforeach()
  list(POP_FRONT fields expected)
  lumostake_builder(builder "${fallback}")
  if(NOT builder STREQUAL expected)
    message(FATAL_ERROR "with '${case}' the maintainer is '${builder}', not '${expected}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
