// The command line's progress line: the bar filled by whole twentieths, the
// count padded to the total's width, the share rounded down, and the time
// left at the pace so far; on a narrow terminal, what fits.
#include <gtest/gtest.h>

#include "cli/progressbar.h"

namespace {

TEST(barline, atthestartpartwayandattheend)
{
    struct bcase {
        std::uint32_t done, total;
        std::int64_t elapsedms;
        const char* line;
    };
    const bcase cases[] = {
        {0, 4096, 0, "[--------------------]    0/4096 bytes   0%  0:00 elapsed  -:-- left"},
        {2048, 4096, 3000, "[##########----------] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {4095, 4096, 6999, "[###################-] 4095/4096 bytes  99%  0:06 elapsed  0:00 left"},
        {4096, 4096, 61500, "[####################] 4096/4096 bytes 100%  1:01 elapsed  0:00 left"},
        {1, 32768, 50, "[--------------------]     1/32768 bytes   0%  0:00 elapsed  27:18 left"},
    };
    for (const auto& c : cases) EXPECT_EQ(barline(c.done, c.total, c.elapsedms), c.line);
}

// Never into the last column, where some terminals wrap: the bar narrows to 8
// cells, then the pieces go, the time spent first, the share last.
TEST(barline, cuttotheterminalswidth)
{
    struct wcase {
        int columns;
        const char* line;
    };
    const wcase cases[] = {
        {0, "[##########----------] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {80, "[##########----------] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {69, "[##########----------] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {68, "[#########----------] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {57, "[####----] 2048/4096 bytes  50%  0:03 elapsed  0:03 left"},
        {56, "[##########----------] 2048/4096 bytes  50%  0:03 left"},
        {43, "[####----] 2048/4096 bytes  50%  0:03 left"},
        {40, "[##########----------]  50%  0:03 left"},
        {27, "[####----]  50%  0:03 left"},
        {26, " 50%  0:03 left"},
        {16, " 50%  0:03 left"},
        {15, " 50%"},
        {5, " 50%"},
        {4, ""},
    };
    for (const auto& c : cases) {
        std::string line = barline(2048, 4096, 3000, c.columns);
        EXPECT_EQ(line, c.line) << c.columns << " columns";
        if (c.columns > 0) {
            EXPECT_LT(line.size(), static_cast<std::size_t>(c.columns)) << c.columns << " columns";
        }
    }
}

}  // namespace
