# The README's srec_cat recipes, taken from it and run as they stand, in
# Intel HEX and in S-records: a file of records out of order, with holes
# before and between them, made into a raw image, programmed on the
# simulator and found on its chip equal to the raw original (the writer's
# file, then verify with it in the reader socket); the chip read back, made
# into records again, and those records read by srec_cat to the same bytes.
source "$(dirname "$0")/lib.sh"
readme=$(readlink -f -- "$(dirname "$0")/../../README.md")
command -v srec_cat > /dev/null || { echo "srecord: skipped: no srec_cat (Debian package srecord)"; exit 77; }
cd "$work"

# The recipes: the lines of the README's section that run srec_cat, HEX to
# raw first.
mapfile -t recipes < <(sed -n '/^### Intel HEX and S-records$/,/^##/s/^\(srec_cat .*\)$/\1/p' "$readme")
[ ${#recipes[@]} = 2 ] || fail "the README's recipes: ${#recipes[@]} srec_cat lines, not two"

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

# roundtrip FORM: the recipes with -FORM for -Intel, on records in that form.
roundtrip() {
    local form=$1 r
    rm -f firmware.* chip.* socket.bin
    # The last record first: the image is in address order all the same.
    {
        [ "$form" = Intel ] || echo "S00600004844521B"
        # shellcheck disable=SC2046
        record "$form" 48 $(bytes original.bin 48)
        # shellcheck disable=SC2046
        record "$form" 16 $(bytes original.bin 16)
        if [ "$form" = Intel ]; then echo ":00000001FF"; else echo "S9030000FC"; fi
    } > firmware.hex
    r=${recipes[0]//-Intel/-$form}
    bash -c "$r" || fail "$form: $r: status $?"
    cmp -s firmware.bin original.bin || fail "$form: $r: not the original: $(od -An -tx1 firmware.bin)"

    erased 4096 > socket.bin
    KT63SIM_WRITER=socket.bin "$program" program --chip=27c32 --yes --quiet firmware.bin > out 2>&1 \
        || fail "$form: program: status $?: $(cat out)"
    cmp -s -n 64 socket.bin original.bin && cmp -s <(tail -c +65 socket.bin) <(erased 4032) \
        || fail "$form: the chip does not hold the original"
    KT63SIM_READER=socket.bin "$program" verify --chip=27c32 --yes --quiet original.bin > out 2>&1 \
        || fail "$form: verify: status $?: $(cat out)"
    grep -q '^original.bin: 64 bytes match, ' out || fail "$form: verify: $(cat out)"

    KT63SIM_READER=socket.bin "$program" read --chip=27c32 --yes --quiet -o chip.bin > out 2>&1 \
        || fail "$form: read: status $?: $(cat out)"
    r=${recipes[1]//-Intel/-$form}
    bash -c "$r" || fail "$form: $r: status $?"
    grep -q "$([ "$form" = Intel ] && echo '^:' || echo '^S[123]')" chip.hex || fail "$form: $r: no records: $(head -n 2 chip.hex)"
    cmp -s chip.bin socket.bin || fail "$form: read: not the chip"
    srec_cat chip.hex -"$form" -o back.bin -Binary || fail "$form: srec_cat cannot read chip.hex"
    cmp -s back.bin chip.bin || fail "$form: chip.hex does not hold the chip read"
}

roundtrip Intel
roundtrip Motorola
echo "srecord: ok"
