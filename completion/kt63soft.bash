# bash completion of kt63soft and kt63soft-sim, through bash-completion's
# helpers: the commands, their options, the chip types, the system's parallel
# ports and the file names of the commands that take one.

# The ports --port can name: each /dev/parportN the kernel has, then the PC's
# own three bases. KT63_PARPORT_ROOT stands for /proc/sys/dev/parport.
_kt63soft_ports()
{
    local d
    for d in "${KT63_PARPORT_ROOT:-/proc/sys/dev/parport}"/parport*; do
        [[ -d $d ]] && printf '/dev/%s\n' "${d##*/}"
    done
    printf '%s\n' 0x3BC 0x378 0x278
}

_kt63soft()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command is the first word that is neither --port nor its value.
    local i=1 command=
    while ((i < cword)); do
        case ${words[i]} in
            --port) ((i += 2)) ;;
            --port=*) ((i++)) ;;
            *) command=${words[i]} && break ;;
        esac
    done

    # Past --, every word is a file.
    local j
    for ((j = i + 1; j < cword; j++)); do
        [[ ${words[j]} == -- ]] && { _filedir; return; }
    done

    local options files=
    local device='--chip= --port= --yes --quiet -h --help'
    case $command in
        '') options='--port= -h --help --version' ;;
        chips) options='-h --help' ;;
        info) options='-h --help' files=yes ;;
        read) options="$device -o --output=" ;;
        program | verify) options=$device files=yes ;;
        blank) options="$device --for=" ;;
        *) return ;;
    esac

    # The value of an option: --port is taken before or after any command,
    # the others only by the commands that have them.
    case $prev in
        --port)
            COMPREPLY=($(compgen -W "$(_kt63soft_ports)" -- "$cur"))
            return
            ;;
        --chip | -o | --output | --for)
            [[ " $options " == *" $prev"[=\ ]* ]] || return
            if [[ $prev == --chip ]]; then
                # Either case is a type; the program prints them in lower case.
                COMPREPLY=($(compgen -W '27c32 27c64 27c128 27c256' -- "${cur,,}"))
            else
                _filedir
            fi
            return
            ;;
    esac
    $split && return

    if [[ -z $command && $cur != -* ]]; then
        options='chips info read program verify blank'
    elif [[ $files && $cur != -* ]]; then
        _filedir
        return
    fi
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
} &&
    complete -F _kt63soft kt63soft kt63soft-sim
