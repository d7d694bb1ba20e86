// The port setup screen: the table with its marker, the keys that bind a
// port, the test blink on the wire, the unavailable port, the help pages.
#include <gtest/gtest.h>

#include "programmer/portsetup.h"
#include "tests/support/fixture.h"
#include "tests/support/screens.h"

namespace {

// A rule across cells of the given widths.
std::string rule(const char* left, const char* mid, const char* right, std::initializer_list<int> widths)
{
    // mid goes before each cell but the first. Widths {10, 18, 18, 18} give 64 dashes and five
    // border characters, 69 cells in all, as wide as the title's frame of 67 with its two sides.
    std::string s = left;
    bool first = true;
    for (int w : widths) {
        if (!first) s += mid;
        s += repeated("─", w);
        first = false;
    }
    return s + right;
}

// The row begins at its left border, because setupscreen puts the marker in front of it. A row
// passed in its place must leave the marker out too.
const std::string legacyrow2 = "│ PORT n°2 │ &h378 (déc. 888) │ &h379 (déc. 889) │ &h37A (déc. 890) │";

// The 24 lines of the setup screen with port bound, port 2's row as given.
std::vector<std::string> setupscreen(int bound, const std::string& row2 = legacyrow2)
{
    // Both forms are three cells wide, so the table keeps its place whichever port is bound. A
    // number outside 1 to 3 would mark no row.
    auto marker = [bound](int n) { return std::string(n == bound ? "-> " : "   "); };
    const std::string table = "   ", header(14, ' '), legend(26, ' ');
    const std::string separator = table + rule("├", "┼", "┤", {10, 18, 18, 18});
    // Three things vary: the marker, row2 and the number in the line of the current port. The rest
    // is literal, so a change to the screen's layout has to be made here as well.
    return {
        "   ╔" + repeated("═", 67) + "╗",
        framed(3, centredin("PARAMETRES DU PORT PARRALLELE", 67), 67, "║"),
        "   ╚" + repeated("═", 67) + "╝",
        "",
        "   Voici les adresses des trois numéros de port (1,2 et 3) possibles :",
        "",
        header + rule("┌", "┬", "┐", {18, 18, 18}),
        "              │ Adresse DONNEES  │ Adresse STATUT   │ Adresse CONTROLE │",
        table + rule("┌", "┼", "┤", {10, 18, 18, 18}),
        marker(1) + "│ PORT n°1 │ &h3BC (déc. 956) │ &h3BD (déc. 957) │ &h3BE (déc. 958) │",
        separator,
        marker(2) + row2,
        separator,
        marker(3) + "│ PORT n°3 │ &h278 (déc. 632) │ &h279 (déc. 633) │ &h27A (déc. 634) │",
        table + rule("└", "┴", "┘", {10, 18, 18, 18}),
        "",
        "   Le numéros de port actuel est PORT n°" + std::to_string(bound),
        "",
        legend + rule("┌", "┬", "┐", {14, 14, 14}),
        "   POUR CHANGER LE PORT : │ PORT n°1 [1] │ PORT n°2 [2] │ PORT n°3 [3] │",
        legend + rule("└", "┴", "┘", {14, 14, 14}),
        table + rule("┌", "┬", "┐", {14, 14, 14}),
        "   │ TESTER   [T] │ QUITTER  [0] │ AIDE     [H] │",
        table + rule("└", "┴", "┘", {14, 14, 14}),
    };
}

// A screen's 24 lines and what the key read after them showed on line 25.
void expectscreen(const std::string& screen, const std::vector<std::string>& lines, const std::string& tail,
                  const std::string& name)
{
    auto got = fakeconsole::split(screen);
    ASSERT_GE(got.size(), 25u) << name;
    std::vector<std::string> head(got.begin(), got.begin() + 24);
    EXPECT_EQ(head, lines) << name;
    std::string rest;
    for (std::size_t i = 24; i < got.size(); ++i) rest += (i > 24 ? "\n" : "") + got[i];
    EXPECT_EQ(rest, tail) << name;
}

const std::string helphead = "Logiciel pour le Graveur Lecteur d'eproms «KT63»";
const std::string helpfoot = "Appuyez sur une touche ...";

// Built before any test runs, like help2. Objects at this level are initialised in the order of
// their definitions within the file, so helphead and helpfoot must stay above both pages.
const std::vector<std::string> help1 = helpscreen(
    helphead, "Paramétrage du port parrallèle - Aide 1/2",
    {{5, "Un PC comporte entre 1 et 3 ports parrallèles. A chaque port"},
     {1, "corresponds 3 adresses : DONNEES, STATUT, et CONTROLE."},
     {5, "Le PC dispose donc de 3 groupes de 3 adresses reservés pour les"},
     {1, "ports parrallèles. Chaque groupe corresponds à un numéros de port,"},
     {1, "c'est à dire à une ligne du tableau (port n°1, port n°2 et port n°3)."},
     {0, ""},
     {5, "Dans le tableau, les adresses sont affichées de deux façons : en"},
     {1, "héxadécimal (apres le symbole &h) et en décimal (entre parenthèses)."},
     {0, ""},
     {5, "Pour utiliser le «KT63», il faut le raccorder à un port; il va"},
     {1, "donc falloir trouver à quel numéros de port (1, 2 ou 3) corresponds le"},
     {1, "port parrallèle utilisé. Si vous connaissez l'adresse DATA de votre"},
     {1, "port (indiquée dans le BIOS, par exemple &h378), cherchez cette valeur"},
     {1, "dans le tableau et tapez le chiffre correspondant au n° de la ligne"},
     {1, "(dans notre exemple la ligne 2, soit le port numéros 2)."}},
    helpfoot);

// Two statements of this page are checked by tests below: the eight blinks, and port 2 as the one
// bound when no other was chosen. The double blanks belong to the text and are compared with it.
const std::vector<std::string> help2 = helpscreen(
    helphead, "Paramétrage du port parrallèle - Aide 2/2",
    {{5, "REMARQUE :  Les noms attribués  par votre  système  d'exploitation"},
     {1, "(dos, windows, ...)  à vos ports  (LPT1, LPT2)  ne correspondent pas à"},
     {1, "priori aux numéros des ports indiqués dans le tableau."},
     {0, ""},
     {5, "Le paramétrage est à faire à chaque lancement de ce logiciel, sauf"},
     {1, "si le port utilisé corresponds au port numéros 2 (réglage par défaut)."},
     {0, ""},
     {5, "Si vous ne connaissez pas d'adresse, procédez dans cet ordre :"},
     {9, "- assurez vous que les 2 supports de puce du KT63 sont vides;"},
     {9, "- branchez le KT63 à un port parrallèle;"},
     {9, "- reliez le KT63 à une prise 220V et allumez-le;"},
     {9, "- essayez chacun des 3 numéros et faites un test (touche [T]);"},
     {5, "Si le numéros est correct, la diode test du  KT63  devra clignoter"},
     {1, "huit fois. Si aucun des 3 tests ne réussit, vérifiez les branchements."},
     {9, "- éteignez le KT63."}},
    helpfoot);

using portsetup_ = withstate;

TEST_F(portsetup_, thescreenmarksthecurrentportandzeroleavesatonce)
{
    for (int n = 1; n <= 3; ++n) {
        fakes local;
        // st outlives the turns of the loop. Without this reset, the 1 left by the first turn
        // would satisfy the check for ports 2 and 3 even if portsetup no longer set it.
        st.portnoticed = 0;
        st.prog.setport(n);
        local.console.type("0");
        portsetup(st);
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), 1u);
        expectscreen(screens[0], setupscreen(n), "0", "port " + std::to_string(n));
        EXPECT_EQ(st.portnoticed, 1) << "set on entry, even when left at once";
        EXPECT_EQ(st.prog.portnumber(), n);
        // One wait of 10 for the one key read. The two checks after it show that drawing the
        // screen and leaving does not even try to get at the port.
        EXPECT_EQ(local.clock.sleeps, std::vector<unsigned>{10});
        EXPECT_TRUE(local.port.ops.empty());
        EXPECT_EQ(local.port.reaches, 0);
    }
}

