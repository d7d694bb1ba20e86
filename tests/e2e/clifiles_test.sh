# The files a command is given. An output that names one of the program's
# own descriptors is written through it, never renamed over the file behind
# it, and one that cannot take the image is refused before the port; an
# output that the save would refuse at the end is refused before the port,
# with the save's own reason; an input is read to its end, whatever its size
# said.
source "$(dirname "$0")/lib.sh"
cd "$work"
needcrc
head -c 4096 /dev/urandom > chip.bin
sum=$(sha1sum chip.bin | cut -d' ' -f1)

# sim ARG...: the simulator on chip.bin, its accesses to trace.
sim() {
    rm -f "$work/trace"
    KT63SIM_READER=$work/chip.bin KT63SIM_TRACE=$work/trace "$program" "$@"
}

# Standard output appended to a log: the log keeps its text and its inode,
# the image follows it, the result goes to standard error.
echo "the log so far" > log.txt
inode=$(stat -c %i log.txt)
sim read --chip=27c32 --yes --quiet -o /dev/stdout >> log.txt 2> err || fail "/dev/stdout: status $?"
[ "$(stat -c %i log.txt)" = "$inode" ] || fail "/dev/stdout: the log was replaced"
[ "$(head -n 1 log.txt)" = "the log so far" ] && [ "$(stat -c %s log.txt)" = $(( 15 + 4096 )) ] \
    && tail -c 4096 log.txt | cmp -s - chip.bin || fail "/dev/stdout: the log does not hold its text, then the chip"
[[ $(cat err) == "/dev/stdout: 4096 bytes, crc32 $(crc chip.bin), sha1 $sum" ]] || fail "/dev/stdout: $(cat err)"

# Another descriptor, appended; a pipe, through /proc; a link to a
# descriptor; standard error, which then holds the image alone.
echo "older chips" > archive.bin
sim read --chip=27c32 --yes --quiet -o /dev/fd/3 3>> archive.bin > out || fail "/dev/fd/3: status $?"
[ "$(head -n 1 archive.bin)" = "older chips" ] && tail -c 4096 archive.bin | cmp -s - chip.bin \
    || fail "/dev/fd/3: the archive does not hold its text, then the chip"
grep -qF "/dev/fd/3: 4096 bytes" out || fail "/dev/fd/3: $(cat out)"
piped=$(sim read --chip=27c32 --yes --quiet -o /proc/self/fd/1 2> err | sha1sum | cut -d' ' -f1)
[ "$piped" = "$sum" ] || fail "/proc/self/fd/1 into a pipe: another image"
grep -qF "/proc/self/fd/1: 4096 bytes" err || fail "/proc/self/fd/1: $(cat err)"
ln -s /dev/stdout tostdout
: > linked.bin
inode=$(stat -c %i linked.bin)
sim read --chip=27c32 --yes --quiet -o tostdout > linked.bin 2> err || fail "a link to /dev/stdout: status $?"
[ -L tostdout ] && [ "$(stat -c %i linked.bin)" = "$inode" ] && cmp -s linked.bin chip.bin \
    || fail "a link to /dev/stdout: not written through"
grep -qF "tostdout: 4096 bytes" err || fail "a link to /dev/stdout: $(cat err)"
: > image.bin
inode=$(stat -c %i image.bin)
sim read --chip=27c32 --yes -o /dev/stderr 2> image.bin > out || fail "/dev/stderr: status $?"
[ "$(stat -c %i image.bin)" = "$inode" ] || fail "/dev/stderr: replaced"
cmp -s image.bin chip.bin || fail "/dev/stderr: the steps or the bar in the image"
grep -qF "/dev/stderr: 4096 bytes" out || fail "/dev/stderr: $(cat out)"

