#!/usr/bin/env bash
# cmake --install into a temporary prefix: both programs under bin/, the
# manual page under share/man/man1, kt63soft-sim's page leading to it, the
# bash completion under each program's name, which completes both, and the
# demo chip under share/kt63soft, which the installed kt63soft-sim names.
# Usage: prefix_test.sh BUILD
set -euo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/log" 2>&1 || { cat "$work/log" >&2; fail "cmake --install"; }
for p in kt63soft kt63soft-sim; do
    [ -x "$prefix/bin/$p" ] || fail "no bin/$p"
    [ "$("$prefix/bin/$p" --version)" = "$("$build/$p" --version)" ] || fail "bin/$p is not the program built"
    [ -f "$prefix/share/man/man1/$p.1" ] || fail "no share/man/man1/$p.1"
done
completions=$prefix/share/bash-completion/completions
for p in kt63soft kt63soft-sim; do
    [ -f "$completions/$p" ] || fail "no share/bash-completion/completions/$p"
    [ "$(bash -c 'complete() { echo "$*"; }; source "$1"' - "$completions/$p")" = "-F _kt63soft kt63soft kt63soft-sim" ] \
        || fail "share/bash-completion/completions/$p does not complete both programs"
done
cmp -s "$prefix/share/kt63soft/demo-27c32.bin" "$build/demo-27c32.bin" || fail "no share/kt63soft/demo-27c32.bin"
"$prefix/bin/kt63soft-sim" blank --chip=27c32 --yes > /dev/null 2> "$work/err" || true
grep -qxF "  KT63SIM_READER=$prefix/share/kt63soft/demo-27c32.bin" "$work/err" \
    || fail "the installed kt63soft-sim does not name the installed demo chip: $(cat "$work/err")"
[ "$(find "$prefix" -type f | wc -l)" = 7 ] \
    || fail "more than the programs, the pages, the completions and the demo chip: $(find "$prefix" -type f)"

if ! command -v man >/dev/null; then
    echo "prefix: not tried: reading the installed pages (no man: Debian package man-db)"
    exit 0
fi
for p in kt63soft kt63soft-sim; do
    man -M "$prefix/share/man" "$p" 2>&1 | grep -q "KT63SIM_READER" || fail "man $p does not show the page"
done
echo "prefix: ok"