// The screen's keys give 1 to 3 alone; any other number changes nothing and
// says so.
TEST(bindport, bindsonetothreeandrefusesothers)
{
    fakes io;
    prog p;
    bindport(p, 3);
    EXPECT_EQ(p.dataport, 0x278);
    // 0 and 4 lie just outside the range on either side. After each bad number the data register
    // is still 0x278 and control, two above it, 0x27A. Three messages in the transcript for three
    // bad numbers also mean that binding port 3 printed nothing.
    for (int bad : {0, 4, -1}) {
        bindport(p, bad);
        EXPECT_EQ(p.dataport, 0x278);
        EXPECT_EQ(p.controlport, 0x27A);
    }
    EXPECT_EQ(io.console.transcript, "Mauvais parametre - prog.setport(int)\n"
                                     "Mauvais parametre - prog.setport(int)\n"
                                     "Mauvais parametre - prog.setport(int)\n");
    EXPECT_TRUE(io.port.ops.empty());
}

TEST_F(portsetup_, keysbindaportorredraw)
{
    // from and to are port numbers. screens counts the first drawing and one more for each key
    // code read before the 0 that leaves: "3210" from port 1 gives four, marked 1, 3, 2 and 1.
    struct kcase {
        const char* name;
        int from;
        std::function<void(fakeconsole&)> keys;
        int to;
        int screens;
    };
    // The é is two bytes in UTF-8 but must cost one redraw, as a single key. scan(80) stands for a
    // key that arrives as two codes, neither of them a choice, hence three screens and port 2
    // still bound.
    const kcase cases[] = {
        {"1 binds port 1", 2, [](fakeconsole& c) { c.type("10"); }, 1, 2},
        {"2 binds port 2", 3, [](fakeconsole& c) { c.type("20"); }, 2, 2},
        {"3 binds port 3", 2, [](fakeconsole& c) { c.type("30"); }, 3, 2},
        {"the last of several counts", 1, [](fakeconsole& c) { c.type("3210"); }, 1, 4},
        {"a bad key redraws", 3, [](fakeconsole& c) { c.type("x0"); }, 3, 2},
        {"4 is no port", 1, [](fakeconsole& c) { c.type("40"); }, 1, 2},
        {"an accented letter redraws", 2, [](fakeconsole& c) { c.type("é0"); }, 2, 2},
        {"a key without a character redraws for each of its codes", 2,
         [](fakeconsole& c) { c.scan(80).type("0"); }, 2, 3},
    };
    for (const auto& c : cases) {
        fakes local;
        st.prog.setport(c.from);
        c.keys(local.console);
        portsetup(st);
        EXPECT_EQ(st.prog.portnumber(), c.to) << c.name;
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), static_cast<std::size_t>(c.screens)) << c.name;
        // The tail is taken from the screen itself, so this call checks the 24 lines and leaves
        // the echo of the first key open, which differs from case to case. The last screen's echo
        // is known: the 0 that leaves.
        expectscreen(screens.front(), setupscreen(c.from), fakeconsole::split(screens.front())[24], c.name);
        expectscreen(screens.back(), setupscreen(c.to), "0", std::string(c.name) + ", redrawn");
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        EXPECT_TRUE(local.port.ops.empty()) << c.name << ": binding touches no register";
    }
}

