// The drive and directory dialog: its branches, what it makes current, and how
// it shows the current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "files/loadimage.h"
#include "files/locationdialog.h"
#include "files/saveimage.h"
#include "tests/support/dialogbox.h"
#include "tests/support/fixture.h"
#include "tests/support/pattern.h"
#include "tests/support/tempdir.h"

namespace {

const locationtexts texts{"Ici ?"_cp, "   │ Disque %c"_cp, ":\\ ?│\n"_cp, "Lettre ?"_cp, "Répertoire ?"_cp};

// The title shows the directory in capitals while the dialog's "NOUVEAU REPERTOIRE" line keeps its
// case, so only expectations about the title go through this.
std::string upper(std::string s)
{
    uppercase(s);
    return s;
}

TEST(locationdialog, takeseachbranch)
{
    const char* driveerror = "    Erreur lors du changement du disque courant.";
    const char* direrror = "    Erreur lors du changement du repertoire courant.";
    struct dcase {
        const char* name;
        // Given the test's directory because a full path can be typed only once that directory
        // exists; the other cases ignore it.
        std::function<void(fakeconsole&, const fs::path& dir)> keys;
        bool placed;
        const char* where;   // current afterwards, below the test's directory
        const char* last;    // the last line written; "*" : the new directory's line
    };
    const dcase cases[] = {
        {"any key but N: this directory", [](fakeconsole& c, auto&) { c.type("x"); }, true, "", "   └"},
        {"Enter counts as yes", [](fakeconsole& c, auto&) { c.type("\r"); }, true, "", "   └"},
        {"O at the drive: a directory of this drive",
         [](fakeconsole& c, auto&) { c.type("n").type("O").line("sub"); }, true, "sub", "*"},
        {"any key but N at the drive", [](fakeconsole& c, auto&) { c.type("N").type("\r").line("sub"); }, true,
         "sub", "*"},
        {"a lower-case drive letter", [](fakeconsole& c, auto&) { c.type("N").type("n").line("c").line("sub"); },
         true, "sub", "*"},
        {"the drive letter is the first character",
         [](fakeconsole& c, auto&) { c.type("N").type("N").line("C:\\").line("sub"); }, true, "sub", "*"},
        {"a digit is no drive", [](fakeconsole& c, auto&) { c.type("N").type("N").line("2"); }, false, "",
         driveerror},
        {"an empty line is no drive", [](fakeconsole& c, auto&) { c.type("N").type("N").line(""); }, false, "",
         driveerror},
        {"a blank first is no drive", [](fakeconsole& c, auto&) { c.type("N").type("N").line(" c"); }, false, "",
         driveerror},
        {"no other drive exists", [](fakeconsole& c, auto&) { c.type("N").type("N").line("a"); }, false, "",
         driveerror},
        {"a directory that does not exist", [](fakeconsole& c, auto&) { c.type("N").type("O").line("nosuch"); },
         false, "", direrror},
        {"a file is no directory", [](fakeconsole& c, auto&) { c.type("N").type("O").line("afile"); }, false, "",
         direrror},
        {"a relative path with backslashes",
         [](fakeconsole& c, auto&) { c.type("N").type("O").line("sub\\deeper"); }, true, "sub/deeper", "*"},
        {"a full path after C:, blank lines waited for, blanks around it",
         [](fakeconsole& c, const fs::path& dir) {
             // The first two lines are blank and the prompt keeps waiting; the third is taken
             // without its outer blanks, and its lower-case drive is accepted.
             c.type("N").type("O").line("").line("  ").line("  c:" + intempdir::dosform(dir / "sub").substr(2) + "  ");
         },
         true, "sub", "*"},
        {"a second word", [](fakeconsole& c, auto&) { c.type("N").type("O").line("sub x"); }, false, "",
         "    Erreur lors du changement du repertoire courant (nom incorrect)."},
        {"C: alone stays here", [](fakeconsole& c, auto&) { c.type("N").type("O").line("C:"); }, true, "", "*"},
    };
    for (const auto& c : cases) {
        fakes io;
        intempdir tmp;
        fs::create_directories(tmp.dir / "sub" / "deeper");
        intempdir::writebytes(tmp.dir / "afile", "x");
        c.keys(io.console, tmp.dir);
        EXPECT_EQ(locationdialog(texts), c.placed) << c.name;
        // Also shows that a failed answer ends the dialog at once and that the blank lines were
        // read, not left for the next prompt.
        EXPECT_TRUE(io.console.keys.empty()) << c.name;
        // Joining an empty string to a path adds a trailing slash, and the result would no longer
        // equal current_path().
        fs::path where = c.where[0] == 0 ? tmp.dir : tmp.dir / c.where;
        EXPECT_EQ(fs::current_path(), where) << c.name;
        auto lines = io.console.lines();
        // Output that ends in a newline leaves an empty last line, so the one before it is taken
        // then.
        std::string last = lines.back().empty() ? lines[lines.size() - 2] : lines.back();
        if (std::string(c.last) == "*")
            EXPECT_EQ(last, "    NOUVEAU REPERTOIRE EN COURS: " + intempdir::dosform(where)) << c.name;
        else
            EXPECT_EQ(last.substr(0, std::string(c.last).size()), c.last) << c.name;
        // One sleep however many questions follow, and also when the dialog fails.
        EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10})) << c.name << ": only before the first question";
    }
}

