# The build-and-start command as CI meets it: on a fresh clone of HEAD, on a
# machine that has the build packages (stand-ins for apt-get and sudo fail
# the test when called), started from another directory, the clone under a
# directory whose name holds the shell's quotes, a command in backticks and a
# variable, none of which may break the build or be run.
# - ./run.sh with standard input at its end: a Release build of the two
#   programs alone, without the tests (no GoogleTest looked for), then the
#   program this machine's parallel port calls for, which ends with status
#   0, named in one line before it; with stand-ins for the port's finding,
#   kt63soft where there is a port and kt63soft-sim on the demo chip where
#   there is none; ./run.sh device and ./run.sh sim choose, unannounced;
# - with CDPATH naming a tree that has a directory of the clone's name,
#   `bash clone/run.sh` and `bash clone/test.sh` still work in the clone;
# - JOBS=3 ./test.sh builds and runs the tests 3 at a time;
# - ./test.sh unit leaves a missing package of the other tests alone, which
#   ./test.sh asks apt-get for;
# - under a path that CMake or Ninja cannot build under, ./run.sh and
#   ./test.sh say so and stop before they build or install anything;
# - ./run.sh sim with the README's keys: kt63soft-sim reads the demo chip,
#   and the image saved in the current directory is that chip; the
#   programmer socket holds a fresh erased chip, not a former run's;
# - a second ./run.sh sim while the first programs: the second says so and
#   stops, and the first's chip stays in build/writer.bin, whole.
# $1: the source tree.
set -euo pipefail
source=$(CDPATH= cd -- "$1" && pwd)

command -v git > /dev/null || { echo "freshclone: skipped: no git (Debian package git)"; exit 77; }
head=$(git -C "$source" rev-parse -q --verify HEAD) \
    || { echo "freshclone: skipped: $source is no git checkout"; exit 77; }
[ -z "$(git -C "$source" status --porcelain)" ] || echo "note: the clone holds HEAD, not the uncommitted changes"

work=$(mktemp -d)
first=""
# stopfirst: ends the first of two ./run.sh sim, its simulator first.
stopfirst() {
    local sim
    sim=$(ps -o pid= --ppid "$first" | tr -d ' ')
    [ -z "$sim" ] || kill -TERM $sim
    wait "$first" || true
    first=""
}
trap '[ -z "$first" ] || stopfirst; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -e "$work/out" ] && tail -20 "$work/out" >&2; exit 1; }

odd="$work/q'u o\`touch X\`te \$HOME&*!%(x"
mkdir "$odd"
clone=$odd/clone
git clone -q --no-checkout "$source" "$clone"
git -C "$clone" checkout -q --detach "$head"

mkdir "$work/bin" "$work/here"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 1\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"
build=$clone/build
# Nothing in the checkout's path is ever run.
noneran() { [ -z "$(find "$work" -name X)" ] || fail "$1 ran the command in the checkout's path"; }

CDPATH= cd -- "$work/here"
"$clone/run.sh" < /dev/null > "$work/out" 2>&1 || fail "./run.sh: status $?"
[ ! -e "$work/calls" ] || fail "./run.sh ran $(cat "$work/calls") with every build package there"
grep -q "installing" "$work/out" && fail "./run.sh installed something"
grep -qF "«KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN" "$work/out" || fail "./run.sh: no menu"
grep -qx "CMAKE_BUILD_TYPE:STRING=Release" "$build/CMakeCache.txt" || fail "no Release build"
grep -q "^GTest_DIR" "$build/CMakeCache.txt" && fail "GoogleTest was looked for"
[ ! -e "$build/tests" ] || fail "the tests were configured"
[ -x "$build/kt63soft" ] && [ -x "$build/kt63soft-sim" ] || fail "the two programs are not built"
[ ! -e "$build/bench/shortwaitbench" ] || fail "more than the two programs built"
noneran "./run.sh"

# The choice of ./run.sh: this machine's, then with stand-ins for what it
# finds. The simulator's run ends naming its programmer socket's chip.
devicesaid="run.sh: parallel port parport7: the KT63 (./run.sh sim: the simulated KT63)"
simsaid="run.sh: no parallel port here: the simulated KT63 (./run.sh device: the KT63)"
simran="run.sh: the chip of the programmer socket is in $build/writer.bin"
if port=$(source "$clone/setup/parport.sh"; parportof); then
    grep -qxF "${devicesaid/parport7/$port}" "$work/out" && ! grep -qF "$simran" "$work/out" \
        || fail "./run.sh on this machine's $port"
else
    grep -qxF "$simsaid" "$work/out" && grep -qxF "$simran" "$work/out" || fail "./run.sh on this machine, no port"
