// Loading an image file: loadfile on every kind of name, the state a load
// leaves, and the screen of menu entry 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "files/loadfile.h"
#include "files/loadimage.h"
#include "files/locationdialog.h"
#include "tests/support/fixture.h"
#include "tests/support/pattern.h"
#include "tests/support/dialogbox.h"
#include "tests/support/faultyfs.h"
#include "tests/support/tempdir.h"

namespace {

// Checks loading at two levels. loadfile is first run alone on a prefilled buffer, to see how many
// bytes it stores and where it stops. The fixture tests then drive loadimage: they queue the
// keystrokes on the fake console, call it, and compare the state, the screen and the recorded
// sleeps. The answers have to be queued beforehand and in the order of the prompts. What a load
// does to the current and previous images depends on how it ends, so refusal, a failed directory
// change, a missing file and a read error are checked separately.
TEST(loadfile, storesthefilecappedpastthelimit)
{
    struct lcase {
        const char* name;
        std::function<std::string(const fs::path& dir)> make;   // returns the name to load
        // Rebuilds the expected bytes with pattern(), so it stays at the full size written even
        // where stored is smaller: 40000 written, 32769 stored.
        std::size_t filesize;                                    // of the bytes written
        std::uint32_t stored;
    };
    // Captures n by value, because the returned function runs long after this call has ended.
    auto file = [](std::size_t n) {
        return [n](const fs::path& dir) {
            intempdir::writebytes(dir / "image.bin", pattern(n));
            return std::string("image.bin");
        };
    };
    const lcase cases[] = {
        {"missing", [](const fs::path&) { return std::string("absent.bin"); }, 0, 0},
        {"empty", file(0), 0, 0},
        {"one byte", file(1), 1, 1},
        {"exactly the most an image holds", file(32768), 32768, 32768},
        {"one byte more: recognised as too long", file(32769), 32769, 32769},
        {"much longer: stops at the byte past the limit", file(40000), 40000, 32769},
        {"a directory", [](const fs::path& dir) { fs::create_directory(dir / "sub"); return std::string("sub"); }, 0, 0},
        {"a FIFO without a writer: must not block",
         [](const fs::path& dir) {
             // Opening a FIFO for reading normally waits until someone opens it for writing;
             // nobody does here, so a plain blocking open would hang the test.
             mkfifo((dir / "pipe").c_str(), 0600);
             return std::string("pipe");
         },
         0, 0},
        {"a device", [](const fs::path&) { return std::string("/dev/zero"); }, 0, 0},
        {"a drive and backslashes",
         [](const fs::path& dir) {
             fs::create_directory(dir / "roms");
             intempdir::writebytes(dir / "roms" / "a.bin", pattern(300));
             // The first two characters of the DOS form are its drive; putting a lower-case "c:"
             // in their place makes the case cover the letter's case as well as the backslashes.
             return "c:" + intempdir::dosform(dir / "roms" / "a.bin").substr(2);
         },
         300, 300},
    };
    for (const auto& c : cases) {
        intempdir tmp;
        std::string name = c.make(tmp.dir);
        // Room past the buffer, to see that nothing is stored beyond it.
        std::vector<std::uint8_t> buffer(buffersize + 64, 0xAA);
        readresult r = loadfile(name, buffer.data());
        EXPECT_EQ(r.count, c.stored) << c.name;
        // A name that gives nothing to read is a count of 0, not a failure; failed is for a read
        // that breaks off, as in areaderrorkeepsbothimages.
        EXPECT_FALSE(r.failed) << c.name;
        std::string bytes = pattern(c.filesize);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            // Past the stored bytes the filler must survive: for the file of 40000, indexes 0 to
            // 32768 hold the pattern and 32769 onwards still hold 0xAA.
            std::uint8_t want = i < c.stored ? static_cast<std::uint8_t>(bytes[i]) : 0xAA;
            ASSERT_EQ(buffer[i], want) << c.name << " at " << i;
        }
    }
}

class loading : public withstate {
protected:
    intempdir tmp;

    // Leaves bytes 1 to 5 as the current image, marked unsaved, with a previous image of one byte;
    // the tests below count on these numbers.
    void formerimage() { unsavedimage(st); }
};

