// The viewer of menu entry 1: the page and its key legend, the movement keys,
// the jump dialog, the mode cycle with its report, the help page.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/fixture.h"
#include "viewer/showpage.h"
#include "tests/support/frames.h"
#include "viewer/viewimage.h"

namespace {

using viewer = withstate;

// The lines of each screen, one for each clearscreen.
std::vector<std::vector<std::string>> screenlines(const fakeconsole& c)
{
    // A screen's text runs from one clear to the next, so the last entry is what was written after
    // the final clear. The viewer clears once more after 0, which puts the last page shown second
    // from the end.
    std::vector<std::vector<std::string>> out;
    for (const std::string& text : c.screens()) out.push_back(fakeconsole::split(text));
    return out;
}

// The seven legend lines: the key grid, then the mode box.
std::vector<std::string> legend(const char* first, const char* second, const char* third)
{
    // Pads the text to the 35 cells between the borders. The leading space is added only to a text
    // that isn't empty.
    auto box = [](const char* text) { return framed(0, std::string(*text ? " " : "") + text, 35); };
    return {
        " ┌────────────┬────────────┬────────────┐ ┌" + repeated("─", 35) + "┐",
        " │ Début  [7] │ Ligne- [8] │ Page-  [9] │ " + box(first),
        " ├────────────┼────────────┼────────────┤ " + box(second),
        " │ Octet- [4] │ &h???? [5] │ Octet+ [6] │ " + box(third),
        " ├────────────┼────────────┼────────────┤ ├─────────────────┬─────────────────┤",
        " │ Fin    [1] │ Ligne+ [2] │ Page+  [3] │ │ Retour menu [0] │ Aide...     [H] │",
        " └────────────┴────────────┴────────────┘ └─────────────────┴─────────────────┘",
    };
}

// Shared by the tests that look at a hexadecimal page; the last legend row names the mode that [*]
// goes to next, not the current one.
const auto hexlegend = legend("Affichage actuel : HEXADECIMAL", "", "Passer en affichage décimal   [*]");

std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n)
{
    // n must not exceed lines.size(), or the range would start before the vector. The cast keeps
    // the iterator arithmetic signed.
    return {lines.end() - static_cast<std::ptrdiff_t>(n), lines.end()};
}

TEST_F(viewer, opensatstartuponthesinglebyte)
{
    // viewimage returns only when the session ends, so the keys have to be queued before the call,
    // with the 0 that leaves the viewer last.
    io.console.type("0");
    viewimage(st);
    auto s = screenlines(io.console);
    ASSERT_EQ(s.size(), 2u) << "the page, then the clear after 0";
    std::vector<std::string> expected = {
        "             [ADRD]  ┌──────8 OCTETS [HEXADECIMAL]───────┐  [ADRF]",
        "             [   0]  FF  [   0] sur 1",
    };
    expected.insert(expected.end(), hexlegend.begin(), hexlegend.end());
    // The page ends with a line break, and splitting the text there leaves one empty line after
    // the legend.
    expected.push_back("");
    EXPECT_EQ(s[0], expected);
    // One pause of 10 goes with the one key read.
    EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10}));
    EXPECT_EQ(st.position, 0);
    EXPECT_EQ(st.mode, modehex);
}

TEST_F(viewer, afullpageandlegendfill24lines)
{
    // With a full image the page has a heading, 16 rows of 8 bytes and the 7 legend lines: 24
    // lines, and the empty one after the last break makes 25.
    st.cursize = maxdata;
    io.console.type("0");
    viewimage(st);
    auto page = screenlines(io.console)[0];
    ASSERT_EQ(page.size(), 25u);
    EXPECT_EQ(page[24], "") << "the cursor waits at the start of line 25";
    // Indexes 17 to 23 are the legend, after the heading at 0 and the rows at 1 to 16. Width is
    // measured in cells because the border characters take several bytes each in UTF-8.
    for (std::size_t i = 17; i < 24; ++i) EXPECT_EQ(fakeconsole::cells(page[i]), 79u) << page[i];
}

