# The steps and the bar on the terminal (tmux): the steps asked on the
# terminal whatever standard error is, which keeps their log; Enter typed
# ahead answers only the step on the screen, even during the two seconds
# before the VPP step; the bar cut to the terminal's width as it is at each
# redraw; a terminal refused as the output of a binary image.
source "$(dirname "$0")/lib.sh"
cd "$work"
head -c 4096 /dev/urandom > chip.bin

# again: a fresh run's files.
again() { rm -f "$work/status" "$work/stty.after" "$work/pid" "$work/trace" "$work/err.log"; }

# Standard error to a file: the questions still on the terminal, the log of
# the steps and the last step in the file, the last step on the terminal too.
errors=$work/err.log
start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read --chip=27c32 -o read.bin
for n in 1 2 3 4; do
    waitfor "Step $n of 4:"
    keys Enter
done
[ "$(waitexit 30)" = 0 ] || fail "standard error to a file: exit status"
checkterminal
waitfor "read.bin: 4096 bytes, crc32 "
waitfor "Done: switch the KT63 OFF"
cmp -s chip.bin read.bin || fail "standard error to a file: the file is not the chip"
[ "$(grep -c '^Step [1-4] of 4: ' err.log)" = 4 ] || fail "the log lacks the steps: $(cat err.log)"
grep -qF "Done: switch the KT63 OFF" err.log || fail "the log lacks the last step"
if grep -qF "Enter to go on" err.log; then fail "the questions went to standard error"; fi
unset errors

# burst STEPS AT: at step AT of a run of STEPS steps, six Enters typed in one
# burst confirm that step alone: the next one waits, and the port is not
# reached.
burst() {
    local steps=$1 at=$2
    waitfor "Step $at of $steps:"
    text $'\r\r\r\r\r\r'
    waitfor "Step $(( at + 1 )) of $steps:"
    sleep 3
    if (( at + 2 <= steps )) && screen | grep -qF "Step $(( at + 2 )) of $steps:"; then
        fail "keys typed ahead confirmed step $(( at + 1 )) of $steps"
    fi
    [ ! -s trace ] || fail "keys typed ahead confirmed step $(( at + 1 )) of $steps: the port was reached"
}

again
start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read --chip=27c32 -o ahead.bin
burst 4 1
for n in 2 3 4; do
    waitfor "Step $n of 4:"
    keys Enter
done
[ "$(waitexit 30)" = 0 ] || fail "typed ahead, then each step: exit status"
cmp -s chip.bin ahead.bin || fail "typed ahead, then each step: the file is not the chip"

# Programming: power on confirmed with Enters to spare, which wait in the
# terminal through the two seconds before the VPP step.
head -c 16 /dev/urandom > image.bin
again
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_TRACE="$work/trace" -- program --chip=27c32 image.bin
for n in 1 2 3 4; do
    waitfor "Step $n of 6:"
    keys Enter
done
burst 6 5
keys C-c
[ "$(waitexit 10)" = 130 ] || fail "Ctrl-C at the VPP step: exit status"
checkterminal

# The bar on a terminal 40 columns wide, which is widened during the run:
# one line, never wider than the terminal, whole once there is room.
again
start KT63SIM_READER="$work/chip.bin" -- read --chip=27c32 --yes -o narrow.bin
tmux -L "$socket" resize-window -x 40 -y 25
waitfor "% "
sleep 1
[ "$(screen | grep -c '%')" = 1 ] && [ "$(screen | grep -c '^\[[#-]')" = 1 ] \
    || fail "at 40 columns the bar takes more than a line"
screen | grep -qF " elapsed" && fail "at 40 columns the bar keeps the time spent"
tmux -L "$socket" resize-window -x 80 -y 25
waitfor "[####################] 4096/4096 bytes 100%" 30
[ "$(waitexit 10)" = 0 ] || fail "the bar resized: exit status"
screen | grep -q "elapsed .* left" || fail "widened, the bar never took the room"
[ "$(screen | grep -c '%')" = 1 ] || fail "the bar resized takes more than a line"
cmp -s chip.bin narrow.bin || fail "the bar resized: the file is not the chip"

# A terminal is no output for a binary image: refused before the port.
again
start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read --chip=27c32 --yes -o /dev/stdout
[ "$(waitexit 10)" = 2 ] || fail "a terminal as the output: exit status"
waitfor "kt63soft-sim: /dev/stdout: is a terminal"
[ ! -s trace ] || fail "a terminal as the output: the port was accessed"
screen | grep -qF "Step 1 of 4" && fail "a terminal as the output: the steps were shown"
# Standard output as the terminal, by -: refused as /dev/stdout is.
again
start KT63SIM_READER="$work/chip.bin" KT63SIM_TRACE="$work/trace" -- read -c27c32 --yes -o -
[ "$(waitexit 10)" = 2 ] || fail "a terminal as -o -: exit status"
waitfor "kt63soft-sim: standard output: is a terminal"
[ ! -s trace ] || fail "a terminal as -o -: the port was accessed"

# Standard input as the terminal gives no image: refused before the port.
again
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_TRACE="$work/trace" -- program -c27c32 --yes -
[ "$(waitexit 10)" = 2 ] || fail "a terminal as program -: exit status"
waitfor "kt63soft-sim: standard input is a terminal"
[ ! -s trace ] || fail "a terminal as program -: the port was accessed"

# The image on standard input, the steps asked on the terminal all the same.
again
rm -f writer.bin
input=$work/image.bin
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_TRACE="$work/trace" -- program -c27c32 -
for n in 1 2 3 4 5 6; do
    waitfor "Step $n of 6:"
    keys Enter
done
[ "$(waitexit 30)" = 0 ] || fail "program - with the steps on the terminal: exit status"
waitfor "-: 16 bytes programmed, crc32 "
cmp -s -n 16 writer.bin image.bin || fail "program - with the steps on the terminal: the chip does not hold the image"
unset input
echo "clisteps: ok"
