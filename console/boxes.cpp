/*
 * Builds each framed line as one string of CP437 bytes, indent and line end included, and hands it
 * to puttext. Box text is translated here, just before it is measured, so that the right edge
 * stays in line whatever the language. Questions, the unsaved warning and help pages are put
 * together from these boxes and unframed text, and end by waiting for a key.
 */
#include "console/boxes.h"

#include <string>

#include "console/keyreads.h"

namespace {

// The characters of a frame, each one CP437 code.
struct frame {
    cptext topleft, topright, bottomleft, bottomright, rule, side;
};

constexpr frame singleframe{"┌"_cp, "┐"_cp, "└"_cp, "┘"_cp, "─"_cp, "│"_cp};
constexpr frame doubleframe{"╔"_cp, "╗"_cp, "╚"_cp, "╝"_cp, "═"_cp, "║"_cp};

const frame& frameof(const box& b)
{
    return b.style == boxstyle::single ? singleframe : doubleframe;
}

// A line takes indent + width cells: titlebanner gives 3 blanks, a corner, 57 rules and a corner.
// Width must be at least 2, or the unsigned count of fill characters wraps.
void frameline(const box& b, cptext left, cptext fill, cptext right)
{
    std::string line(static_cast<std::size_t>(b.indent), ' ');
    line += left.s;
    line.append(static_cast<std::size_t>(b.width - 2), fill.s[0]);
    line += right.s;
    line += '\n';
    puttext(line);
}

}  // namespace

void boxtop(const box& b)
{
    const frame& f = frameof(b);
    frameline(b, f.topleft, f.rule, f.topright);
}

void boxbottom(const box& b)
{
    const frame& f = frameof(b);
    frameline(b, f.bottomleft, f.rule, f.bottomright);
}

void boxtext(const box& b, cptext text, int column)
{
    auto inner = static_cast<std::size_t>(b.width - 2);
    // A translation stands where the French does, whole, or gives way to it.
    std::string_view t = translated(text).s;
    // centred is -1, so it must count as 0 here and never be cast to a size.
    if (t.size() + static_cast<std::size_t>(column == centred ? 0 : column) > inner) t = text.s;
    t = t.substr(0, inner);
    // An odd spare blank goes to the left: 50 characters in 57 cells get 4 before and 3 after.
    std::size_t before = column == centred ? (inner - t.size() + 1) / 2 : static_cast<std::size_t>(column);
    // Moves text left rather than past the edge: 70 characters at column 5 in 72 cells start at 2.
    // Without this the blanks counted after the text would wrap.
    if (before + t.size() > inner) before = inner - t.size();
    cptext side = frameof(b).side;
    std::string line(static_cast<std::size_t>(b.indent), ' ');
    line += side.s;
    line.append(before, ' ');
    line += t;
    line.append(inner - before - t.size(), ' ');
    line += side.s;
    line += '\n';
    puttext(line);
}

void boxempty(const box& b)
{
    boxtext(b, cptext{}, 0);
}

void writebox(const box& b, std::initializer_list<boxline> lines)
{
    boxtop(b);
    for (const boxline& l : lines) boxtext(b, l.text, l.column);
    boxbottom(b);
}

void writelineformat(std::span<const cptext> lines, std::span<const textarg> values)
{
    // One format, so that the values run on from line to line.
    std::string format;
    // Lines are translated before they are joined, since the catalogue is looked up by single
    // literals.
    for (const cptext& l : lines) {
        format += translated(l).s;
        format += '\n';
    }
    writeformat(cptext(format), values);
}

void writetitlebanner()
{
    writebox(titlebanner, {{"«KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN"_cp, centred},
                           {"Logiciel pour le Graveur Lecteur d'eproms «KT 63»"_cp, centred}});
}

bool askyesno(cptext question, cptext yes, cptext no)
{
    writetext("%s\n\n"_cp, question);
    writebox(noticebox, {yes, no});
    writetext("\n"_cp);
    return isyes(keychoice());
}

bool unsavedwarning(const unsavedtexts& t)
{
    const std::array lines = {cptext{},
                              t.asked[0],
                              t.asked[1],
                              t.asked[2],
                              "    "_cp,
                              t.loss[0],
                              t.loss[1],
                              cptext{},
                              "    Vous avez donc la possibilité de revenir au menu, pour faire une"_cp,
                              "    sauvegarde."_cp,
                              cptext{}};
    // These lines pass through a format without values, so the caller's texts must hold no "%"
    // conversions.
    writelines(lines);
    return askyesno(t.question, t.yes, "[N] Pour revenir au menu (données précédentes conservées)"_cp);
}

std::uint8_t helppage(cptext head1, cptext head2, const std::array<boxline, 15>& body, cptext foot)
{
    clearscreen();
    writebox(pagebanner, {{head1, centred}, {head2, centred}});
    boxtop(pagebody);
    for (const boxline& l : body) boxtext(pagebody, l.text, l.column);
    boxbottom(pagebody);
    writebox(pagebanner, {{foot, 5}});
    return keypause(10);
}