# refused WHY ARG...: the read refused with status 2 and WHY after the
# program's name, before the port, no file written.
refused() {
    local why=$1 status=0 before
    shift
    rm -f "$work/trace"
    before=$(ls -A)
    sim read --chip=27c32 --yes "$@" > "$work/out" 2> "$work/err" || status=$?
    [ $status = 2 ] || fail "$*: status $status"
    [ "$(cat "$work/err")" = "kt63soft-sim: $why" ] || fail "$*: $(cat "$work/err")"
    [ ! -s "$work/out" ] && [ ! -s "$work/trace" ] || fail "$*: the port was accessed"
    [ "$(ls -A)" = "$before" ] || fail "$*: a file was written"
}
mkdir roms
refused "/dev/fd/7: descriptor 7 is not open" -o /dev/fd/7
refused "/dev/stdin: descriptor 0 is not open for writing" -o /dev/stdin < chip.bin
refused "/dev/fd/5: is a directory" -o /dev/fd/5 5< roms
# By the save's rules.
refused "nosuch/x.bin: cannot be created: no such directory" -o nosuch/x.bin
refused "roms: cannot be created: not a regular file" -o roms
mkfifo fifo
refused "fifo: cannot be created: not a regular file" -o fifo
# /proc takes no new file; an ordinary user is refused by its permission bits
# first on some kernels, by the lack of a file to make on others: the reason
# is the one this user gets, as touch gets it.
case $(cd /proc && LC_ALL=C touch x.bin 2>&1 || true) in
    *"Permission denied"*) proc="permission denied" ;;
    *) proc="its directory takes no new file" ;;
esac
refused "/proc/x.bin: cannot be created: $proc" -o /proc/x.bin
refused "/proc/self/x.bin: cannot be created: $proc" -o /proc/self/x.bin
# The current directory removed from outside.
mkdir gone
(cd gone && rmdir ../gone && refused "x.bin: cannot be created: its directory was removed" -o x.bin)
# A former file that may not be written is not replaced, nor made in a
# directory that may not be written: an ordinary user is refused, root may.
echo former > kept.bin
chmod 444 kept.bin
mkdir closed
echo former > closed/kept.bin
chmod 444 closed/kept.bin
chmod 555 closed
if [ "$(id -u)" = 0 ]; then
    sim read --chip=27c32 --yes --quiet -o closed/kept.bin > /dev/null 2>&1 && cmp -s closed/kept.bin chip.bin \
        || fail "root: a read-only file in a read-only directory not replaced"
else
    refused "kept.bin: cannot be created: permission denied" -o kept.bin
    refused "closed/x.bin: cannot be created: permission denied" -o closed/x.bin
fi
chmod 755 closed
# Another user's link in a sticky world-writable directory: root, who alone
# can plant it here, follows no other user's link anywhere.
if [ "$(id -u)" = 0 ]; then
    mkdir shared
    chmod 1777 shared
    ln -s "$work/secret.bin" shared/planted.bin
    chown -h 65534:65534 shared/planted.bin
    refused "shared/planted.bin: cannot be created: a link of another user, which root does not follow" \
        -o shared/planted.bin
    [ ! -e secret.bin ] || fail "the planted link was followed"
else
    echo "clifiles: another user's planted link not tried: only root can give a link to another user"
fi
# Judged and found good, the output leaves nothing behind until it is written.
sim read --chip=27c32 --yes --quiet -o roms/new.bin > /dev/null || fail "roms/new.bin: status $?"
[ "$(ls -A roms)" = new.bin ] && cmp -s roms/new.bin chip.bin || fail "roms/: $(ls -A roms)"

# Inputs read to their end: a file of /proc gives its size as 0. The
# simulator's own environment, set here, is what it reads as
# /proc/self/environ.
env -i KT63X=hello "$program" info /proc/self/environ > out 2> err || fail "info of /proc: status $?"
printf 'KT63X=hello\0' > environ.bin
[[ $(cat out) == "/proc/self/environ: 12 bytes, crc32 $(crc environ.bin), "* ]] || fail "info of /proc: $(cat out err)"
big=$(head -c 5000 /dev/zero | tr '\0' x)
status=0
rm -f trace
env -i KT63SIM_TRACE="$work/trace" BIG="$big" "$program" program --chip=27c32 --yes /proc/self/environ > out 2> err \
    || status=$?
[ $status = 2 ] && [ "$(cat err)" = "kt63soft-sim: /proc/self/environ: larger than a 27c32 (4096 bytes)" ] \
    || fail "a large file of /proc: status $status, $(cat err)"
[ ! -s trace ] || fail "a large file of /proc: the port was accessed"
{ printf 'KT63SIM_READER=%s\0' "$work/environ.chip"; head -c 4000 /dev/zero | tr '\0' '\377'; } > environ.chip
env -i KT63SIM_READER="$work/environ.chip" "$program" verify --chip=27c32 --yes --quiet /proc/self/environ > out 2> err \
    || fail "verify of /proc: status $?: $(cat out err)"
