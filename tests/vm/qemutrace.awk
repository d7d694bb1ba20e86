# QEMU's trace of the port (-v base=N, the port's base) to the accesses of the
# program's run, in KT63SIM_TRACE's form ("W 37a 2", "R 379 ff"): those between
# the guest's two marks, reads of offsets 5 to 7, which are left out. QEMU
# gives offsets from the base. Needs hex.awk.
/ addr 0x05 / { marks++; next }
/ addr 0x0[67] / { next }
marks == 1 && /^parallel_ioport_(read|write) / {
    printf "%s %x %x\n", ($1 ~ /write/ ? "W" : "R"), hex($5) + base, hex($7)
}
