# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of the build with CPack and checks it: named
# lumostake_VERSION_ARCH.deb, of that version and architecture, holding
# exactly the files of the list, and depending on the packages of the
# libraries that dpkg-shlibdeps found as well as on what the program loads at
# run time: the toolkit's platform plug-ins and the dialogs' font. CPack
# leaves the build's own install manifest alone. Given LINTIAN, lintian
# --pedantic finds no error and no warning in it, and in a build with
# Debian's hardening flags (HARDENED) nothing at all, not even a note.
#   cmake -DBUILD=... -DWORK=... -DEXPECTED=... -DVERSION=... -DAPP_ID=...
#         -DCPACK=... [-DLINTIAN=... -DHARDENED=ON|OFF] -P CheckPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(DPKG dpkg REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)
lumostake_check(arch "the architecture" COMMAND ${DPKG} --print-architecture)
string(STRIP "${arch_OUTPUT}" arch)
lumostake_user_manifest(${BUILD} manifest)
lumostake_check(cpack "making the package" COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK})
lumostake_check_user_manifest(${BUILD} "${manifest}" "CPack")

set(deb ${WORK}/lumostake_${VERSION}_${arch}.deb)
file(GLOB made RELATIVE ${WORK} ${WORK}/*.deb)
if(NOT made STREQUAL "lumostake_${VERSION}_${arch}.deb")
  message(FATAL_ERROR "CPack made '${made}', not lumostake_${VERSION}_${arch}.deb")
endif()

lumostake_check(fields "the package's control fields"
  COMMAND ${DPKG_DEB} --field ${deb} Package Version Architecture Depends)
string(REGEX MATCH "Package: ([^\n]*)\n" _ "${fields_OUTPUT}")
set(package "${CMAKE_MATCH_1}")
string(REGEX MATCH "Version: ([^\n]*)\n" _ "${fields_OUTPUT}")
set(version "${CMAKE_MATCH_1}")
string(REGEX MATCH "Architecture: ([^\n]*)\n" _ "${fields_OUTPUT}")
set(architecture "${CMAKE_MATCH_1}")
if(NOT package STREQUAL "lumostake" OR NOT version STREQUAL VERSION OR NOT architecture STREQUAL arch)
  message(FATAL_ERROR "the package is not lumostake ${VERSION} for ${arch}:\n${fields_OUTPUT}")
endif()
foreach(dependency "libc6 \\(>= " "libstdc\\+\\+6 \\(>= " "libqt6core6 \\(>= " "libqt6gui6 \\(>= "
    "libqt6widgets6 \\(>= " "qt6-qpa-plugins" "fonts-dejavu-core")
  if(NOT fields_OUTPUT MATCHES "Depends:[^\n]*(^|[ ,])${dependency}")
    message(FATAL_ERROR "the package does not depend on ${dependency}:\n${fields_OUTPUT}")
  endif()
endforeach()

lumostake_check(contents "the package's files" COMMAND ${DPKG_DEB} --contents ${deb})
string(REPLACE "\n" ";" lines "${contents_OUTPUT}")
set(files "")
foreach(line IN LISTS lines)
  if(line MATCHES "^-[^ ]+ root/root .* \\./(.+)$")
    list(APPEND files "${CMAKE_MATCH_1}")
  elseif(NOT line MATCHES "^d[^ ]+ root/root " AND NOT line STREQUAL "")
    message(FATAL_ERROR "the package holds what is neither a folder nor a file of root's: ${line}")
  endif()
endforeach()
list(SORT files)
lumostake_expected_files(${EXPECTED} ${APP_ID} expected)
lumostake_compare_files("What the package holds" "${expected}" "${files}")

if(LINTIAN)
  set(shown --pedantic)
  if(HARDENED)
    list(APPEND shown --display-info)
  endif()
  # lintian ends with 1 when it finds an error, 2 when it cannot read the
  # package; a line a finding, its kind first (E, W, I, P, ...). Errors and
  # warnings are refused; in a hardened build every other finding too (the
  # hardening and stripping ones are informational), but for the spelling of
  # words the compiler builds in a register from pieces, which lintian reads
  # as words of their own (" proces" and "s").
  execute_process(COMMAND ${LINTIAN} ${shown} ${deb} OUTPUT_VARIABLE said ERROR_VARIABLE complaints
    RESULT_VARIABLE status)
  string(REGEX MATCHALL "(^|\n)[A-Z]: [^\n]*" tags "${said}")
  set(refused "")
  foreach(tag IN LISTS tags)
    string(STRIP "${tag}" tag)
    if(tag MATCHES "^[EW]: " OR (HARDENED AND NOT tag MATCHES "^I: [^ ]+ spelling-error-in-binary "))
      list(APPEND refused "${tag}")
    endif()
  endforeach()
  if(refused OR NOT status EQUAL 0)
    list(JOIN shown " " options)
    message(FATAL_ERROR "lintian ${options} (exit status ${status}) on the package:\n${said}${complaints}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
