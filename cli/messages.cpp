/*
 * Sends the program's messages out under state shared by the whole process: the speaker's name,
 * the quiet flag, the last complaint and the stream for results. setspeaker and resultsto affect
 * only what is written after them, so they belong before the first output. The other functions
 * turn numbers, bit masks and long text into the wording of messages.
 */
#include "cli/messages.h"

#include <algorithm>
#include <vector>

#include "platform/streams.h"
#include "text/numbers.h"

namespace {

// Lines of at most 79 columns: an 80-column terminal never wraps them.
constexpr std::size_t width = 79;

std::string speaker = "kt63soft";
bool hushed = false;
std::string lastwhy;
stream results = stream::output;

}  // namespace

void setspeaker(std::string_view program, bool quiet)
{
    speaker = std::string(program);
    hushed = quiet;
}

std::string_view programname()
{
    return speaker;
}

bool quiet()
{
    return hushed;
}

void complain(const std::string& why)
{
    lastwhy = why;
    writeto(stream::error, speaker + ": " + why + "\n");
}

const std::string& lastcomplaint()
{
    return lastwhy;
}

void note(const std::string& text)
{
    if (!hushed) writeto(stream::error, text);
}

bool tell(const std::string& text)
{
    if (writeto(results, text)) return true;
    complain(results == stream::output ? "the result cannot be written to standard output"
                                       : "the result cannot be written to standard error");
    return false;
}

void resultsto(stream s)
{
    results = s;
}

std::string hexof(std::uint32_t v, int width)
{
    return "0x" + numeraltext(v, 16, true, static_cast<std::size_t>(width));
}

std::string grouped(std::uint64_t n)
{
    std::string digits = std::to_string(n), text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The digits still to come decide: 1234567 has six left at i = 1 and three at i = 4,
        // giving 1,234,567. The test of i keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string bitnames(std::uint8_t mask)
{
    std::vector<std::string> bits;
    for (int b = 0; b < 8; ++b) {
        if ((mask >> b & 1) != 0) bits.push_back(std::to_string(b));
    }
    // A mask of 0 gives "bits " with no number after it.
    std::string text = bits.size() == 1 ? "bit " : "bits ";
    for (std::size_t i = 0; i < bits.size(); ++i)
        text += (i == 0 ? "" : i + 1 == bits.size() ? " and " : ", ") + bits[i];
    return text;
}

std::string porttext(std::uint16_t base)
{
    return "0x" + numeraltext(base, 16);
}

std::string wrapped(const std::string& text, std::size_t indent)
{
    std::string out, line;
    bool fresh = true;   // no word on the line yet
    std::size_t at = 0;
    while (at < text.size()) {
        // After the last word find returns npos, which min turns into the end of text.
        std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // A line of 70 columns takes a word of 8 (70 + 1 + 8 = 79) but not one of 9. Without
        // fresh, an overlong first word would leave an empty line before it.
        if (!fresh && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = std::string(indent, ' ');
            fresh = true;
        }
        line += (fresh ? "" : " ") + word;
        fresh = false;
    }
    return out + line + "\n";
}
