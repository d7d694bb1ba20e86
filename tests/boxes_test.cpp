// Frames: every line of a box is its indent and width; texts stand where the
// screens want them.
#include <gtest/gtest.h>

#include "console/boxes.h"
#include "tests/support/fixture.h"
#include "tests/support/frames.h"

namespace {

// The same four texts go through every frame: one at the default column, one centred, one at
// column 4 and an empty one. None of them may push the right edge out of place.
TEST(boxes, everylineisindentpluswidthcells)
{
    // The width of 5 leaves 3 columns inside the frame, fewer than the texts need, so the cutting
    // of long texts is measured as well.
    const box boxes[] = {titlebanner, pagebanner, pagebody, noticebox, dialogbox, {boxstyle::single, 64, 3},
                         {boxstyle::single, 5, 0}};
    for (const box& b : boxes) {
        fakes io;
        writebox(b, {"texte"_cp, {"centré"_cp, centred}, {"à droite"_cp, 4}, cptext{}});
        // Top, four texts and bottom make six lines and this extra top a seventh. The eighth is
        // the empty rest after the last line end, dropped before measuring.
        boxtop(b);
        auto lines = io.console.lines();
        ASSERT_EQ(lines.size(), 8u);
        lines.pop_back();
        for (const auto& l : lines) {
            // Cells and not bytes, because a frame character or an accented letter takes several
            // bytes in UTF-8.
            EXPECT_EQ(fakeconsole::cells(l), static_cast<std::size_t>(b.indent + b.width)) << l;
            EXPECT_EQ(l.substr(0, static_cast<std::size_t>(b.indent)), std::string(static_cast<std::size_t>(b.indent), ' '));
        }
    }
}

TEST(boxes, singleanddoubleframes)
{
    fakes io;
    box small{boxstyle::single, 8, 2};
    writebox(small, {"ab"_cp, {"ab"_cp, 3}, cptext{}});
    box dbl{boxstyle::doubled, 8, 0};
    writebox(dbl, {{"ab"_cp, centred}});
    EXPECT_EQ(io.console.screen(),
              "  ┌──────┐\n"
              "  │ ab   │\n"
              "  │   ab │\n"
              "  │      │\n"
              "  └──────┘\n"
              "╔══════╗\n"
              "║  ab  ║\n"
              "╚══════╝\n");
}

TEST(boxes, anoddleftoverblankgoesleftwhencentred)
{
    fakes io;
    boxtext({boxstyle::single, 9, 0}, "ab"_cp, centred);   // 7 inner columns, 5 blanks
    boxtext({boxstyle::single, 8, 0}, "ab"_cp, centred);   // 6 inner columns, 4 blanks
    EXPECT_EQ(io.console.screen(), "│   ab  │\n│  ab  │\n");
}

// Width 6 leaves 4 inner columns for 8 characters. The text is cut to "abcd" and the blank asked
// for by column 1 is given up, so that the right edge stays.
TEST(boxes, atextlongerthantheboxkeepsitswidth)
{
    fakes io;
    boxtext({boxstyle::single, 6, 1}, "abcdefgh"_cp, 1);
    EXPECT_EQ(io.console.screen(), " │abcd│\n");
}

TEST(helppage, writes24linesthenapausewhosekeyisgiven)
{
    fakes io;
    // The key has to wait in the queue beforehand, since helppage reads it before it returns.
    io.console.type("0");
    std::array<boxline, 15> body{boxline{"premier"_cp, 5}, "deux"_cp, cptext{}, cptext{}, cptext{}, cptext{},
                                 cptext{}, cptext{}, cptext{}, cptext{}, cptext{}, cptext{}, cptext{}, cptext{},
                                 "dernier"_cp};
    EXPECT_EQ(helppage("Ligne un"_cp, "Ligne deux"_cp, body, "Appuyez sur une touche ..."_cp), '0');
    EXPECT_EQ(io.console.clears, 1);
    auto lines = io.console.lines();
    // Four lines of banner, seventeen of body with its frame and three of notice make 24; the 25th
    // holds the echo. The 15 body texts therefore stand at indexes 5 to 19.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[24], "0");   // the echo, at the start of line 25
    EXPECT_EQ(lines[1], "          ║                         Ligne un                         ║");
    EXPECT_EQ(lines[5], framed(3, "     premier", 72));
    EXPECT_EQ(lines[6], framed(3, " deux", 72));
    EXPECT_EQ(lines[19], framed(3, " dernier", 72));
    EXPECT_EQ(lines[22], framed(10, "     Appuyez sur une touche ...", 58, "║"));
    EXPECT_EQ(io.clock.sleeps, std::vector<unsigned>{10});
}

}  // namespace
