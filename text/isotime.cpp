#include "text/isotime.h"

namespace {

// Writes n in width digits, zeros in front.
char* digits(char* at, std::int64_t n, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return at + width;
}

// Floor division: a moment before the epoch still falls on its own day.
std::int64_t floordiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

struct civil {
    std::int64_t year;
    int month, day;
};

// The date of a day counted from 1970-01-01, in the proleptic Gregorian
// calendar, by eras of 400 years (146,097 days) that begin on 1 March.
civil dayof(std::int64_t days)
{
    days += 719468;   // from 0000-03-01
    std::int64_t era = floordiv(days, 146097);
    std::int64_t inera = days - era * 146097;
    std::int64_t year = (inera - inera / 1460 + inera / 36524 - inera / 146096) / 365;
    std::int64_t inyear = inera - (365 * year + year / 4 - year / 100);
    std::int64_t m = (5 * inyear + 2) / 153;   // 0 is March
    int day = static_cast<int>(inyear - (153 * m + 2) / 5 + 1);
    int month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    return {year + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

void isotime(std::int64_t seconds, std::int32_t offset, char (&out)[isotimelength])
{
    std::int64_t local = seconds + offset;
    std::int64_t days = floordiv(local, 86400), inday = local - days * 86400;
    civil c = dayof(days);
    char* at = digits(out, c.year, 4);
    *at++ = '-';
    at = digits(at, c.month, 2);
    *at++ = '-';
    at = digits(at, c.day, 2);
    *at++ = 'T';
    at = digits(at, inday / 3600, 2);
    *at++ = ':';
    at = digits(at, inday / 60 % 60, 2);
    *at++ = ':';
    at = digits(at, inday % 60, 2);
    *at++ = offset < 0 ? '-' : '+';
    std::int64_t east = offset < 0 ? -std::int64_t{offset} : offset;
    at = digits(at, east / 3600, 2);
    *at++ = ':';
    digits(at, east / 60 % 60, 2);
}
