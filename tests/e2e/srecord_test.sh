# The README's srec_cat recipes, taken from it and run as they stand, in
# Intel HEX and in S-records: a file of records out of order, with holes
# before and between them, made into a raw image, programmed on the
# simulator and found on its chip equal to the raw original (the writer's
# file, then verify with it in the reader socket); the chip read back, made
# into records again, and those records read by srec_cat to the same bytes.
# Each recipe runs through a file and through a pipe (- for the image), the
# form the README does not give made from the one it gives.
source "$(dirname "$0")/lib.sh"
readme=$(readlink -f -- "$(dirname "$0")/../../README.md")
command -v srec_cat > /dev/null || { echo "srecord: skipped: no srec_cat (Debian package srecord)"; exit 77; }
cd "$work"

# The recipes: wherever the README has them (an indented block or a fenced
# one), the lines that run srec_cat, alone or in a pipe with kt63soft; a
# recipe reads firmware.hex (to a raw image for program) or writes chip.hex
# (from the chip read).
mapfile -t recipes < <(sed -n 's/^[[:space:]]*\(\(build\/\)\{0,1\}kt63soft .*srec_cat .*\|srec_cat .*\)$/\1/p' "$readme")
toraw=() fromraw=()
for r in "${recipes[@]}"; do
    case $r in
        *firmware.hex*) toraw+=("$r") ;;
        *chip.hex*) fromraw+=("$r") ;;
        *) fail "a recipe of the README reads no firmware.hex and writes no chip.hex: $r" ;;
    esac
done
[ ${#toraw[@]} -ge 1 ] && [ ${#fromraw[@]} -ge 1 ] || fail "the README's recipes: ${recipes[*]:-none}"

# The form each recipe lacks: the raw image through a file, or down a pipe.
piped() { [[ $1 == *"| "*kt63soft* || $1 == *kt63soft*" | "* ]]; }
withpipe() {
    case $1 in
        *firmware.hex*) echo "${1/ -o firmware.bin -Binary/ -o - -Binary | kt63soft program --chip=27c32 -}" ;;
        *) echo "${1/#srec_cat chip.bin -Binary/kt63soft read --chip=27c32 -o - | srec_cat - -Binary}" ;;
    esac
}
withfile() {
    case $1 in
        *firmware.hex*) r=${1%% | *}; echo "${r/ -o - -Binary/ -o firmware.bin -Binary}" ;;
        *) echo "srec_cat chip.bin -Binary ${1#* | srec_cat - -Binary }" ;;
    esac
}
# both RECIPE...: the recipes, each with the form it lacks; both forms there.
both() {
    local r pipes=0 files=0
    for r; do
        echo "$r"
        if piped "$r"; then withfile "$r"; else withpipe "$r"; fi
    done | awk '!seen[$0]++' > both.txt
    while IFS= read -r r; do
        if piped "$r"; then pipes=$(( pipes + 1 )); elif [[ $r == srec_cat\ * ]]; then files=$(( files + 1 )); fi
    done < both.txt
    [ $pipes -ge 1 ] && [ $files -ge 1 ] || fail "recipes not made into both forms: $(cat both.txt)"
    cat both.txt
}
both "${toraw[@]}" > toraw.txt
both "${fromraw[@]}" > fromraw.txt
mapfile -t toraw < toraw.txt
mapfile -t fromraw < fromraw.txt

# The program as a recipe names it (kt63soft, build/kt63soft): the
# simulator, the steps not waited for (clisteps_test asks them on a
# terminal).
mkdir bin
printf '#!/usr/bin/env bash\nexec %q "$1" --yes --quiet "${@:2}"\n' "$program" > bin/kt63soft
chmod +x bin/kt63soft
# run RECIPE: as it stands, the program's name the one of bin/.
run() {
    local r
    r=$(sed 's#\(^\|[ |]\)build/kt63soft #\1kt63soft #g' <<< "$1")
    PATH=$work/bin:$PATH bash -o pipefail -c "$r"
}

