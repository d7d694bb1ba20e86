#!/usr/bin/env bash
# The manual page, man/kt63soft.1: groff and man read it without a single
# warning, and it tells what the programs say of themselves: the version, and
# every option and environment variable of their --help.
# Usage: manpage_test.sh SOURCE KT63SOFT KT63SOFT-SIM
set -euo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80
page=$1/man/kt63soft.1
program=$2 sim=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v groff >/dev/null || command -v man >/dev/null \
    || { echo "manpage: skipped: neither groff nor man (Debian packages groff-base, man-db)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every warning groff has, through groff itself and through man.
if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$page" 2> "$work/groff.err" || fail "groff failed: $(cat "$work/groff.err")"
    [ ! -s "$work/groff.err" ] || fail "groff warns: $(cat "$work/groff.err")"
fi
if command -v man >/dev/null; then
    man --warnings=w -l "$page" > "$work/page" 2> "$work/man.err" || fail "man failed: $(cat "$work/man.err")"
    [ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
else
    groff -man -Tutf8 -rLL=78n "$page" | col -b > "$work/page"
fi
# Hyphens written as \- come out as plain ones, so the text can be searched.
sed -i 's/\xe2\x80\x90/-/g' "$work/page"
awk 'length($0) > 80 { print "a line of " length($0) " columns: " $0; bad = 1 } END { exit bad }' "$work/page" \
    || fail "the page is wider than the terminal"

version=$("$program" --version)
grep -qF "${version#kt63soft }" <(sed -n '1p;$p' "$work/page") || fail "the page is not of $version"
[ "$("$sim" --version)" = "kt63soft-sim ${version#kt63soft }" ] || fail "kt63soft-sim is another version"

for p in "$program" "$sim"; do
    for word in $("$p" --help | tr -s ' [](),' '\n' | grep -oE -- '^--?[a-z][a-z-]*|KT63(SIM|SOFT)_[A-Z]+' | sort -u); do
        grep -qF -- "$word" "$work/page" || fail "$(basename "$p") --help names $word, the page does not"
    done
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
    grep -qx "$section" "$work/page" || fail "no section $section"
done
grep -qF "kt63soft-sim" <(sed -n '/^NAME$/,/^SYNOPSIS$/p' "$work/page") || fail "kt63soft-sim is not named in NAME"
echo "manpage: ok"
