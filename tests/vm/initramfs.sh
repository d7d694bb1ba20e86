#!/usr/bin/env bash
# Packs a guest's initramfs: busybox-static, /init, the parallel-port modules
# of the kernel fetched, the programs given with the shared libraries ldd names
# for them, and the extra files given (kept under /files).
# Usage: initramfs.sh OUT.gz KERNELDIR INIT PROGRAM... -- FILE...
set -euo pipefail
out=$1 kernel=$2 init=$3
shift 3
programs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do programs+=("$1"); shift; done
[ $# -gt 0 ] && shift

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# A mktemp directory is 0700; as the guest's root it would keep every other
# account from running /bin/sh.
chmod 755 "$root"
mkdir -p "$root"/{bin,dev,etc,proc,sys,tmp,modules,files}
cp "$(command -v busybox)" "$root/bin/busybox"
cp "$init" "$root/init"
cp "$kernel"/*.ko "$root/modules/"
for p in "${programs[@]}"; do
    cp "$p" "$root/bin/"
    # Each library at the path the loader looks for it, the loader too.
    for lib in $(ldd "$p" | grep -o '/[^ ]*'); do
        mkdir -p "$root$(dirname "$lib")"
        cp -L "$lib" "$root$lib"
    done
done
[ $# -gt 0 ] && cp "$@" "$root/files/"
chmod -R a+rX "$root"
chmod 755 "$root/init"
(CDPATH= cd -- "$root" && find . -mindepth 1 | busybox cpio -o -H newc -R 0:0 2>/dev/null) | gzip -1 > "$out"
