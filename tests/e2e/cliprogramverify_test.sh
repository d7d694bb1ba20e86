# program --verify in a real terminal (tmux): the chip programmed, then the
# steps that move it to the reader socket, asked even with --yes, then
# verify's verify of the same FILE. The simulator's two sockets are files:
# the test moves the chip by copying the writer to the reader at the move
# step. A chip that matches gives 0, one changed at a byte 1 with that
# address, a move refused 2 with the chip programmed.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# 40 bytes that end in one that is not 0xff, then 24 of 0xff, which are left
# as the erased chip has them.
{ head -c 39 /dev/urandom; printf '\0'; head -c 24 /dev/zero | tr '\0' '\377'; } > image.bin
output=$work/out errors=$work/err.log

# again: a fresh run's files, an erased chip in the programmer socket and
# none in the reader.
again() { rm -f status stty.after pid trace out err.log writer.bin reader.bin; }

# moved [ADDRESS BYTE]: the chip out of the programmer socket and into the
# reader, once programming is over and before anything is read; with ADDRESS,
# one of its bytes changed first (octal BYTE).
moved() {
    waitfor "Step 7 of 10:" 30
    [ "$(pulses)" = 40 ] || fail "the move asked before the 40 pulses: $(pulses)"
    if grep -q '^R ' trace; then fail "a read began before the move"; fi
    if [ $# = 2 ]; then printf "\\$2" | dd of=writer.bin bs=1 seek=$(( $1 )) conv=notrunc status=none; fi
    cp writer.bin reader.bin
}

# steps FROM TO: each confirmed with Enter.
steps() {
    local n
    for (( n = $1; n <= $2; n++ )); do
        waitfor "Step $n of 10:"
        keys Enter
    done
}

again
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace" \
    -- program --chip=27c32 --yes --verify image.bin
moved
steps 7 10
[ "$(waitexit 20)" = 0 ] || fail "programmed and verified: exit status: $(cat out err.log)"
checkterminal
line1="image.bin: 40 of 64 bytes programmed, the rest 0xff, crc32 $(crc image.bin); pulses: median "
[[ "$(sed -n 1p out)" == "$line1"* ]] || fail "the programming's result: $(cat out)"
[ "$(sed -n 2p out)" = "image.bin: 64 bytes match, crc32 $(crc image.bin)" ] && [ "$(wc -l < out)" = 2 ] \
    || fail "the verify's result: $(cat out)"
# The steps in order: the programming's six, then the move's four.
[ "$(grep -o '^Step [0-9]* of 10:' err.log | tr -d '\n')" = "$(for n in $(seq 10); do printf 'Step %s of 10:' $n; done)" ] \
    || fail "the steps out of order: $(cat err.log)"
# Each step and note on a line of its own, its wrapped lines joined.
joined() { awk '/^  / { sub(/^ +/, " "); printf "%s", $0; next } NR > 1 { print "" } { printf "%s", $0 } END { print "" }' "$1"; }
joined err.log > err.joined
for line in \
    "Step 7 of 10: Programmed: switch the KT63 OFF, wait until the red VCC light is out, then take the 27c32 out of the GRAVEUR socket." \
    "Step 8 of 10: Set the two switches of the LECTEUR for the 27c32: IL1 HAUT (up), IL2 BAS (down)." \
    "Step 9 of 10: Insert it into the LECTEUR socket, its notch on the side of the socket's notch, with 4 pin holes left free above it; the GRAVEUR socket stays empty." \
    "image.bin: the last 24 bytes are 0xff: left as the chip has them; --all programs them too."; do
    grep -qxF "$line" err.joined || fail "not said: $line"
done
# Every pulse before the read, which covers the whole FILE: 8 status reads a
# byte, all after the last pulse.
[ "$(awk '/^W 37a 3$/ { reads = 0 } /^R 379 / { ++reads } END { print reads }' trace)" = $(( 64 * 8 )) ] \
    || fail "the read is not after the programming, over the whole file"

# Without --yes every step is asked; the chip lost a bit at 0x0005 before
# the move: 1, and that address.
again
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace" \
    -- program --chip=27c32 --verify image.bin
steps 1 6
want=$(od -An -tx1 -j5 -N1 image.bin | tr -d ' ')
moved 5 "$(printf '%03o' $(( 0x$want ^ 0x01 )))"
found=$(od -An -tx1 -j5 -N1 writer.bin | tr -d ' ')
steps 7 10
[ "$(waitexit 20)" = 1 ] || fail "programmed, differs: exit status: $(cat out err.log)"
[[ "$(sed -n 1p out)" == "$line1"* ]] && [ "$(sed -n 2p out)" = "image.bin: 1 of 64 bytes differ" ] \
    && [ "$(sed -n 3p out)" = "0x0005: expected 0x$want, found 0x$found" ] || fail "programmed, differs: $(cat out)"

# The move refused: the chip programmed, not verified, nothing read.
again
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace" \
    -- program --chip=27c32 --yes --verify image.bin
moved
text "no"; keys Enter
[ "$(waitexit 10)" = 2 ] || fail "the move refused: exit status"
[[ "$(cat out)" == "$line1"* ]] || fail "the move refused: no programming result: $(cat out)"
grep -qF "step 7 not confirmed: stopped, the chip programmed, not verified" err.log || fail "the move refused: $(cat err.log)"
if grep -q '^R ' trace; then fail "the move refused: the chip was read"; fi
echo "cliprogramverify: ok"
