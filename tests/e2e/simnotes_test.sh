# kt63soft-sim says once, on standard error, which socket its face will find
# empty: the reader, and where the demo chip is (beside the program in a
# build, in its data directory once installed, none where there is none);
# the programmer, whose chip is then kept nowhere, and how to give it a file.
# The menu needs both, a read, verify or blank the reader, a programming run
# the programmer; chips and info no device; --quiet keeps the notes back. On a terminal the menu leaves
# the notes to read a while, then draws its screen unchanged.
source "$(dirname "$0")/lib.sh"
cd "$work"
demo="$(dirname "$program")/demo-27c32.bin"
readernote="kt63soft-sim: the reader socket is empty (KT63SIM_READER is not set): every"
writernote="kt63soft-sim: the programmer socket is empty (KT63SIM_WRITER is not set):"
head -c 4096 /dev/zero > chip.bin
head -c 16 /dev/zero > small.bin

# notes WHAT ERR: ERR holds the notes of WHAT (reader, writer, both or none),
# each once.
notes() {
    local want=$1 r=0 w=0
    [[ $want == reader || $want == both ]] && r=1
    [[ $want == writer || $want == both ]] && w=1
    [ "$(grep -cxF "$readernote" "$2")" = $r ] || fail "$want: the reader's note: $(cat "$2")"
    [ "$(grep -cxF "$writernote" "$2")" = $w ] || fail "$want: the programmer's note: $(cat "$2")"
    if [ $r = 1 ]; then
        grep -qxF "  KT63SIM_READER=$demo" "$2" || fail "$want: the demo chip: $(cat "$2")"
    fi
    if [ $w = 1 ]; then
        grep -qxF "  where it is missing: KT63SIM_WRITER=chip.bin" "$2" || fail "$want: how to give a file: $(cat "$2")"
    fi
}
# face | environment | arguments | notes
cases=(
    "the menu, keys from a stream||--|both"
    "the menu, the reader given|KT63SIM_READER=chip.bin|--|writer"
    "the menu, both given|KT63SIM_READER=chip.bin KT63SIM_WRITER=w.bin|--|none"
    "read|KT63SIM_WRITER=w.bin|read --chip=27c32 --yes -o out.bin|reader"
    "verify|KT63SIM_WRITER=w.bin|verify --chip=27c32 --yes small.bin|reader"
    "blank|KT63SIM_WRITER=w.bin|blank --chip=27c32 --yes|reader"
    "verify, the reader given|KT63SIM_READER=chip.bin|verify --chip=27c32 --yes small.bin|none"
    "verify, --quiet|KT63SIM_WRITER=w.bin|verify --chip=27c32 --yes --quiet small.bin|none"
    "program|KT63SIM_READER=chip.bin|program --chip=27c32 --yes small.bin|writer"
    "chips||chips|none"
    "info||info small.bin|none"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name envs args want <<< "$row"
    [ "$args" = -- ] && args=""
    # shellcheck disable=SC2086
    printf '0' | env $envs "$program" $args > out 2> err || true
    notes "$want" err
    grep -qF "kt63soft-sim: the" out && fail "$name: a note on standard output"
    rm -f out.bin w.bin
done

# Installed, the demo chip is in the data directory; where there is none,
# the note says how to name a chip.
mkdir -p prefix/bin prefix/share/kt63soft alone
cp "$program" prefix/bin/ && cp "$demo" prefix/share/kt63soft/
cp "$program" alone/
prefix/bin/kt63soft-sim verify --chip=27c32 --yes small.bin 2> err > /dev/null || true
grep -qxF "  KT63SIM_READER=$work/prefix/share/kt63soft/demo-27c32.bin" err \
    || fail "installed: $(cat err)"
alone/kt63soft-sim verify --chip=27c32 --yes small.bin 2> err > /dev/null || true
grep -qxF "  byte reads 0xff. Name the file of a chip to read: KT63SIM_READER=FILE" err || fail "no demo chip: $(cat err)"

# On a terminal: the notes, then the menu as ever.
start KT63SIM_READER="$work/chip.bin" KT63SIM_WRITER="$work/w.bin"
waitfor "Quitter"
menu=$(screen)
quit
start
waitfor "$readernote"
screen | grep -qF "$writernote" || fail "the terminal: no programmer's note"
waitfor "Quitter"
[ "$(screen)" = "$menu" ] || fail "the menu after the notes is not the menu"
quit
echo "simnotes: ok"