[[ $(cat out) == "/proc/self/environ: $(( 16 + ${#work} + 13 )) bytes match, "* ]] || fail "verify of /proc: $(cat out)"
# - is standard output: the image down a pipe, its SHA-1 the chip's, the
# result on standard error.
piped=$(sim read --chip=27c32 --yes --quiet -o - 2> err | sha1sum | cut -d' ' -f1)
[ "$piped" = "$sum" ] || fail "read -o - | sha1sum: another image"
[ "$(cat err)" = "-: 4096 bytes, crc32 $(crc chip.bin), sha1 $sum" ] || fail "read -o -: $(cat err)"

# - is standard input: a pipe or a redirected file, read to its end; the
# image the chip is given, and compared with.
# Small images: a pulse a byte takes 50 ms.
head -c 16 /dev/urandom > part.bin
rm -f writer.bin
cat part.bin | KT63SIM_WRITER=$work/writer.bin sim program -c 27c32 -yq - > out 2> err \
    || fail "program - from a pipe: status $?: $(cat err)"
[[ "$(cat out)" == "-: 16 bytes programmed, crc32 $(crc part.bin); pulses: "* ]] || fail "program -: $(cat out err)"
cmp -s -n 16 writer.bin part.bin || fail "program -: the chip does not hold the piped image"
head -c 64 chip.bin > head.bin
sim verify -c27c32 -yq - < head.bin > out 2> err || fail "verify - < head.bin: status $?: $(cat err)"
[ "$(cat out)" = "-: 64 bytes match, crc32 $(crc head.bin)" ] || fail "verify -: $(cat out)"
status=0
sim verify -c27c32 -yq - < part.bin > out 2> err || status=$?
[ $status = 1 ] && grep -q "^-: [0-9]* of 16 bytes differ$" out || fail "verify - of another image: status $status, $(cat out)"
status=0
head -c 64 /dev/zero | sim blank -c27c32 -yq --for=- > out 2> err || status=$?
[ $status = 0 ] && [ "$(cat out)" = "27c32: can take - without erasing, 64 bytes" ] || fail "blank --for=-: $status, $(cat out err)"

# stdin WHY COMMAND...: standard input refused as the image with status 2 and
# WHY, before the port.
stdin() {
    local why=$1 status=0
    shift
    rm -f "$work/trace"
    KT63SIM_TRACE=$work/trace "$@" > "$work/out" 2> "$work/err" || status=$?
    [ $status = 2 ] || fail "$*: status $status: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "kt63soft-sim: $why" ] || fail "$*: $(cat "$work/err")"
    [ ! -s "$work/out" ] && [ ! -s "$work/trace" ] || fail "$*: the port was accessed"
}
# Bounded as a file is: an endless stream is read a byte past the chip.
stdin "standard input: larger than a 27c32 (4096 bytes)" "$program" program -c27c32 --yes - < <(yes)
stdin "standard input: larger than a 27c64 (8192 bytes)" "$program" verify -c27c64 --yes - < <(head -c 8193 /dev/zero)
stdin "standard input: empty" "$program" blank -c27c32 --yes --for=- < /dev/null
# Without --yes, the steps are asked on the controlling terminal, which a
# session of its own has none of.
stdin "cannot confirm the steps: standard input carries the image and there is no terminal to ask them on (/dev/tty); use --yes once the chip is in place" \
    setsid -w "$program" program -c27c32 - < chip.bin
# ./- is a file named -.
cp part.bin ./-
status=0
sim verify -c27c32 -yq ./- < chip.bin > out 2> err || status=$?
[ $status = 1 ] && grep -q '^\./-: [0-9]* of 16 bytes differ$' out || fail "verify ./-: status $status, $(cat out err)"
sim read -c27c32 -yq -o ./- > out 2> err || fail "read -o ./-: status $?: $(cat err)"
cmp -s ./- chip.bin && [ "$(cat out)" = "./-: 4096 bytes, crc32 $(crc chip.bin), sha1 $sum" ] || fail "read -o ./-: $(cat out)"
rm ./-
echo "clifiles: ok"