# record FORM ADDRESS BYTE...: a data record of the bytes (numbers) at
# ADDRESS, written here and not by srec_cat: Intel's sum is the two's
# complement, Motorola's the ones'.
record() {
    local form=$1 at=$2 b line sum
    shift 2
    if [ "$form" = Intel ]; then
        sum=$(( $# + (at >> 8) + (at & 255) ))
        line=$(printf ':%02X%04X00' $# "$at")
    else
        sum=$(( $# + 3 + (at >> 8) + (at & 255) ))
        line=$(printf 'S1%02X%04X' $(( $# + 3 )) "$at")
    fi
    for b; do line+=$(printf '%02X' "$b"); sum=$(( sum + b )); done
    if [ "$form" = Intel ]; then printf '%s%02X\n' "$line" $(( -sum & 255 )); else printf '%s%02X\n' "$line" $(( ~sum & 255 )); fi
}
bytes() { od -An -v -tu1 -j "$2" -N 16 "$1"; }
erased() { head -c "$1" /dev/zero | tr '\0' '\377'; }

# The original: 64 bytes, of which the first 16 and 32 to 47 are holes.
head -c 64 /dev/urandom > data.bin
{ erased 16; head -c 16 data.bin; erased 16; tail -c 16 data.bin; } > original.bin

# toraw FORM RECIPE: firmware.hex made raw, into the chip of socket.bin,
# which then holds the original.
toraw() {
    local form=$1 r=${2//-Intel/-$1}
    rm -f firmware.bin socket.bin
    erased 4096 > socket.bin
    KT63SIM_WRITER=$work/socket.bin run "$r" > out 2>&1 || fail "$form: $r: status $?: $(cat out)"
    if ! piped "$r"; then
        cmp -s firmware.bin original.bin || fail "$form: $r: not the original: $(od -An -tx1 firmware.bin)"
        KT63SIM_WRITER=$work/socket.bin run "kt63soft program --chip=27c32 firmware.bin" > out 2>&1 \
            || fail "$form: program: status $?: $(cat out)"
    fi
    cmp -s -n 64 socket.bin original.bin && cmp -s <(tail -c +65 socket.bin) <(erased 4032) \
        || fail "$form: $r: the chip does not hold the original"
    KT63SIM_READER=$work/socket.bin run "kt63soft verify --chip=27c32 original.bin" > out 2>&1 \
        || fail "$form: verify: status $?: $(cat out)"
    grep -q '^original.bin: 64 bytes match, ' out || fail "$form: verify: $(cat out)"
}

# fromraw FORM RECIPE: the chip of socket.bin read into chip.hex, whose
# records srec_cat reads back to the chip.
fromraw() {
    local form=$1 r=${2//-Intel/-$1}
    rm -f chip.bin chip.hex back.bin
    if ! piped "$r"; then
        KT63SIM_READER=$work/socket.bin run "kt63soft read --chip=27c32 -o chip.bin" > out 2>&1 \
            || fail "$form: read: status $?: $(cat out)"
        cmp -s chip.bin socket.bin || fail "$form: read: not the chip"
    fi
    KT63SIM_READER=$work/socket.bin run "$r" > out 2>&1 || fail "$form: $r: status $?: $(cat out)"
    grep -q "$([ "$form" = Intel ] && echo '^:' || echo '^S[123]')" chip.hex || fail "$form: $r: no records: $(head -n 2 chip.hex)"
    srec_cat chip.hex -"$form" -o back.bin -Binary || fail "$form: srec_cat cannot read chip.hex"
    cmp -s back.bin socket.bin || fail "$form: $r: chip.hex does not hold the chip"
}

# roundtrip FORM: every recipe with -FORM for -Intel, on records in that form.
roundtrip() {
    local form=$1 r
    # The last record first: the image is in address order all the same.
    {
        [ "$form" = Intel ] || echo "S00600004844521B"
        # shellcheck disable=SC2046
        record "$form" 48 $(bytes original.bin 48)
        # shellcheck disable=SC2046
        record "$form" 16 $(bytes original.bin 16)
        if [ "$form" = Intel ]; then echo ":00000001FF"; else echo "S9030000FC"; fi
    } > firmware.hex
    for r in "${toraw[@]}"; do toraw "$form" "$r"; done
    for r in "${fromraw[@]}"; do fromraw "$form" "$r"; done
}

roundtrip Intel
roundtrip Motorola
echo "srecord: ok"
