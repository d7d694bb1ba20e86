# The package installer of the set-up commands (setup/install.sh): first on a
# made-up list, with stand-ins for id, sudo, apt-get and dpkg-query alone on
# the PATH, what it finds missing, how it installs it and what it says when it
# cannot; then the real list: every line reads, and every package that dpkg
# has installed passes its own check (a wrong check would run apt-get at
# every start).
# $1: the source tree.
set -euo pipefail
source=$(CDPATH= cd -- "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DEBIAN_FRONTEND

bin=$work/bin
mkdir "$bin" "$work/files" "$work/dpkg"
cat > "$bin/id" <<'EOF'
#!/bin/bash
echo "$fakeuid"
EOF
cat > "$work/sudo" <<EOF
#!/bin/bash
echo "sudo \$*" >> "$work/log"
exec "\$@"
EOF
# apt-get install puts each package's command, file and dpkg record in place;
# aptresult "fails" makes it fail, "nothing" makes it succeed doing nothing.
cat > "$bin/apt-get" <<EOF
#!/bin/bash
echo "apt-get \$* (DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-})" >> "$work/log"
[ "\$1" = install ] || exit 0
PATH=/usr/bin:/bin
[ "\$aptresult" = fails ] && exit 100
[ "\$aptresult" = nothing ] && exit 0
for p in "\$@"; do
    [[ \$p == -* || \$p == install ]] && continue
    printf '#!/bin/bash\n' > "$bin/cmd-\$p"; chmod +x "$bin/cmd-\$p"
    : > "$work/files/\$p-1.0"; : > "$work/dpkg/\$p"
done
EOF
cat > "$bin/dpkg-query" <<EOF
#!/bin/bash
[ -e "$work/dpkg/\${!#}" ] || exit 1
printf 'ii '
EOF
chmod +x "$bin"/* "$work/sudo"
# After the chmod, which would follow the link to the system's env: an
# ordinary user may not change that file, and root should not.
ln -s "$(command -v env)" "$bin/env"

list=$work/packages
cat > "$list" <<EOF
# group  package  present when
build    alpha    command cmd-alpha
build    beta     command cmd-beta

build    gamma    file $work/files/gamma-*
test     delta    command cmd-delta
test     epsilon
EOF

# present PACKAGE...: those are there before the run.
present() {
    rm -f "$bin"/cmd-* "$work"/files/* "$work"/dpkg/*
    local p
    for p in "$@"; do
        printf '#!/bin/bash\n' > "$bin/cmd-$p"; chmod +x "$bin/cmd-$p"
        : > "$work/files/$p-1.0"; : > "$work/dpkg/$p"
    done
}

# installer UID SUDO APTRESULT GROUPS: runs installmissing as run.sh on the
# made-up list; its status to $work/status, its messages and the stand-ins'
# calls, in order, to $work/log.
installer() {
    : > "$work/log"
    if [ "$2" = sudo ]; then cp "$work/sudo" "$bin/sudo"; else rm -f "$bin/sudo"; fi
    local status=0
    PATH=$bin fakeuid=$1 aptresult=$3 /bin/bash -c \
        'source "$1"; shift; installmissing "$@"' run.sh "$source/setup/install.sh" "$list" $4 \
        >> "$work/log" 2>&1 || status=$?
    echo "$status" > "$work/status"
}

update="apt-get update -qq (DEBIAN_FRONTEND=)"
install="apt-get install -y -qq --no-install-recommends"

# name | present before | uid | sudo | apt-get | groups | status | log, lines split by ";"
cases=(
    "nothing missing: apt-get is not run|alpha beta gamma delta epsilon|0|sudo|works|build test|0|"
    "root installs the missing ones of the groups asked for only|alpha gamma|0|none|works|build|0|run.sh: installing the missing Debian packages: beta;$update;$install beta (DEBIAN_FRONTEND=noninteractive)"
    "a file pattern and a dpkg record are checks too|alpha beta delta|0|none|works|build test|0|run.sh: installing the missing Debian packages: gamma epsilon;$update;$install gamma epsilon (DEBIAN_FRONTEND=noninteractive)"
    "a user with sudo installs through it|alpha gamma delta epsilon|1000|sudo|works|build test|0|run.sh: installing the missing Debian packages: beta;sudo apt-get update -qq;$update;sudo env DEBIAN_FRONTEND=noninteractive $install beta;$install beta (DEBIAN_FRONTEND=noninteractive)"
    "neither root nor sudo: what to install, and a stop|alpha gamma epsilon|1000|none|works|build test|1|run.sh: these Debian packages are missing: beta delta;run.sh: install them as root, then run run.sh again:;    apt-get update && apt-get install beta delta"
    "a failed install stops|alpha gamma|0|none|fails|build|1|run.sh: installing the missing Debian packages: beta;$update;$install beta (DEBIAN_FRONTEND=noninteractive);run.sh: installing beta failed"
    "a package its check does not see once installed is a wrong line|alpha gamma|0|none|nothing|build|1|run.sh: installing the missing Debian packages: beta;$update;$install beta (DEBIAN_FRONTEND=noninteractive);run.sh: still missing after the install: beta (see $list)"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name before uid sudo apt groups status expected <<< "$row"
    present $before
    installer "$uid" "$sudo" "$apt" "$groups"
    [ "$(cat "$work/status")" = "$status" ] || fail "$name: status $(cat "$work/status"), expected $status"
    [ "$(cat "$work/log")" = "${expected//;/$'\n'}" ] || {
        echo "--- expected:"; echo "${expected//;/$'\n'}"; echo "--- got:"; cat "$work/log"
        fail "$name"
    }
done

# A line the installer cannot read stops it, whatever the groups asked for.
for bad in "test zeta command" "test zeta file a b" "test zeta path /x" "test"; do
    echo "$bad" >> "$list"
    present alpha beta gamma delta epsilon
    installer 0 none works build
    [ "$(cat "$work/status")" = 1 ] || fail "'$bad' read as a line"
    grep -qF "packages, line 8: expected GROUP PACKAGE [command NAME | file PATTERN]" "$work/log" \
        || fail "'$bad': $(cat "$work/log")"
    sed -i '$d' "$list"
done

# The real list.
source "$source/setup/install.sh"
real=$source/setup/packages
missingpackages "$real" build unit test > /dev/null || fail "the real list does not read"
grep -vE '^[[:space:]]*(#|$)' "$real" | while read -r group package kind what; do
    [[ $group == build || $group == unit || $group == test ]] || fail "$package: no group '$group'"
    [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" = "ii " ] || continue
    packagethere "$package" "$kind" "$what" || fail "$package is installed, yet its check '$kind $what' fails"
done
# One line a package: a second would put it in two groups, and ./test.sh
# unit, which takes "build" and "unit" alone, finds GoogleTest among them.
dup=$(grep -vE '^[[:space:]]*(#|$)' "$real" | awk '{print $2}' | sort | uniq -d)
[ -z "$dup" ] || fail "listed twice: $dup"
grep -qE '^(build|unit)[[:space:]]+libgtest-dev[[:space:]]' "$real" ||
    fail "GoogleTest is not in the groups of ./test.sh unit"
if compgen -G "/var/lib/apt/lists/*Packages*" > /dev/null; then
    names=$(grep -vE '^[[:space:]]*(#|$)' "$real" | awk '{print $2}')
    known=$(apt-cache policy $names 2>/dev/null |
            awk '/^[^ ].*:$/ {name = substr($0, 1, length($0) - 1)} /^  Candidate:/ && $2 != "(none)" {print name}')
    for package in $names; do
        grep -qxF "$package" <<< "$known" || fail "apt has no package $package"
    done
else
    echo "install: not tried: the package names in apt (no apt package lists on this machine)"
fi
echo "install: ok"
