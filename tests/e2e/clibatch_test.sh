# A batch of chips in a real terminal (tmux): program --count=3 --verify,
# the chip moved at each move step (the simulator's sockets are files: the
# test copies the writer to the reader) and a blank one put in at each next
# chip's step (a fresh erased writer); the steps of the next chip wait for
# Enter even with --yes. One chip made to differ: three result lines, the
# summary naming it, status 1, and the log's lines. q at the second chip's
# step ends the batch with the first's summary, and so does the end of input;
# SIGTERM during the second chip, and Ctrl-C at its step, end it by the
# signal, the registers at rest, the summary of the chips so far on standard
# output and in the log. verify --count checks a tray.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# 40 bytes that end in one that is not 0xff, then 24 of 0xff: 40 pulses a chip.
{ head -c 39 /dev/urandom; printf '\0'; head -c 24 /dev/zero | tr '\0' '\377'; } > image.bin
output=$work/out errors=$work/err.log
sims=(KT63SIM_WRITER="$work/writer.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace")

again() { rm -f status stty.after pid trace out err.log writer.bin reader.bin; }

# blank: a fresh erased chip in the programmer socket.
blank() { head -c 32768 /dev/zero | tr '\0' '\377' > writer.new && mv writer.new writer.bin; }

# steps CHIP FROM TO TOTAL: each confirmed with Enter.
steps() {
    local n
    for (( n = $2; n <= $3; n++ )); do
        waitfor "Chip $1, step $n of $4:" 30
        keys Enter
    done
}

