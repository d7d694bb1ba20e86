# Started through sudo (root, with SUDO_UID and SUDO_GID): both programs
# become that user before they open any file the user names, on both faces,
# so what they write is the user's, and a name or a planted link reaches
# only what the user may. kt63soft-sim shows it without a port; kt63soft's
# commands that need no device (info) become the user at once. Another
# account than root leaves the variables alone: its files are its own.
source "$(dirname "$0")/lib.sh"
real=$(dirname "$program")/kt63soft
user=65534
chmod 755 "$work"
mkdir "$work/home" "$work/rootonly"
head -c 4096 /dev/urandom > "$work/home/chip.src"
chmod 644 "$work/home/chip.src"
cd "$work/home"

# sudoed PROGRAM ARG...: PROGRAM as sudo starts it for the user, standard
# input from $keys (or /dev/null), standard error in $work/err; its status.
sudoed() {
    local status=0
    SUDO_UID=$user SUDO_GID=$user KT63SIM_READER="$work/home/chip.src" KT63SIM_TRACE="$work/home/trace" \
        "$@" < "${keys:-/dev/null}" > "$work/out" 2> "$work/err" || status=$?
    echo $status
}

# owner FILE: uid:gid
owner() { stat -c %u:%g "$1"; }

if [ "$(id -u)" != 0 ]; then
    # Nothing to become: the run is the account's own.
    [ "$(sudoed "$program" read --chip=27c32 --yes -o dump.bin)" = 0 ] || fail "read: $(cat "$work/err")"
    [ "$(owner dump.bin)" = "$(id -u):$(id -g)" ] || fail "not root: the dump is $(owner dump.bin)'s"
    echo "sudo: not root, SUDO_UID and SUDO_GID are left alone; becoming another user needs root, not tried"
    exit 0
fi
chown $user:$user "$work/home"
chmod 700 "$work/rootonly"
printf 'root only' > "$work/rootonly/config"
chmod 600 "$work/rootonly/config"

# The command's dump and the simulator's trace are the user's.
[ "$(sudoed "$program" read --chip=27c32 --yes -o dump.bin)" = 0 ] || fail "read: $(cat "$work/err")"
cmp -s dump.bin chip.src || fail "the dump is not the chip"
[ "$(owner dump.bin)" = $user:$user ] || fail "the dump is $(owner dump.bin)'s"
[ "$(owner trace)" = $user:$user ] || fail "the trace is $(owner trace)'s"

# A link the user planted in their own directory, to a file only root may
# write, leads the user's write to a refusal; the file stays as it was.
ln -s "$work/rootonly/config" planted.bin
chown -h $user:$user planted.bin
[ "$(sudoed "$program" read --chip=27c32 --yes -o planted.bin)" = 2 ] || fail "written through the planted link"
[ "$(cat "$work/rootonly/config")" = "root only" ] || fail "the root-only file was replaced"

# A name of root's alone is not opened: by a command that drives the device,
# by one that needs none, by the real program's and by the simulator's
# environment.
for run in "$program program --chip=27c32 --yes $work/rootonly/config" "$program info $work/rootonly/config" \
           "$real info $work/rootonly/config"; do
    # shellcheck disable=SC2086
    [ "$(sudoed $run)" = 2 ] || fail "$run: $(cat "$work/out")"
    grep -qF "rootonly/config: " "$work/err" || fail "$run: no reason: $(cat "$work/err")"
done
status=0
SUDO_UID=$user SUDO_GID=$user KT63SIM_READER="$work/rootonly/config" "$program" read --chip=27c32 --yes -o never.bin \
    < /dev/null > /dev/null 2> "$work/err" || status=$?
[ $status = 2 ] && grep -qF "KT63SIM_READER=$work/rootonly/config: Permission denied" "$work/err" \
    || fail "the simulator's reader, root's alone: status $status, $(cat "$work/err")"

# The menu's save is the user's too.
printf '3xsaved.bin\rk0' > "$work/keys"
[ "$(keys=$work/keys sudoed "$program")" = 0 ] || fail "the menu: $(cat "$work/err")"
[ "$(owner saved.bin)" = $user:$user ] || fail "the menu's save is $(owner saved.bin)'s"

# Values that name no user end the run before anything is opened.
for given in "SUDO_UID=x SUDO_GID=$user|SUDO_UID is no user id" \
             "SUDO_UID=$user|SUDO_UID is set without SUDO_GID: the user who ran sudo cannot be known"; do
    status=0
    # shellcheck disable=SC2086
    env ${given%|*} "$program" read --chip=27c32 --yes -o never.bin < /dev/null > /dev/null 2> "$work/err" || status=$?
    [ $status = 2 ] && [ "$(cat "$work/err")" = "kt63soft-sim: cannot become the user who ran sudo: ${given#*|}" ] \
        || fail "${given%|*}: status $status, $(cat "$work/err")"
done
[ ! -e never.bin ] || fail "a file was written by a run that could not become the user"
echo "sudo: ok"
