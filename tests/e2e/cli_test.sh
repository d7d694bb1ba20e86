# The commands that need no device, a command's help, and every refusal that
# comes before the device: status 2, the reason on standard error, nothing on
# standard output and not one register access. The refusals are tried on
# kt63soft too, which refuses them before it would look for a port.
source "$(dirname "$0")/lib.sh"
real=$(dirname "$program")/kt63soft
cd "$work"

# chips: the catalogue, both sockets' switches as the device is labelled.
"$program" chips > out 2> err || fail "chips: status $?"
[ ! -s err ] && [ "$(wc -l < out)" = 5 ] || fail "chips: $(cat out err)"
[ "$(sed -n 2p out)" = "27c32   4096   IL1 HAUT  IL2 BAS     IG1 HAUT  IG2 HAUT    4" ] || fail "chips: $(sed -n 2p out)"
[ "$(sed -n 5p out)" = "27c256 32768   IL1 BAS   IL2 HAUT    IG1 HAUT  IG2 BAS     0" ] || fail "chips: $(sed -n 5p out)"

# info, against checksums computed apart: zlib's CRC32 through python3, and
# coreutils' sha1sum.
needcrc
sha() { sha1sum "$1" | cut -d' ' -f1; }
head -c 3000 /dev/urandom > random.bin
head -c 4096 /dev/urandom > small.bin
for i in 1 2 3 4 5 6 7 8; do cat small.bin; done > asbig.bin   # a 27c32 read as a 27c256
head -c 16384 /dev/zero | tr '\0' '\377' > erased.bin
head -c 40000 /dev/urandom > huge.bin
head -c 40000 /dev/zero > zeros.bin   # its halves repeat down to 5000 bytes, which no chip holds
: > empty.bin
names=(random.bin asbig.bin erased.bin huge.bin zeros.bin empty.bin)
ends=("fits 27c32 27c64 27c128 27c256" "fits 27c256, repeats at 4096" "16384 erased, fits 27c128 27c256, repeats at 4096"
      "fits no type (larger than a 27c256, 32768 bytes)" "0 erased, fits no type (larger than a 27c256, 32768 bytes)"
      "0 erased, fits no type (empty: nothing to program)")
