# read --repeat and verify --repeat on the simulated reader socket, which
# reads its file anew at each read: unchanged, every read agrees, FILE is
# written and the trace is three of the menu's reads; changed between the
# reads, no file, status 1, and the address with each read's byte and the
# bit that changed.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# poke FILE ADDRESS OCTAL: one byte written at ADDRESS, in place.
poke() { printf "\\$3" | dd of="$1" bs=1 seek=$(( $2 )) conv=notrunc status=none; }
head -c 4096 /dev/urandom > chip.bin
poke chip.bin 0x0123 132     # 0x5a
cp chip.bin changed.bin

# The three runs side by side, each a read of 7 s or more: the menu's read,
# for its trace, then the command on the chip as it is and on the one that
# changes.
printf '5OO1OOO ' | KT63SIM_READER=chip.bin KT63SIM_TRACE=menu.trace "$program" > /dev/null 2>&1 &
menu=$!
KT63SIM_READER=chip.bin KT63SIM_TRACE=steady.trace "$program" read --chip=27c32 --yes --repeat=3 -o steady.bin \
    > steady.out 2> steady.err &
steady=$!
KT63SIM_READER=changed.bin KT63SIM_TRACE=changed.trace "$program" read --chip=27c32 --yes --repeat=3 -o notmade.bin \
    > changed.out 2> changed.err &
changing=$!

# Once the first read has begun, its reset having opened the file, bit 5 of
# 0x0123 is set: the second and third reads find 0x7a.
for (( i = 0; i < 100; i++ )); do
    grep -q '^R 379 ' changed.trace 2>/dev/null && break
    sleep 0.05
done
grep -q '^R 379 ' changed.trace || fail "the read never began"
poke changed.bin 0x0123 172
[ "$(grep -c '^W 378 40$' changed.trace)" = 1 ] || fail "the chip changed after the second read began"

wait $menu || fail "the menu's read: status $?"
status=0; wait $steady || status=$?
[ $status = 0 ] || fail "read --repeat=3, the reads agree: status $status: $(cat steady.err)"
cmp -s chip.bin steady.bin || fail "the reads agree: the file is not the chip"
[ "$(cat steady.out)" = "steady.bin: 4096 bytes, crc32 $(crc chip.bin), sha1 $(sha1sum chip.bin | cut -d' ' -f1), 3 reads agree" ] \
    || fail "the reads agree: $(cat steady.out)"
# Three of the menu's reads, then the one way out's rest, as the menu's; of a
# status read only bit 6 counts, the others float from read to read.
bit6() { python3 -c 'import sys
for l in sys.stdin:
    k, a, v = l.split()
    print(k, a, format(int(v, 16) & 0x40 if k == "R" else int(v, 16), "x"))'; }
{ for n in 1 2 3; do head -n -2 menu.trace; done; tail -n 2 menu.trace; } | bit6 > three.trace
bit6 < steady.trace | cmp -s - three.trace || fail "the trace is not three of the menu's reads"

status=0; wait $changing || status=$?
[ $status = 1 ] || fail "read --repeat=3, the chip changed: status $status: $(cat changed.err)"
[ ! -e notmade.bin ] || fail "the reads differ, and the file was written"
[ "$(sed -n 1p changed.out)" = "notmade.bin: not written: the 3 reads differ at 1 of 4096 addresses" ] \
    && [ "$(sed -n 2p changed.out)" = "0x0123: 0x5a 0x7a 0x7a, bit 5 changed" ] \
    || fail "the reads differ: $(cat changed.out)"
tr '\n' ' ' < changed.out | grep -qF "the sign of a bad contact: seat the chip again in the LECTEUR socket" \
    || fail "the report does not say what a read that differs is the sign of: $(cat changed.out)"

# verify --repeat over a FILE's length: the reads agree, then the comparison.
head -c 300 chip.bin > image.bin
KT63SIM_READER=chip.bin "$program" verify --chip=27c32 --yes --quiet --repeat=2 image.bin > out 2> err \
    || fail "verify --repeat=2: status $?: $(cat err)"
[ "$(cat out)" = "image.bin: 300 bytes match, crc32 $(crc image.bin), 2 reads agree" ] || fail "verify --repeat=2: $(cat out)"
echo "clirepeat: ok"
