# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder with the prefix /usr, as the Debian
# package does, and checks what arrives: exactly the files of the list, none
# naming an address of a domain kept for examples; a menu entry and AppStream
# metainfo that their validators pass; manual pages that render without a
# warning; the changelog of the project's version and release date; the
# copyright file that names the fonts; programs that need nothing of the
# build tree, run from another folder and carry the project's version, as do
# the metainfo and the manual pages. The install leaves the build's own
# install manifest alone, and the uninstall script, given the staging
# install's manifest, removes every file again.
#   cmake -DBUILD=... -DWORK=... -DEXPECTED=... -DVERSION=... -DRELEASE_DATE=...
#         -DAPP_ID=... -DUNINSTALL=... -P CheckInstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)

set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
lumostake_user_manifest(${BUILD} manifest)
lumostake_check(install "installing into the staging folder"
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
    --component lumostake)
lumostake_check_user_manifest(${BUILD} "${manifest}" "The staging install")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT installed)
lumostake_expected_files(${EXPECTED} ${APP_ID} expected)
lumostake_compare_files("What the install put in place" "${expected}" "${installed}")

# No address of the domains kept for examples (.example, example.com, ...),
# in a text file or a program.
foreach(file IN LISTS installed)
  file(STRINGS ${stage}/${file} placeholders REGEX "[A-Za-z0-9-]\\.example([^A-Za-z0-9-]|$)|example\\.(com|net|org)")
  if(placeholders)
    message(FATAL_ERROR "${file} names an address that does not exist: ${placeholders}")
  endif()
endforeach()

# The changelog: the project's version on its release date, as
# dpkg-parsechangelog reads it.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
find_program(GZIP gzip REQUIRED)
lumostake_check(changelog "the changelog"
  COMMAND ${GZIP} -dc ${stage}/usr/share/doc/lumostake/changelog.gz)
file(WRITE ${WORK}/changelog "${changelog_OUTPUT}")
foreach(field Version Date)
  lumostake_check(${field} "the changelog's newest entry" NO_ERRORS
    COMMAND ${DPKG_PARSECHANGELOG} -l ${WORK}/changelog -S ${field})
endforeach()
lumostake_check(date "the release date" COMMAND date --utc --rfc-email --date=${RELEASE_DATE})
if(NOT Version_OUTPUT STREQUAL "${VERSION}\n" OR NOT Date_OUTPUT STREQUAL date_OUTPUT)
  message(FATAL_ERROR "the changelog's newest entry is not version ${VERSION} of ${RELEASE_DATE}:\n"
    "${Version_OUTPUT}${Date_OUTPUT}")
endif()

# The copyright file in Debian's machine-readable form names the program's
# licence and the fonts the texts are drawn in.
file(READ ${stage}/usr/share/doc/lumostake/copyright copyright)
foreach(needed "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "\nLicense: GPL-3\\+\n" "Liberation Sans" "\nLicense: OFL-1.1\n" "DejaVu Sans" "Bitstream")
  if(NOT copyright MATCHES "${needed}")
    message(FATAL_ERROR "the copyright file does not say '${needed}'")
  endif()
endforeach()

# The menu entry and the AppStream metainfo.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
set(desktop ${stage}/usr/share/applications/${APP_ID}.desktop)
set(metainfo ${stage}/usr/share/metainfo/${APP_ID}.metainfo.xml)
lumostake_check(desktop "the menu entry" QUIET COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop})
lumostake_check(metainfo "the AppStream metainfo" COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo})
lumostake_check(tree "the installed AppStream data" COMMAND ${APPSTREAMCLI} validate-tree --no-net ${stage})
file(READ ${metainfo} text)
if(NOT text MATCHES "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\"/>")
  message(FATAL_ERROR "the metainfo names no release ${VERSION} of ${RELEASE_DATE}:\n${text}")
endif()
file(STRINGS ${desktop} exec REGEX "^(Exec|Icon)=")
if(NOT exec STREQUAL "Exec=lumostake;Icon=${APP_ID}")
  message(FATAL_ERROR "the menu entry starts or shows something else: ${exec}")
endif()