TEST_F(loading, leavesthestateofeachresult)
{
    struct scase {
        const char* name;
        std::size_t filesize;   // SIZE_MAX: no file
        std::uint32_t cursize;
        const char* line;
    };
    const scase cases[] = {
        {"missing", SIZE_MAX, 1, "    Erreur lors de la lecture du fichier (fichier introuvable)."},
        {"empty", 0, 1, "    Erreur lors de la lecture du fichier (fichier introuvable)."},
        {"one byte", 1, 1, "    Lecture du fichier réussie (1 [&H1] octets lus)."},
        {"three hundred bytes", 300, 300, "    Lecture du fichier réussie (300 [&H12C] octets lus)."},
        {"whole", 32768, 32768, "    Lecture du fichier réussie (32768 [&H8000] octets lus)."},
        {"too long", 40000, 32768,
         "    Fichier trop gros - seuls les 32768 [&H8000] premiers octets ont étés lus."},
    };
    for (const auto& c : cases) {
        // loadimage is handed no console, so it uses the fakes in force; a new set for each case
        // keeps keys, screen and sleeps from running into the next.
        fakes local;
        appstate s;
        startup(s);
        unsavedimage(s);
        // The directory is shared by the cases of this test, so a file left by one would be found
        // by a later case that expects none.
        fs::remove(tmp.dir / "image.bin");
        if (c.filesize != SIZE_MAX) intempdir::writebytes(tmp.dir / "image.bin", pattern(c.filesize));
        // "o" passes the warning about the unsaved image, "x" accepts the current directory, then
        // come the file name and the key for the closing pause.
        local.console.type("o").type("x").line("image.bin").type("k");
        loadimage(s);

        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        EXPECT_EQ(s.cursize, c.cursize) << c.name;
        EXPECT_EQ(s.unsaved, 0) << c.name << ": cleared whatever the result";
        EXPECT_EQ(s.prevsize, 5u) << c.name;
        EXPECT_EQ(s.position, 5) << c.name << ": the copy's counter ends at the former size";
        for (std::uint8_t i = 0; i < 5; ++i) EXPECT_EQ(s.previous[i], i + 1) << c.name;
        // A missing and an empty file both leave an image of one 0xFF byte, which is why cursize
        // is 1 for them.
        std::string bytes = c.filesize == SIZE_MAX || c.filesize == 0 ? std::string("\xFF") : pattern(c.filesize);
        for (std::uint32_t i = 0; i < s.cursize; ++i)
            ASSERT_EQ(s.current[i], static_cast<std::uint8_t>(bytes[i])) << c.name << " at " << i;
        auto lines = local.console.lines();
        ASSERT_GE(lines.size(), 6u) << c.name;
        // Counted from the end, where the layout is fixed: the result, a blank line, the three
        // lines of the key box and the echoed "k" make six.
        EXPECT_EQ(lines[lines.size() - 6], c.line) << c.name;
        EXPECT_EQ(local.clock.sleeps, (std::vector<unsigned>{10, 10})) << c.name;
    }
}

TEST_F(loading, fromthestartupstatekeepsitsonebyte)
{
    intempdir::writebytes(tmp.dir / "image.bin", pattern(10));
    // No "o" comes first: with nothing unsaved no warning asks for it, and it would be taken as
    // the answer to the directory question.
    io.console.type("x").line("image.bin").type("k");
    loadimage(st);
    EXPECT_EQ(st.prevsize, 1u);
    EXPECT_EQ(st.previous[0], 0xFF);
    EXPECT_EQ(st.position, 1);
    EXPECT_EQ(st.cursize, 10u);
    // A clear shows as a form feed in the transcript; two in a row mean that nothing was written
    // on the first screen.
    EXPECT_EQ(io.console.transcript.substr(0, 2), "\f\f") << "no warning with nothing unsaved";
}

TEST_F(loading, anykeybutyesatthewarningchangesnothing)
{
    // Enter is a refusal here, whereas at the questions of the location dialog it counts as yes.
    for (const char* key : {"n", "N", "\r", " "}) {
        fakes local;
        formerimage();
        // The file exists, so a load that went ahead by mistake would be seen as a cursize of 10
        // instead of 5.
        intempdir::writebytes(tmp.dir / "image.bin", pattern(10));
        local.console.type(key);
        loadimage(st);
        EXPECT_EQ(local.console.keysread, 1) << key;
        EXPECT_EQ(local.console.clears, 1) << key << ": only the warning";
        EXPECT_EQ(st.cursize, 5u) << key;
        EXPECT_EQ(st.unsaved, 1) << key;
        EXPECT_EQ(st.prevsize, 1u) << key;
        EXPECT_EQ(st.position, 0) << key;
        EXPECT_TRUE(local.clock.sleeps.empty()) << key << ": the warning is read at once";
    }
}

TEST_F(loading, afaileddirectorychangeloadsnothing)
{
    formerimage();
    // After "o", "N" refuses the current directory and "O" keeps the drive. No file name is
    // queued, since the dialog stops at the bad directory and goes straight to the key pause.
    io.console.type("o").type("N").type("O").line("nosuch").type("k");
    loadimage(st);
    EXPECT_EQ(st.cursize, 5u);
    // Unlike a missing file, which clears the flag, a failed directory change ends the load before
    // the images are touched.
    EXPECT_EQ(st.unsaved, 1);
    EXPECT_EQ(st.prevsize, 1u);
    EXPECT_EQ(fs::current_path(), tmp.dir);
    auto lines = io.console.lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[lines.size() - 6], "    Erreur lors du changement du repertoire courant.");
    EXPECT_EQ(lines[lines.size() - 3], dialogline("Tapez une touche"));
}

