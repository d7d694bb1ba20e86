// A batch's summary: the chips counted by what each came to, the good ones in
// the command's word, the others named by number, and the status it gives.
#include <gtest/gtest.h>

#include "cli/batch.h"
#include "cli/chipnames.h"

namespace {

// Each row holds a tally built by hand and the two answers drawn from it: the sentence of
// batchsummary and the number of status(). The rows vary the plural, the word for the good chips
// and the outcome that decides the status.
TEST(batchsummary, thewordsandthestatusofeachtally)
{
    commandargs programmed, verified, checked;
    programmed.cmd = verified.cmd = command::program;
    // This flag alone separates the two program commands, and it changes the word for the good
    // chips: "verified" with it, "programmed" without.
    verified.verify = true;
    checked.cmd = command::verify;
    struct bcase {
        const char* name;
        // A reference, so the three argument sets have to be declared before the table and live as
        // long as it does.
        const commandargs& args;
        batchtally tally;
        const char* summary;
        int status;
    };
    // In {{1}, {2}, {}, {}, 3} chip 1 is good, chip 2 differs and chip 3 was interrupted; the
    // interrupted chip counts in the total of 3. A chip not verified gives 2 even beside one that
    // differs, which alone gives 1, and an interruption by itself leaves 0.
    const bcase cases[] = {
        {"one differs among five", verified, {{1, 2, 4, 5}, {3}, {}, {}}, "5 chips: 4 verified, 1 differs (chip 3)", 1},
        {"all programmed, without --verify", programmed, {{1, 2, 3}, {}, {}, {}}, "3 chips: 3 programmed", 0},
        {"a batch of one", verified, {{1}, {}, {}, {}}, "1 chip: 1 verified", 0},
        {"a tray of one that matches", checked, {{1}, {}, {}, {}}, "1 chip: 1 matches", 0},
        {"a tray, two that differ", checked, {{1, 3}, {2, 4}, {}, {}}, "4 chips: 2 match, 2 differ (chips 2 and 4)", 1},
        {"three that differ, none good", checked, {{}, {1, 2, 5}, {}, {}}, "3 chips: 3 differ (chips 1, 2 and 5)", 1},
        {"reads that differ", checked, {{1}, {}, {2}, {}}, "2 chips: 1 matches, 1 with reads that differ (chip 2)", 1},
        {"a move stopped", verified, {{1}, {}, {}, {2}}, "2 chips: 1 verified, 1 not verified (chip 2)", 2},
        {"not verified outweighs differs", verified, {{}, {1}, {}, {2}}, "2 chips: 1 differs (chip 1), 1 not verified (chip 2)", 2},
        {"a signal during the third", verified, {{1}, {2}, {}, {}, 3}, "3 chips: 1 verified, 1 differs (chip 2), 1 interrupted (chip 3)", 1},
        {"a signal during the first", programmed, {{}, {}, {}, {}, 1}, "1 chip: 1 interrupted (chip 1)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(batchsummary(c.args, c.tally), c.summary) << c.name;
        EXPECT_EQ(c.tally.status(), c.status) << c.name;
    }
}

}  // namespace
