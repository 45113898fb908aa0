# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags as dpkg-buildflags gives them with every hardening
# feature on (hardening=+all): what its preprocessor, compiler and linker
# flags hold with them that they do not hold without them (fortified
# functions, the strong stack protector, format checks, a read-only
# relocation table bound at load time). The optimisation and the debug
# information stay the build type's.
find_program(LUMOSTAKE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# The flags dpkg-buildflags gives for VARIABLE with the hardening features
# set as HARDENING says (+all or -all), in out as a list.
function(lumostake_dpkg_buildflags out variable hardening)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening}
      ${LUMOSTAKE_DPKG_BUILDFLAGS} --get ${variable}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# The hardening flags of VARIABLE, in out.
function(lumostake_debian_hardening out variable)
  lumostake_dpkg_buildflags(with ${variable} +all)
  lumostake_dpkg_buildflags(without ${variable} -all)
  if(without)
    list(REMOVE_ITEM with ${without})
  endif()
  set(${out} "${with}" PARENT_SCOPE)
endfunction()

lumostake_debian_hardening(hardening_compile_flags CPPFLAGS)
lumostake_debian_hardening(hardening_cxx_flags CXXFLAGS)
lumostake_debian_hardening(hardening_link_flags LDFLAGS)
if(NOT hardening_compile_flags OR NOT hardening_cxx_flags OR NOT hardening_link_flags)
  message(FATAL_ERROR "dpkg-buildflags gives no hardening flags")
endif()
list(JOIN hardening_compile_flags " " compile)
list(JOIN hardening_cxx_flags " " cxx)
list(JOIN hardening_link_flags " " link)
message(STATUS "Debian's hardening flags: ${compile} ${cxx}; linking ${link}")
add_compile_options(${hardening_compile_flags} ${hardening_cxx_flags})
add_link_options(${hardening_link_flags})
