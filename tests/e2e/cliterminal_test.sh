# The commands in a real terminal (tmux, 80 x 25): each step confirmed with
# Enter, then the progress bar redrawn on one line; a step answered otherwise,
# the end of input and Ctrl-C at a step stop it with the chip untouched; with
# --quiet only the result shows; with standard error not a terminal, no bar.
source "$(dirname "$0")/lib.sh"
cd "$work"
head -c 4096 /dev/urandom > chip.bin

# again: a fresh run's files.
again() { rm -f "$work/status" "$work/stty.after" "$work/pid" "$work/trace"; }

start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read --chip=27c32 -o read.bin
for n in 1 2 3 4; do
    waitfor "Step $n of 4:"
    [ ! -s trace ] || fail "an access before the steps were confirmed"
    keys Enter
done
waitfor "/4096 bytes"
waitfor "[####################] 4096/4096 bytes 100%" 30
[ "$(waitexit 10)" = 0 ] || fail "read: exit status"
checkterminal
screen | grep -qF "read.bin: 4096 bytes, crc32 " || fail "no result line"
[ "$(screen | grep -c ' elapsed ')" = 1 ] || fail "the bar is not redrawn on its line"
cmp -s chip.bin read.bin || fail "the file is not the chip"

# answer STEP KEY... STATUS MESSAGE: a read stopped at STEP by the keys.
answer() {
    local step=$1 n
    shift
    local status=${*: -2:1} message=${*: -1}
    again
    start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read --chip=27c32 -o stopped.bin
    for (( n = 1; n < step; n++ )); do
        waitfor "Step $n of 4:"
        keys Enter
    done
    waitfor "Step $step of 4:"
    keys "${@:1:$#-2}"
    [ "$(waitexit 10)" = "$status" ] || fail "$message: exit status"
    checkterminal
    [ -z "$message" ] || waitfor "kt63soft-sim: $message"
    [ ! -s trace ] || fail "$message: the port was accessed"
    [ ! -e stopped.bin ] || fail "$message: a file was written"
}
answer 2 n Enter 2 "step 2 not confirmed: stopped, the chip untouched"
answer 1 C-d 2 "the input ended at step 1: stopped, the chip untouched"
answer 3 C-c 130 ""

# --quiet: the result line and nothing else.
again
start KT63SIM_READER="$work/chip.bin" -- read --chip=27c32 --yes --quiet -o quiet.bin
[ "$(waitexit 30)" = 0 ] || fail "--quiet: exit status"
# The result line is wider than the terminal: it wraps.
shown=$(screen | tr -d '\n')
[[ $shown =~ ^"quiet.bin: 4096 bytes, crc32 "[0-9a-f]{8}", sha1 $(sha1sum chip.bin | cut -d' ' -f1)"$ ]] \
    || fail "--quiet showed more than the result"

# Standard error not a terminal: the steps, no bar.
KT63SIM_READER=chip.bin "$program" read --chip=27c32 --yes -o piped.bin > out 2> err || fail "piped: status $?"
grep -qF "Step 4 of 4:" err || fail "piped: no steps"
if grep -qF "bytes 100%" err || grep -q $'\r' err; then fail "piped: a bar on a file"; fi
echo "cliterminal: ok"
