#!/usr/bin/env bash
# The Debian package, built by Debian's own tools as a user would build it:
# in a fresh clone of HEAD, `dpkg-buildpackage -us -uc -b` makes
# ../kt63soft_VERSION_ARCH.deb, of the version that CMakeLists.txt gives;
# lintian finds no error and no warning; the package holds the two programs,
# their pages, the completion, the demo chip and the documents (the README
# and doc/) and nothing else, and recommends bash-completion; the programs it
# holds run, and so do the try-it lines of the README it installs, on its own
# files. Nothing is installed: the package is unpacked, and /usr in those
# lines stands for where.
# $1: the source tree.
set -euo pipefail
source=$(CDPATH= cd -- "$1" && pwd)
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*" >&2; exit 1; }

# The one version, whether or not the package can be built here.
version=$(sed -nE 's/^project\(kt63soft VERSION ([0-9.]+) .*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || fail "no project VERSION in CMakeLists.txt"
changelog=$(sed -nE '1s/^kt63soft \(([^)]+)\) .*/\1/p' "$source/debian/changelog")
[ "$changelog" = "$version" ] || fail "debian/changelog is of version '$changelog', CMakeLists.txt of $version"

for need in "dpkg-buildpackage dpkg-dev" "dh debhelper" "lintian lintian"; do
    command -v "${need% *}" > /dev/null \
        || { echo "package: not built: no ${need% *} (Debian package ${need#* })"; exit 77; }
done
command -v git > /dev/null || { echo "package: not built: no git"; exit 77; }
head=$(git -C "$source" rev-parse -q --verify HEAD) \
    || { echo "package: not built: $source is no git checkout"; exit 77; }
[ -z "$(git -C "$source" status --porcelain)" ] || echo "note: the package is built from HEAD, not the uncommitted changes"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q --no-checkout "$source" "$work/kt63soft"
git -C "$work/kt63soft" checkout -q --detach "$head"

# A share of the machine: the suite runs beside it.
(cd "$work/kt63soft" && DEB_BUILD_OPTIONS="parallel=4 ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) \
    > "$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }
arch=$(dpkg --print-architecture)
deb=$work/kt63soft_${version}_$arch.deb
[ -f "$deb" ] || fail "no ../kt63soft_${version}_$arch.deb: $(ls "$work")"

lintian --fail-on error,warning "$work/kt63soft_${version}_$arch.changes" > "$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian"; }

# Every entry but the directories: the man pages compressed, kt63soft-sim's
# a link to kt63soft's; the documents compressed where they pass 4 KiB, as
# dh_compress does.
docs=$(cd "$source" && for f in doc/*.md; do
    if [ "$(stat -c %s "$f")" -gt 4096 ]; then echo "./usr/share/doc/kt63soft/$f.gz"; else echo "./usr/share/doc/kt63soft/$f"; fi
done)
expected=$(LC_ALL=C sort <<LIST
./usr/bin/kt63soft
./usr/bin/kt63soft-sim
./usr/share/bash-completion/completions/kt63soft
./usr/share/bash-completion/completions/kt63soft-sim
./usr/share/doc/kt63soft/README.md.gz
./usr/share/doc/kt63soft/changelog.gz
./usr/share/doc/kt63soft/copyright
$docs
./usr/share/kt63soft/demo-27c32.bin
./usr/share/man/man1/kt63soft-sim.1.gz -> kt63soft.1.gz
./usr/share/man/man1/kt63soft.1.gz
LIST
)
held=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | LC_ALL=C sort)
[ "$held" = "$expected" ] || fail "the package holds:"$'\n'"$held"
dpkg-deb -f "$deb" Recommends | grep -qw bash-completion || fail "bash-completion is not recommended"

# The programs as installed, though not installed: unpacked.
dpkg-deb -x "$deb" "$work/root"
bin=$work/root/usr/bin
[ "$("$bin/kt63soft" --version)" = "kt63soft $version" ] || fail "kt63soft --version: $("$bin/kt63soft" --version)"
"$bin/kt63soft" chips | grep -q "^27c256 32768 " || fail "kt63soft chips"
# The menu and quit, the keys from a stream.
status=0
printf 0 | "$bin/kt63soft-sim" > "$work/screen" 2>&1 || status=$?
[ "$status" = 0 ] && grep -qF "FIN DU PROGRAMME" "$work/screen" || fail "kt63soft-sim with the key 0: status $status"
# The installed README's try-it lines, each with the keys of a read of the
# demo chip and a quit: a menu reads it and ends, a command leaves its file.
root=$work/root
mkdir "$work/try"
zcat "$root/usr/share/doc/kt63soft/README.md.gz" |
    awk '/^<!-- Installed, without the device/ { marked = 1; next }
         marked && /^```/ { if (inside) exit; inside = 1; next }
         inside { print }' > "$work/tryit"
[ "$(wc -l < "$work/tryit")" -gt 0 ] || fail "no try-it lines in the installed README"
grep -q "/usr/share/kt63soft/demo-27c32.bin" "$work/tryit" || fail "the try-it lines name no demo chip"
printf '5OO1OOO 0O' > "$work/keys"
while IFS= read -r line; do
    here=${line//\/usr\//$root/usr/}
    status=0
    (cd "$work/try" && PATH="$root/usr/bin:$PATH" bash -c "$here" < "$work/keys" > "$work/out" 2> "$work/err") || status=$?
    [ "$status" = 0 ] || fail "$line: status $status: $(tail -n 3 "$work/err")"
    case $line in
    *" read "*)
        cmp -s "$work/try/demo.bin" "$root/usr/share/kt63soft/demo-27c32.bin" || fail "$line: demo.bin is not the demo chip" ;;
    *)
        grep -qF "Lecture terminée !" "$work/out" && grep -qF "FIN DU PROGRAMME" "$work/out" || fail "$line: no read, or no end" ;;
    esac
    case $line in
    *KT63SIM_READER=*) ! grep -qF "the reader socket is empty" "$work/err" || fail "$line: the reader socket is empty" ;;
    *) grep -qxF "  KT63SIM_READER=$root/usr/share/kt63soft/demo-27c32.bin" "$work/err" \
           || fail "$line: the empty reader socket does not name the installed demo chip: $(cat "$work/err")" ;;
    esac
done < "$work/tryit"
echo "package: ok, $(basename "$deb")"