TEST_F(viewer, thelegendofeachmode)
{
    struct lcase {
        std::int16_t mode;
        std::vector<std::string> lines;
    };
    const lcase cases[] = {
        {modehex, hexlegend},
        {modedec, legend("Affichage actuel : DECIMAL", "", "Passer en affichage ascii dos [*]")},
        {modeascii, legend("Affichage actuel : ASCII (DOS)", "Comparer les données en cours",
                           "avec les données précédantes  [*]")},
        {modecompare, legend("Affichage actuel : <COMPARAISON>", "", "Passer en affichage hexa.     [*]")},
    };
    for (const lcase& c : cases) {
        // viewimage is handed only st, so a fresh set of fakes has to exist before the call to
        // receive this row's keys and output. st itself carries over from row to row, which is why
        // the mode is set each time.
        fakes local;
        st.mode = c.mode;
        local.console.type("0");
        viewimage(st);
        auto page = screenlines(local.console)[0];
        // Eight lines are the seven of the legend and the empty one that ends the page; the lambda
        // adds that empty line to a copy, as the row is const.
        EXPECT_EQ(tail(page, 8), [&] {
            auto l = c.lines;
            l.push_back("");
            return l;
        }()) << c.mode;
        for (const auto& l : c.lines) EXPECT_EQ(fakeconsole::cells(l), 79u) << l;
        // One clear for the page and one after 0. A comparison report would add its own, so the
        // modecompare row shows that only a change of mode brings it up.
        EXPECT_EQ(local.console.clears, 2) << "no report on entry";
        EXPECT_EQ(st.mode, c.mode);
    }
}

