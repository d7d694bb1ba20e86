#include "platform/lastwords.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/descriptors.h"
#include "platform/heldsignals.h"
#include "platform/shutdown.h"
#include "text/isotime.h"

namespace {

// A status of 128 + a signal's number has three digits.
constexpr std::size_t statuslength = 3;

struct kept {
    int fd = -1;
    std::string text;   // a log line with room for the time in front and the status behind
    std::int32_t offset = 0;
};
std::array<kept, 3> words;

bool dated(lastword w)
{
    return w != lastword::summary;
}

// Fills in a log line's time and status, in the room kept for them: nothing
// here may allocate, as it runs in a signal handler.
void fill(kept& k, int sig)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char time[isotimelength];
    isotime(now.tv_sec, k.offset, time);
    std::copy(time, time + isotimelength, k.text.begin());
    // The status's digits, the last first, before the line end.
    auto digit = k.text.end() - 1;
    for (int status = 128 + sig, i = 0; i < static_cast<int>(statuslength); ++i, status /= 10)
        *--digit = static_cast<char>('0' + status % 10);
}

void saylastwords()
{
    int sig = endingsignal();
    if (sig == 0) return;
    for (std::size_t n = 0; n < words.size(); ++n) {
        kept& k = words[n];
        if (k.fd < 0 || k.text.empty()) continue;
        if (dated(static_cast<lastword>(n))) fill(k, sig);
        writeall(k.fd, k.text.data(), k.text.size());
    }
}

}  // namespace

void keeplastwords()
{
    atshutdown(saylastwords);
}

void setlastword(lastword w, int fd, std::string_view text)
{
    std::string line;
    std::int32_t offset = 0;
    if (!text.empty() && dated(w)) {
        line = std::string(isotimelength, ' ').append(text).append(statuslength, '0').append("\n");
        offset = wallnow().offset;
    } else {
        line = std::string(text);
    }
    heldsignals hold;
    kept& k = words[static_cast<std::size_t>(w)];
    k.fd = fd;
    k.text.swap(line);
    k.offset = offset;
}
