/*
 * Words the notes on empty sockets and finds the demo chip that the reader's note offers. A socket
 * counts as empty by its name alone, so a reader that is named but missing gets no note.
 */
#include "sim/simnotes.h"

#include <filesystem>

#include "platform/filefacts.h"
#include "platform/programfile.h"
#include "text/printable.h"

#ifndef KT63_DEMOCHIP_FROMBIN
#error "KT63_DEMOCHIP_FROMBIN names the demo chip from the installed program's directory"
#endif

std::string socketnotes(const kt63::filenames& f, bool reader, bool writer, const std::string& demochip)
{
    std::string notes;
    if (reader && f.reader.empty()) {
        notes += "kt63soft-sim: the reader socket is empty (KT63SIM_READER is not set): every\n";
        notes += demochip.empty() ? "  byte reads 0xff. Name the file of a chip to read: KT63SIM_READER=FILE\n"
                                  : "  byte reads 0xff. The demo chip is a 27c32 to read:\n  KT63SIM_READER=" +
                                        printable(demochip) + "\n";
    }
    if (writer && f.writer.empty()) {
        notes += "kt63soft-sim: the programmer socket is empty (KT63SIM_WRITER is not set):\n";
        notes += "  nothing programmed is kept. To keep it in a file, made as an erased 27c256\n";
        notes += "  where it is missing: KT63SIM_WRITER=chip.bin\n";
    }
    return notes;
}

std::string demochipfile()
{
    namespace fs = std::filesystem;
    // Without the program's own path there is no directory to search from, and the note falls back
    // to its general wording.
    std::string self = programfile();
    if (self.empty()) return "";
    const fs::path dir = fs::path(self).parent_path();
    // The copy beside the program wins. The normalising works on the text alone: from /usr/bin, a
    // value of ../share/demo.bin would give /usr/share/demo.bin, a path fit to show and to paste.
    for (const fs::path& p : {dir / "demo-27c32.bin", (dir / KT63_DEMOCHIP_FROMBIN).lexically_normal()}) {
        if (lookfile(p.string()).kind == filekind::regular) return p.string();
    }
    return "";
}
