# verify and blank on the simulated reader socket: the same and a different
# chip with the report's addresses, bytes and both bit counts, more
# differences than are listed, an erased and a programmed chip, and --for an
# image the chip can still take and one it cannot.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# fill N BYTE: N bytes of the octal BYTE.
fill() { head -c "$1" /dev/zero | tr '\0' "\\$2"; }
# poke FILE ADDRESS BYTE...: the octal bytes written at ADDRESS, in place.
poke() {
    local file=$1 at=$2
    shift 2
    printf "$(printf '\\%s' "$@")" | dd of="$file" bs=1 seek=$((at)) conv=notrunc status=none
}
# run EXPECTEDSTATUS CHIP ARG...: the command on the chip in the reader
# socket (none: an empty socket), its output to out, its accesses to trace.
run() {
    local want=$1 chip=$2 status=0
    shift 2
    rm -f trace
    KT63SIM_READER=$chip KT63SIM_TRACE=$work/trace "$program" "$@" --yes --quiet > out 2> err || status=$?
    [ "$status" = "$want" ] || fail "$*: status $status: $(cat out err)"
    [ ! -s err ] || fail "$*: with --quiet: $(cat err)"
}

fill 300 125 > image.bin                 # 300 bytes of 0x55
{ cat image.bin; fill 3796 377; } > same.bin   # the image programmed into an erased 27c32

run 0 same.bin verify --chip=27c32 image.bin
[ "$(cat out)" = "image.bin: 300 bytes match, crc32 $(crc image.bin)" ] || fail "verify, the same: $(cat out)"
# Only the image's length is read: one reset, 299 advances.
[ "$(grep -c '^W 378 20$' trace)" = 299 ] || fail "verify read more than the image"

cp same.bin differs.bin
poke differs.bin 0x0010 377     # 0x55 read as 0xff: 4 bits not programmed
poke differs.bin 0x0123 000     # read as 0x00: 4 bits lost
poke differs.bin 0x012a 124     # read as 0x54: 1 bit lost
run 1 differs.bin verify --chip=27c32 image.bin
expected="image.bin: 3 of 300 bytes differ
0x0010: expected 0x55, found 0xff
0x0123: expected 0x55, found 0x00
0x012a: expected 0x55, found 0x54
4 bits read 1 where the file has 0: not programmed, program again
5 bits read 0 where the file has 1: cannot be set back without erasing"
[ "$(cat out)" = "$expected" ] || fail "verify, different: $(cat out)"

# An empty socket reads 0xff everywhere: every byte differs, 16 are listed.
run 1 "" verify --chip=27c32 image.bin
[ "$(head -n 1 out)" = "image.bin: 300 of 300 bytes differ" ] && [ "$(sed -n 17p out)" = "0x000f: expected 0x55, found 0xff" ] \
    && [ "$(sed -n 18p out)" = "and 284 more" ] && [ "$(sed -n 19p out)" = "1200 bits read 1 where the file has 0: not programmed, program again" ] \
    || fail "verify, an empty socket: $(cat out)"

run 0 "" blank --chip=27c32
[ "$(cat out)" = "27c32: blank, 4096 bytes at 0xff" ] || fail "blank, erased: $(cat out)"
[ "$(grep -c '^W 378 20$' trace)" = 4095 ] || fail "blank read less than the chip"

fill 4096 377 > programmed.bin
poke programmed.bin 0x0abc 177
poke programmed.bin 0x0f00 000
run 1 programmed.bin blank --chip=27c32
[ "$(cat out)" = "27c32: not blank, 2 of 4096 bytes programmed, the first at 0x0abc" ] || fail "blank, programmed: $(cat out)"