TEST_F(viewer, keysmovethepage)
{
    // position may lie outside the range of valid page starts on entry: the row that opens at 8192
    // in an image of 8192 bytes expects the viewer to pull it back to 8064.
    struct ncase {
        const char* name;
        std::uint32_t cursize;
        std::int32_t position;   // on entry
        std::function<void(fakeconsole&)> keys;
        std::int32_t start;      // of the last page shown
        const char* column;      // the first line's start column, as shown
    };
    // The inner lambda keeps a copy of the pointer, not of the text, so it may be given only
    // strings that outlive the table, as literals do.
    auto keys = [](const char* k) { return [k](fakeconsole& c) { c.type(k); }; };
    // A page start is held between 0 and cursize - 128, or at 0 for a shorter image: 8192 gives
    // 8064 (1F80), 32768 gives 32640 (7F80). Lines move by 8 and pages by 128, so 4000 goes to
    // 3992 or 3872. A jump keeps 16 bits and then meets the same limits. Decimal is signed: 40000
    // becomes -25536 and ends at 0. Hexadecimal is not: 9999F keeps 999F, which is 39327, and ends
    // at 32640. A line without digits leaves the position alone.
    const ncase cases[] = {
        {"7 from the middle", 8192, 4000, keys("7"), 0, "[   0]"},
        {"8 on the first page", 8192, 0, keys("8"), 0, "[   0]"},
        {"4 at 0", 8192, 0, keys("4"), 0, "[   0]"},
        {"9 at 100", 8192, 100, keys("9"), 0, "[   0]"},
        {"8 one line up", 8192, 4000, keys("8"), 3992, "[ F98]"},
        {"9 one page up", 8192, 4000, keys("9"), 3872, "[ F20]"},
        {"4 one byte back", 8192, 4000, keys("4"), 3999, "[ F9F]"},
        {"6 three times", 8192, 0, keys("666"), 3, "[   3]"},
        {"2 one line down", 8192, 0, keys("2"), 8, "[   8]"},
        {"3 one page down", 8192, 0, keys("3"), 128, "[  80]"},
        {"1 the last page", 8192, 0, keys("1"), 8064, "[1F80]"},
        {"1 then 7", 8192, 0, keys("17"), 0, "[   0]"},
        {"2 on the last page", 8192, 8064, keys("2"), 8064, "[1F80]"},
        {"3 on the last page", 8192, 8064, keys("3"), 8064, "[1F80]"},
        {"6 on the last page", 8192, 8064, keys("6"), 8064, "[1F80]"},
        {"3 on an image of 128", 128, 0, keys("3"), 0, "[   0]"},
        {"opening after a read", 8192, 8192, keys(""), 8064, "[1F80]"},
        {"keys that only redraw", 8192, 40, keys("+-/ a"), 40, "[  28]"},
        {"a key without a character redraws twice", 8192, 40, [](fakeconsole& c) { c.scan(80); }, 40, "[  28]"},
        {"5 decimal", 32768, 0, keys("5d100\r"), 100, "[  64]"},
        {"5 upper-case D", 32768, 0, keys("5D100\r"), 100, "[  64]"},
        {"5 hexadecimal", 32768, 0, keys("5h100\r"), 256, "[ 100]"},
        {"5 any other key is hexadecimal", 32768, 0, keys("5x100\r"), 256, "[ 100]"},
        {"5 then 5 is hexadecimal", 32768, 0, keys("55100\r"), 256, "[ 100]"},
        {"5 then Enter is hexadecimal", 32768, 0, keys("5\r100\r"), 256, "[ 100]"},
        {"5 negative decimal", 32768, 300, keys("5d-5\r"), 0, "[   0]"},
        {"5 hexadecimal FFFF", 32768, 0, keys("5hFFFF\r"), 32640, "[7F80]"},
        {"5 a line of letters", 32768, 300, keys("5hzz\r"), 300, "[ 12C]"},
        {"5 a decimal line of letters", 32768, 300, keys("5dabc\r"), 300, "[ 12C]"},
        {"5 on a short image", 100, 0, keys("5h50\r"), 0, "[   0]"},
        {"5 decimal 32767", 32768, 0, keys("5d32767\r"), 32640, "[7F80]"},
        {"5 decimal -32768", 32768, 300, keys("5d-32768\r"), 0, "[   0]"},
        // Beyond 16 bits the typed number is kept modulo 2^16.
        {"5 decimal 70000 keeps 4464", 32768, 0, keys("5d70000\r"), 4464, "[1170]"},
        {"5 decimal 40000 wraps negative", 32768, 300, keys("5d40000\r"), 0, "[   0]"},
        {"5 decimal 65535 is -1", 32768, 300, keys("5d65535\r"), 0, "[   0]"},
        {"5 decimal -70000 keeps -4464", 32768, 300, keys("5d-70000\r"), 0, "[   0]"},
        {"5 hexadecimal 12345 keeps 2345", 32768, 0, keys("5h12345\r"), 0x2345, "[2345]"},
        {"5 hexadecimal 9999F keeps 999F", 32768, 0, keys("5h9999F\r"), 32640, "[7F80]"},
    };
    for (const ncase& c : cases) {
        SCOPED_TRACE(c.name);
        fakes local;
        // Both fields are set anew for each row, because viewimage writes the position it ends at
        // back into st.
        st.cursize = c.cursize;
        st.position = c.position;
        c.keys(local.console);
        local.console.type("0");
        viewimage(st);
        EXPECT_EQ(st.position, c.start);
        // A key left over would mean that the viewer ended early, or that a dialog took fewer keys
        // than the row allows for.
        EXPECT_TRUE(local.console.keys.empty());
        auto s = screenlines(local.console);
        // Has to stop the test on failure: with fewer than two screens, the unsigned subtraction
        // on the next line would wrap.
        ASSERT_GE(s.size(), 2u);
        const auto& last = s[s.size() - 2];
        ASSERT_GE(last.size(), 2u);
        // 19 is the 13 blanks in front of a hexadecimal row plus the 6 characters of the address
        // column. All are ASCII, so cutting by bytes is the same as cutting by cells.
        EXPECT_EQ(last[1].substr(0, 19), std::string("             ") + c.column);
    }
}

