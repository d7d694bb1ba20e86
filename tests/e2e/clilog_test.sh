# --log on kt63soft-sim: single jobs appended to a log that holds a line
# already, eight tab-separated fields each, the local time with its offset (an
# east and a west one of half an hour, by TZ), the times in order, a failed
# job's status and reason, a name with a tab escaped; a log that leads to
# the image's file refused; and a log that cannot be opened refused with no
# register access: in /proc, in a directory the user
# may not write (what each account gets), and, started through sudo, where
# only root may write, the log the user's own where the user may.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc

# 64 bytes, none 0xff, in an erased 27c32.
head -c 64 /dev/urandom | tr '\377' '\0' > image.bin
{ cat image.bin; head -c 4032 /dev/zero | tr '\0' '\377'; } > reader.bin
cp image.bin $'tab\tin.bin'

# run ARG...: the command with --yes on the simulated reader, its status in
# $status, its output in out, its errors in err, its accesses in trace.
run() {
    status=0
    rm -f trace
    KT63SIM_READER=$work/reader.bin KT63SIM_TRACE=$work/trace "$program" "$@" --yes < /dev/null > out 2> err || status=$?
}
field() { cut -f"$1" jobs.log | sed -n "$2p"; }

printf 'a line from before\n' > jobs.log
TZ=XST-5:30 run verify -c27c32 --log=jobs.log image.bin
[ $status = 0 ] || fail "a verify that matches: status $status: $(cat err)"
printf '\001' | dd of=reader.bin bs=1 seek=5 conv=notrunc status=none
TZ=NST3:30 run verify -c27c32 --log=jobs.log image.bin
[ $status = 1 ] || fail "a verify that differs: status $status: $(cat err)"
run blank -c27c32 --log=jobs.log
[ $status = 1 ] || fail "blank of a programmed chip: status $status"
run read -c27c32 --log=jobs.log -o dump.bin
[ $status = 0 ] || fail "read: status $status: $(cat err)"
run verify -c27c32 --log=jobs.log missing.bin
[ $status = 2 ] && [ ! -s trace ] || fail "a missing file: status $status"
run verify -c27c32 --log=jobs.log $'tab\tin.bin'
[ $status = 1 ] || fail "a name with a tab: status $status"

[ "$(wc -l < jobs.log)" = 7 ] && [ "$(sed -n 1p jobs.log)" = "a line from before" ] \
    || fail "the log is not the line before and a line for each job: $(cat jobs.log)"
sed -n '2,$p' jobs.log | awk -F'\t' 'NF != 8 { print "fields: " NF ": " $0; bad = 1 } END { exit bad }' \
    || fail "the log's fields"
[ "$(sed -n '2,$p' jobs.log | cut -f8 | tr '\n' ' ')" = "0 1 1 0 2 1 " ] || fail "the statuses: $(cat jobs.log)"
[[ "$(field 1 2)" == *+05:30 ]] && [[ "$(field 1 3)" == *-03:30 ]] || fail "the offsets: $(cut -f1 jobs.log)"
# In order once each is taken at its offset.
for n in 2 3 4 5 6 7; do date -d "$(field 1 $n)" +%s || fail "not a time: $(field 1 $n)"; done > seconds
sort -nc seconds || fail "the times out of order: $(cut -f1 jobs.log)"
want=(
    "verify|27c32|0x378|image.bin|$(crc image.bin)|64 bytes match, crc32 $(crc image.bin)"
    "verify|27c32|0x378|image.bin|$(crc image.bin)|1 of 64 bytes differ, the first at 0x0005"
    "blank|27c32|0x378|||not blank, 64 of 4096 bytes programmed, the first at 0x0000"
    "read|27c32|0x378|dump.bin|$(crc dump.bin)|4096 bytes, crc32 $(crc dump.bin), sha1 $(sha1sum < dump.bin | cut -c1-40)"
    "verify|27c32|0x378|missing.bin||missing.bin: no such file"
    'verify|27c32|0x378|tab\tin.bin|'"$(crc image.bin)|1 of 64 bytes differ, the first at 0x0005"
)
for n in "${!want[@]}"; do
    got=$(sed -n "$(( n + 2 ))p" jobs.log | cut -f2-7 | tr '\t' '|')
    [ "$got" = "${want[n]}" ] || fail "line $(( n + 2 )): '$got', expected '${want[n]}'"
