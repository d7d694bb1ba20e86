#include "cli/progressbar.h"

#include "cli/messages.h"
#include "platform/seams.h"
#include "platform/streams.h"

namespace {

constexpr std::int64_t redraw = 100'000'000;   // ns: ten times a second at most
constexpr std::uint32_t barwidth = 20;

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

}  // namespace

std::string barline(std::uint32_t done, std::uint32_t total, std::int64_t elapsedms)
{
    std::uint64_t filled = total == 0 ? barwidth : std::uint64_t{done} * barwidth / total;
    std::uint64_t percent = total == 0 ? 100 : std::uint64_t{done} * 100 / total;
    std::string count = std::to_string(total);
    // Begun as a string of its own: GCC 12 at -O3 takes "[" + a string for an
    // overlapping copy.
    std::string line(1, '[');
    line += std::string(filled, '#') + std::string(barwidth - filled, '-') + "] " +
            padleft(std::to_string(done), count.size()) + "/" + count + " bytes " + padleft(std::to_string(percent), 3) +
            "%  " + minutes(elapsedms) + " elapsed  ";
    // The rest at the pace so far.
    if (done == 0) return line + "-:-- left";
    auto left = static_cast<std::int64_t>(static_cast<double>(elapsedms) * (total - done) / done);
    return line + minutes(left) + " left";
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
    std::string line = barline(done, total_, (t - start_) / 1'000'000);
    std::size_t w = line.size();
    // Blanks over what a longer line left.
    if (w < width_) line.append(width_ - w, ' ');
    width_ = w;
    writeto(stream::error, "\r" + line);
}
