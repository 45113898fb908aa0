# SPDX-License-Identifier: GPL-3.0-or-later
# lumostake_checked(<target>...): holds each target to the stricter warnings
# (shadowed names, implicit narrowing and sign changes, C-style casts), and,
# with LUMOSTAKE_CLANG_TIDY, runs clang-tidy with the committed .clang-tidy on
# its sources as they are compiled, and on the headers of its own folder. A
# target is listed here once it is clean; lumostake_require_checked() stops the
# configuration when one that compiles C++ is not.
if(LUMOSTAKE_CLANG_TIDY)
  find_program(LUMOSTAKE_CLANG_TIDY_PROGRAM NAMES clang-tidy-14 clang-tidy REQUIRED)
endif()

function(lumostake_checked)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES LUMOSTAKE_CHECKED ON)
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
    if(LUMOSTAKE_CLANG_TIDY)
      get_target_property(folder ${target} SOURCE_DIR)
      string(REGEX REPLACE "([][.+*?^$(){}|\\\\])" "\\\\\\1" folder "${folder}")
      # clang-tidy reads g++'s command line: the warnings only g++ knows are
      # no concern of its own.
      set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY
        "${LUMOSTAKE_CLANG_TIDY_PROGRAM};--quiet;--header-filter=^${folder}/;--extra-arg=-Wno-unknown-warning-option")
    endif()
  endforeach()
endfunction()

# lumostake_require_checked(<folder>): fails when a library or program
# defined in the folder or below it was not given to lumostake_checked.
function(lumostake_require_checked folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(checked ${target} LUMOSTAKE_CHECKED)
      if(NOT checked)
        message(FATAL_ERROR "${target} (${folder}) is not held to the project's checks: add it to lumostake_checked()")
      endif()
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    lumostake_require_checked(${sub})
  endforeach()
endfunction()

# lumostake_forbid_links(<target> <library>...): stops the configuration when
# <target> links one of the libraries, itself or through any library of the
# project that it links.
function(lumostake_forbid_links target)
  set(forbidden ${ARGN})
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${current} ${property})
      if(NOT libraries)
        continue()
      endif()
      foreach(library IN LISTS libraries)
        # A static library's private links reach its users as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:([^$<>]+)>$" "\\1" library "${library}")
        if(library IN_LIST forbidden)
          message(FATAL_ERROR "${target} links ${library} (through ${current}), which it may not use")
        endif()
        if(TARGET ${library} AND NOT library IN_LIST seen)
          get_target_property(imported ${library} IMPORTED)
          if(NOT imported)
            list(APPEND seen ${library})
            list(APPEND pending ${library})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
