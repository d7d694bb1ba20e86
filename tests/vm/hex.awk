# hex(s): a hexadecimal number, with or without 0x, to its value. QEMU's
# trace and the simulator's write their numbers in hexadecimal.
function hex(s,   n, i) {
    s = tolower(s)
    sub(/^0x/, "", s)
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return n
}