# Each icon of the theme is a PNG image of its folder's size.
foreach(size 16 32 48 64 128 256)
  set(icon usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  file(READ ${stage}/${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is no ${size} x ${size} PNG image (${width} x ${height})")
  endif()
endforeach()

# The manual pages: no warning from man, and the version in their footers.
find_program(MAN man REQUIRED)
foreach(page lumostake lumostake-cli)
  set(file ${stage}/usr/share/man/man1/${page}.1.gz)
  lumostake_check(warnings "the manual page ${page}(1)" NO_ERRORS
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
      ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${file})
  lumostake_check(page "the manual page ${page}(1)"
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 ${MAN} -l ${file})
  if(NOT page_OUTPUT MATCHES "lumostake ${VERSION} +${RELEASE_DATE}")
    message(FATAL_ERROR "${page}(1) does not carry version ${VERSION} of ${RELEASE_DATE}:\n${page_OUTPUT}")
  endif()
endforeach()

# The programs look for no library in the build tree, answer --version with
# the project's version, and the tool renders a view from an empty folder.
find_program(READELF readelf REQUIRED)
foreach(program lumostake lumostake-cli)
  lumostake_check(dynamic "the dynamic section of ${program}" COMMAND ${READELF} -d ${stage}/usr/bin/${program})
  if(dynamic_OUTPUT MATCHES "R(UN)?PATH")
    message(FATAL_ERROR "the installed ${program} searches a library path:\n${dynamic_OUTPUT}")
  endif()
  lumostake_check(version "${program} --version" COMMAND ${stage}/usr/bin/${program} --version)
  if(NOT version_OUTPUT STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version says '${version_OUTPUT}', not '${program} ${VERSION}'")
  endif()
endforeach()
set(elsewhere ${WORK}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
# The installed desktop program shows its main window.
file(MAKE_DIRECTORY ${WORK}/runtime)
file(CHMOD ${WORK}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
lumostake_check(start "the installed desktop program's start"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${WORK}/data XDG_CONFIG_HOME=${WORK}/config
    XDG_RUNTIME_DIR=${WORK}/runtime ${stage}/usr/bin/lumostake --quit-after-first-paint
  WORKING_DIRECTORY ${elsewhere})
if(NOT start_OUTPUT STREQUAL "painted\n")
  message(FATAL_ERROR "the installed desktop program did not show its main window: '${start_OUTPUT}'")
endif()
file(WRITE ${WORK}/script.txt "press 1001\npress 1016\n")
lumostake_check(replay "the installed tool run from another folder" QUIET
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${WORK}/data
    ${stage}/usr/bin/lumostake-cli replay - --png r.png --trace t.txt
  WORKING_DIRECTORY ${elsewhere} INPUT_FILE ${WORK}/script.txt)
file(READ ${elsewhere}/r.png signature LIMIT 8 HEX)
file(STRINGS ${elsewhere}/t.txt opened REGEX "^open ")
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT opened STREQUAL "open 0 \"Tarvellia 'Lumostake!' Lottery Analyzer\";open 2 \"Regression Analyzer\"")
  message(FATAL_ERROR "the installed tool wrote no regression chart (PNG signature ${signature}; ${opened})")
endif()
# The same chart by name, without a script.
lumostake_check(render "the installed tool's render from another folder" QUIET
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=${WORK}/data
    ${stage}/usr/bin/lumostake-cli render regression --number 2 --png rendered.png
  WORKING_DIRECTORY ${elsewhere})
file(SHA256 ${elsewhere}/r.png replayed)
file(SHA256 ${elsewhere}/rendered.png rendered)
if(NOT rendered STREQUAL replayed)
  message(FATAL_ERROR "the installed tool's render regression --number 2 is not the replayed chart")
endif()

# The uninstall script removes what the manifest of the staging install
# lists, and the documentation's folder with it.
lumostake_check(uninstall "the uninstall script"
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
    ${CMAKE_COMMAND} -DMANIFEST=${BUILD}/install_manifest_lumostake.txt -P ${UNINSTALL})
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
if(left OR EXISTS ${stage}/usr/share/doc/lumostake)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "the uninstall script left in place:\n  ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
