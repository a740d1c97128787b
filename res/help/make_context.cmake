# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the help projects' context header: the menu commands' context
# numbers from the command list, then the hand-kept numbers of the dialog
# fields and the channel table.
#
#   cmake -DCOMMANDS=.../Commands.def -DCONTROLS=.../controls.h -DOUTPUT=.../context.h
#         -P make_context.cmake
#
# The file is replaced only when its text changes, so that what depends on it
# is not rebuilt for nothing.
foreach(var COMMANDS CONTROLS OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "make_context.cmake: ${var} is not set")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/CommandList.cmake")
radio_read_commands("${COMMANDS}" command)

string(CONCAT text
    "/* Context numbers of the help topics. The programmers pass a menu command's\n"
    "   id, or the control id of the focused field, as the context number; the\n"
    "   [ALIAS] sections of enHelp.hhp and chHelp.hhp give each one its topic.\n"
    "   The HTML Help compiler maps one context number to each topic file, so\n"
    "   every number has a file of its own. Made by the build from\n"
    "   shell/core/Commands.def and res/help/controls.h: edit those. */\n"
    "\n"
    "/* Menu commands */\n")
set(index 0)
foreach(help IN LISTS command_HELP)
    list(GET command_IDS ${index} id)
    # The numbers in one column, as the hand-kept part has them.
    string(LENGTH "${help}" length)
    set(pad " ")
    while(length LESS 23)
        string(APPEND pad " ")
        math(EXPR length "${length} + 1")
    endwhile()
    string(APPEND text "#define ${help}${pad}${id}\n")
    math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "\n")

file(READ "${CONTROLS}" controls)
# Its // lines (the licence and what the file is) stay behind.
string(REGEX REPLACE "^(//[^\n]*\n)+\n*" "" controls "${controls}")
string(APPEND text "${controls}")

file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
