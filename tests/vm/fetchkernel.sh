#!/usr/bin/env bash
# Fetches Debian's own kernel for the port tests in virtual machines: the
# kernel image and the four parallel-port modules, unpacked into a cache that
# git ignores (build/vmkernel by default). Nothing goes into /boot.
# Usage: fetchkernel.sh [CACHE]. Prints the directory that holds vmlinuz and
# the modules; on failure says why in one line on standard error, status 1.
set -euo pipefail
repo=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd)
cache=${1:-$repo/build/vmkernel}

say() { echo "fetchkernel: $*" >&2; exit 1; }
modules=(kernel/drivers/parport/parport.ko kernel/drivers/parport/parport_pc.ko
         kernel/drivers/char/ppdev.ko kernel/drivers/char/lp.ko)

# The versioned package behind linux-image-amd64.
package() {
    apt-cache depends linux-image-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n 1
}

complete() {
    local m
    [ -s "$1/vmlinuz" ] || return 1
    for m in "${modules[@]}"; do [ -s "$1/$(basename "$m")" ] || return 1; done
}

# fetch PACKAGE: downloads it and unpacks the kernel and the modules into
# the cache, unless they are there.
fetch() {
    local name=$1 version=${1#linux-image-} tmp deb m
    local dir=$cache/$version
    complete "$dir" && { echo "$dir"; return 0; }
    mkdir -p "$cache"
    tmp=$(mktemp -d "$cache/fetch.XXXXXX")
    # apt's download sandbox runs as _apt, which must be able to write there.
    chmod 777 "$tmp"
    if ! (CDPATH= cd -- "$tmp" && apt-get download -qq "$name" >/dev/null 2>&1); then
        rm -rf "$tmp"
        return 1
    fi
    deb=$(ls "$tmp"/*.deb)
    local paths=("./boot/vmlinuz-$version")
    for m in "${modules[@]}"; do paths+=("./lib/modules/$version/$m"); done
    mkdir "$tmp/x" "$tmp/out"
    if ! dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$tmp/x" "${paths[@]}"; then
        rm -rf "$tmp"
        say "$name lacks the kernel or a parport module"
    fi
    cp "$tmp/x/boot/vmlinuz-$version" "$tmp/out/vmlinuz"
    for m in "${modules[@]}"; do cp "$tmp/x/lib/modules/$version/$m" "$tmp/out/"; done
    chmod -R a+rX "$tmp/out"
    rm -rf "$dir"
    mv "$tmp/out" "$dir"
    rm -rf "$tmp"
    echo "$dir"
}

command -v apt-get >/dev/null && command -v dpkg-deb >/dev/null || say "no apt-get or dpkg-deb"
name=$(package)
[ -n "$name" ] && fetch "$name" && exit 0
# Root brings package lists that are missing (a fresh machine) or out of date
# up to date, once.
if [ "$(id -u)" = 0 ]; then
    apt-get update -qq >/dev/null 2>&1 || true
    name=$(package)
    [ -n "$name" ] && fetch "$name" && exit 0
fi
# Without the package, a kernel fetched before still serves.
for d in "$cache"/*/; do
    complete "$d" && { echo "${d%/}"; exit 0; }
done
[ -n "$name" ] && say "apt-get download $name failed"
say "apt knows no linux-image-amd64 and nothing is cached in $cache"
