#include "files/locationdialog.h"

#include <cstdint>
#include <string>

#include "console/boxes.h"
#include "console/cp437.h"
#include "console/keyboard.h"
#include "console/keyreads.h"
#include "platform/drives.h"

namespace {

constexpr std::size_t pathcapacity = 79;   // pathtext holds 79 characters
constexpr std::size_t linewidth = 79;      // no written line is wider

const cptext yesno = "OUI: Tapez [O]  ──  NON: Tapez [N]"_cp;

// Before every typed entry of the file dialogs.
void writearrow()
{
    writetext("\n    ══►"_cp);
}

// A path in CP437, cut to room characters: a path deeper than the line keeps
// its drive and its last directories, the closest to the user.
std::string cutpath(std::string path, std::size_t room)
{
    if (path.size() <= room) return path;
    return path.substr(0, 3) + "..." + path.substr(path.size() - (room - 6));
}

// A line that shows the current directory after the text of format, before
// its "%s": the two fit in one line. A directory removed from outside is
// shown as it was, and said to be gone.
void writedirectory(cptext format, bool upper)
{
    workdirectory here = currentdirectory();
    std::string note = here.gone ? str("(supprimé)"_cp) : "";
    if (!here.path.empty() && !note.empty()) note.insert(0, 1, ' ');
    std::string pathtext = cutpath(fromutf8(here.path), linewidth - (translated(format).s.size() - 2) - note.size());
    if (upper) uppercase(pathtext);
    writetext(format, pathtext + note);
}

// "N" or "n" is the only no.
bool answeredno(std::uint8_t key)
{
    return isletter(key, 'N');
}

bool samedrive(const locationtexts& t, int drive)
{
    writetext("\n"_cp);
    boxtop(dialogbox);
    writetext(t.samedrive, static_cast<std::uint8_t>(drive + 'A'));
    writetext(t.samedriveend);
    boxtext(dialogbox, yesno);
    boxbottom(dialogbox);
    writetext("\n"_cp);
    return !answeredno(keychoice());
}

// Takes the typed drive; false, after the error line, when it is no drive.
bool choosedrive(const locationtexts& t, int& drive)
{
    writebox(dialogbox, {t.driveprompt});
    writearrow();
    std::uint8_t letter = 0;
    readvalue("%c"_cp, letter);
    writetext("\n"_cp);
    uppercase(letter);
    drive = letter - 'A';
    if (drive == rootdrive) return true;
    writetext("    Erreur lors du changement du disque courant."_cp);
    writetext("\n"_cp);
    return false;
}

bool choosedirectory(const locationtexts& t, int drive)
{
    auto letter = static_cast<std::uint8_t>(drive + 'A');
    boxtop(dialogbox);
    boxtext(dialogbox, t.directoryprompt);
    writetext("   │ Exemples corrects: %c:\\ %c:\\elec %c:\\elec\\eprom \\elec \\elec\\eprom    │\n"_cp,
              letter, letter, letter);
    boxbottom(dialogbox);
    writearrow();
    std::string pathtext;
    bool fits = readvalue("%s"_cp, pathtext, pathcapacity);
    writetext("\n"_cp);
    if (!fits) {
        writetext("    Erreur lors du changement du repertoire courant (nom incorrect)."_cp);
        writetext("\n"_cp);
        return false;
    }
    if (!changedirectory(nametoutf8(pathtext))) {
        writetext("    Erreur lors du changement du repertoire courant."_cp);
        writetext("\n"_cp);
        return false;
    }
    writedirectory("    NOUVEAU REPERTOIRE EN COURS: %s"_cp, false);
    return true;
}

}  // namespace

void writefiletitle(cptext title)
{
    clearscreen();
    writetext("\n"_cp);
    writebox(dialogbox, {title});
    writetext("\n"_cp);
    writedirectory("    REPERTOIRE EN COURS: %s"_cp, true);
    writetext("\n\n"_cp);
}

bool locationdialog(const locationtexts& t)
{
    writebox(dialogbox, {t.samedirectory, yesno});
    if (!answeredno(keychoice(10))) return true;
    int drive = rootdrive;
    if (!samedrive(t, drive) && !choosedrive(t, drive)) return false;
    return choosedirectory(t, drive);
}

std::optional<std::string> askname(std::initializer_list<boxline> question)
{
    writetext("\n"_cp);
    writebox(dialogbox, question);
    writearrow();
    std::string nametext;
    bool fits = readvalue("%s"_cp, nametext, namecapacity);
    writetext("\n"_cp);
    if (!fits) return std::nullopt;
    return nametext;
}

void keyprompt()
{
    writetext("\n"_cp);
    writebox(dialogbox, {"Tapez une touche"_cp});
    keypause(10);
}
