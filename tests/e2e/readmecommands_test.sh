# Every example of the README's sh blocks runs as written from a checkout
# after ./run.sh, each block whole in a real terminal, on the simulated KT63:
# in that checkout build/kt63soft is a stand-in that runs kt63soft-sim with a
# copy of the demo chip in its reader socket, the file firmware.bin its first
# 64 bytes, and build/kt63soft-sim the simulator itself. Each step a command
# asks for is confirmed with Enter, each menu quit with 0; every block ends
# with status 0. A block that needs a tool this machine lacks (srec_cat, man)
# says so and is not tried. No example of the checkout's programs stands in
# a block of another kind, which would not be run.
source "$(dirname "$0")/lib.sh"
readme=$(readlink -f -- "$(dirname "$0")/../../README.md")
source=$(dirname "$readme")

# The blocks, each to a file of its own, in order.
awk -v dir="$work" '
    /^```sh$/ { n++; file = dir "/block" n ".sh"; inside = 1; next }
    /^```/ { if (inside) { close(file); inside = 0 } else other = !other; next }
    inside { print > file }
    other && /^(KT63SIM_[A-Z]+=[^ ]* )*build\/kt63soft/ { print "outside an sh block: " $0 > (dir "/outside") }
' "$readme"
[ ! -e "$work/outside" ] || fail "$(cat "$work/outside")"
blocks=$(find "$work" -maxdepth 1 -name 'block*.sh' | wc -l)
[ "$blocks" -gt 0 ] || fail "no sh block in the README"

checkout=$work/checkout
mkdir -p "$checkout/build" "$checkout/man"
cp "$(dirname "$program")/demo-27c32.bin" "$checkout/build/"
cp "$checkout/build/demo-27c32.bin" "$work/reader.bin"
ln -s "$program" "$checkout/build/kt63soft-sim"
cp "$source/man/kt63soft.1" "$checkout/man/"
printf '#!/bin/sh\nKT63SIM_READER=%q KT63SIM_WRITER=%q exec %q "$@"\n' "$work/reader.bin" "$work/writer.bin" "$program" \
    > "$checkout/build/kt63soft"
chmod +x "$checkout/build/kt63soft"
head -c 64 "$work/reader.bin" > "$checkout/firmware.bin"
if command -v srec_cat > /dev/null; then
    srec_cat "$checkout/firmware.bin" -Binary -offset 0 -o "$checkout/firmware.hex" -Intel
fi

cursor() { tmux -L "$socket" display -p '#{cursor_y} #{cursor_x}'; }
# asking: a step waits for its answer, the cursor at the end of its question.
asking() {
    local at
    read -r at _ <<< "$(cursor)"
    screen | sed -n "$(( at + 1 ))p" | grep -qF "anything else to stop:"
}

# runblock N: block N in a fresh 80 x 25 terminal, answered until it ends;
# its status in $blockstatus.
runblock() {
    local n=$1 i j was
    tmux -L "$socket" kill-server 2>/dev/null || true
    socket="kt63-$BASHPID-$(( ++starts ))"
    cat > "$work/run$n.sh" <<RUN
export MANPAGER=cat PAGER=cat MANWIDTH=80
cd $(printf '%q' "$checkout") && bash $(printf '%q' "$work/block$n.sh") 2> $(printf '%q' "$work/err$n")
echo \$? > $(printf '%q' "$work/status$n")
sleep 600
RUN
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash $(printf '%q' "$work/run$n.sh")"
    for (( i = 0; i < 1800; i++ )); do
        [ -s "$work/status$n" ] && { blockstatus=$(cat "$work/status$n"); return 0; }
        if asking; then
            # Once: until the answer has moved the cursor on.
            was=$(cursor)
            keys Enter
            for (( j = 0; j < 50; j++ )); do
                [ "$(cursor)" = "$was" ] || break
                sleep 0.1
            done
        elif screen | grep -qF "│ 0 │  Quitter"; then
            text "0"
            while screen | grep -qF "│ 0 │  Quitter"; do sleep 0.1; done
        fi
        sleep 0.1
    done
    fail "block $n did not end: $(cat "$work/block$n.sh")"
}

for (( n = 1; n <= blocks; n++ )); do
    need=""
    for tool in srec_cat man; do
        grep -qE "(^|[ ;(])$tool " "$work/block$n.sh" && ! command -v "$tool" > /dev/null && need=$tool
    done
    if [ -n "$need" ]; then
        echo "readmecommands: not tried: $(head -n 1 "$work/block$n.sh") (no $need here)"
        continue
    fi
    runblock "$n"
    [ "$blockstatus" = 0 ] || fail "block $n: status $blockstatus: $(cat "$work/block$n.sh"): $(tail -n 5 "$work/err$n")"
done

# What the examples made, where the README says.
for u in 1 2 3 4; do
    cmp -s "$checkout/board-u$u.bin" "$work/reader.bin" || fail "board-u$u.bin is not the chip read"
done
cmp -s "$checkout/demo.bin" "$checkout/build/demo-27c32.bin" || fail "demo.bin is not the demo chip"
[ "$(stat -c %s "$checkout/mychip.bin")" = 32768 ] || fail "the simulator's own chip was not made"
echo "readmecommands: ok, $blocks blocks"