fi
# choice ARGS FINDING SAID RAN: ./run.sh ARGS where parportof does FINDING;
# SAID, the line it must print (- for none), RAN, whether the simulator ran.
choice() {
    echo "parportof() { $2; }" > "$clone/setup/parport.sh"
    # shellcheck disable=SC2086
    "$clone/run.sh" $1 < /dev/null > "$work/out" 2>&1 || fail "./run.sh $1 ($2): status $?"
    grep -qF "«KT63SOFT» - Editions" "$work/out" || fail "./run.sh $1 ($2): no menu"
    if [ "$3" = - ]; then
        ! grep -q "^run.sh: .*parallel port" "$work/out" || fail "./run.sh $1 ($2) said: $(grep "^run.sh" "$work/out")"
    else
        grep -qxF "$3" "$work/out" || fail "./run.sh $1 ($2): not said: $3"
    fi
    [ "$(grep -cxF "$simran" "$work/out")" = "$4" ] || fail "./run.sh $1 ($2): the simulator ran: not $4"
}
choice "" "echo parport7" "$devicesaid" 0
choice "" "return 1" "$simsaid" 1
choice device "return 1" - 0
choice sim "echo parport7" - 1
git -C "$clone" checkout -q -- setup/parport.sh
status=0
"$clone/run.sh" devices < /dev/null > "$work/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "usage: $clone/run.sh [device | sim]" "$work/out" || fail "./run.sh devices: status $status"

# CDPATH with a decoy tree: cd would take its clone, print it, and the
# scripts would source its installer.
mkdir -p "$work/decoy/clone/setup" "$work/standins"
echo "echo decoy >> $(printf '%q' "$work/decoyed"); installmissing() { :; }" > "$work/decoy/clone/setup/install.sh"
: > "$work/decoy/clone/setup/checkout.sh"
# The stand-ins of the build tools note where test.sh runs them, and with
# what; ctest's writes the report test.sh reads, of no test.
for tool in cmake ctest; do
    printf '#!/bin/sh\npwd -P >> "%s/ran"\necho "%s $*" >> "%s/args"\n' "$work" "$tool" "$work" > "$work/standins/$tool"
    chmod +x "$work/standins/$tool"