TEST_F(portsetup_, testblinksthelightontheboundport)
{
    struct tcase {
        const char* key;
        int port;
        std::uint16_t data;
    };
    const tcase cases[] = {{"t", 1, 0x3BC}, {"T", 2, 0x378}, {"t", 3, 0x278}};
    for (const auto& c : cases) {
        fakes local;
        st.prog.setport(c.port);
        local.console.type(c.key).type("0");
        portsetup(st);
        // For port 2 the eight pairs go to 0x37A, two above the data register, and one 0x00 to
        // 0x378 ends the test. The list is compared whole, so one more access, or another order,
        // fails.
        std::vector<portop> blinks;
        for (int i = 0; i < 8; ++i) {
            blinks.push_back({'W', static_cast<std::uint16_t>(c.data + 2), 0x02});
            blinks.push_back({'W', static_cast<std::uint16_t>(c.data + 2), 0x00});
        }
        blinks.push_back({'W', c.data, 0x00});
        EXPECT_EQ(local.port.ops, blinks) << "port " << c.port;
        // Sixteen control writes, sixteen waits of 250, 4000 in all. The 10 at either end goes
        // with the reading of a key, first the t and then the 0.
        std::vector<unsigned> sleeps{10};
        sleeps.insert(sleeps.end(), 16, 250);
        sleeps.push_back(10);
        EXPECT_EQ(local.clock.sleeps, sleeps) << "four seconds of blinks between two key choices";
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), 2u);
        expectscreen(screens[0], setupscreen(c.port), c.key, "nothing written while it blinks");
        expectscreen(screens[1], setupscreen(c.port), "0", "redrawn");
    }
}

