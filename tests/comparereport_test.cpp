// The comparison report: size lines, the count of differences, the blank-chip
// line, the legend of the marks, and position left at the compared length.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/dialogbox.h"
#include "tests/support/fixture.h"
#include "tests/support/frames.h"
#include "viewer/comparereport.h"

namespace {

// Puts the text after the given number of blanks inside the dialog frame. The indent and width are
// fixed here, so that the expected lines of the whole report share one frame.
std::string dialog(const std::string& text, int column = 1)
{
    return framed(3, std::string(static_cast<std::size_t>(column), ' ') + text, 67);
}

const std::string& top = dialogtop;
const std::string& bottom = dialogbottom;

// Puts the lines that vary between the heading and the legend, which are the same in each report.
// An empty string in middle stands for an empty line on the screen. The last line is the echo of
// the key the test types, so the two must agree.
std::vector<std::string> report(const std::vector<std::string>& middle)
{
    std::vector<std::string> lines = {
        top, dialog("COMPARAISON DES DONNEES COURANTES AVEC LES DONNEES PRECEDENTES", 3), bottom};
    lines.insert(lines.end(), middle.begin(), middle.end());
    const std::vector<std::string> tail = {
        top,
        dialog("LEGENDE : <  ·  > OCTET COURANT IDENTIQUE AU PRECEDANT", 2),
        dialog("< ERR > OCTET COURANT DIFFERENT DU PRECEDANT", 12),
        dialog("<  X  > PAS D'OCTET PRECEDANT (TAILLE PRECEDANTE PLUS", 12),
        dialog("PETITE QUE LA TAILLE COURANTE)", 35),
        bottom,
        top,
        dialog("Tapez une touche"),
        bottom,
        "x",   // the echo of the key that ends the report
    };
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The sentence keeps its wording whatever the count: 1 gives "Il y a 1 erreurs".
std::string count(int n)
{
    return "    Il y a " + std::to_string(n) + " erreurs (différences données courantes précédantes).";
}

// Expected when each compared byte of the current image is FF, whatever the previous image holds;
// the row that differs everywhere shows both this line and 32768 errors.
const std::string blank = "    Les données courantes correspondent à une eprom vierge.";

// Both orders of unequal sizes are tried, then two equal ones.
TEST(minsize, thesmallerofthetwo)
{
    EXPECT_EQ(minsize(1000, 8192), 1000u);
    EXPECT_EQ(minsize(8192, 1000), 1000u);
    EXPECT_EQ(minsize(32768, 32768), 32768u);
}

TEST(comparereport, linesforeachpairofimages)
{
    struct rcase {
        const char* name;
        std::uint32_t cursize, prevsize;
        std::function<void(appstate&)> fill;   // current is all FF before it
        std::vector<std::string> middle;
        std::int32_t position;
    };
    // Byte i becomes the low 8 bits of i ^ x. Two images filled with different x differ at each
    // position, and two with the same x nowhere.
    auto xorfill = [](std::uint8_t* b, std::uint32_t n, std::uint8_t x) {
        for (std::uint32_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i ^ x);
    };
    const rcase cases[] = {
        {"equal, identical and blank", 32768, 32768,
         [](appstate& s) { std::fill_n(s.previous.data(), maxdata, 0xFF); },
         {"", count(0), "", blank, ""}, 32768},
        {"equal, identical, not blank", 32768, 32768,
         [&](appstate& s) {
             xorfill(s.current.data(), maxdata, 0);
             xorfill(s.previous.data(), maxdata, 0);
         },
         {"", count(0), ""}, 32768},
        {"equal, blank, differing everywhere", 32768, 32768,
         [](appstate& s) { std::fill_n(s.previous.data(), maxdata, 0x00); },
         {"", count(32768), "", blank, ""}, 32768},
        {"previous shorter", 8192, 1000,
         [&](appstate& s) {
             // Both images start with the same bytes, then two are changed. Position 999 held E7
             // and position 3 held 03, so setting them to 0 makes exactly 2 errors. 999 is the
             // last compared position, which a loop one step short would miss.
             xorfill(s.current.data(), 8192, 0);
             xorfill(s.previous.data(), 1000, 0);
             s.previous[999] = 0;
             s.previous[3] = 0;
         },
         {"", "    Le fichier précédant était plus court que l'actuel de 7192 octets.", "",
          "    La comparaison se fera donc seulement sur les 1000 premiers octets.", "", count(2), ""},
         1000},
        {"previous longer", 1000, 8192,
         [&](appstate& s) {
             // With 0 on one side and A5 on the other no byte agrees, so the count equals the
             // compared length, 1000, and not the 8192 bytes of the longer image.
             xorfill(s.current.data(), 1000, 0);
             xorfill(s.previous.data(), 8192, 0xA5);
         },
         {"", "    Le fichier précédant était plus long que l'actuel de 7192 octets.", "",
          "    La comparaison se fera donc seulement sur les 1000 premiers octets.", "", count(1000), ""},
         1000},
        {"blank over the compared bytes only", 2000, 1000,
         [](appstate& s) {
             // The current image is not blank past byte 1000, yet the blank line is expected,
             // because nothing beyond the shorter size is looked at.
             std::fill_n(s.current.data() + 1000, 1000, 0x00);
             std::fill_n(s.previous.data(), 1000, 0xFF);
         },
         {"", "    Le fichier précédant était plus court que l'actuel de 1000 octets.", "",
          "    La comparaison se fera donc seulement sur les 1000 premiers octets.", "", count(0), "", blank, ""},
         1000},
        {"one FF byte against another byte", 1, 1, [](appstate& s) { s.previous[0] = 0x12; },
         {"", count(1), "", blank, ""}, 1},
        {"sizes differing by the most", 32768, 1, [](appstate& s) { s.previous[0] = 0xFF; },
         {"", "    Le fichier précédant était plus court que l'actuel de 32767 octets.", "",
          "    La comparaison se fera donc seulement sur les 1 premiers octets.", "", count(0), "", blank, ""},
         1},
    };
    for (const rcase& c : cases) {
        SCOPED_TRACE(c.name);
        fakes io;
        appstate s;
        // Must come before fill, which changes only parts of the images and relies on the FF that
        // startup leaves in current.
        startup(s);
        s.cursize = c.cursize;
        s.prevsize = c.prevsize;
        // No row expects 77, so a report that left position alone would be caught.
        s.position = 77;
        c.fill(s);
        io.console.type("x");
        comparereport(s);
        const std::string& t = io.console.transcript;
        // Needed before the cut below: with fewer than two characters, size() - 2 would wrap round
        // to a huge length.
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t.front(), '\f');
        EXPECT_EQ(t.back(), '\f');
        // The form feeds at both ends, just checked, are cut off before the text is split into
        // lines.
        EXPECT_EQ(fakeconsole::split(t.substr(1, t.size() - 2)), report(c.middle));
        EXPECT_EQ(s.position, c.position);
        EXPECT_EQ(io.console.keysread, 1);
        EXPECT_TRUE(io.clock.sleeps.empty()) << "the key is read at once";
    }
}

}  // namespace
