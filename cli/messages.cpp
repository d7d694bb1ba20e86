#include "cli/messages.h"

#include "platform/streams.h"
#include "text/numbers.h"

namespace {

std::string speaker = "kt63soft";
bool hushed = false;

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
    writeto(stream::error, speaker + ": " + why + "\n");
}

void note(const std::string& text)
{
    if (!hushed) writeto(stream::error, text);
}

bool tell(const std::string& text)
{
    if (writeto(stream::output, text)) return true;
    complain("the result cannot be written to standard output");
    return false;
}

std::string hexof(std::uint32_t v, int width)
{
    return "0x" + numeraltext(v, 16, true, static_cast<std::size_t>(width));
}

std::string porttext(std::uint16_t base)
{
    return "0x" + numeraltext(base, 16);
}
