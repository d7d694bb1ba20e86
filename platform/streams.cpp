#include "platform/streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/descriptors.h"

namespace {

int descriptor(stream s)
{
    switch (s) {
    case stream::input: return STDIN_FILENO;
    case stream::output: return STDOUT_FILENO;
    case stream::error: return STDERR_FILENO;
    }
    return STDERR_FILENO;
}

}  // namespace

bool isterminal(stream s)
{
    return isatty(descriptor(s)) == 1;
}

bool readline(std::string& line)
{
    // One byte at a time: nothing after the line end is taken from the
    // stream, which the next step reads.
    constexpr std::size_t longest = 4096;
    line.clear();
    for (;;) {
        char c = 0;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        // What is longer than any answer is some other answer all the same.
        if (line.size() < longest) line += c;
    }
}

bool writeto(stream s, std::string_view text)
{
    return writewhole(descriptor(s), text).empty();
}