TEST_F(portsetup_, anunavailableportisexplainedandnotdriven)
{
    const portaccess refusals[] = {portaccess::denied, portaccess::nodevice, portaccess::busy};
    for (portaccess refusal : refusals) {
        fakes local;
        local.port.access = refusal;
        st.prog.setport(3);
        local.console.type("t0").type("0");   // the pause's "0" does not leave
        portsetup(st);
        EXPECT_TRUE(local.port.ops.empty()) << "nothing blinks";
        EXPECT_GE(local.port.reaches, 1);
        EXPECT_EQ(st.prog.portnumber(), 3);
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), 2u) << "the screen is redrawn after the pause";
        auto lines = fakeconsole::split(screens[0]);
        // The message opens with a newline. On a fresh console that leaves a blank first line, but
        // here it ends the line holding the echoed t, so the title follows directly at index 25.
        // The last three lines are the box's text, its bottom and the echo.
        ASSERT_GE(lines.size(), 30u);
        EXPECT_EQ(lines[24], "t");
        EXPECT_EQ(lines[25], "    Le port parrallèle PORT n°3 (&h278) n'est pas accessible :");
        EXPECT_EQ(lines[lines.size() - 3], framed(3, " Tapez une touche", 69));
        EXPECT_EQ(lines.back(), "0") << "the pause's echo";
        expectscreen(screens[1], setupscreen(3), "0", "redrawn");
        // Three keys are read, t, the pause's 0 and the 0 that leaves, with a wait of 10 for each
        // and none of the 250 waits of a blink.
        EXPECT_EQ(local.clock.sleeps, (std::vector<unsigned>{10, 10, 10}));
    }
}