TEST(locationdialog, theexamplesnamethedrive)
{
    fakes io;
    intempdir tmp;
    // "." is a directory that always exists, so the dialog succeeds and passes by both texts that
    // name the drive.
    io.console.type("N").type("O").line(".");
    ASSERT_TRUE(locationdialog(texts));
    EXPECT_NE(io.console.transcript.find("   │ Disque C:\\ ?│\n"), std::string::npos);
    EXPECT_NE(io.console.transcript.find(
                  "   │ Exemples corrects: C:\\ C:\\elec C:\\elec\\eprom \\elec \\elec\\eprom    │\n"),
              std::string::npos);
}

TEST(filetitle, showsthecurrentdirectoryasadrivepath)
{
    fakes io;
    intempdir tmp;
    writefiletitle("TITRE"_cp);
    auto lines = io.console.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "    REPERTOIRE EN COURS: " + upper(intempdir::dosform(tmp.dir)));
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(io.console.clears, 1);
}

TEST(filetitle, theroot)
{
    fakes io;
    intempdir tmp;
    // Has to follow intempdir, which makes its own directory current. The root keeps its
    // backslash: "C:\", not "C:".
    fs::current_path("/");
    writefiletitle("TITRE"_cp);
    EXPECT_EQ(io.console.lines()[5], "    REPERTOIRE EN COURS: C:\\");
}

// A directory removed from outside is shown as it was, and said to be gone,
// within the line however deep it was.
TEST(filetitle, aremoveddirectoryissaidtobegone)
{
    // One level fits and must be shown whole. Eight levels of "\supprime" take 72 cells after a
    // heading of 25, past the 79 of the line, so they must be cut.
    for (int depth : {1, 8}) {
        fakes io;
        intempdir tmp;
        fs::path gone = tmp.dir;
        for (int i = 0; i < depth; ++i) gone /= "supprime";
        fs::create_directories(gone);
        fs::current_path(gone);
        // Removes just the deepest directory, which is empty and is the current one; from here on
        // asking the system for the current path fails.
        fs::remove(gone);
        writefiletitle("TITRE"_cp);
        std::string shown = io.console.lines()[5];
        // Measured in cells, not bytes: the é of the mark takes two bytes in UTF-8 but one place
        // on the screen.
        EXPECT_LE(fakeconsole::cells(shown), 79u) << shown;
        // The cut must spare the end, both the last directory and the mark, and the mark stays in
        // small letters after the capitals.
        EXPECT_TRUE(shown.ends_with("\\SUPPRIME (supprimé)")) << shown;
        if (depth == 1) {
            EXPECT_EQ(shown, "    REPERTOIRE EN COURS: " + upper(intempdir::dosform(gone)) + " (supprimé)");
        }
    }
}

