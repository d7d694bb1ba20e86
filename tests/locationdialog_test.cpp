// The drive and directory dialog: its branches, what it makes current, and how
// it shows the current directory.
#include <gtest/gtest.h>

#include <functional>

#include "files/locationdialog.h"
#include "tests/support/fixture.h"
#include "tests/support/tempdir.h"

namespace {

const locationtexts texts{"Ici ?"_cp, "   │ Disque %c"_cp, ":\\ ?│\n"_cp, "Lettre ?"_cp, "Répertoire ?"_cp};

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
        {"a full path after C:, blank lines waited for, the first word taken",
         [](fakeconsole& c, const fs::path& dir) {
             c.type("N").type("O").line("").line("  ").line("  c:" + intempdir::dosform(dir / "sub").substr(2) + " x");
         },
         true, "sub", "*"},
        {"C: alone stays here", [](fakeconsole& c, auto&) { c.type("N").type("O").line("C:"); }, true, "", "*"},
    };
    for (const auto& c : cases) {
        fakes io;
        intempdir tmp;
        fs::create_directories(tmp.dir / "sub" / "deeper");
        intempdir::writebytes(tmp.dir / "afile", "x");
        c.keys(io.console, tmp.dir);
        EXPECT_EQ(locationdialog(texts), c.placed) << c.name;
        EXPECT_TRUE(io.console.keys.empty()) << c.name;
        fs::path where = c.where[0] == 0 ? tmp.dir : tmp.dir / c.where;
        EXPECT_EQ(fs::current_path(), where) << c.name;
        auto lines = io.console.lines();
        std::string last = lines.back().empty() ? lines[lines.size() - 2] : lines.back();
        if (std::string(c.last) == "*")
            EXPECT_EQ(last, "    NOUVEAU REPERTOIRE EN COURS: " + intempdir::dosform(where)) << c.name;
        else
            EXPECT_EQ(last.substr(0, std::string(c.last).size()), c.last) << c.name;
        EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10})) << c.name << ": only before the first question";
    }
}

TEST(locationdialog, theexamplesnamethedrive)
{
    fakes io;
    intempdir tmp;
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
    fs::current_path("/");
    writefiletitle("TITRE"_cp);
    EXPECT_EQ(io.console.lines()[5], "    REPERTOIRE EN COURS: C:\\");
}

TEST(filetitle, adeepdirectoryiscuttoitsline)
{
    fakes io;
    intempdir tmp;
    const std::string segment = "profondeur";
    std::string typed = segment;
    for (int i = 0; i < 5; ++i) typed += "\\" + segment;
    fs::path deep = tmp.dir;
    for (int i = 0; i < 6; ++i) deep /= segment;
    fs::create_directories(deep);

    io.console.type("N").type("O").line(typed);
    ASSERT_TRUE(locationdialog(texts));
    EXPECT_EQ(fs::current_path(), deep);
    auto lines = io.console.lines();
    std::string shown = lines.back();
    EXPECT_EQ(fakeconsole::cells(shown), 79u) << shown;
    EXPECT_EQ(shown.substr(0, 39), "    NOUVEAU REPERTOIRE EN COURS: C:\\...");
    EXPECT_EQ(shown.substr(shown.size() - 22), "\\" + segment + "\\" + segment) << shown;

    writefiletitle("TITRE"_cp);
    shown = io.console.lines()[5];
    EXPECT_EQ(fakeconsole::cells(shown), 79u) << shown;
    EXPECT_EQ(shown.substr(0, 31), "    REPERTOIRE EN COURS: C:\\...");
    EXPECT_EQ(shown.substr(shown.size() - 11), upper("\\" + segment)) << shown;
}

}  // namespace