TEST_F(viewer, thejumpdialog)
{
    const std::string top = "   ┌" + repeated("─", 62) + "┐", bottom = "   └" + repeated("─", 62) + "┘";
    auto line = [](const char* t) { return framed(3, std::string(" ") + t, 62); };
    struct jcase {
        const char* keys;
        const char* first;
        const char* second;
        std::int32_t position;
    };
    // The same digits are typed in both rows, so only the letter before them can make the
    // difference between 42 and 0x42, which is 66.
    const jcase cases[] = {
        {"d42\r", "Tapez maintenant l'adresse en DECIMAL, puis sur ENTREE", "[Décimal : 0,1,2,3,4,5,6,7,8 et 9]", 42},
        {"h42\r", "Tapez maintenant l'adresse en HEXADECIMAL, puis sur ENTREE",
         "[Hexadécimal : 0,1,2,3,4,5,6,7,8,9,A,B,C,D,E et F]", 0x42},
    };
    for (const jcase& c : cases) {
        SCOPED_TRACE(c.keys);
        fakes local;
        // The image must be large enough that neither target is pulled back: 66 is kept only from
        // 66 + 128 = 194 bytes on.
        st.cursize = maxdata;
        local.console.type("5").type(c.keys).type("0");
        viewimage(st);
        auto s = screenlines(local.console);
        // The viewer clears before it acts on the key, and the dialog clears again.
        ASSERT_EQ(s.size(), 5u) << "page, two clears, dialog, page, clear after 0";
        // The letter that picks the base is not echoed; only the digits appear, after the arrow.
        // The final empty line follows the break that Enter brings.
        const std::vector<std::string> expected = {
            "",
            "    On va vous demander de saisir l'adresse où vous désirez",
            "    positionner le début de l'écran de visualisation.",
            "",
            top,
            line("Tapez sur la touche [H] pour saisir l'adresse en HEXADECIMAL"),
            line("Tapez sur la touche [D] pour saisir l'adresse en DECIMAL"),
            bottom,
            "",
            "    NB: Dans l'écran de visualisation, les adresses entre [] sont",
            "    affichées en hexadécimal. Seuls les octets peuvent être vus en décimal",
            "",
            top,
            line(c.first),
            line(c.second),
            bottom,
            "",
            "   ══►42",
            "",
        };
        EXPECT_EQ(s[2], expected);
        EXPECT_EQ(st.position, c.position);
        EXPECT_EQ(local.clock.sleeps, (std::vector<unsigned>{10, 10, 10})) << "viewer, dialog, viewer";
    }
}

