# Input that is not a terminal is read as a key stream; its end ends the
# program with status 0. kt63soft itself starts and quits without a port.
source "$(dirname "$0")/lib.sh"

real="$(dirname "$program")/kt63soft"

printf 'x00' | "$program" > "$work/out" 2>&1 || fail "status $? after a quit"
grep -qF " touche=120tapez une touche pour sortir" "$work/out" || fail "no wrong-key line"
grep -qF "FIN DU PROGRAMME  -  EXECUTION TERMINEE" "$work/out" || fail "no end screen"

printf '8' | "$program" > "$work/out" 2>&1 || fail "status $? at the end of input"
grep -qF " touche=56tapez une touche pour sortir" "$work/out" || fail "no wrong-key line"
if grep -qF "FIN DU PROGRAMME" "$work/out"; then fail "the end of input is no quit"; fi

# Screen text reaches a stream as UTF-8, with no control byte but the line
# ends and the clear-screen sequence.
printf '0' | "$real" > "$work/out" 2>&1 || fail "kt63soft: status $?"
grep -qF "«KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN" "$work/out" || fail "kt63soft: no menu"
if LC_ALL=C tr -d '\n\033' < "$work/out" | LC_ALL=C grep -q '[[:cntrl:]]'; then fail "a control byte was written"; fi
[ "$(grep -o $'\033' "$work/out" | wc -l)" = "$(( $(grep -o $'\033\\[H\033\\[2J' "$work/out" | wc -l) * 2 ))" ] \
    || fail "an escape other than the clear-screen sequence"
echo "stream: ok"