done

# A log that is the image's own file, read or written: refused, no line in
# the image, nothing accessed.
cp image.bin before.bin
run program -c27c32 --log=image.bin image.bin
[ $status = 2 ] && [ ! -s trace ] && cmp -s image.bin before.bin \
    && grep -qF -- "--log: image.bin: is image.bin, the image's own file" err || fail "the log as program's FILE: $(cat err)"
cp dump.bin before.bin
run read -c27c32 -o dump.bin --log=./dump.bin
[ $status = 2 ] && [ ! -s trace ] && cmp -s dump.bin before.bin || fail "the log as read's output: $(cat err)"
run read -c27c32 -o - --log=/dev/stdout
[ $status = 2 ] && [ ! -s trace ] && [ ! -s out ] \
    && grep -qF -- "--log: /dev/stdout: is standard output, the image's own file" err || fail "the log as read's -o -: $(cat err)"

# refused WHAT ARG...: the run refused with the log's reason, nothing accessed
# and no step shown.
refused() {
    local what=$1
    shift
    [ $status = 2 ] || fail "$what: status $status: $(cat err)"
    [ ! -s "${tracefile:-trace}" ] || fail "$what: the port was accessed"
    grep -qF -- "--log: $1: cannot be opened to append to: $2" err || fail "$what: the reason: $(cat err)"
    grep -q "Step" err && fail "$what: a step was shown: $(cat err)"
    return 0
}
run verify -c27c32 --log=/proc/jobs.log image.bin
# An ordinary account is refused by /proc's permission bits on some kernels.
procwhy="its directory takes no new file"
[ "$(id -u)" = 0 ] || procwhy=""
refused "a log in /proc" /proc/jobs.log "$procwhy"

mkdir closed && chmod 555 closed
run verify -c27c32 --log=closed/jobs.log image.bin
if [ "$(id -u)" = 0 ]; then
    # Root may write there.
    [ $status = 1 ] && [ "$(wc -l < closed/jobs.log)" = 1 ] || fail "root's log in a closed directory: status $status"
else
    refused "a log in a directory that may not be written" closed/jobs.log "permission denied"
fi
if [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null; then
    echo "clilog: another account's log and sudo's not tried: they need root and setpriv (util-linux)"
    echo "clilog: ok"
    exit 0
fi

# As an ordinary account, and through sudo: the directory's permission holds.
user=65534
chmod 755 "$work"
mkdir "$work/home" "$work/home/closed" "$work/rootonly"
chmod 555 "$work/home/closed"
chmod 700 "$work/rootonly"
chown $user:$user "$work/home"
cp image.bin "$work/home/image.bin"
cd "$work/home"
status=0
setpriv --reuid=$user --regid=$user --clear-groups -- env KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/home/trace" \
    "$program" verify -c27c32 --yes --log=closed/jobs.log image.bin < /dev/null > "$work/out" 2> "$work/err" || status=$?
cd "$work"
tracefile=home/trace refused "another account's log in a directory it may not write" closed/jobs.log "permission denied"

# sudoed ARG...: kt63soft-sim as sudo starts it for that account.
sudoed() {
    status=0
    rm -f home/trace
    SUDO_UID=$user SUDO_GID=$user KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/home/trace" \
        "$program" "$@" --yes < /dev/null > out 2> err || status=$?
}
sudoed verify -c27c32 --log="$work/rootonly/jobs.log" image.bin
tracefile=home/trace refused "through sudo, a log where only root may write" "$work/rootonly/jobs.log" "permission denied"
[ ! -e rootonly/jobs.log ] || fail "through sudo, a log made where only root may write"
sudoed verify -c27c32 --log="$work/home/sudo.log" image.bin
[ $status = 1 ] && [ "$(stat -c %u:%g home/sudo.log)" = $user:$user ] \
    || fail "through sudo, the log is not the user's: status $status, $(stat -c %u:%g home/sudo.log 2>&1)"
echo "clilog: ok"
