# A trace in KT63SIM_TRACE's form as the test compares it (-v control=HEX, the
# control register's address; -v mask=15 or 255): reads by address alone,
# their values being QEMU's model's; control on the bits of the mask; under
# ppdev (15) without the claim's own writes of its state restore (12, at most
# two) before the first other access. Needs hex.awk.
$1 == "R" { print "R", $2; started = 1; next }
$2 == control {
    v = hex($3)
    if (mask == 15) v = v % 16
    if (mask == 15 && !started && v == 12 && claim++ < 2) next
    printf "W %s %x\n", control, v
    started = 1
    next
}
{ print; started = 1 }
