#include "cli/progressbar.h"

#include <unistd.h>

#include <algorithm>

#include "cli/messages.h"
#include "platform/seams.h"
#include "platform/streams.h"
#include "platform/terminal.h"

namespace {

constexpr std::int64_t redraw = 100'000'000;   // ns: ten times a second at most
constexpr std::size_t barwidth = 20, narrowest = 8;   // cells of the bar, at most and at least

// The pieces of a line after the bar: the count, the share, the time spent
// and the time left.
struct linepieces {
    std::string count, share, elapsed, left;
};

// Which pieces a line holds, the share always: the widest first, and on a
// narrower terminal the next that fits.
struct layout {
    bool bar, count, elapsed, left;
};
constexpr layout layouts[] = {
    {true, true, true, true},
    {true, true, false, true},
    {true, false, false, true},
    {false, false, false, true},
    {false, false, false, false},
};

std::int64_t now()
{
    const auto& clock = wired().clock.monotonic;
    return clock ? clock() : -1;
}

std::string minutes(std::int64_t ms)
{
    std::int64_t s = ms / 1000;
    std::string secs = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

std::string padleft(const std::string& s, std::size_t n)
{
    return s.size() < n ? std::string(n - s.size(), ' ') + s : s;
}

// "[###-----] ", done of total in cells.
std::string barof(std::uint32_t done, std::uint32_t total, std::size_t cells)
{
    std::size_t filled = total == 0 ? cells : static_cast<std::size_t>(std::uint64_t{done} * cells / total);
    // Begun as a string of its own: GCC 12 at -O3 takes "[" + a string for an
    // overlapping copy.
    std::string bar(1, '[');
    bar += std::string(filled, '#') + std::string(cells - filled, '-') + "] ";
    return bar;
}

std::string piecesof(const layout& l, const linepieces& p)
{
    return (l.count ? p.count : "") + p.share + (l.elapsed ? p.elapsed : "") + (l.left ? p.left : "");
}

}  // namespace

std::string barline(std::uint32_t done, std::uint32_t total, std::int64_t elapsedms, int columns)
{
    std::uint64_t percent = total == 0 ? 100 : std::uint64_t{done} * 100 / total;
    std::string count = std::to_string(total);
    // The rest at the pace so far.
    std::string left = "-:--";
    if (done != 0) left = minutes(static_cast<std::int64_t>(static_cast<double>(elapsedms) * (total - done) / done));
    const linepieces p{padleft(std::to_string(done), count.size()) + "/" + count + " bytes ",
                       padleft(std::to_string(percent), 3) + "%", "  " + minutes(elapsedms) + " elapsed",
                       "  " + left + " left"};
    // The last column is left free: a line that fills it wraps on some terminals.
    std::size_t room = columns > 0 ? static_cast<std::size_t>(columns - 1) : std::string::npos;
    for (const layout& l : layouts) {
        std::string rest = piecesof(l, p);
        if (!l.bar) {
            if (rest.size() <= room) return rest;
            continue;
        }
        // The bar takes what the rest leaves, "[" and "] " around it.
        std::size_t cells = barwidth;
        if (room != std::string::npos) cells = room < rest.size() + 3 ? 0 : room - rest.size() - 3;
        cells = std::min(cells, barwidth);
        if (cells >= narrowest) return barof(done, total, cells) + rest;
    }
    return "";
}

progressbar::progressbar(std::uint32_t total) : total_(total)
{
    start_ = now();
    shown_ = !quiet() && isterminal(stream::error) && start_ >= 0;
    if (shown_) draw(0, start_);
}

void progressbar::update(std::uint32_t done)
{
    if (!shown_) return;
    std::int64_t t = now();
    if (done < total_ && t - drawn_ < redraw) return;
    draw(done, t);
    if (done == total_) writeto(stream::error, "\n");
}

void progressbar::draw(std::uint32_t done, std::int64_t t)
{
    drawn_ = t;
    // Asked at each redraw: the terminal may have been resized.
    int columns = terminalsize(STDERR_FILENO).columns;
    std::string line = barline(done, total_, (t - start_) / 1'000'000, columns);
    std::size_t w = line.size();
    // Blanks over what a longer line left, no further than the terminal is wide.
    std::size_t blank = columns > 0 ? std::min(width_, static_cast<std::size_t>(columns - 1)) : width_;
    if (w < blank) line.append(blank - w, ' ');
    width_ = w;
    writeto(stream::error, "\r" + line);
}
