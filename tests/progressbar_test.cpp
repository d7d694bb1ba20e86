// The command line's progress line: the bar filled by whole twentieths, the
// count padded to the total's width, the share rounded down, and the time
// left at the pace so far.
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

}  // namespace
