// The time of a log line: ISO 8601 with its offset, written without the C
// library's calendar, since a signal handler writes one too.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "text/isotime.h"

namespace {

std::string shown(std::int64_t seconds, std::int32_t offset)
{
    char out[isotimelength];
    isotime(seconds, offset, out);
    return std::string(out, isotimelength);
}

TEST(isotime, offsetsanddays)
{
    struct tcase {
        const char* name;
        std::int64_t seconds;
        std::int32_t offset;
        const char* text;
    };
    const tcase cases[] = {
        {"the epoch", 0, 0, "1970-01-01T00:00:00+00:00"},
        {"an offset west takes the day back", 0, -3600, "1969-12-31T23:00:00-01:00"},
        {"half an hour east", 1798027387, 19800, "2026-12-23T17:33:07+05:30"},
        {"half an hour west", 1798027387, -12600, "2026-12-23T08:33:07-03:30"},
        {"a leap day of a year divisible by 400", 951782400, 0, "2000-02-29T00:00:00+00:00"},
        {"no leap day in 2100", 4107542400, 0, "2100-03-01T00:00:00+00:00"},
        {"the last second of a leap day", 1709251199, 0, "2024-02-29T23:59:59+00:00"},
        {"an offset east takes the day on", 1709251199, 3600, "2024-03-01T00:59:59+01:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.seconds, c.offset), c.text) << c.name;
}

// Every day from 1900 to 2200, at a second that changes from day to day,
// against the C library's calendar.
TEST(isotime, everydayasgmtimehasit)
{
    for (std::int64_t s = -2208988800; s < 7258118400; s += 86400 + 3607) {
        std::time_t t = static_cast<std::time_t>(s);
        std::tm utc{};
        ASSERT_NE(gmtime_r(&t, &utc), nullptr);
        char want[32];
        std::strftime(want, sizeof want, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
        ASSERT_EQ(shown(s, 0), want) << s;
    }
}

}  // namespace