done
cat >> "$work/standins/ctest" <<'TOOL'
while [ $# -gt 0 ] && [ "$1" != --output-junit ]; do shift; done
[ $# -gt 1 ] && mkdir -p "$(dirname "$2")" && echo '<testsuite></testsuite>' > "$2"
exit 0
TOOL
CDPATH= cd -- "$odd"
CDPATH="$work/decoy" bash clone/run.sh < /dev/null > "$work/out" 2>&1 || fail "CDPATH: bash clone/run.sh: status $?"
grep -qF "«KT63SOFT» - Editions" "$work/out" || fail "CDPATH: bash clone/run.sh: no menu"
source "$clone/setup/install.sh"
if [ -n "$(missingpackages "$clone/setup/packages" build unit)" ]; then
    echo "freshclone: not tried: test.sh under CDPATH (the unit tests' packages are missing)"
else
    CDPATH="$work/decoy" PATH="$work/standins:$PATH" bash clone/test.sh unit > "$work/out" 2>&1 \
        || fail "CDPATH: bash clone/test.sh unit: status $?"
    [ "$(sort -u "$work/ran")" = "$(CDPATH= cd -- "$clone" && pwd -P)" ] \
        || fail "CDPATH: test.sh ran the build tools in $(cat "$work/ran")"
    # JOBS gives the build and ctest their number of processors.
    rm "$work/args"
    JOBS=3 PATH="$work/standins:$PATH" bash "$clone/test.sh" unit > "$work/out" 2>&1 || fail "JOBS=3 ./test.sh unit: status $?"
    grep -qx -- "cmake --build --preset default -j 3 --target unittests" "$work/args" &&
        grep -q -- "^ctest --preset unit -j 3 " "$work/args" || fail "JOBS=3 was not passed on: $(cat "$work/args")"
    # A package of the other tests that this machine lacks: ./test.sh unit
    # leaves it alone, ./test.sh asks apt-get for it (whose stand-in fails).
    echo "test kt63-absent command kt63-absent-tool" >> "$clone/setup/packages"
    PATH="$work/standins:$PATH" bash "$clone/test.sh" unit > "$work/out" 2>&1 || fail "./test.sh unit: status $?"
    [ ! -e "$work/calls" ] || fail "./test.sh unit ran $(cat "$work/calls") for the other tests' packages"
    status=0
    PATH="$work/standins:$PATH" bash "$clone/test.sh" > "$work/out" 2>&1 || status=$?
    [ "$status" = 1 ] && [ -e "$work/calls" ] &&
        grep -q "installing the missing Debian packages: .*kt63-absent" "$work/out" \
        || fail "./test.sh did not install the tests' missing package: status $status"
    git -C "$clone" checkout -q -- setup/packages
    rm "$work/calls"
fi
[ ! -e "$work/decoyed" ] || fail "CDPATH: a script sourced the decoy tree's installer"
rm -f "$work/ran"
CDPATH= cd -- "$work/here"

# Paths CMake or Ninja cannot build under: the clone moved to each in turn.
# name :: what the message names
refused=(
    'q"uote :: a double quote (")'
    'back\slash :: a backslash (\)'
    'semi;colon :: a semicolon (;)'
    'ba|r :: a bar (|)'
    'a$(b)c :: $( or ${'
    'a${b}c :: $( or ${'
    $'line\nend :: a line end'
)
for row in "${refused[@]}"; do
    name=${row%% :: *} names=${row#* :: }
    mkdir "$work/refused"
    mv "$clone" "$work/refused/$name"
    for script in run.sh test.sh; do
        status=0
        PATH="$work/standins:$PATH" bash "$work/refused/$name/$script" > "$work/out" 2>&1 || status=$?
        [ "$status" = 1 ] && grep -qF "holds $names, which CMake and Ninja cannot build under" "$work/out" \
            || fail "$script under $(printf '%q' "$name"): status $status"
        [ ! -e "$work/ran" ] && [ ! -e "$work/calls" ] || fail "$script under $(printf '%q' "$name") went on"
    done
    mv "$work/refused/$name" "$clone"
    rmdir "$work/refused"
done

# A chip left in the programmer socket by a former run is gone: the socket
# holds a fresh erased one.
echo "former" > "$build/writer.bin"
# Read as a 27c32 (5, the port notice, four answers), back to the menu,
# saved as demo.bin here (3, this directory, the name), then the end of input.
printf '5OO1OOO 3Odemo.bin\r ' | "$clone/run.sh" sim > "$work/out" 2>&1 || fail "./run.sh sim: status $?"
grep -qF "Lecture terminée !" "$work/out" || fail "./run.sh sim: no read"
grep -qF "SAUVEGARDE effectuée" "$work/out" || fail "./run.sh sim: no save"
cmp "$build/demo-27c32.bin" "$work/here/demo.bin" || fail "the image read is not the demo chip"
cmp -s "$build/writer.bin" <(head -c 32768 /dev/zero | tr '\0' '\377') ||
    fail "the programmer socket does not hold a fresh erased chip"
noneran "./run.sh sim"

# Two at once: the first reads the demo chip and programs it, its keys from a
# FIFO that stays open; once its first byte is in the chip, a second start.
mkfifo "$work/keys"
exec 7<> "$work/keys"
printf '5OO1OOO 6O1OOOOg' >&7
"$clone/run.sh" sim < "$work/keys" > "$work/first" 2>&1 7>&- &
first=$!
# firstbyte: the chip's first byte in hexadecimal, empty while there is no
# chip (./run.sh sim removes the former one before its simulator makes it).
firstbyte() { { head -c 1 "$build/writer.bin" 2>/dev/null || true; } | od -An -tx1 | tr -d ' '; }
for (( i = 0; i < 600; i++ )); do
    b=$(firstbyte)
    [ -n "$b" ] && [ "$b" != ff ] && break
    kill -0 "$first" 2>/dev/null || { cp "$work/first" "$work/out"; fail "the first ./run.sh sim ended"; }
    sleep 0.1
done
b=$(firstbyte)
[ -n "$b" ] && [ "$b" != ff ] || fail "the first ./run.sh sim programmed nothing"
status=0
"$clone/run.sh" sim < /dev/null > "$work/out" 2>&1 7>&- || status=$?
[ "$status" = 1 ] || fail "a second ./run.sh sim while the first runs: status $status"
grep -qF "another ./run.sh sim is running: its chip, $build/writer.bin, is left as it is." "$work/out" \
    || fail "the second start did not say why it stopped"
cmp -s -n 1 "$build/writer.bin" "$build/demo-27c32.bin" || fail "the second start erased the first's chip"
[ -n "$(ps -o pid= --ppid "$first")" ] || fail "the first's simulator is not running"
stopfirst
exec 7>&-
grep -qF "the chip of the programmer socket is in $build/writer.bin" "$work/first" \
    || { cp "$work/first" "$work/out"; fail "the first did not name its chip"; }
cmp -n 1 "$build/writer.bin" "$build/demo-27c32.bin" || fail "the first's chip lost its programmed byte"
echo "freshclone: ok"