TEST_F(viewer, themodecycleshowsthereportonce)
{
    st.cursize = 8192;
    // The previous data is shorter than the current, so the comparison can cover only 1000 bytes.
    // The starting position of 16 is there to be replaced by that length.
    st.prevsize = 1000;
    st.position = 16;
    io.console.type("**");
    io.console.type("*x");   // the report's key pause takes x
    io.console.type("*0");
    viewimage(st);
    const std::string& t = io.console.transcript;
    std::size_t reports = 0;
    // Searching on from at + 1 finds each later occurrence, so a second report anywhere in the
    // session would raise the count above 1.
    for (std::size_t at = t.find("COMPARAISON DES DONNEES"); at != std::string::npos;
         at = t.find("COMPARAISON DES DONNEES", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(st.mode, modehex);

    auto s = screenlines(io.console);
    // page hex, page dec, page ascii, the viewer's clear, report, page
    // compare, page hex, clear after 0
    ASSERT_EQ(s.size(), 8u);
    EXPECT_NE(s[0][0].find("[HEXADECIMAL]"), std::string::npos);
    EXPECT_NE(s[1][0].find("[DECIMAL]"), std::string::npos);
    EXPECT_NE(s[2][0].find("[ASCII]"), std::string::npos);
    // A screen cleared and left without text still splits into one empty line, not into none.
    EXPECT_EQ(s[3], std::vector<std::string>{""});
    EXPECT_NE(s[4][1].find("COMPARAISON DES DONNEES"), std::string::npos);
    // The report leaves position at the compared length: the page after it
    // starts at the first byte that has no previous counterpart.
    EXPECT_EQ(s[5][0], "         [ADRD]  ┌─8 OCTETS  [COMPARAISON COURANT/PRECEDANT]─┐  [ADRF]");
    // 1000 is 0x3E8, and a row covers 8 addresses, up to 0x3EF. The current image has bytes there
    // but the previous one ends at 999, so all eight places show X.
    EXPECT_EQ(s[5][1], "         [ 3E8]   X  -  X  -  X  -  X  -  X  -  X  -  X  -  X   [ 3EF]");
    // Index 1 of the last eight lines is the second legend row, the one that carries the name of
    // the current mode.
    EXPECT_EQ(tail(s[5], 8)[1], " │ Début  [7] │ Ligne- [8] │ Page-  [9] │ " +
                                    framed(0, " Affichage actuel : <COMPARAISON>", 35));
    EXPECT_NE(s[6][0].find("[HEXADECIMAL]"), std::string::npos);
    EXPECT_EQ(s[6][1].substr(0, 19), "             [ 3E8]");
    // The return to hexadecimal keeps the position the report set; the 16 from the start is not
    // restored.
    EXPECT_EQ(st.position, 1000);
}

TEST_F(viewer, reopeningincomparisonshowsnoreport)
{
    // The mode is set directly, without the [*] key, so the viewer opens in comparison and goes
    // straight to the page.
    st.mode = modecompare;
    io.console.type("0");
    viewimage(st);
    EXPECT_EQ(io.console.transcript.find("COMPARAISON DES DONNEES"), std::string::npos);
    EXPECT_EQ(screenlines(io.console)[0][1], "         [   0]   ·   [   0] sur 1");
}

TEST_F(viewer, thehelppage)
{
    auto banner = [](const std::string& t) {
        // Centres by cells, since accented letters and the guillemets take two bytes each. An odd
        // remainder puts the extra blank on the left: 47 cells would leave 11, split as 6 and 5.
        const std::size_t before = (58 - fakeconsole::cells(t) + 1) / 2;
        return framed(10, std::string(before, ' ') + t, 58, "║");
    };
    auto at4 = [](const char* t) { return framed(3, std::string("    ") + t, 72); };
    auto at1 = [](const char* t) { return framed(3, std::string(" ") + t, 72); };
    const std::vector<std::string> help = {
        "          ╔" + repeated("═", 58) + "╗",
        banner("Logiciel pour le Graveur Lecteur d'eproms «KT63»"),
        banner("Visualisation des données - Aide"),
        "          ╚" + repeated("═", 58) + "╝",
        "   ┌" + repeated("─", 72) + "┐",
        at4("Cet ecran permet d'afficher les données en mémoire logicielle."),
        at4("Les octets sont affichés par lignes de 8 octets; entre [ ] sont"),
        at1("indiquées les adresses correspondant au premier et dernier octet de"),
        at1("chaque ligne."),
        at4("Ces adresses sont toujours affichées en HEXADECIMALE, alors qu'il"),
        at1("est possible de basculer entre quatre modes d'affichage des octets en"),
        at1("appuyant sur la touche [*]. Ces modes sont Hexadécimal (de 00 à FF),"),
        at1("Décimal (de 0 à 255), ASCII (les octets correspondant à des caractères"),
        at1("non affichables sont représentés en décimal sur deux chiffres)."),
        at4("Le dernier mode d'affichage est le mode comparaison. Il permet de"),
        at1("comparer les données en cours avec les données précédantes. Ainsi,"),
        at1("pour comparer deux objets (objet = fichier disque ou eprom) il faut :"),
        at4("- Lire le premier objet,"),
        at4("- Lire le deuxiéme objet,"),
        at4("- Visualiser les données avec l'affichage comparaison (3 fois [*])."),
        "   └" + repeated("─", 72) + "┘",
        "          ╔" + repeated("═", 58) + "╗",
        framed(10, "     Appuyez sur une touche ...", 58, "║"),
        "          ╚" + repeated("═", 58) + "╝",
    };
    struct hcase {
        const char* name;
        const char* keys;   // after the help key
        int clears;
        const char* echo;   // shown by the help page's key pause
    };
    // The key that leaves the help page is acted on as well: 0 there ends the viewer at once,
    // after the clears of page, key and help. With x the page is drawn again and needs its own 0,
    // which makes two clears more.
    const hcase cases[] = {
        {"0 ends the viewer", "0", 3, "0"},
        {"another key returns to the page", "x0", 5, "x"},
    };
    for (const char* helpkey : {"H", "h"}) {
        for (const hcase& c : cases) {
            SCOPED_TRACE(std::string(helpkey) + ": " + c.name);
            fakes local;
            local.console.type(helpkey).type(c.keys);
            viewimage(st);
            EXPECT_TRUE(local.console.keys.empty());
            EXPECT_EQ(local.console.clears, c.clears);
            auto s = screenlines(local.console);
            ASSERT_GE(s.size(), 3u);
            auto expected = help;
            // The echo follows the bottom border directly, with no line break after it, so it is
            // the last line of that screen.
            expected.push_back(c.echo);
            EXPECT_EQ(s[2], expected) << "page, the viewer's clear, the help page";
        }
    }
}

}  // namespace
