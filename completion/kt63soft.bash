# bash completion of kt63soft and kt63soft-sim, through bash-completion's
# helpers. The program itself says what completes a word (its hidden
# --completion-helper): the commands, their options, the chip types, the
# PC's own ports; this script adds the file names and the system's parallel
# ports where it says so.

# The ppdev nodes of the ports the kernel has. KT63_PARPORT_ROOT stands for
# /proc/sys/dev/parport.
_kt63soft_ports()
{
    local d
    for d in "${KT63_PARPORT_ROOT:-/proc/sys/dev/parport}"/parport*; do
        [[ -d $d ]] && printf '/dev/%s\n' "${d##*/}"
    done
}

_kt63soft()
{
    local cur prev words cword split
    _init_completion -s || return

    local word files=
    while IFS= read -r word; do
        case $word in
            @files) files=yes ;;
            @ports) COMPREPLY+=($(compgen -W "$(_kt63soft_ports)" -- "$cur")) ;;
            *) COMPREPLY+=("$word") ;;
        esac
    done < <("$1" --completion-helper "${words[@]:1:cword}" 2> /dev/null)
    [[ $files ]] && _filedir

    # An option whose value follows "=" is offered with no blank after it.
    for word in "${COMPREPLY[@]}"; do
        [[ $word == *= ]] && { compopt -o nospace; break; }
    done
} &&
    complete -F _kt63soft kt63soft kt63soft-sim
