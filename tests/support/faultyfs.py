#!/usr/bin/python3
"""A file system in memory that fails where the tests want, mounted with FUSE.

    faultyfs.py MOUNTPOINT [--slow-writes SECONDS]

broken.bin holds 20,000 bytes; its first read gives 4096 of them and any read
past them fails with EIO, as a failing disk does. With --slow-writes, every
write waits that long first, so that a save stays under way. Runs in the
foreground until the mount point is unmounted. Exits with status 3, after one
line on standard error, where FUSE cannot be had."""
import errno
import os
import stat
import sys
import threading
import time

try:
    import fusepy as fuse  # Debian's name for it
except ImportError:
    try:
        import fuse
    except ImportError:
        print("python3-fusepy is not installed", file=sys.stderr)
        sys.exit(3)
except OSError as e:  # the module loads libfuse when imported
    print("libfuse cannot be loaded: %s" % e, file=sys.stderr)
    sys.exit(3)

GOOD = 4096


class node:
    def __init__(self, mode, data=b""):
        now = time.time()
        self.mode = mode
        self.data = bytearray(data)
        self.uid = os.getuid()
        self.gid = os.getgid()
        self.times = (now, now)


class faultyfs(fuse.Operations):
    def __init__(self, slowwrites):
        self.slow = slowwrites
        self.guard = threading.Lock()
        pattern = bytes((i * 7 + 3) & 0xFF for i in range(20000))
        self.nodes = {
            "/": node(stat.S_IFDIR | 0o755),
            "/broken.bin": node(stat.S_IFREG | 0o644, pattern),
        }

    def get(self, path):
        n = self.nodes.get(path)
        if n is None:
            raise fuse.FuseOSError(errno.ENOENT)
        return n

    def getattr(self, path, fh=None):
        with self.guard:
            n = self.get(path)
            return {
                "st_mode": n.mode, "st_nlink": 2 if stat.S_ISDIR(n.mode) else 1, "st_size": len(n.data),
                "st_uid": n.uid, "st_gid": n.gid, "st_atime": n.times[0], "st_mtime": n.times[1],
                "st_ctime": n.times[1],
            }

    def readdir(self, path, fh):
        with self.guard:
            names = [p[1:] for p in self.nodes if p != "/" and "/" not in p[1:]]
        return [".", ".."] + names

    def create(self, path, mode, fi=None):
        with self.guard:
            if path in self.nodes:
                raise fuse.FuseOSError(errno.EEXIST)
            self.nodes[path] = node(stat.S_IFREG | (mode & 0o7777))
        return 0

    def open(self, path, flags):
        self.getattr(path)
        return 0

    def read(self, path, size, offset, fh):
        with self.guard:
            n = self.get(path)
            if path == "/broken.bin":
                if offset >= GOOD:
                    raise fuse.FuseOSError(errno.EIO)
                size = min(size, GOOD - offset)
            return bytes(n.data[offset:offset + size])

    def write(self, path, data, offset, fh):
        if self.slow:
            time.sleep(self.slow)
        with self.guard:
            n = self.get(path)
            end = offset + len(data)
            if len(n.data) < end:
                n.data.extend(b"\0" * (end - len(n.data)))
            n.data[offset:end] = data
        return len(data)

    def truncate(self, path, length, fh=None):
        with self.guard:
            n = self.get(path)
            del n.data[length:]
            n.data.extend(b"\0" * (length - len(n.data)))

    def unlink(self, path):
        with self.guard:
            self.get(path)
            del self.nodes[path]

    def rename(self, old, new):
        with self.guard:
            self.nodes[new] = self.get(old)
            del self.nodes[old]

    def chmod(self, path, mode):
        with self.guard:
            n = self.get(path)
            n.mode = (n.mode & ~0o7777) | (mode & 0o7777)

    def chown(self, path, uid, gid):
        with self.guard:
            n = self.get(path)
            if uid not in (-1, 0xFFFFFFFF):
                n.uid = uid
            if gid not in (-1, 0xFFFFFFFF):
                n.gid = gid

    def utimens(self, path, times=None):
        with self.guard:
            self.get(path).times = times or (time.time(), time.time())

    def fsync(self, path, datasync, fh):
        return 0

    def flush(self, path, fh):
        return 0

    def release(self, path, fh):
        return 0


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--slow-writes"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if not os.path.exists("/dev/fuse"):
        print("no /dev/fuse on this machine", file=sys.stderr)
        sys.exit(3)
    slow = float(sys.argv[3]) if len(sys.argv) == 4 else 0
    try:
        # direct_io: each read of the program is one read here, as on a disk
        # whose second read fails.
        fuse.FUSE(faultyfs(slow), sys.argv[1], foreground=True, direct_io=True)
    except RuntimeError as e:
        print("FUSE cannot mount here (status %s)" % e, file=sys.stderr)
        sys.exit(3)


if __name__ == "__main__":
    main()
