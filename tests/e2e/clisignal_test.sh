# SIGTERM in the middle of a command's read: the process ends by the signal
# (status 143) through the one way out, the data and control registers at
# rest; the output file is neither written nor left half done, the former one
# stays as it was, and no temporary file is left beside it.
source "$(dirname "$0")/lib.sh"
cd "$work"
head -c 4096 /dev/urandom > chip.bin
echo "the former file" > out.bin

KT63SIM_READER=chip.bin KT63SIM_TRACE=trace "$program" read --chip=27c256 --yes --quiet -o out.bin &
reader=$!
traced '^R 379 ' || fail "the read never began"
sleep 0.5
kill -TERM "$reader"
status=0
wait "$reader" || status=$?
[ $status = 143 ] || fail "exit status $status"
checkrest "SIGTERM during a read"
[ "$(grep -c '^W 378 20$' trace)" -lt 32767 ] || fail "the read was not interrupted"
[ "$(cat out.bin)" = "the former file" ] || fail "the former file was changed"
[ "$(ls -A | sort | tr '\n' ' ')" = "chip.bin out.bin trace " ] || fail "left behind: $(ls -A)"
echo "clisignal: ok"
