# Started with standard descriptors closed, the program must not write its
# screen text into the files it opens (the chip files, the trace; on the real
# device, the parallel port), nor read its keys from them.
source "$(dirname "$0")/lib.sh"
CDPATH= cd -- "$work"

# Standard output closed: a programming run from a key stream (load
# image.bin, program it into a 27c32, leave the end pause, quit) leaves the
# chip holding the image and nothing else.
head -c 4 /dev/urandom > image.bin
status=0
printf '2Oimage.bin\r 6OO1OOOOg 0' | KT63SIM_WRITER=chip.bin "$program" >&- || status=$?
[ "$status" = 0 ] || fail "closed output: exit status $status"
[ "$(stat -c %s chip.bin)" = 32768 ] || fail "the chip file holds $(stat -c %s chip.bin) bytes"
cmp -n 4 image.bin chip.bin || fail "the chip does not hold the image"
[ "$(tail -c +5 chip.bin | tr -d '\377' | wc -c)" = 0 ] || fail "the chip holds more than the image"

# Standard output and error closed: the trace, opened at start-up, stays
# empty through a quit that touches no port.
status=0
printf '0' | KT63SIM_TRACE=trace "$program" >&- 2>&- || status=$?
[ "$status" = 0 ] || fail "closed output and error: exit status $status"
[ ! -s trace ] || fail "closed output and error: the trace holds text"

# Standard input closed: the end of input at once, status 0, the menu shown.
status=0
KT63SIM_TRACE=trace "$program" <&- > out || status=$?
[ "$status" = 0 ] || fail "closed input: exit status $status"
grep -qF "Quitter" out || fail "closed input: no menu"
[ ! -s trace ] || fail "closed input: the trace holds text"
echo "descriptors: ok"
