# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the one list of commands (shell/core/Commands.def) for the help
# build: the commands that have a help topic, as three lists of the same
# length in the file's order.
#
#   radio_read_commands(<file> <prefix>)
#
# sets <prefix>_HELP (the IDH_ macro names), <prefix>_IDS (the command ids)
# and <prefix>_TOPICS (the topic files' names without folder or extension).
function(radio_read_commands file prefix)
    file(STRINGS "${file}" lines REGEX "^COMMAND")
    set(helps)
    set(ids)
    set(topics)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^COMMAND\\(([A-Za-z0-9_]+), *([0-9]+), *([A-Za-z0-9_]*), *([A-Za-z0-9_]*)\\)$")
            message(FATAL_ERROR "${file}: not of the form COMMAND(name, id, help, topic): ${line}")
        endif()
        set(help "${CMAKE_MATCH_3}")
        set(id "${CMAKE_MATCH_2}")
        set(topic "${CMAKE_MATCH_4}")
        if(help STREQUAL "" AND topic STREQUAL "")
            continue()
        endif()
        if(help STREQUAL "" OR topic STREQUAL "")
            message(FATAL_ERROR "${file}: a command with help needs both its macro and its topic: ${line}")
        endif()
        list(APPEND helps "${help}")
        list(APPEND ids "${id}")
        list(APPEND topics "${topic}")
    endforeach()
    set(${prefix}_HELP "${helps}" PARENT_SCOPE)
    set(${prefix}_IDS "${ids}" PARENT_SCOPE)
    set(${prefix}_TOPICS "${topics}" PARENT_SCOPE)
endfunction()