TEST(filetitle, adeepdirectoryiscuttoitsline)
{
    fakes io;
    intempdir tmp;
    const std::string segment = "profondeur";
    std::string typed = segment;
    // Six segments of 10 and five backslashes make 65 characters, under the 72 the prompt accepts,
    // so what gets cut is the display and not the typed name.
    for (int i = 0; i < 5; ++i) typed += "\\" + segment;
    fs::path deep = tmp.dir;
    for (int i = 0; i < 6; ++i) deep /= segment;
    fs::create_directories(deep);

    io.console.type("N").type("O").line(typed);
    ASSERT_TRUE(locationdialog(texts));
    EXPECT_EQ(fs::current_path(), deep);
    auto lines = io.console.lines();
    std::string shown = lines.back();
    // Exactly 79: the cut fills the line and may fall inside a segment instead of dropping whole
    // ones.
    EXPECT_EQ(fakeconsole::cells(shown), 79u) << shown;
    // The heading takes 33 characters and "C:\..." six, which makes 39; the remaining 40 show the
    // end of the path. The title's heading is eight shorter, hence 31 below.
    EXPECT_EQ(shown.substr(0, 39), "    NOUVEAU REPERTOIRE EN COURS: C:\\...");
    EXPECT_EQ(shown.substr(shown.size() - 22), "\\" + segment + "\\" + segment) << shown;

    writefiletitle("TITRE"_cp);
    shown = io.console.lines()[5];
    EXPECT_EQ(fakeconsole::cells(shown), 79u) << shown;
    EXPECT_EQ(shown.substr(0, 31), "    REPERTOIRE EN COURS: C:\\...");
    EXPECT_EQ(shown.substr(shown.size() - 11), upper("\\" + segment)) << shown;
}

// What the load or save dialog does with the name typed at its file or
// directory prompt. A refused name's first word or cut form (made) exists, where
// a cut would have gone: nothing may be read from it or written to it.
struct typedcase {
    const char* name;
    bool save;
    bool directory;
    std::string typed;
    std::string made;   // the file or directory that exists
    // False for a name that is refused, whether it is too long or has a second word, however
    // short.
    bool fits;
};

// Sets up an unsaved image of five bytes and a file of seven on the disk, then types the name at
// the prompt chosen by save and directory. An accepted name must reach that file; a refused one
// must leave the disk, the current directory and both images as they were, and say why.
void trytyped(const typedcase& c)
{
    fakes io;
    intempdir tmp;
    appstate st;
    startup(st);
    unsavedimage(st);

    fs::path place = tmp.dir;
    if (c.directory) {
        fs::create_directory(tmp.dir / c.made);
        place = tmp.dir / c.made;
    }
    const std::string file = c.directory ? "a.bin" : c.made;
    // Seven bytes against the image's five tell the outcomes apart: a load gives a cursize of 7, a
    // save leaves the file with 1 to 5.
    intempdir::writebytes(place / file, pattern(7));
    // Taken after the setup and before any key is read, so a later difference can come only from
    // the dialog.
    auto before = tmp.contents();

    // Loading would overwrite the unsaved image and asks first; saving does not, and an extra "o"
    // would answer its directory question.
    if (!c.save) io.console.type("o");
    if (c.directory) io.console.type("N").type("O");
    else io.console.type("x");
    io.console.line(c.typed);
    // A refused directory never leads to the file prompt; a name queued for it would be taken by
    // the key pause.
    if (c.directory && c.fits) io.console.line("a.bin");
    io.console.type("k");
    if (c.save) saveimage(st);
    else loadimage(st);

    EXPECT_TRUE(io.console.keys.empty()) << c.name;
    auto lines = io.console.lines();
    auto shows = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    if (c.fits) {
        EXPECT_EQ(fs::current_path(), place) << c.name;
        if (c.save) EXPECT_EQ(intempdir::readbytes(place / file), "\x01\x02\x03\x04\x05") << c.name;
        else EXPECT_EQ(st.cursize, 7u) << c.name;
        return;
    }
    EXPECT_EQ(fs::current_path(), tmp.dir) << c.name;
    EXPECT_EQ(tmp.contents(), before) << c.name << ": nothing written";
    // It would be 7 if the file under the shortened name had been read.
    EXPECT_EQ(st.cursize, 5u) << c.name << ": nothing read";
    EXPECT_EQ(st.current[0], 1) << c.name;
    EXPECT_EQ(st.prevsize, 1u) << c.name;
    EXPECT_EQ(st.unsaved, 1) << c.name;
    // Loading and saving share the directory dialog and so its message; for a file name each has
    // its own.
    const char* why = c.directory ? "    Erreur lors du changement du repertoire courant (nom incorrect)."
                      : c.save    ? "    Erreur lors de la création du fichier (nom de fichier incorrect)."
                                  : "    Erreur lors de la lecture du fichier (nom de fichier incorrect).";
    EXPECT_TRUE(shows(why)) << c.name;
    EXPECT_TRUE(shows(dialogline("Tapez une touche"))) << c.name;
}