TEST_F(portsetup_, acardstandsforporttwo)
{
    struct ccase {
        const char* name;
        std::uint16_t base;
        std::string row2;
    };
    // A cell between its borders is 18 wide. &h3E7 (déc. 999) with its leading blank takes 17 and
    // leaves one; &h3E8 (déc. 1000) would take all 18, so déc. is dropped there, cell by cell and
    // not for the whole row. 0xFFFD is the highest base because its control register is 0xFFFF,
    // the last 16-bit address.
    const ccase cases[] = {
        {"a card high in the I/O space", 0xD010,
         "│ PORT n°2 │ &hD010 (53264)   │ &hD011 (53265)   │ &hD012 (53266)   │"},
        {"the last base with room for three registers", 0xFFFD,
         "│ PORT n°2 │ &hFFFD (65533)   │ &hFFFE (65534)   │ &hFFFF (65535)   │"},
        {"the long form while a blank is left before the rule", 0x3E6,
         "│ PORT n°2 │ &h3E6 (déc. 998) │ &h3E7 (déc. 999) │ &h3E8 (1000)     │"},
        {"a low base", 0x20, "│ PORT n°2 │ &h20 (déc. 32)   │ &h21 (déc. 33)   │ &h22 (déc. 34)   │"},
    };
    for (const auto& c : cases) {
        // The base must be set before startup runs, which makes it port 2 of st. local is created
        // after that, so its screens and port accesses are those of portsetup alone.
        startingon card(c.base);
        startup(st);
        fakes local;
        local.console.type("12t30");
        portsetup(st);
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), 5u) << c.name;
        // Keys 1 and 3 still bind the PC's own ports; 2 comes back to the card.
        const int marked[] = {2, 1, 2, 2, 3};
        // Screen i is the one on which key i of "12t30" was typed: the card at first, port 1 after
        // the 1, the card after the 2 and again after the test, port 3 after the 3. The card's row
        // must stay in the table even while another port is bound.
        for (std::size_t i = 0; i < screens.size(); ++i) {
            auto lines = fakeconsole::split(screens[i]);
            ASSERT_GE(lines.size(), 24u) << c.name;
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 24), setupscreen(marked[i], c.row2))
                << c.name << ", screen " << i;
        }
        std::vector<portop> blinks;
        const auto control = static_cast<std::uint16_t>(c.base + 2);
        for (int i = 0; i < 8; ++i) {
            blinks.push_back({'W', control, 0x02});
            blinks.push_back({'W', control, 0x00});
        }
        blinks.push_back({'W', c.base, 0x00});
        // The whole list again, so binding ports 1, 2 and 3 around the test must not have touched
        // a register.
        EXPECT_EQ(local.port.ops, blinks) << c.name << ": the test blinks on the card";
        EXPECT_EQ(st.prog.dataport, 0x278) << c.name;
    }
}

TEST_F(portsetup_, startingonaportofthepcleavesporttwoat378)
{
    for (int n : {1, 3}) {
        // The counterpart of the card: a base that already belongs to port 1 or 3 selects that
        // port and leaves row 2 alone, so setupscreen is called with its default row.
        startingon legacy(portbase(n));
        startup(st);
        fakes local;
        local.console.type("20");
        portsetup(st);
        auto screens = local.console.screens();
        ASSERT_EQ(screens.size(), 2u);
        expectscreen(screens[0], setupscreen(n), "2", "started on port " + std::to_string(n));
        expectscreen(screens[1], setupscreen(2), "0", "2 binds 0x378");
        EXPECT_EQ(st.prog.dataport, 0x378);
    }
}

TEST_F(portsetup_, helppagesandthekeythatendsthem)
{
    struct hcase {
        const char* name;
        const char* keys;
        int setupscreens;   // drawings of the setup screen
    };
    // Each help page takes one key, whatever it is. In "hah0" the a turns page 1 and the second h
    // only leaves page 2; if it opened the help again, the 0 would be spent on page 1 and the
    // screen count would differ.
    const hcase cases[] = {
        {"0 on page 1 turns it, 0 on page 2 leaves", "h00", 1},
        {"upper-case H, another key on page 2 redraws", "H0x0", 2},
        {"h on page 2 is no request for help", "hah0", 2},
    };
    for (const auto& c : cases) {
        fakes local;
        local.console.type(c.keys);
        portsetup(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        auto screens = local.console.screens();
        // The 2 stands for the help pages, each drawn once.
        ASSERT_EQ(screens.size(), static_cast<std::size_t>(2 + c.setupscreens)) << c.name;
        // Key i is echoed on screen i, and the keys are plain ASCII, one byte each, so a
        // one-character substr gives the expected tail.
        std::string keys = c.keys;
        expectscreen(screens[0], setupscreen(2), keys.substr(0, 1), c.name);
        expectscreen(screens[1], help1, keys.substr(1, 1), std::string(c.name) + ", page 1");
        expectscreen(screens[2], help2, keys.substr(2, 1), std::string(c.name) + ", page 2");
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
    }
}

}  // namespace
