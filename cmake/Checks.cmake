# lumostake_checked(<target>...): holds each target to the stricter warnings
# (shadowed names, implicit narrowing and sign changes, C-style casts), and,
# with LUMOSTAKE_CLANG_TIDY, runs clang-tidy with the committed .clang-tidy on
# its sources as they are compiled, and on the headers of its own folder. A
# target is listed here once it is clean.
if(LUMOSTAKE_CLANG_TIDY)
  find_program(LUMOSTAKE_CLANG_TIDY_PROGRAM NAMES clang-tidy-14 clang-tidy REQUIRED)
endif()

function(lumostake_checked)
  foreach(target IN LISTS ARGN)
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
