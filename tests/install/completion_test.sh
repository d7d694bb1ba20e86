#!/usr/bin/env bash
# The bash completion, completion/kt63soft.bash, over bash-completion's own
# helpers and the programs it asks for their words: each partial line is split into COMP_WORDS as bash splits it (at
# blanks, and around the word breaks = and :), the completion function is
# called as bash calls it, and the words it offers must be the row's, in any
# order. A trailing "+nospace" in a row: no blank may follow the word.
# Usage: completion_test.sh SOURCE BUILD (where kt63soft and kt63soft-sim are)
set -uo pipefail
script=$1/completion/kt63soft.bash
PATH=$(cd "$2" && pwd):$PATH
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "completion: skipped: no bash-completion (Debian package bash-completion)"; exit 77; }
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0

source "$helpers"
source "$script"
[ "$(complete -p kt63soft kt63soft-sim)" = $'complete -F _kt63soft kt63soft\ncomplete -F _kt63soft kt63soft-sim' ] \
    || fail "not both programs: $(complete -p kt63soft kt63soft-sim)"

# Two ports the system has, a file starting with a dash, a directory.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/proc/parport0" "$work/proc/parport1" "$work/files/roms" "$work/noports"
touch "$work/files/rom.bin" "$work/files/two.hex" "$work/files/-odd.bin"
cd "$work/files" || exit 1
export KT63_PARPORT_ROOT=$work/proc

# The option bash could only have been asked for inside a real completion:
# noted here.
compopt() { nospace+=" $*"; }

# offered LINE: the words offered for LINE, sorted, on one line.
offered() {
    local line=$1 rest word
    COMP_WORDS=()
    read -ra blanks <<< "$line"
    [[ $line == *' ' ]] && blanks+=("")
    for word in "${blanks[@]}"; do
        [[ -z $word ]] && { COMP_WORDS+=(""); continue; }
        rest=$word
        while [[ -n $rest ]]; do
            [[ $rest =~ ^([=:]+|[^=:]+)(.*)$ ]]
            COMP_WORDS+=("${BASH_REMATCH[1]}")
            rest=${BASH_REMATCH[2]}
        done
    done
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )) COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=() nospace=""
    _kt63soft "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    sorted "${COMPREPLY[@]}"
    [[ $nospace == *nospace* ]] && printf ' +nospace'
}

# sorted WORD...: the words sorted, on one line; a last "+nospace" kept last.
sorted() {
    local tail=""
    [[ ${!#:-} == +nospace ]] && { tail=" +nospace"; set -- "${@:1:$#-1}"; }
    printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
    printf '%s' "$tail"
}

commands='blank chips info program read verify'
ports='/dev/parport0 /dev/parport1 0x278 0x378 0x3BC'
types='27c128 27c256 27c32 27c64'
files='-odd.bin rom.bin roms two.hex'
device='--chip= --help --port= --quiet --yes -c -h -q -y'
# partial line :: the words offered
rows=(
    "kt63soft  :: $commands"
    "kt63soft-sim  :: $commands"
    "kt63soft r :: read"
    "kt63soft - :: --help --lang= --port= --version -h +nospace"
    "kt63soft --p :: --port= +nospace"
    "kt63soft --l :: --lang= +nospace"
    "kt63soft --lang= :: en fr"
    "kt63soft-sim --lang=e :: en"
    "kt63soft --lang  :: en fr"
    "kt63soft --lang=en  :: "
    "kt63soft --lang en --p :: --port= +nospace"
    "kt63soft read --lang= :: "
    "kt63soft --la=e :: en"
    "kt63soft --la  :: en fr"
    "kt63soft --la en  :: "
    "kt63soft --la=en --po=0x2 :: 0x278"
    "kt63soft read --la= :: "
    "kt63soft --port= :: $ports"
    "kt63soft --port=/dev/ :: /dev/parport0 /dev/parport1"
    "kt63soft --port=0x3 :: 0x378 0x3BC"
    "kt63soft --port  :: $ports"
    "kt63soft --port /dev/parport1  :: $commands"
    "kt63soft --port=0x278 v :: verify"
    "kt63soft --port /dev/parport0 read --port  :: $ports"
    "kt63soft read --port=0x2 :: 0x278"
    "kt63soft read  :: $device --output= --repeat= --log= -o +nospace"
    "kt63soft read --ch :: --chip= +nospace"
    "kt63soft read --y :: --yes"
    "kt63soft read --o :: --output= +nospace"
    "kt63soft read -o :: -o"
    "kt63soft read --chip= :: $types"
    "kt63soft read --chip=27c1 :: 27c128"
    "kt63soft read --chip=27C2 :: 27c256"
    "kt63soft read --chip  :: $types"
    "kt63soft read -c  :: $types"
    "kt63soft read -yqc  :: $types"
    "kt63soft read --ch=27c2 :: 27c256"
    "kt63soft read --c= :: $types"
    "kt63soft read --ch 27c1 :: 27c128"
    "kt63soft read -yq -o  :: $files"
    "kt63soft read -c27c32 --out r :: rom.bin roms"
    "kt63soft read -y :: -y"
    "kt63soft read --bogus  :: "
    "kt63soft --po  :: $ports"
    "kt63soft --po=0x2 :: 0x278"
    "kt63soft read --chip=27c32 -o  :: $files"
    "kt63soft read --output=r :: rom.bin roms"
    "kt63soft read --output r :: rom.bin roms"
    "kt63soft read --yes= :: "
    "kt63soft blank - :: $device --for= --log= +nospace"
    "kt63soft program - :: $device --verify --all --count= --log= +nospace"
    "kt63soft verify --w :: --whole"
    "kt63soft verify --repeat= :: 2 3 4 5 6 7 8 9"
    "kt63soft program --c :: --chip= --count= +nospace"
    "kt63soft verify --count  :: "
    "kt63soft read --log=ro :: rom.bin roms"
    "kt63soft blank --log t :: two.hex"
    "kt63soft read --repeat=3 :: 3"
    "kt63soft read --repeat  :: 2 3 4 5 6 7 8 9"
    "kt63soft blank --f :: --for= +nospace"
    "kt63soft blank --for=ro :: rom.bin roms"
    "kt63soft blank --for t :: two.hex"
    "kt63soft program  :: $files"
    "kt63soft program --chip=27c64 t :: two.hex"
    "kt63soft program -- - :: -odd.bin"
    "kt63soft verify --q :: --quiet"
    "kt63soft verify --port=0x378 --chip 27c64 r :: rom.bin roms"
    "kt63soft info  :: $files"
    "kt63soft info rom.bin t :: two.hex"
    "kt63soft info - :: --help -h"
    "kt63soft chips - :: --help -h"
    "kt63soft chips --chip  :: "
    "kt63soft frobnicate  :: "
    "kt63soft --chip  :: "
)
for row in "${rows[@]}"; do
    line=${row%% :: *} want=$(sorted ${row#* :: })
    got=$(offered "$line")
    [ "$got" = "$want" ] || fail "'$line': offered '$got', expected '$want'"
done

# With no port known to the system, only the PC's own bases.
KT63_PARPORT_ROOT=$work/noports
got=$(offered "kt63soft --port=")
[ "$got" = "0x278 0x378 0x3BC" ] || fail "no ports: offered '$got'"

[ "$failed" = 0 ] || exit 1
echo "completion: ok"
