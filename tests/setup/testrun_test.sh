# What a run of ./test.sh owes whoever runs it:
# - every test that did not run is listed after ctest's summary with the
#   reason it printed (a GTEST_SKIP message, a script's last line before
#   status 77), and every part of a passing test that said "not tried: ";
#   a skip that gives no reason fails the run;
# - started through sudo (SUDO_UID, SUDO_GID) in the user's checkout, what
#   the run made there goes back to that user, and what root owned before
#   stays root's; root's own checkout and a run not through sudo are left
#   as they are. Only root can give a file away: an ordinary user's run
#   leaves its files its own, SUDO_UID or not.
# ctest itself runs the first part, on a project of its own; the builds of
# the second are stand-ins for cmake and ctest.
# $1: the source tree.
set -euo pipefail
export LC_ALL=C
source=$(CDPATH= cd -- "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The reasons, from a real ctest run.
mkdir "$work/project"
cat > "$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(skips NONE)
enable_testing()
add_test(NAME whole COMMAND sh -c "echo 'whole: ok'")
add_test(NAME inpart COMMAND sh -c "echo 'inpart: not tried: a link of another user (needs root)'; echo 'inpart: ok'")
add_test(NAME bygtest COMMAND sh -c "printf '[ RUN      ] a.b\\nx.cpp:1: Skipped\\nneeds <root> & /dev/fuse\\n[  SKIPPED ] a.b (1 ms)\\n'")
set_tests_properties(bygtest PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED ]")
add_test(NAME byscript COMMAND sh -c "echo 'started'; echo 'byscript: skipped: no srec_cat (Debian package srecord)'; exit 77")
add_test(NAME silent COMMAND sh -c "exit 77")
set_tests_properties(byscript silent PROPERTIES SKIP_RETURN_CODE 77)
CMAKE
cmake -S "$work/project" -B "$work/project/build" -G Ninja > /dev/null
ctest --test-dir "$work/project/build" --output-junit "$work/report.xml" > /dev/null 2>&1 || true
source "$source/setup/skips.sh"
status=0
skipreasons "$work/report.xml" > "$work/out" 2>&1 || status=$?
expected="test.sh: not run here, each with its reason:
  bygtest: needs <root> & /dev/fuse
  byscript: no srec_cat (Debian package srecord)
  silent: (no reason given)
test.sh: not tried here, in tests that passed:
  inpart: a link of another user (needs root)
test.sh: skipped without a reason:
  silent"
[ "$status" = 1 ] || fail "a skip without a reason: status $status"
[ "$(cat "$work/out")" = "$expected" ] || fail "the reasons:"$'\n'"$(cat "$work/out")"
sed -i '/<testcase name="silent"/,/<\/testcase>/d' "$work/report.xml"
skipreasons "$work/report.xml" > "$work/out" || fail "every skip with its reason: status $?"
grep -qF "  bygtest: needs <root> & /dev/fuse" "$work/out" || fail "without the silent one: $(cat "$work/out")"
skipreasons "$work/nosuch.xml" > /dev/null 2>&1 && fail "no report is no success"

# test.sh unit in a checkout of its own scripts: cmake makes a file, a
# directory and a link in build/, ctest writes its report.
checkout=$work/checkout
mkdir -p "$checkout" "$work/standins"
cp -r "$source/test.sh" "$source/setup" "$checkout/"
cat > "$work/standins/cmake" <<'TOOL'
#!/bin/sh
mkdir -p build/sub && : > build/made && ln -sfn made build/sub/link
TOOL
cat > "$work/standins/ctest" <<TOOL
#!/bin/bash
while [ \$# -gt 0 ] && [ "\$1" != --output-junit ]; do shift; done
mkdir -p "\$(dirname "\$2")" && cp "$work/junit.xml" "\$2"
TOOL
chmod +x "$work/standins"/*
report() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite>\n\t<testcase name="t" status="%s">\n' "$1"
    [ "$1" = run ] || printf '\t\t<skipped message="SKIP_RETURN_CODE=77"/>\n'
    printf '\t\t<system-out>%s</system-out>\n\t</testcase>\n</testsuite>\n' "$2"
}
source "$source/setup/install.sh"
if [ -n "$(missingpackages "$source/setup/packages" build unit)" ]; then
    echo "testrun: not tried: test.sh through sudo (the unit tests' packages are missing)"
    echo "testrun: ok"
    exit 0
fi

# run [VAR=value...]: test.sh unit in the checkout, a fresh build/; its
# status.
run() {
    rm -rf "$checkout/build"
    local status=0
    (cd "$checkout" && env "$@" PATH="$work/standins:$PATH" bash test.sh unit) > "$work/out" 2>&1 || status=$?
    echo "$status"
}
# owners: the owners of build/'s files, links themselves.
owners() { find "$checkout/build" -exec stat -c '%n %u:%g' {} + | sed "s|^$checkout/||" | sort; }

report notrun "" > "$work/junit.xml"
[ "$(run)" = 1 ] && grep -qx "  t" "$work/out" || fail "test.sh passed a skip without a reason: $(cat "$work/out")"
report notrun "t: skipped: needs /dev/fuse" > "$work/junit.xml"
[ "$(run)" = 0 ] && grep -qx "  t: needs /dev/fuse" "$work/out" || fail "test.sh did not give the reason: $(cat "$work/out")"

me=$(id -u):$(id -g)
if [ "$(id -u)" != 0 ]; then
    [ "$(run SUDO_UID=65534 SUDO_GID=65534)" = 0 ] || fail "a user's run with SUDO_UID set: $(cat "$work/out")"
    [ -z "$(owners | grep -v " $me$")" ] || fail "a user's run left files not its own: $(owners)"
    echo "testrun: ok"
    exit 0
fi

# Root's own checkout, and no sudo: nothing changes hands.
for envs in "SUDO_UID=65534 SUDO_GID=65534" "SUDO_UID= SUDO_GID="; do
    # shellcheck disable=SC2086
    [ "$(run $envs)" = 0 ] || fail "$envs: status, $(cat "$work/out")"
    [ -z "$(owners | grep -v " 0:0$")" ] || fail "$envs in root's checkout: $(owners)"
done
# The user's checkout: what the run made is the user's, and the file root
# had there before is still root's.
chown -R 65534:65534 "$checkout"
: > "$checkout/rootsown"
[ "$(run SUDO_UID=65534 SUDO_GID=65534)" = 0 ] || fail "through sudo: status, $(cat "$work/out")"
expected="build 65534:65534
build/Testing 65534:65534
build/Testing/junit.xml 65534:65534
build/made 65534:65534
build/sub 65534:65534
build/sub/link 65534:65534"
[ "$(owners)" = "$expected" ] || fail "through sudo, build/ holds:"$'\n'"$(owners)"
[ "$(stat -c %u:%g "$checkout/rootsown")" = 0:0 ] || fail "a file root owned before was given away"
[ "$(run SUDO_UID=65534)" = 0 ] && [ "$(stat -c %u:%g "$checkout/build/made")" = 65534:65534 ] \
    || fail "SUDO_GID missing: $(owners)"
echo "testrun: ok"