// A typed name cut to fit would be another file's, so one that does not fit is
// refused.
TEST(typednames, thosethatdonotfitarerefused)
{
    struct ncase {
        const char* name;
        bool save;
        bool directory;
        std::size_t length;   // of the typed name
        bool fits;
    };
    // Lengths on both sides of each limit. For a directory the arrow "    ══►" takes 7 cells, and
    // 7 + 72 fills the 79 of a line.
    const ncase cases[] = {
        {"load: a file name of 49", false, false, 49, true},
        {"load: a file name of 50", false, false, 50, false},
        {"save: a file name of 49", true, false, 49, true},
        {"save: a file name of 50", true, false, 50, false},
        {"load: a directory of 72, the most the line after the arrow shows", false, true, 72, true},
        {"load: a directory of 73", false, true, 73, false},
        {"load: a directory of 79, within its area but not the line", false, true, 79, false},
        {"load: a directory of 80", false, true, 80, false},
        {"save: a directory of 72", true, true, 72, true},
        {"save: a directory of 80", true, true, 80, false},
    };
    for (const auto& c : cases) {
        // The "z" at the end is what a cut would lose: of 73 characters, the first 72 are all "n",
        // which is the name of another directory, and that one is made to exist.
        const std::string typed = std::string(c.length - 1, 'n') + "z";
        const std::size_t kept = c.directory ? 72 : namecapacity;   // what a cut would have left
        trytyped({c.name, c.save, c.directory, typed, c.fits ? typed : typed.substr(0, kept), c.fits});
    }
}

// The first word of a name with a blank is another file's, or another
// directory's: such a name is refused whole. Blanks around one word are no
// second word.
TEST(typednames, morethanonewordisrefused)
{
    // For "rom v2.bin" the file "rom" exists, so stopping at the blank would find it and show. In
    // the last three cases the outer blanks are dropped and "rom" itself is used.
    const typedcase cases[] = {
        {"save: a file name of two words", true, false, "rom v2.bin", "rom", false},
        {"load: a file name of two words", false, false, "rom v2.bin", "rom", false},
        {"save: two words, blanks around them", true, false, "  rom  v2.bin  ", "rom", false},
        {"save: a directory of two words", true, true, "rom v2", "rom", false},
        {"load: a directory of two words", false, true, "rom v2", "rom", false},
        {"save: one word, blanks around it", true, false, "  rom  ", "rom", true},
        {"load: one word, blanks around it", false, false, "  rom  ", "rom", true},
        {"save: a directory of one word, blanks around it", true, true, "  rom  ", "rom", true},
    };
    for (const auto& c : cases) trytyped(c);
}

}  // namespace
