#pragma once
// Image files on disk, by their paths as Linux takes them (UTF-8). Reading takes regular files only; saving replaces a file
// only once its new contents are safely on the disk.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/owned.h"

struct readresult {
    std::uint32_t count = 0;   // bytes stored
    bool failed = false;       // a read failed part-way: the bytes stored are not the file's
};

// Stores at most limit bytes of the named regular file into buffer and counts
// them: 0 when the name is no regular file or cannot be opened.
readresult readfile(std::string_view name, std::uint8_t* buffer, std::uint32_t limit);

// The named regular file read to its end, but no further than limit bytes:
// its length is what was read, never the size the file gave when looked at
// (a file of /proc gives 0, a file may grow). Empty where it is no regular
// file or cannot be opened.
readresult readfile(std::string_view name, std::vector<std::uint8_t>& bytes, std::uint32_t limit);

// Standard input read so, from where it stands to its end: a pipe, a
// redirected file, whatever it is.
readresult readinput(std::vector<std::uint8_t>& bytes, std::uint32_t limit);

// The step of a save that failed.
enum class savestep { done, create, write, flush, replace };

// Why it failed, as the system reported it.
enum class savereason {
    none, nodirectory, removed, nocreation, denied, readonly, full, toolarge, notafile, badname, ioerror,
    otherslink, rootslink, descriptor, other
};

struct saveresult {
    savestep step = savestep::done;
    savereason reason = savereason::none;
};

// Writes size bytes to a new file beside the named one, flushes it to the disk
// and renames it over the name: a failure at any step leaves a former file of
// that name as it was. The path is walked by directory descriptors, and the
// new file made and renamed in the directory walked. A replaced file keeps its
// permission bits (never set-uid or set-gid), and its owner and group where
// the saver may give them (root may); a symbolic link is written through, to
// the file it names, unless it lies in a sticky world-writable directory and
// belongs neither to the user nor to the directory's owner (otherslink), or
// the saver is root and it is another user's (rootslink). The way out
// removes the new file of a save under way. A name that stands for
// one of the process's own descriptors (/dev/stdout) is refused (descriptor):
// the file its link in /proc shows is not to be renamed over.
saveresult writefile(std::string_view name, const std::uint8_t* data, std::uint32_t size);

// Whether writefile could save to the name now, judged by its own rules: the
// path walked and the link rule, a former file that may be replaced, and a
// directory that takes a new file (the save's temporary file is made there
// and removed at once). Nothing else is changed. writefile judges again, for
// things may change in between.
saveresult checksave(std::string_view name);

// Writes size bytes through descriptor fd, as it stands (appended, or at its
// offset), and flushes them to the disk where it is a regular file.
saveresult writethrough(int fd, const std::uint8_t* data, std::uint32_t size);

// Opens the named file to append lines to, never truncated: created where
// missing, with the mode a new file gets. The path is walked as writefile
// walks it, under the same link rule; only a regular file is taken (a FIFO
// is never waited on). done and the descriptor, or the failure.
saveresult openappend(std::string_view name, ownedfd& fd);