# moved CHIP AT [ADDRESS]: once the chip's 40 pulses are over, at its move
# step (AT), the chip out of the programmer socket and into the reader; with
# ADDRESS, bit 0 of its byte there changed first. Then the move's steps.
moved() {
    local total=$(( $2 + 3 )) byte
    waitfor "Chip $1, step $2 of $total:" 30
    [ "$(pulses)" = $(( $1 * 40 )) ] || fail "chip $1: the move asked after $(pulses) pulses"
    if [ $# = 3 ]; then
        byte=$(od -An -tx1 -j$(( $3 )) -N1 writer.bin | tr -d ' ')
        printf "\\$(printf '%03o' $(( 0x$byte ^ 0x01 )))" | dd of=writer.bin bs=1 seek=$(( $3 )) conv=notrunc status=none
    fi
    cp writer.bin reader.bin
    steps "$1" "$2" "$total" "$total"
}

# next CHIP: its four steps, a blank chip put in at the first.
next() {
    waitfor "Chip $1, step 1 of 8:" 30
    blank
    steps "$1" 1 4 8
}

line() { sed -n "$1p" out; }
pulsefigures='; pulses: median '

# Three chips, the second made to differ at 0x0005.
again
start "${sims[@]}" -- program --chip=27c32 --yes --verify --count=3 --log=job.log image.bin
moved 1 7
next 2
moved 2 5 0x0005
next 3
moved 3 5
[ "$(waitexit 30)" = 1 ] || fail "a chip that differs: exit status: $(cat out err.log)"
checkterminal
[ "$(wc -l < out)" = 4 ] || fail "not a line for each chip and a summary: $(cat out)"
for n in 1 3; do
    [[ "$(line $n)" == "chip $n: programmed, verified, crc32 $(crc image.bin)$pulsefigures"* ]] || fail "chip $n: $(line $n)"
done
[[ "$(line 2)" == "chip 2: programmed, 1 of 64 bytes differ, the first at 0x0005$pulsefigures"* ]] || fail "chip 2: $(line 2)"
[ "$(line 4)" = "3 chips: 2 verified, 1 differs (chip 2)" ] || fail "the summary: $(line 4)"
[ "$(pulses)" = 120 ] || fail "$(pulses) pulses for three chips"
grep -qF "0x0005: expected 0x" err.log || fail "chip 2's report is not on standard error: $(cat err.log)"
# The steps of the next chip wait even with --yes; the first chip's were only printed.
grep -qF "Chip 2, step 1 of 8: Chip 1 is done: switch the KT63 OFF, wait until the red" err.log \
    || fail "the next chip's first step: $(cat err.log)"
grep -qF "Insert the next blank 27c32 into the GRAVEUR socket" err.log || fail "the next chip's insert step"
[ "$(grep -c '^Chip 1, step [1-6] of 10:' err.log)" = 6 ] || fail "the first chip's steps: $(cat err.log)"
# The log: a line for each chip and one for the batch, eight fields each, the times in order.
[ "$(wc -l < job.log)" = 4 ] || fail "the log: $(cat job.log)"
awk -F'\t' 'NF != 8 { print "fields: " NF ": " $0; bad = 1 } END { exit bad }' job.log || fail "the log's fields"
[ "$(cut -f1 job.log | sort -c && echo sorted)" = sorted ] || fail "the log's times out of order: $(cut -f1 job.log)"
[ "$(cut -f8 job.log | tr '\n' ' ')" = "0 1 0 1 " ] || fail "the log's statuses: $(cut -f8 job.log)"
[ "$(cut -f2-6 job.log | sort -u)" = "$(printf 'program\t27c32\t0x378\timage.bin\t%s' "$(crc image.bin)")" ] \
    || fail "the log's job fields: $(cut -f2-6 job.log)"
[ "$(cut -f7 job.log | sed -n 4p)" = "3 chips: 2 verified, 1 differs (chip 2)" ] || fail "the log's summary"
[[ "$(cut -f7 job.log | sed -n 2p)" == "chip 2: programmed, 1 of 64 bytes differ, the first at 0x0005;"* ]] \
    || fail "the log's chip 2: $(sed -n 2p job.log)"

# q at the second chip's first step: the first chip's summary, status 0,
# nothing more programmed.
again
start "${sims[@]}" -- program --chip=27c32 --yes --verify --count=3 image.bin
moved 1 7
waitfor "Chip 2, step 1 of 8:" 30
text q; keys Enter
[ "$(waitexit 20)" = 0 ] || fail "q at chip 2: exit status: $(cat out err.log)"
[ "$(wc -l < out)" = 2 ] && [ "$(line 2)" = "1 chip: 1 verified" ] || fail "q at chip 2: $(cat out)"
[[ "$(line 1)" == "chip 1: programmed, verified, crc32 "* ]] || fail "q at chip 2: chip 1's line: $(line 1)"
grep -qF "The batch ends at chip 2, step 1, with 1 chip done." err.log || fail "q at chip 2: $(cat err.log)"
[ "$(pulses)" = 40 ] || fail "q at chip 2: $(pulses) pulses"

# SIGTERM while the second chip is programmed: the process ends by the
# signal, the registers at rest, the summary of the chips so far on standard
# output and in the log with the status.
again
start "${sims[@]}" -- program --chip=27c32 --yes --verify --count=3 --log=term.log image.bin
moved 1 7
next 2
pulsed 50 || fail "the second chip's programming never began"
kill -TERM "$(pid)"
[ "$(waitexit 10)" = 143 ] || fail "SIGTERM during chip 2: exit status: $(cat err.log)"
checkterminal
checkrest "SIGTERM during chip 2"
[ "$(pulses)" -lt 80 ] || fail "SIGTERM during chip 2: the chip was programmed whole"
[ "$(wc -l < out)" = 2 ] && [[ "$(line 1)" == "chip 1: programmed, verified, crc32 "* ]] \
    && [ "$(line 2)" = "2 chips: 1 verified, 1 interrupted (chip 2)" ] || fail "SIGTERM during chip 2: $(cat out)"
[ "$(wc -l < term.log)" = 3 ] || fail "SIGTERM during chip 2: the log: $(cat term.log)"
[ "$(cut -f7- term.log | sed -n '2p;3p')" = "$(printf 'chip 2: interrupted\t143\n2 chips: 1 verified, 1 interrupted (chip 2)\t143')" ] \
    || fail "SIGTERM during chip 2: the log's lines: $(cat term.log)"
[[ "$(cut -f1 term.log | sed -n 2p)" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$ ]] \
    || fail "SIGTERM during chip 2: the time a signal gives: $(cut -f1 term.log)"
[ "$(cut -f1 term.log | sort -c && echo sorted)" = sorted ] || fail "SIGTERM during chip 2: the times out of order"

# As many chips as come (--count=0), without --verify: the end of input at
# the third chip's step ends the batch with the two programmed.
again
start "${sims[@]}" -- program --chip=27c32 --yes --count=0 image.bin
waitfor "Chip 2, step 1 of 4:" 30
[ "$(pulses)" = 40 ] || fail "--count=0: chip 2's steps after $(pulses) pulses"
grep -qF "the 27c32 out of the GRAVEUR socket" err.log || fail "--count=0: the chip is not taken out where it is"
blank
steps 2 1 4 4
waitfor "Chip 3, step 1 of 4:" 30
keys C-d
[ "$(waitexit 20)" = 0 ] || fail "the end of input at chip 3: exit status: $(cat out err.log)"
checkterminal
[ "$(wc -l < out)" = 3 ] && [ "$(line 3)" = "2 chips: 2 programmed" ] \
    && [[ "$(line 2)" == "chip 2: programmed, crc32 $(crc image.bin)$pulsefigures"* ]] || fail "--count=0: $(cat out)"
grep -qF "The batch ends at chip 3, step 1, with 2 chips done." err.log || fail "--count=0: $(cat err.log)"
[ "$(pulses)" = 80 ] || fail "--count=0: $(pulses) pulses for two chips"

# Ctrl-C at the second chip's step: status 130, the registers at rest, the
# first chip's summary on standard output and in a log that held a line.
again
printf 'kept\n' > int.log
start "${sims[@]}" -- program --chip=27c32 --yes --verify --count=3 --log=int.log image.bin
moved 1 7
waitfor "Chip 2, step 1 of 8:" 30
keys C-c
[ "$(waitexit 10)" = 130 ] || fail "Ctrl-C at chip 2's step: exit status: $(cat err.log)"
checkterminal
checkrest "Ctrl-C at chip 2's step"
[ "$(wc -l < out)" = 2 ] && [ "$(line 2)" = "1 chip: 1 verified" ] || fail "Ctrl-C at chip 2's step: $(cat out)"
[ "$(sed -n 1p int.log)" = kept ] && [ "$(wc -l < int.log)" = 3 ] || fail "Ctrl-C at chip 2's step: the log: $(cat int.log)"
[ "$(sed -n 2p int.log | cut -f7-)" = "$(printf 'chip 1: %s\t0' "$(line 1 | cut -d' ' -f3-)")" ] \
    && [ "$(sed -n 3p int.log | cut -f7-)" = "$(printf '1 chip: 1 verified\t130')" ] \
    || fail "Ctrl-C at chip 2's step: the log's lines: $(cat int.log)"

# A tray checked: the second chip is blank, 3 steps a chip after the first.
again
cp image.bin reader.bin
start "${sims[@]}" -- verify --chip=27c32 --yes --count=2 image.bin
waitfor "Chip 2, step 1 of 3:" 30
head -c 4096 /dev/zero | tr '\0' '\377' > reader.bin
steps 2 1 3 3
[ "$(waitexit 20)" = 1 ] || fail "a tray: exit status: $(cat out err.log)"
[ "$(line 1)" = "chip 1: 64 bytes match, crc32 $(crc image.bin)" ] \
    && [[ "$(line 2)" == "chip 2: "*" of 64 bytes differ, the first at 0x00"* ]] \
    && [ "$(line 3)" = "2 chips: 1 matches, 1 differs (chip 2)" ] || fail "a tray: $(cat out)"
grep -qF "Insert the next 27c32 into the LECTEUR socket" err.log || fail "a tray: the next chip's step: $(cat err.log)"

# Without a terminal, --count waits for Enter at each next chip even with
# --yes: refused at once, the port untouched; a batch of one needs no next
# chip.
again
status=0
env "${sims[@]}" "$program" program --chip=27c32 --yes --count=2 image.bin < /dev/null > out 2> err.log || status=$?
[ $status = 2 ] && [ ! -s trace ] && [ ! -s out ] || fail "--count=2 without a terminal: status $status: $(cat err.log)"
grep -qF "and --count waits for Enter at each next chip, even with --yes" err.log || fail "the reason: $(cat err.log)"
env "${sims[@]}" "$program" program --chip=27c32 --yes --count=1 image.bin < /dev/null > out 2> err.log \
    || fail "a batch of one without a terminal: status $?: $(cat err.log)"
[ "$(line 2)" = "1 chip: 1 programmed" ] && [[ "$(line 1)" == "chip 1: programmed, crc32 $(crc image.bin)$pulsefigures"* ]] \
    || fail "a batch of one: $(cat out)"
echo "clibatch: ok"