TEST_F(loading, drawsthedialogexactly)
{
    formerimage();
    fs::create_directory(tmp.dir / "roms");
    intempdir::writebytes(tmp.dir / "roms" / "image.bin", pattern(3));
    // Takes the longest way through: go on, not this directory, not this drive, the letter, a
    // directory relative to the current one, the file, the last key.
    io.console.type("o").type("N").type("n").line("c").line("roms").line("image.bin").type("k");
    loadimage(st);
    ASSERT_EQ(io.console.clears, 2) << "the warning, then the dialog";
    std::string dir = intempdir::dosform(tmp.dir);
    std::vector<std::string> want = filedialoghead("                       LECTURE D'UN FICHIER", dir);
    append(want, {
        dialogtop,
        dialogline("Le fichier à lire se trouve-t-il dans ce répertoire ?"),
        dialogline("OUI: Tapez [O]  ──  NON: Tapez [N]"),
        dialogbottom,
        "",
        dialogtop,
        "   │ Le fichier se trouve-t-il sur le disque C:\\ ?                     │",
        dialogline("OUI: Tapez [O]  ──  NON: Tapez [N]"),
        dialogbottom,
        "",
        dialogtop,
        dialogline("Tapez la lettre (A,B,C,D,...) ou se situe le fichier à lire"),
        dialogbottom,
        "",
        "    ══►c",
        "",
        dialogtop,
        dialogline("Tapez le réperoire ou se situe le fichier à lire"),
        "   │ Exemples corrects: C:\\ C:\\elec C:\\elec\\eprom \\elec \\elec\\eprom    │",
        dialogbottom,
        "",
        "    ══►roms",
        "",
        "    NOUVEAU REPERTOIRE EN COURS: " + dir + "\\roms",
        dialogtop,
        dialogline("Tapez maintenant le nom du fichier à lire"),
        dialogbottom,
        "",
        "    ══►image.bin",
        "",
        "    Lecture du fichier réussie (3 [&H3] octets lus).",
        "",
        dialogtop,
        dialogline("Tapez une touche"),
        dialogbottom,
        "k",
    });
    // lines() holds the screen since the last clear, so the warning is not in it and is taken from
    // screens() below.
    EXPECT_EQ(io.console.lines(), want);
    EXPECT_EQ(fs::current_path(), tmp.dir / "roms") << "the directory stays current";
    auto warning = fakeconsole::split(io.console.screens()[0]);
    ASSERT_EQ(warning.size(), 19u);
    EXPECT_EQ(warning[2], "    alors que vous avez précedement lu le contenu d'une eprom, sans ");
    EXPECT_EQ(warning[14], framed(3, " [O] Pour continuer (toutes les données précédentes seront écrasés)", 69));
    EXPECT_EQ(warning[15], framed(3, " [N] Pour revenir au menu (données précédentes conservées)", 69));
    EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10, 10}));
}

// A disk whose second read fails: what was read is no image, and the one in
// memory is still the user's.
TEST_F(loading, areaderrorkeepsbothimages)
{
    faultyfs disk;
    if (!disk.skipreason.empty()) GTEST_SKIP() << disk.skipreason;
    // Typed whole at the file prompt below, so this path has to stay within the 49 characters a
    // file name may have; a longer one would be refused before any read.
    const std::string broken = (disk.dir / "broken.bin").string();
    std::vector<std::uint8_t> buffer(buffersize);
    readresult r = loadfile(broken, buffer.data());
    EXPECT_TRUE(r.failed);
    // The count is not zero although the read failed, so a caller has to look at failed before
    // using it.
    EXPECT_EQ(r.count, 4096u) << "the first read gave 4096 bytes";

    formerimage();
    // Values that a load would not leave by chance: had the current image been copied over,
    // previous would start with 1, and prevsize and position would both be 5.
    for (std::uint8_t i = 0; i < 3; ++i) st.previous[i] = static_cast<std::uint8_t>(0x40 + i);
    st.prevsize = 3;
    st.position = 2;
    // "o": go on over the unsaved image.
    io.console.type("o").type("x").line(broken).type("k");
    loadimage(st);
    EXPECT_TRUE(io.console.keys.empty());
    EXPECT_EQ(st.cursize, 5u);
    for (std::uint8_t i = 0; i < 5; ++i) EXPECT_EQ(st.current[i], i + 1);
    EXPECT_EQ(st.prevsize, 3u);
    for (std::uint8_t i = 0; i < 3; ++i) EXPECT_EQ(st.previous[i], 0x40 + i);
    EXPECT_EQ(st.position, 2);
    EXPECT_EQ(st.unsaved, 1) << "the EPROM image kept is still not saved: quitting must warn";
    auto lines = io.console.lines();
    ASSERT_GE(lines.size(), 7u);
    // One line further up than in the other results, because this message takes two lines.
    EXPECT_EQ(lines[lines.size() - 7], "    Erreur lors de la lecture du fichier (erreur de lecture du disque).");
    EXPECT_EQ(lines[lines.size() - 6], "    Les données en mémoire n'ont pas été modifiées.");
    EXPECT_EQ(lines[lines.size() - 3], dialogline("Tapez une touche"));
    EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10, 10})) << "the same key pause";
}

}  // namespace
