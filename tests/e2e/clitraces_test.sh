# read and program make the menu's register accesses, access for access: the
# menu is driven by a key stream on a standard input that is not a terminal
# (as in stream_test.sh), the command with --yes, and their traces compared,
# the one way out's rest included. Programming goes through a card's port,
# named before the command.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# A 27c32 read: the port notice, the conditions, type 1, three answers, the
# read, a key for its end; then the end of input.
head -c 4096 /dev/urandom > chip.bin
printf '5OO1OOO ' | KT63SIM_READER=chip.bin KT63SIM_TRACE=menuread.trace "$program" > /dev/null 2>&1 \
    || fail "the menu's read: status $?"
KT63SIM_READER=chip.bin KT63SIM_TRACE=read.trace "$program" read --chip=2732 --yes -o read.bin > out 2> err \
    || fail "read: status $?: $(cat err)"
[ -s read.trace ] && cmp -s menuread.trace read.trace || fail "read: the trace differs from the menu's: $(cmp menuread.trace read.trace)"
cmp -s chip.bin read.bin || fail "read: the file is not the chip"
[ "$(cat out)" = "read.bin: 4096 bytes, crc32 $(crc chip.bin), sha1 $(sha1sum chip.bin | cut -d' ' -f1)" ] || fail "read: $(cat out)"
grep -qxF "Step 2 of 4: Set the two switches of the LECTEUR for the 27c32: IL1 HAUT (up)," err || fail "read: the steps: $(cat err)"

# 64 bytes programmed into a 27c64 on a card at 0xD010: the image loaded
# (2, this directory, its name), then 6, the notice, the conditions, type 2,
# four answers and G; a key at the end. A 0xff inside the image is
# programmed; the last byte is not 0xff, or the command would leave it.
{ head -c 10 /dev/urandom; printf '\377'; head -c 52 /dev/urandom; printf '\132'; } > image.bin
printf '2Oimage.bin\r 6OO2OOOOg ' | KT63SIM_WRITER=menuchip.bin KT63SIM_TRACE=menuprogram.trace "$program" --port=0xD010 \
    > /dev/null 2>&1 || fail "the menu's programming: status $?"
KT63SIM_WRITER=chip64.bin KT63SIM_TRACE=program.trace "$program" --port=0xD010 program --chip=27c64 --yes image.bin \
    > out 2> err || fail "program: status $?: $(cat err)"
grep -q '^W d012 3$' program.trace && cmp -s menuprogram.trace program.trace \
    || fail "program: the trace differs from the menu's: $(cmp menuprogram.trace program.trace)"
cmp -s menuchip.bin chip64.bin && cmp -s -n 64 image.bin chip64.bin || fail "program: the chip is not the image"
[[ "$(cat out)" == "image.bin: 64 bytes programmed, crc32 $(crc image.bin); pulses: median "*" ms, longest "*" past 52.5 ms, at "* ]] \
    || fail "program: $(cat out)"
grep -qxF "  the parallel port at 0xD010." err && grep -qF "run kt63soft-sim verify --chip=27c64 image.bin" err \
    || fail "program: the steps and the reminder: $(cat err)"

# The same image with 64 bytes of 0xff after it: programming stops at its
# last other byte, the menu's trace of the image alone, the same chip; with
# --all, every byte, the menu's trace of the whole file.
{ cat image.bin; head -c 64 /dev/zero | tr '\0' '\377'; } > padded.bin
KT63SIM_WRITER=trimmed.bin KT63SIM_TRACE=trimmed.trace "$program" --port=0xD010 program --chip=27c64 --yes padded.bin \
    > out 2> err || fail "program, trailing 0xff: status $?: $(cat err)"
cmp -s menuprogram.trace trimmed.trace || fail "program, trailing 0xff: not the menu's trace of the image alone"
cmp -s menuchip.bin trimmed.bin || fail "program, trailing 0xff: not the menu's chip"
[[ "$(cat out)" == "padded.bin: 64 of 128 bytes programmed, the rest 0xff, crc32 $(crc padded.bin); pulses: "* ]] \
    || fail "program, trailing 0xff: $(cat out)"
tr '\n' ' ' < err | grep -qF "padded.bin: the last 64 bytes are 0xff: left as the chip has them; --all" \
    || fail "program, trailing 0xff: no note: $(cat err)"
printf '2Opadded.bin\r 6OO2OOOOg ' | KT63SIM_WRITER=menuall.bin KT63SIM_TRACE=menuall.trace "$program" --port=0xD010 \
    > /dev/null 2>&1 || fail "the menu's programming of the padded image: status $?"
KT63SIM_WRITER=all.bin KT63SIM_TRACE=all.trace "$program" --port=0xD010 program --chip=27c64 --yes --all padded.bin \
    > out 2> err || fail "program --all: status $?: $(cat err)"
[ "$(grep -c '^W d012 3$' all.trace)" = 128 ] && cmp -s menuall.trace all.trace \
    || fail "program --all: the trace differs from the menu's: $(cmp menuall.trace all.trace)"
[[ "$(cat out)" == "padded.bin: 128 bytes programmed, crc32 "* ]] || fail "program --all: $(cat out)"

# An image of 0xff alone: nothing programmed, after the steps, and said so.
head -c 64 /dev/zero | tr '\0' '\377' > erased.bin
KT63SIM_WRITER=untouched.bin KT63SIM_TRACE=erased.trace "$program" program --chip=27c64 --yes erased.bin > out 2> err \
    || fail "program, all 0xff: status $?: $(cat err)"
[ "$(cat out)" = "erased.bin: 64 bytes, all 0xff: none programmed, the chip left as it is, crc32 $(crc erased.bin)" ] \
    || fail "program, all 0xff: $(cat out)"
grep -qF "Step 6 of 6: Wait until the green VPP light is on." err || fail "program, all 0xff: the steps: $(cat err)"
if grep -q '^W 37a 3$' erased.trace; then fail "program, all 0xff: a pulse"; fi
echo "clitraces: ok"
