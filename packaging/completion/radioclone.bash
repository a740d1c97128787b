# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for radioclone.
#
# The verbs, each verb's options and the model names are read from the
# tool's own --help, so they follow the radioclone that is being completed
# and a new verb or option needs nothing here. Only what an option's value
# is (a model, a port, a file of some kind) is kept in this file.

# The help of "radioclone [VERB] --help", kept per tool and verb for the
# shell's life: the tool answers in a few milliseconds, but Tab is pressed
# often.
declare -gA _radioclone_help_cache

_radioclone_help() {
    local tool=$1 verb=${2-} key="$1 ${2-}"
    if [[ -z ${_radioclone_help_cache[$key]+set} ]]; then
        _radioclone_help_cache[$key]=$(
            if [[ -n $verb ]]; then
                "$tool" "$verb" --help 2>/dev/null
            else
                "$tool" --help 2>/dev/null
            fi
        )
    fi
    printf '%s\n' "${_radioclone_help_cache[$key]}"
}

# The verbs: the first word of each line under "Verbs:".
_radioclone_verbs() {
    _radioclone_help "$1" | sed -n '/^Verbs:/,/^$/ s/^  \([a-z][a-z-]*\).*/\1/p'
}

# The models: the line "Models: lark, wren, ...".
_radioclone_models() {
    _radioclone_help "$1" | sed -n 's/^Models: //p' | tr -d ',.'
}

# Every option the verb's help names.
_radioclone_options() {
    {
        _radioclone_help "$1" "$2" | grep -oE '(^|[ [])--?[a-z][a-z-]*' | tr -d ' ['
        echo --help
    } | sort -u
}

# Folders, and files whose name ends in one of the given extensions.
_radioclone_files() {
    local cur=$1 ext
    shift
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY+=($(compgen -d -- "$cur"))
    for ext in "$@"; do
        COMPREPLY+=($(compgen -f -X "!*.$ext" -- "$cur"))
    done
}

_radioclone() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local tool=${COMP_WORDS[0]}
    local IFS=$'\n'
    COMPREPLY=()
    # The help is read from the tool as typed, with a leading ~ expanded.
    [[ $tool == "~/"* ]] && tool=$HOME/${tool#"~/"}
    type -P -- "$tool" >/dev/null || [[ -x $tool ]] || return 0

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$(_radioclone_verbs "$tool")"$'\n'"--help"$'\n'"--version" -- "$cur"))
        return 0
    fi
    local verb=${COMP_WORDS[1]}

    # The value of the option before the cursor.
    case $prev in
    --model | --from)
        COMPREPLY=($(compgen -W "$(_radioclone_models "$tool" | tr ' ' '\n')" -- "$cur"))
        return 0
        ;;
    --port)
        local devices
        devices=$(compgen -G '/dev/ttyUSB*'; compgen -G '/dev/ttyACM*'; compgen -G '/dev/ttyS*')
        COMPREPLY=($(compgen -W $'com1\ncom2\ncom3\ncom4\n'"$devices" -- "$cur"))
        [[ $cur == /* || $cur == .* ]] && COMPREPLY+=($(compgen -f -- "$cur"))
        return 0
        ;;
    --lang)
        COMPREPLY=($(compgen -W $'en\nzh' -- "$cur"))
        return 0
        ;;
    --paper)
        COMPREPLY=($(compgen -W $'A4\nLetter' -- "$cur"))
        return 0
        ;;
    --backup)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
        return 0
        ;;
    --link)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return 0
        ;;
    --image | --save)
        _radioclone_files "$cur" dat
        return 0
        ;;
    -o)
        case $verb in
        export*) _radioclone_files "$cur" csv ;;
        print) _radioclone_files "$cur" pdf ;;
        *) _radioclone_files "$cur" dat ;;
        esac
        return 0
        ;;
    --set | --owner | --type | --band | --retries | --fault)
        return 0
        ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_radioclone_options "$tool" "$verb")" -- "$cur"))
        return 0
    fi
    # Where a file name goes: the images and channel tables.
    _radioclone_files "$cur" dat csv
}

complete -F _radioclone radioclone
