# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the package's release notes from CHANGELOG.md, at build time:
#
#   cmake -DCHANGELOG=CHANGELOG.md -DVERSION=0.1.0 -DPACKAGE=radio-clone-suite
#         -DMAINTAINER="Name <mail>" -DDEBIAN_CHANGELOG=out/changelog
#         [-DMETAINFO_IN=x.metainfo.xml.in -DMETAINFO=out/x.metainfo.xml]
#         -P ReleaseNotes.cmake
#
# CHANGELOG.md has one section per version, newest first: a heading
# "## VERSION (YYYY-MM-DD)", then items "- text", continued on lines that
# start with two spaces. DEBIAN_CHANGELOG gets them in the format of
# debian/changelog (dpkg-parsechangelog and lintian read it); METAINFO the
# AppStream file with a <release> per version in place of @RADIO_RELEASES@.
# The newest version must be the project's: a release without its notes
# fails the build.
foreach(var CHANGELOG VERSION PACKAGE MAINTAINER DEBIAN_CHANGELOG)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ReleaseNotes.cmake: ${var} is not set")
    endif()
endforeach()

# "Sun, 13 Dec 2026 00:00:00 +0000" (RFC 5322, as debian/changelog wants it)
# without depending on the locale of a date command.
function(rfc_date iso out)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "CHANGELOG.md: \"${iso}\" is not a date YYYY-MM-DD")
    endif()
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
        message(FATAL_ERROR "CHANGELOG.md: \"${iso}\" is not a date YYYY-MM-DD")
    endif()
    # Sakamoto's weekday rule: 0 is Sunday.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS "${CHANGELOG}" lines ENCODING UTF-8)
set(debian "")
set(releases "")
set(newest "")
set(trailer "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9A-Za-z.+~-]*) \\(([0-9-]+)\\)$")
        set(version "${CMAKE_MATCH_1}")
        set(date "${CMAKE_MATCH_2}")
        rfc_date("${date}" rfc)
        if(newest STREQUAL "")
            set(newest "${version}")
        endif()
        string(APPEND debian "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${MAINTAINER}  ${rfc}\n\n")
        string(APPEND releases "    <release version=\"${version}\" date=\"${date}\"/>\n")
    elseif(line MATCHES "^## ")
        message(FATAL_ERROR "CHANGELOG.md: \"${line}\" is no heading \"## VERSION (YYYY-MM-DD)\"")
    elseif(NOT newest STREQUAL "" AND line MATCHES "^- (.+)$")
        string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(NOT newest STREQUAL "" AND line MATCHES "^  (.+)$")
        string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    elseif(NOT newest STREQUAL "" AND NOT line STREQUAL "")
        message(FATAL_ERROR "CHANGELOG.md: \"${line}\" is neither an item nor its continuation")
    endif()
endforeach()
if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR
        "CHANGELOG.md: the newest section is \"${newest}\", the project's version is ${VERSION}")
endif()
string(APPEND debian "${trailer}")
# Markdown's code marks mean nothing in a plain text changelog.
string(REPLACE "`" "" debian "${debian}")
string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
file(WRITE "${DEBIAN_CHANGELOG}" "${debian}")

if(DEFINED METAINFO)
    string(REGEX REPLACE "\n$" "" RADIO_RELEASES "${releases}")
    configure_file("${METAINFO_IN}" "${METAINFO}" @ONLY)
endif()
