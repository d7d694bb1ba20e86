# The build-and-start command as CI meets it: on a fresh clone of HEAD, on a
# machine that has the build packages (stand-ins for apt-get and sudo fail
# the test when called), started from another directory.
# - ./run.sh with standard input at its end: a Release build of the two
#   programs alone, without the tests (no GoogleTest looked for), then
#   kt63soft, which ends with status 0;
# - ./run.sh sim with the README's keys: kt63soft-sim reads the demo chip,
#   and the image saved in the current directory is that chip; the
#   programmer socket holds a fresh erased chip, not a former run's.
# $1: the source tree.
set -euo pipefail
source=$(cd "$1" && pwd)

command -v git > /dev/null || { echo "no git: the fresh clone is not checked"; exit 77; }
head=$(git -C "$source" rev-parse -q --verify HEAD) \
    || { echo "$source is no git checkout: the fresh clone is not checked"; exit 77; }
[ -z "$(git -C "$source" status --porcelain)" ] || echo "note: the clone holds HEAD, not the uncommitted changes"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -e "$work/out" ] && tail -20 "$work/out" >&2; exit 1; }

git clone -q --no-checkout "$source" "$work/clone"
git -C "$work/clone" checkout -q --detach "$head"

mkdir "$work/bin" "$work/here"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 1\n' "$tool" "$work" > "$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"
build=$work/clone/build

cd "$work/here"
"$work/clone/run.sh" < /dev/null > "$work/out" 2>&1 || fail "./run.sh: status $?"
[ ! -e "$work/calls" ] || fail "./run.sh ran $(cat "$work/calls") with every build package there"
grep -q "installing" "$work/out" && fail "./run.sh installed something"
grep -qF "«KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN" "$work/out" || fail "./run.sh: kt63soft did not start"
grep -qx "CMAKE_BUILD_TYPE:STRING=Release" "$build/CMakeCache.txt" || fail "no Release build"
grep -q "^GTest_DIR" "$build/CMakeCache.txt" && fail "GoogleTest was looked for"
[ ! -e "$build/tests" ] || fail "the tests were configured"
[ -x "$build/kt63soft" ] && [ -x "$build/kt63soft-sim" ] || fail "the two programs are not built"
[ ! -e "$build/bench/shortwaitbench" ] || fail "more than the two programs built"

# A chip left in the programmer socket by a former run is gone: the socket
# holds a fresh erased one.
echo "former" > "$build/writer.bin"
# Read as a 27c32 (5, the port notice, four answers), back to the menu,
# saved as demo.bin here (3, this directory, the name), then the end of input.
printf '5OO1OOO 3Odemo.bin\r ' | "$work/clone/run.sh" sim > "$work/out" 2>&1 || fail "./run.sh sim: status $?"
grep -qF "Lecture terminée !" "$work/out" || fail "./run.sh sim: no read"
grep -qF "SAUVEGARDE effectuée" "$work/out" || fail "./run.sh sim: no save"
cmp "$build/demo-27c32.bin" "$work/here/demo.bin" || fail "the image read is not the demo chip"
cmp -s "$build/writer.bin" <(head -c 32768 /dev/zero | tr '\0' '\377') ||
    fail "the programmer socket does not hold a fresh erased chip"
echo "freshclone: ok"
