#!/bin/busybox sh
# The guest's /init: loads the parallel-port modules its case names, makes the
# accounts, runs kt63soft on the key stream as its case says, and reports on
# the console between @@ lines. The case comes from the kernel command line,
# which hands unknown NAME=VALUE words to /init as environment variables:
#   vmmods   modules in load order, comma-separated (none: no module)
#   vmirq    7, or none for a port without an interrupt
#   vmuser   root, ana (in lp), bob (not in lp), or sudo (root for bob, with
#            SUDO_UID and SUDO_GID)
#   vmrun    once, pcicard (once, with a /proc/ioports that names a PCI
#            device's region at vmio), sigterm, holds (a second instance
#            while the first holds the port), programs (a second instance
#            while the first programs),
#            heldalone or heldshared (another program holds the port, claimed
#            alone or shared)
#   vmkeys   the first instance's key stream, a file of /files; a file
#            NAME.cmd holds a command's words instead, the command run with
#            standard input on /dev/null and its standard error apart
#   vmsplit  holds: the number of keys the first takes before the second runs
#   vmio     the port's base, where QEMU puts it: 0x378, or a card's (0xd010)
#   vmport   kt63soft's --port, or - for none
#   vmsim    1: kt63soft-sim too, on the same keys and --port; the checksum
#            of its trace is reported
# The program's run is marked on the port's trace by reads of offsets 5 to 7,
# which no driver touches after its probe.
/bin/busybox --install -s /bin
mount -t devtmpfs dev /dev
exec 0</dev/console 1>/dev/console 2>&1
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t tmpfs tmp /tmp
echo "@@init"

printf 'root:x:0:0::/tmp:/bin/sh\nana:x:1000:1000::/tmp:/bin/sh\nbob:x:1001:1001::/tmp:/bin/sh\n' > /etc/passwd
printf 'root:x:0:\nlp:x:7:ana\nana:x:1000:\nbob:x:1001:\n' > /etc/group

for m in $(echo "$vmmods" | tr , " "); do
    [ "$m" = none ] && continue
    # parport_pc probes the PC's own bases only: a card's is given to it.
    if [ "$m" = parport_pc ] && [ "$vmirq" = none ]; then
        insmod /modules/parport_pc.ko io="$vmio" irq=none
    else
        insmod "/modules/$m.ko"
    fi || echo "@@fail insmod $m"
done
[ -e /dev/parport0 ] && chown root:lp /dev/parport0 && chmod 660 /dev/parport0
echo "@@irq $(cat /proc/sys/dev/parport/parport0/irq 2>/dev/null || echo absent)"
# The port run.sh finds on this kernel, as the case's user sees it (sudo's
# is root's: ./run.sh through sudo runs as root).
if [ "$vmuser" = root ] || [ "$vmuser" = sudo ]; then
    echo "@@parport $(. /files/parport.sh; parportof || echo none)"
else
    echo "@@parport $(su -s /bin/sh "$vmuser" -c '. /files/parport.sh; parportof || echo none')"
fi