"$program" info "${names[@]}" > out 2> err || fail "info: status $?: $(cat err)"
[ ! -s err ] && [ "$(wc -l < out)" = ${#names[@]} ] || fail "info: $(cat out err)"
for i in "${!names[@]}"; do
    f=${names[i]}
    line=$(sed -n "$((i + 1))p" out)
    [[ $line == "$f: $(stat -c %s "$f") bytes, crc32 $(crc "$f"), sha1 $(sha "$f"), "* ]] || fail "info $f: $line"
    [[ $line == *"${ends[i]}" ]] || fail "info $f: $line"
done
erasedrandom=$(tr -cd '\377' < random.bin | wc -c)
grep -qF "random.bin: 3000 bytes, crc32 $(crc random.bin), sha1 $(sha random.bin), $erasedrandom erased," out \
    || fail "info: the erased bytes of random.bin"
# - is standard input, read to its end, as the file is read: a pipe, a
# redirected file, an empty input; ./- is a file of that name.
for f in asbig.bin random.bin empty.bin; do
    want=$("$program" info "$f" | sed "s|^$f: |-: |")
    [ "$(cat "$f" | "$program" info -)" = "$want" ] || fail "info - from a pipe: $(cat "$f" | "$program" info -)"
    [ "$("$program" info - < "$f")" = "$want" ] || fail "info - from a redirected $f"
done
cp small.bin ./-
[ "$("$program" info ./- < random.bin)" = "$("$program" info small.bin | sed 's|^small.bin: |./-: |')" ] \
    || fail "info ./-: $("$program" info ./- < random.bin)"
rm ./-

# A file it cannot read does not stop the others; the status tells it.
status=0
"$program" info nothere random.bin "$work" > out 2> err || status=$?
[ $status = 2 ] && [ "$(wc -l < out)" = 1 ] || fail "info of a missing file: status $status, $(cat out)"
[ "$(cat err)" = "kt63soft-sim: nothere: no such file"$'\n'"kt63soft-sim: $work: is a directory" ] || fail "info: $(cat err)"

# A command's help after it, the program's before it.
"$program" read --help > out || fail "read --help: status $?"
[ "$(head -n 2 out)" = "Usage: kt63soft-sim read --chip=TYPE [--port=PORT] [--yes] [--quiet]
                         [--repeat=N] -o FILE [--log=FILE]" ] || fail "read --help"
"$program" --help blank > out || fail "--help blank: status $?"
[ "$(head -n 1 out)" = "Usage: kt63soft-sim [--port=PORT] [--lang=LANG]" ] || fail "--help before a command"
grep -qxF "  verify   compare the chip in the reader socket with a file" out || fail "--help lists no commands"

head -c 4097 /dev/urandom > big.bin
head -c 8193 /dev/urandom > bigger.bin
mkdir dir
echo former > kept.bin
noyes="cannot confirm the steps: standard input is not a terminal; use --yes once the chip is in place"
# The move of program --verify waits for Enter even with --yes.
nomove="cannot confirm the steps: standard input is not a terminal, and --verify waits for Enter once the chip is moved, even with --yes"
# A refusal: its arguments | the first line on standard error, after the
# program's name (and the command's for an option), and whether the second
# line is the command's "Try".
refusals=(
    "read --chip=2716 --yes -o x.bin|read: --chip=2716: no such type; the types are 27c32, 27c64, 27c128, 27c256|try"
    "read --yes -o x.bin|read: --chip=TYPE is missing (27c32, 27c64, 27c128, 27c256)|try"
    "read --chip=27c32 --bogus -o x.bin|read: unknown option '--bogus'|try"
    "program --chip=27c32|program: FILE is missing|try"
    "verify --chip=27c32 --yes a.bin b.bin|verify: unexpected argument 'b.bin'|try"
    "blank --chip=27c32 --port=0x37A|blank: --port=0x37A: its registers overlap those of the port at 0x378|try"
    "program --chip=27c32 --yes missing.bin|missing.bin: no such file|"
    "program --chip=27c32 --yes big.bin|big.bin: larger than a 27c32 (4096 bytes)|"
    "verify --chip=27C64 --yes bigger.bin|bigger.bin: larger than a 27c64 (8192 bytes)|"
    "verify --chip=27c32 --yes empty.bin|empty.bin: empty|"
    "blank --chip=27c32 --yes --for=missing.bin|missing.bin: no such file|"
    "read --chip=27c32 --yes -o dir|dir: cannot be created: not a regular file|"
    "read --chip=27c32 --yes -o nodir/x.bin|nodir/x.bin: cannot be created: no such directory|"
    "read --chip=27c32 -o kept.bin|$noyes|"
    "verify --chip=27c32 small.bin|$noyes|"
    "blank --chip=27c32 --quiet|$noyes|"
    "program --chip=27c32 --yes --verify small.bin|$nomove|"
    "program --chip=27c32 --verify small.bin|$nomove|"
    "read --chip=27c32 --yes --repeat=10 -o x.bin|read: --repeat=10: not a count of reads from 2 to 9|try"
    "read --chip=27c32 --yes --verify -o x.bin|read: unknown option '--verify'|try"
)
for p in "$program" "$real"; do
    name=$(basename "$p")
    for r in "${refusals[@]}"; do
        IFS='|' read -r args why try <<< "$r"
        rm -f trace x.bin
        status=0
        # shellcheck disable=SC2086
        KT63SIM_TRACE=$work/trace "$p" $args < /dev/null > out 2> err || status=$?
        [ $status = 2 ] || fail "$name $args: status $status"
        [ ! -s out ] || fail "$name $args: wrote $(cat out)"
        if [ -n "$try" ]; then
            command=${args%% *}
            [ "$(head -n 1 err)" = "$name $why" ] || fail "$name $args: $(cat err)"
            [ "$(sed -n 2p err)" = "Try '$name $command --help' for more information." ] || fail "$name $args: $(cat err)"
        else
            [ "$(cat err)" = "$name: $why" ] || fail "$name $args: $(cat err)"
        fi
        [ ! -s trace ] || fail "$name $args: the port was accessed"
        [ ! -e x.bin ] && [ "$(cat kept.bin)" = former ] || fail "$name $args: a file was written"
    done
done
echo "cli: ok"
