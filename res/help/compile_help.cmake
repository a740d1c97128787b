# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles one HTML Help project into its .chm.
#
#   cmake -DCHMCMD=... -DSTAMP=.../help_stamp -DSOURCE_DIR=... -DPROJECT=enHelp.hhp -DTOPICS=en
#         -DCOMMANDS=.../Commands.def -DCONTEXT=.../context.h
#         -DSTAGE_DIR=... -DOUTPUT=.../enHelp.chm -P compile_help.cmake
#
# The commands' topic files and aliases come from the command list: each
# goes in place of the project's line that names Commands.def in its
# [FILES] and [ALIAS] sections. CONTEXT is the context header made from the
# same list (make_context.cmake).
#
# chmcmd resolves [MAP] includes against the working directory and writes the
# .chm beside the project, so the project is compiled in a private copy; the
# result replaces OUTPUT by a rename, never leaving a half-written file there.
# Every warning fails the build: chmcmd only warns about missing topics and
# broken links, which would otherwise ship as dead help pages.
foreach(var CHMCMD STAMP SOURCE_DIR PROJECT TOPICS COMMANDS CONTEXT STAGE_DIR OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "compile_help.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
file(COPY "${SOURCE_DIR}/${TOPICS}" DESTINATION "${STAGE_DIR}")
file(COPY "${CONTEXT}" DESTINATION "${STAGE_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/CommandList.cmake")
radio_read_commands("${COMMANDS}" command)
file(READ "${SOURCE_DIR}/${PROJECT}" project_text)
set(topics_lines "")
set(aliases_lines "")
set(index 0)
foreach(topic IN LISTS command_TOPICS)
    list(GET command_HELP ${index} help)
    set(file "${TOPICS}/${topic}.html")
    if(NOT EXISTS "${SOURCE_DIR}/${file}")
        message(FATAL_ERROR "compile_help.cmake: ${help} has no topic file ${file}")
    endif()
    # A topic the project lists already (the contents page of Help) is
    # listed once.
    string(FIND "${project_text}" "\n${file}\n" listed)
    if(listed EQUAL -1)
        string(APPEND topics_lines "${file}\n")
    endif()
    string(APPEND aliases_lines "${help}=${file}\n")
    math(EXPR index "${index} + 1")
endforeach()
set(topics_marker "; The commands' topics: made by the build from shell/core/Commands.def\n")
set(aliases_marker "; The commands' aliases: made by the build from shell/core/Commands.def\n")
foreach(part topics aliases)
    string(FIND "${project_text}" "${${part}_marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "compile_help.cmake: ${PROJECT} lacks the line ${${part}_marker}")
    endif()
    string(REPLACE "${${part}_marker}" "${${part}_lines}" project_text "${project_text}")
endforeach()
file(WRITE "${STAGE_DIR}/${PROJECT}" "${project_text}")

# chmcmd stores the topics' absolute paths in the file's context map. Named
# through /proc/self/cwd (chmcmd's own working directory, the staging folder)
# they are the same in every build folder; the help reader finds a topic by
# the trailing part of its path.
set(project_path "${PROJECT}")
if(EXISTS "/proc/self/cwd")
    set(project_path "/proc/self/cwd/${PROJECT}")
endif()
execute_process(
    COMMAND "${CHMCMD}" "${project_path}"
    WORKING_DIRECTORY "${STAGE_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

get_filename_component(compiled "${PROJECT}" NAME_WE)
set(compiled "${STAGE_DIR}/${compiled}.chm")
string(FIND "${out}${err}" "Warning" warning_at)
if(NOT result EQUAL 0 OR NOT warning_at EQUAL -1 OR NOT EXISTS "${compiled}")
    message(FATAL_ERROR "chmcmd failed on ${PROJECT} (exit ${result}):\n${out}${err}")
endif()

execute_process(COMMAND "${STAMP}" "${compiled}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "help_stamp failed on ${compiled}")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(COPY_FILE "${compiled}" "${OUTPUT}.tmp")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
