// Start-up, the main menu, wrong keys and the quit entry.
#include <gtest/gtest.h>

#include "app/mainloop.h"
#include "app/notices.h"
#include "tests/support/fixture.h"
#include "viewer/showpage.h"
#include "tests/support/frames.h"

namespace {

// The 23 rows of the menu screen, compared byte for byte by drawsthemenuexactly, so a changed
// space, accent or box character fails there. The words "Visualiser le contenu" are also what
// everyentryreturnstothemenu counts, so they must stay unique on this screen for that count to
// equal the menus drawn.
const std::vector<std::string> menu = {
    "   ╔═════════════════════════════════════════════════════════╗",
    "   ║    «KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN    ║",
    "   ║    Logiciel pour le Graveur Lecteur d'eproms «KT 63»    ║",
    "   ╚═════════════════════════════════════════════════════════╝",
    "                  ┌─────┬───┬───────────────────────────────────────────────┐",
    "                  │  D  │ 1 │  Visualiser le contenu memoire logiciel       │",
    "                  │  I  ├───┼───────────────────────────────────────────────┤",
    "                  │  S  │ 2 │  Lire Fichier   (disque ═► memoire logiciel)  │",
    "                  │  K  ├───┼───────────────────────────────────────────────┤",
    "                  │  S  │ 3 │  Sauver Fichier (disque ◄═ memoire logiciel)  │",
    "                  └─────┴───┴───────────────────────────────────────────────┘",
    "   ┌─────┬───┬───────────────────────────────────────────────┐",
    "   │  E  │ 4 │  Paramétrer le port parrallele                │",
    "   │  P  ├───┼───────────────────────────────────────────────┤",
    "   │  R  │ 5 │  Lire Eprom    (eprom ═► memoire logiciel)    │",
    "   │  O  ├───┼───────────────────────────────────────────────┤",
    "   │  M  │ 6 │  Ecrire Eprom  (eprom ◄═ memoire logiciel)    │",
    "   └─────┴───┴───────────────────────────────────────────────┘",
    "                  ┌─────┬───┬───────────────────────────────────────────────┐",
    "                  │  S  │ 7 │  Lisez-Moi - Informations et remarques        │",
    "                  │  Y  ├───┼───────────────────────────────────────────────┤",
    "                  │  S  │ 0 │  Quitter                                      │",
    "                  └─────┴───┴───────────────────────────────────────────────┘",
};

using mainloop_ = withstate;

// A plain TEST, so startup works on a state made here and not on the fixture's. Each default is
// checked first, then that setting them reached neither the port nor the console.
TEST(startup, fillsthedefaults)
{
    // The fakes are not handed to the code under test: console, port and clock calls land in them
    // while they live. They therefore have to exist before startup or mainloop runs.
    fakes io;
    appstate st;
    startup(st);
    EXPECT_EQ(st.cursize, 1u);
    EXPECT_EQ(st.prevsize, 1u);
    // The image is one byte long, yet the whole buffer up to maxdata must hold 0xFF. ASSERT stops
    // at the first wrong byte, where EXPECT would report each of them.
    for (std::uint32_t i = 0; i < maxdata; ++i) ASSERT_EQ(st.current[i], 0xFF) << i;
    EXPECT_EQ(st.position, 0);
    EXPECT_EQ(st.mode, modehex);
    EXPECT_EQ(st.unsaved, 0);
    EXPECT_EQ(st.portnoticed, 0);
    EXPECT_EQ(st.prog.dataport, 0x378);
    EXPECT_EQ(st.prog.statusport, 0x379);
    EXPECT_EQ(st.prog.controlport, 0x37A);
    EXPECT_TRUE(io.port.ops.empty());
    EXPECT_EQ(io.port.reaches, 0);
    EXPECT_TRUE(io.console.transcript.empty());
}

TEST_F(mainloop_, drawsthemenuexactly)
{
    // The key is queued before the call, because mainloop keeps control until the quit entry has
    // been taken.
    io.console.type("0");
    mainloop(st);
    auto screens = fakeconsole::split(io.console.transcript);
    // Entries 0 to 22 are the menu's rows; entry 23 is the cursor's line, where the next screens
    // begin.
    std::vector<std::string> drawn(screens.begin(), screens.begin() + 23);
    drawn[0].erase(0, 1);   // the clearscreen mark
    EXPECT_EQ(drawn, menu);
    // The key is read at the start of line 24; then the quit entry and the end
    // screen each clear the screen.
    EXPECT_EQ(screens[23].substr(0, 2), "\f\f");
}

TEST_F(mainloop_, wrongkeysshowtheircodeandpause)
{
    struct wcase {
        const char* name;
        // A function rather than a string, since a key without a character has to be queued by
        // scan and not by type.
        std::function<void(fakeconsole&)> keys;
        const char* line;
    };
    // The code shown is the key's byte read as signed: é is 130 in the PC's code page 437, and 130
    // - 256 gives -126. A key without a character arrives as two codes, 0 and then 72, so the menu
    // shows 0 and the pause takes the 72. The prompt follows the number directly on the same line.
    const wcase cases[] = {
        {"a letter", [](fakeconsole& c) { c.type("a!"); }, " touche=97tapez une touche pour sortir"},
        {"eight", [](fakeconsole& c) { c.type("8!"); }, " touche=56tapez une touche pour sortir"},
        {"nine", [](fakeconsole& c) { c.type("9!"); }, " touche=57tapez une touche pour sortir"},
        {"e acute is negative", [](fakeconsole& c) { c.type("é!"); }, " touche=-126tapez une touche pour sortir"},
        {"a key without a character; its second code ends the pause", [](fakeconsole& c) { c.scan(72); },
         " touche=0tapez une touche pour sortir"},
        {"zero at the pause does not quit", [](fakeconsole& c) { c.type("a0"); },
         " touche=97tapez une touche pour sortir"},
    };
    for (const auto& c : cases) {
        // Fresh fakes for each case, so the clears and the leftover keys count from zero; st is
        // the fixture's and is shared by the cases.
        fakes local;
        c.keys(local.console);
        // Quits the menu drawn again after the pause. In "a0" the first 0 ends the pause and this
        // one quits; had the first one quit, this one would be left over and the check on keys
        // would fail.
        local.console.type("0");
        mainloop(st);
        auto screens = fakeconsole::split(local.console.transcript);
        ASSERT_GE(screens.size(), 25u) << c.name;
        EXPECT_EQ(screens[23], c.line) << c.name;
        EXPECT_EQ(local.console.clears, 4) << c.name << ": menu, menu again, quit, end screen";
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
    }
}

TEST_F(mainloop_, everyentryreturnstothemenu)
{
    struct ecase {
        const char* name;
        const char* keys;   // the entry's key, then the quickest way out of it
    };
    // Each string must be used up by its entry: in "2Onofile\rk" the 2 chooses the load and the
    // rest is taken before the menu returns. One key too many would reach the menu, and one too
    // few would let the entry swallow the 0 meant to quit.
    const ecase cases[] = {
        {"the viewer", "10"},
        {"a load of a missing file", "2Onofile\rk"},
        {"a save refused (a directory)", "3O.\rk"},
        {"the port setup", "40"},
        {"a read, at the port notice", "5N"},
        {"a programming run, at the port notice", "6N"},
        {"the read-me pages", "7ab"},
    };
    for (const auto& c : cases) {
        fakes local;
        // Each case has its own state, so what one entry changes cannot reach the next. Nothing is
        // unsaved in it at the start, so a single 0 is enough to quit.
        appstate fresh;
        startup(fresh);
        local.console.type(c.keys).type("0");
        mainloop(fresh);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        const std::string& t = local.console.transcript;
        std::size_t menus = 0;
        for (std::size_t at = t.find("Visualiser le contenu"); at != std::string::npos;
             at = t.find("Visualiser le contenu", at + 1))
            ++menus;
        EXPECT_EQ(menus, 2u) << c.name << ": the menu, then again after the entry";
        // Only the last sleep is judged, since the entry itself may have slept before the quit
        // did.
        EXPECT_EQ(local.clock.sleeps.back(), 3000u) << c.name << ": the quit that followed";
    }
}

TEST_F(mainloop_, quitwithnothingunsavedendsatonce)
{
    io.console.type("0");
    mainloop(st);
    // One key in all, the menu's own 0: with nothing unsaved no question is asked.
    EXPECT_EQ(io.console.keysread, 1);
    auto lines = io.console.lines();
    // ASSERT, because the checks below index up to lines[24]: 24 drawn rows and the empty one
    // after them.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[24], "") << "the cursor waits at the start of line 25";
    EXPECT_EQ(lines[5], framed(18, "         FIN DU PROGRAMME  -  EXECUTION TERMINEE", 57));
    EXPECT_EQ(lines[8], framed(3, "     Les plans pour réaliser le programmateur KT63 et ce", 57));
    EXPECT_EQ(lines[9], framed(3, " logiciel sont disponibles gratuitement sur le site :", 57));
    EXPECT_EQ(lines[12], framed(3, "     " + std::string(siteaddress.s), 57));
    // This program's licence, the GNU GPL, and where its source is.
    const char* notice[] = {
        "Ce logiciel est libre : vous pouvez l'utiliser, le",
        "copier, le modifier et le redistribuer selon les termes",
        "de la Licence Publique Générale GNU, version 2 ou (à",
        "votre choix) toute version ultérieure.",
        "Il est fourni SANS AUCUNE GARANTIE. Son code source est",
        "fourni avec lui ; le fichier COPYING, qui l'accompagne,",
        "donne le texte de la licence.",
        "Merci de signaler toute erreur sur le site ci-dessus.",
    };
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[15 + i], framed(3, std::string(" ").append(notice[i]), 57));
    EXPECT_EQ(lines[23], "   └" + repeated("─", 57) + "┘");
    // Widths are in screen cells, not bytes, as a box character takes three bytes in UTF-8. A
    // frame of 57 between two borders gives 3 + 1 + 57 + 1 = 62 cells, or 77 when indented by 18.
    // The table covers the first seven rows only, hence the test on i before it is indexed.
    const std::size_t widths[] = {62, 62, 62, 62, 77, 77, 77};
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(fakeconsole::cells(lines[i]), i < 7 ? widths[i] : 62u) << lines[i];
    EXPECT_EQ(io.clock.sleeps.back(), 3000u);
    EXPECT_TRUE(io.port.ops.empty());
}

