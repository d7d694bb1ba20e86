# kt63soft itself, the real ports behind it, run by an account that cannot
# have one (nobody: neither root nor in the group lp): a command that drives
# the device says why in English before its first step, writes nothing and
# ends with status 2. A kernel without direct I/O, or under lockdown, is said
# as such: root would not help there.
source "$(dirname "$0")/lib.sh"
real=$(dirname "$program")/kt63soft
[ "$(id -u)" = 0 ] && command -v setpriv > /dev/null \
    || { echo "clirealport: skipped: trying another account needs root and setpriv (util-linux)"; exit 77; }
# The account may write there: only the port stands in its way.
chmod 777 "$work"
cd "$work"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$real" read --chip=27c32 --yes -o "$work/x.bin" > out 2> err \
    || status=$?
[ $status = 2 ] || fail "status $status: $(cat err)"
[ ! -s out ] && [ ! -e x.bin ] || fail "a result or a file: $(cat out)"
grep -qE "^kt63soft: (the parallel port at 0x378 (is refused to this account|\(/dev/parport[0-9]+\) has no ppdev driver loaded)|the system knows no parallel port at 0x378|the parallel port at 0x378: (this system has no direct I/O|the kernel refuses direct I/O \(lockdown\)))$" err \
    || fail "no reason: $(cat err)"
if grep -q "^Step " err; then fail "a step was asked for: $(cat err)"; fi
echo "clirealport: ok"
