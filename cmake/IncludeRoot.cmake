# SPDX-License-Identifier: GPL-3.0-or-later
# radio_include_root(TARGET FOLDER): TARGET's headers are included by their
# path from the top of the tree ("shell/core/IniFile.h"), and only FOLDER's
# headers are reachable through the include root it exports. Each folder gets
# a root of its own in the build tree holding nothing but a link to it, so
# that including a folder the target does not link fails to compile instead
# of passing silently.
function(radio_include_root target folder)
    string(REPLACE "/" "_" tag "${folder}")
    set(root "${CMAKE_BINARY_DIR}/include/${tag}")
    set(link "${root}/${folder}")
    if(NOT EXISTS "${link}")
        get_filename_component(parent "${link}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC RESULT failed)
        if(failed)
            # No symbolic links (Windows without the privilege): the whole
            # tree, which builds the same but no longer catches a stray include.
            message(STATUS "Include root of ${folder}: no link (${failed}); using the source tree")
            set(root "${PROJECT_SOURCE_DIR}")
        endif()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
