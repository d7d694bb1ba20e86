#include "console/boxes.h"

#include <string>

#include "console/keyreads.h"

namespace {

// CP437 codes of the frame characters.
constexpr char hsingle = static_cast<char>(196), vsingle = static_cast<char>(179);
constexpr char hdouble = static_cast<char>(205), vdouble = static_cast<char>(186);

void frameline(const box& b, char left, char fill, char right)
{
    std::string line(static_cast<std::size_t>(b.indent), ' ');
    line += left;
    line.append(static_cast<std::size_t>(b.width - 2), fill);
    line += right;
    line += '\n';
    puttext(line);
}

}  // namespace

void boxtop(const box& b)
{
    if (b.style == boxstyle::single)
        frameline(b, static_cast<char>(218), hsingle, static_cast<char>(191));
    else
        frameline(b, static_cast<char>(201), hdouble, static_cast<char>(187));
}

void boxbottom(const box& b)
{
    if (b.style == boxstyle::single)
        frameline(b, static_cast<char>(192), hsingle, static_cast<char>(217));
    else
        frameline(b, static_cast<char>(200), hdouble, static_cast<char>(188));
}

void boxrule(const box& b)
{
    frameline(b, static_cast<char>(195), hsingle, static_cast<char>(180));
}

void boxtext(const box& b, cptext text, int column)
{
    auto inner = static_cast<std::size_t>(b.width - 2);
    std::string_view t = text.s.substr(0, inner);
    std::size_t before = column == centred ? (inner - t.size() + 1) / 2 : static_cast<std::size_t>(column);
    if (before + t.size() > inner) before = inner - t.size();
    char rule = b.style == boxstyle::single ? vsingle : vdouble;
    std::string line(static_cast<std::size_t>(b.indent), ' ');
    line += rule;
    line.append(before, ' ');
    line += t;
    line.append(inner - before - t.size(), ' ');
    line += rule;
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

void writetitlebanner()
{
    writebox(titlebanner, {{"«KT63SOFT» - Editions Tarnelle Nord ── Paul ORVEN"_cp, centred},
                           {"Logiciel pour le Graveur Lecteur d'eproms «KT 63»"_cp, centred}});
}

void questionbox(cptext yes, cptext no)
{
    writebox(noticebox, {yes, no});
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