# --for: 0x54 over 0x55 only clears a bit; 0x57 and 0xff need bits at 1 that
# the chip has at 0.
fill 300 124 > takes.bin
run 0 same.bin blank --chip=27c32 --for=takes.bin
[ "$(cat out)" = "27c32: can take takes.bin without erasing, 300 bytes" ] || fail "blank --for, takes: $(cat out)"
cp image.bin conflicts.bin
poke conflicts.bin 0x0007 127
poke conflicts.bin 0x0100 377
run 1 same.bin blank --chip=27c32 --for=conflicts.bin
expected="27c32: cannot take conflicts.bin without erasing, 2 of 300 bytes conflict
0x0007: needs 0x57, holds 0x55
0x0100: needs 0xff, holds 0x55
5 bits at 0 where the file has 1: only erasing sets them back"
[ "$(cat out)" = "$expected" ] || fail "blank --for, conflicts: $(cat out)"
# The notes where a result could mislead, on standard error between the
# steps and the last one; the result stays one line.
# noted EXPECTEDSTATUS CHIP ARG...: as run, without --quiet; the notes, each
# on a line of its own, in notes, but the simulator's own of an empty socket
# (simnotes_test has it).
noted() {
    local want=$1 chip=$2 status=0
    shift 2
    rm -f trace
    KT63SIM_READER=$chip KT63SIM_TRACE=$work/trace "$program" "$@" --yes > out 2> err || status=$?
    [ "$status" = "$want" ] || fail "$*: status $status: $(cat out err)"
    awk '/^  / { sub(/^ +/, " "); printf "%s", $0; next } NR > 1 { print "" } { printf "%s", $0 } END { print "" }' err |
        grep -v -e '^Step [0-9]* of [0-9]*: ' -e '^Done: ' -e '^kt63soft-sim: the reader socket is empty ' > notes || true
}
unread="Checked 0x0000 to 0x012b, the file's 300 bytes; the rest of the 27c32, 0x012c to 0x0fff, was not read: --whole reads it and holds it to 0xff."
erased="Every byte read is 0xff: an empty LECTEUR socket, or a KT63 switched off, reads the same."

noted 0 same.bin verify --chip=27c32 image.bin
[ "$(cat notes)" = "$unread" ] && [ "$(wc -l < out)" = 1 ] || fail "verify of a short file: $(cat notes)"
noted 0 same.bin verify --chip=27c32 --whole image.bin
[ "$(cat out)" = "image.bin: 300 bytes match, the rest of the 27c32 erased, crc32 $(crc image.bin)" ] && [ ! -s notes ] \
    || fail "verify --whole, the rest erased: $(cat out notes)"
[ "$(grep -c '^W 378 20$' trace)" = 4095 ] || fail "verify --whole read less than the chip"
cp same.bin rest.bin
poke rest.bin 0x0200 000
poke rest.bin 0x0abc 177
noted 1 rest.bin verify --chip=27c32 --whole image.bin
[ "$(sed -n 1p out)" = "image.bin: 2 of 4096 bytes differ" ] && [ "$(sed -n 2p out)" = "0x0200: expected 0xff, found 0x00" ] \
    && [ "$(tail -n 1 out)" = "2 of the 3796 bytes past the file's end are not 0xff, the first at 0x0200" ] \
    || fail "verify --whole, the rest not erased: $(cat out)"

# Every byte 0xff: an empty socket reads so. First of the notes for a verify;
# the simulator's own note on the empty socket is left out of notes.
noted 0 "" read --chip=27c32 -o empty.bin
[ "$(cat notes)" = "$erased" ] && [ "$(wc -l < out)" = 1 ] || fail "read of every byte 0xff: $(cat notes)"
noted 0 "" blank --chip=27c32
[ "$(cat notes)" = "$erased" ] || fail "blank of every byte 0xff: $(cat notes)"
noted 0 "" blank --chip=27c32 --for=takes.bin
[ "$(cat notes)" = "$erased" ] || fail "blank --for on every byte 0xff: $(cat notes)"
noted 1 "" verify --chip=27c32 image.bin
[ "$(cat notes)" = "$erased"$'\n'"$unread" ] || fail "verify of every byte 0xff: $(cat notes)"
noted 0 same.bin read --chip=27c32 -o same.out
[ ! -s notes ] || fail "a chip read: $(cat notes)"
echo "cliverify: ok"