TEST_F(mainloop_, quitwithanunsavedimageasksfirst)
{
    st.unsaved = 1;
    // One queue serves both calls below: quitentry takes the n, then mainloop takes 0, Enter, 0
    // and o.
    io.console.type("n");    // refused: back to the menu
    io.console.type("0").type("\r");   // refused again by Enter
    io.console.type("0").type("o");    // confirmed
    std::uint8_t menukey = '0';
    // Called directly first, so the question can be read alone on the screen. A refusal changes
    // the caller's key from '0' to 1, which is no longer the quit key.
    quitentry(st, menukey);
    EXPECT_EQ(menukey, 1);
    auto lines = io.console.lines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "    Attention ! Vous avez demandé de quitter le programme alors que");
    EXPECT_EQ(lines[4], "    ");
    EXPECT_EQ(lines[11], "    Voulez-vous quitter ?");
    EXPECT_EQ(lines[14], "   │ [O] Pour quitter (toutes les données précédentes seront perdues)    │");
    EXPECT_EQ(lines[15], "   │ [N] Pour revenir au menu (données précédentes conservées)           │");
    EXPECT_EQ(lines[17], "");
    EXPECT_TRUE(io.clock.sleeps.empty()) << "the question is read at once";

    // Runs on the same fakes, so the clears counted below include the one from the direct call: 1
    // + 4 + 1 = 6.
    mainloop(st);
    // A confirmed quit leaves the state as it was: the image is neither marked as saved nor
    // emptied.
    EXPECT_EQ(st.unsaved, 1);
    EXPECT_EQ(st.cursize, 1u);
    EXPECT_EQ(io.console.clears, 1 + 2 * 2 + 1) << "question, menu and question twice, end screen";
    EXPECT_TRUE(io.console.keys.empty());
}

}  // namespace
