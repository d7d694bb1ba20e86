#!/usr/bin/env bash
# The Debian package, built by Debian's own tools as a user would build it:
# in a fresh clone of HEAD, `dpkg-buildpackage -us -uc -b` makes
# ../kt63soft_VERSION_ARCH.deb, of the version that CMakeLists.txt gives;
# lintian finds no error and no warning; the package holds the two programs,
# their pages, the completion and the documents and nothing else, and the
# programs it holds run. Nothing is installed.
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
# a link to kt63soft's.
expected="./usr/bin/kt63soft
./usr/bin/kt63soft-sim
./usr/share/bash-completion/completions/kt63soft
./usr/share/bash-completion/completions/kt63soft-sim
./usr/share/doc/kt63soft/README.md.gz
./usr/share/doc/kt63soft/changelog.gz
./usr/share/doc/kt63soft/copyright
./usr/share/man/man1/kt63soft-sim.1.gz -> kt63soft.1.gz
./usr/share/man/man1/kt63soft.1.gz"
held=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort)
[ "$held" = "$expected" ] || fail "the package holds:"$'\n'"$held"

# The programs as installed, though not installed: unpacked.
dpkg-deb -x "$deb" "$work/root"
bin=$work/root/usr/bin
[ "$("$bin/kt63soft" --version)" = "kt63soft $version" ] || fail "kt63soft --version: $("$bin/kt63soft" --version)"
"$bin/kt63soft" chips | grep -q "^27c256 32768 " || fail "kt63soft chips"
# The menu and quit, the keys from a stream.
status=0
printf 0 | "$bin/kt63soft-sim" > "$work/screen" 2>&1 || status=$?
[ "$status" = 0 ] && grep -qF "FIN DU PROGRAMME" "$work/screen" || fail "kt63soft-sim with the key 0: status $status"
echo "package: ok, $(basename "$deb")"