cp /files/* /tmp/
chmod 666 /tmp/*.bin
cd /tmp

mark() { dd if=/dev/port bs=1 skip=$((vmio + 5)) count=3 of=/dev/null 2>/dev/null; }

port=
[ "$vmport" = - ] || port="--port=$vmport"

# kt63 OUT: kt63soft as the case's user, keys on standard input.
kt63() {
    if [ "$vmuser" = root ]; then
        kt63soft $port > "$1" 2>&1
    elif [ "$vmuser" = sudo ]; then
        SUDO_UID=1001 SUDO_GID=1001 kt63soft $port > "$1" 2>&1
    else
        su -s /bin/sh "$vmuser" -c "kt63soft $port > $1 2>&1"
    fi
}

# kt63command OUT: kt63soft as the case's user on the command of the case's
# file, its standard error in OUT.err.
kt63command() {
    words="$port $(cat "/files/$vmkeys")"
    if [ "$vmuser" = root ]; then
        kt63soft $words > "$1" 2> "$1.err" < /dev/null
    elif [ "$vmuser" = sudo ]; then
        SUDO_UID=1001 SUDO_GID=1001 kt63soft $words > "$1" 2> "$1.err" < /dev/null
    else
        su -s /bin/sh "$vmuser" -c "kt63soft $words > $1 2> $1.err < /dev/null"
    fi
}

# waitfor TEXT FILE [COUNT]: until FILE holds TEXT COUNT times (60 s at most).
# A FILE not made yet holds it no time.
waitfor() {
    i=0
    while n=$(grep -c -F "$1" "$2" 2>/dev/null); [ "${n:-0}" -lt "${3:-1}" ]; do
        i=$((i + 1))
        [ $i -gt 600 ] && { echo "@@fail never saw: $1"; return 1; }
        sleep 0.1
    done
}

# The second instance, on the stream of an unavailable port; during tells
# whether the first had not finished programming when it ended.
second() {
    kt63 /tmp/out2 < /files/unavailable.keys
    echo "@@status2 $?"
    grep -q -F "GRAVURE terminée" /tmp/out1 && echo "@@during no" || echo "@@during yes"
}

# A card's registers on a real PC are its PCI device's own region; QEMU's ISA
# port has none, so a stand-in list names one there.
if [ "$vmrun" = pcicard ]; then
    { cat /proc/ioports; printf '  %04x-%04x : 0000:00:05.0\n' $((vmio)) $((vmio + 7)); } > /tmp/ioports
    mount --bind /tmp/ioports /proc/ioports || echo "@@fail the stand-in /proc/ioports"
fi

# The other program claims the port before the marks: its accesses are not
# the run's.
case $vmrun in held*)
    portholder ${vmrun#held} > /tmp/holder &
    waitfor claimed /tmp/holder
    ;;
esac

mark
case $vmrun in
once | pcicard | held*)
    case $vmkeys in
    *.cmd) kt63command /tmp/out1 ;;
    *) kt63 /tmp/out1 < "/files/$vmkeys" ;;
    esac
    echo "@@status1 $?"
    ;;
sigterm)
    kt63 /tmp/out1 < "/files/$vmkeys" &
    first=$!
    waitfor "Lecture en cours" /tmp/out1
    sleep 1
    # The program itself, not the su or the subshell around it.
    kill -TERM $(pidof kt63soft)
    wait $first
    echo "@@status1 $?"
    ;;
holds)
    mkfifo /tmp/keys
    kt63 /tmp/out1 < /tmp/keys &
    first=$!
    exec 3> /tmp/keys
    head -c "$vmsplit" "/files/$vmkeys" >&3
    # The test has run and the menu is back: the port stays claimed.
    waitfor "Quitter" /tmp/out1 2
    second
    tail -c +$((vmsplit + 1)) "/files/$vmkeys" >&3
    exec 3>&-
    wait $first
    echo "@@status1 $?"
    ;;
programs)
    kt63 /tmp/out1 < "/files/$vmkeys" &
    first=$!
    waitfor "GRAVURE en cours" /tmp/out1
    second
    wait $first
    echo "@@status1 $?"
    ;;
esac
mark

# The simulator resolves --port as the program does, on this system.
if [ "$vmsim" = 1 ]; then
    mkdir /tmp/sim
    cp /files/small.bin /tmp/sim/
    (cd /tmp/sim && KT63SIM_TRACE=/tmp/sim/trace KT63SIM_WRITER=/tmp/sim/chip.bin kt63soft-sim $port \
        < "/files/$vmkeys" > /tmp/sim/out 2>&1)
    echo "@@simstatus $?"
    echo "@@simtrace $(md5sum < /tmp/sim/trace | cut -d ' ' -f 1)"
fi

# What a command wrote, by content.
case $vmkeys in *.cmd)
    echo "@@sums"
    sha1sum *.bin
    echo "@@end"
    ;;
esac
# Whose the file is that the run wrote: a command's, or the menu's save.
for f in chip.bin saved.bin; do
    [ -e $f ] && echo "@@owner $(stat -c %u:%g $f)"
done

for f in out1 out1.err out2; do
    [ -e /tmp/$f ] || continue
    echo "@@$f"
    cat /tmp/$f
    echo
    echo "@@end"
done
echo "@@done"
poweroff -f
