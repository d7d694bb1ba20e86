# Sourced by run.sh and test.sh: installmissing LIST GROUP... installs the
# Debian packages of those groups in LIST (setup/packages) that are missing,
# naming them first. Root installs them, another user goes through sudo; with
# neither it says what to install and fails. Nothing missing: apt-get is not
# run. Messages carry the name of the command that sourced this file.

# packagethere PACKAGE [KIND WHAT]: whether the package is there (see LIST).
packagethere() {
    case "${2:-}" in
        command) command -v "$3" >/dev/null ;;
        file) compgen -G "$3" >/dev/null ;;
        "") [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ] ;;
    esac
}

# missingpackages LIST GROUP...: prints the missing packages of those groups,
# one on each line; fails on a line it cannot read.
missingpackages() {
    local list=$1 group package kind what extra n=0
    shift
    while read -r group package kind what extra || [[ -n $group ]]; do
        n=$((n + 1))
        [[ -z $group || $group == \#* ]] && continue
        if [[ -z $package || -n $extra || ( -n $kind && -z $what ) ||
              ( -n $kind && $kind != command && $kind != file ) ]]; then
            echo "${0##*/}: $list, line $n: expected GROUP PACKAGE [command NAME | file PATTERN]" >&2
            return 1
        fi
        [[ " $* " == *" $group "* ]] || continue
        packagethere "$package" "$kind" "$what" || echo "$package"
    done < "$list"
}

installmissing() {
    local list=$1 me=${0##*/} found
    shift
    found=$(missingpackages "$list" "$@") || return 1
    [ -n "$found" ] || return 0
    local -a need
    mapfile -t need <<< "$found"

    local -a asroot=()
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$me: these Debian packages are missing: ${need[*]}" >&2
            echo "$me: install them as root, then run $0 again:" >&2
            echo "    apt-get update && apt-get install ${need[*]}" >&2
            return 1
        fi
        asroot=(sudo)
    fi
    echo "$me: installing the missing Debian packages: ${need[*]}"
    if ! "${asroot[@]}" apt-get update -qq ||
       ! "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive \
             apt-get install -y -qq --no-install-recommends "${need[@]}"; then
        echo "$me: installing ${need[*]} failed" >&2
        return 1
    fi
    # A check that an installed package does not satisfy would reinstall it
    # at every run: it is a wrong line in the list.
    found=$(missingpackages "$list" "$@") || return 1
    if [ -n "$found" ]; then
        echo "$me: still missing after the install: ${found//$'\n'/ } (see $list)" >&2
        return 1
    fi
}
