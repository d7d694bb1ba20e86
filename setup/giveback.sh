# Sourced by run.sh and test.sh: started through sudo in a checkout that is
# the user's, they build and test as root; what they make there goes back to
# that user (SUDO_UID, SUDO_GID), so that the user's own next run can write
# it. Files root owned before stay root's. Root's own checkout, and every
# run that is not root through sudo, is left as it is.

givebackfrom=""   # the checkout, once its root-owned files are noted
givebacklist=""   # those files, NUL-separated and sorted

# noteowners DIR: notes the files of DIR that root owns now.
noteowners() {
    [ "$(id -u)" = 0 ] && [[ ${SUDO_UID:-} =~ ^[1-9][0-9]*$ ]] || return 0
    [ "$(stat -c %u -- "$1")" = "$SUDO_UID" ] || return 0
    givebackfrom=$1
    givebacklist=$(mktemp)
    find "$1" -xdev -uid 0 -print0 | sort -z > "$givebacklist"
}

# giveback: hands the files root made in the checkout since noteowners to
# the user, links themselves and not what they point to.
giveback() {
    [ -n "$givebackfrom" ] || return 0
    find "$givebackfrom" -xdev -uid 0 -print0 | sort -z | comm -z -13 "$givebacklist" - |
        xargs -0r chown -h -- "$SUDO_UID:${SUDO_GID:-$SUDO_UID}"
    rm -f -- "$givebacklist"
    givebackfrom="" givebacklist=""
}
