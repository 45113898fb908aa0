# SPDX-License-Identifier: GPL-3.0-or-later
# lumostake_embed(<target> <file> <symbol>): compiles the bytes of <file> into
# <target> as lumostake::embedded::<symbol>().
function(lumostake_embed target file symbol)
  get_filename_component(name "${file}" NAME)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS "${file}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

# lumostake_generate(<target> <name> <program> <argument>... [DEPENDS <file>...]):
# compiles into <target> the C++ source <name>.cpp that <program>, a program
# of the build, writes when given the path of the source and the arguments.
function(lumostake_generate target name program)
  cmake_parse_arguments(PARSE_ARGV 3 generate "" "" "DEPENDS")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/generated/${name}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
    COMMAND ${program} "${output}" ${generate_UNPARSED_ARGUMENTS}
    DEPENDS ${program} ${generate_DEPENDS}
    COMMENT "Generating ${name}.cpp"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
