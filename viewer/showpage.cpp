#include "viewer/showpage.h"

#include "state/appstate.h"
#include "console/screen.h"

namespace {

// The four ways of writing an address right-aligned in four places.
struct columnformat {
    cptext above0fff, above0ff, above0f, small;
};

constexpr columnformat startwide{"             [%X"_cp, "             [ %X"_cp, "             [  %X"_cp,
                                 "             [   %X"_cp};
constexpr columnformat startnarrow{"         [%X"_cp, "         [ %X"_cp, "         [  %X"_cp, "         [   %X"_cp};
constexpr columnformat endformat{"  [%X"_cp, "  [ %X"_cp, "  [  %X"_cp, "  [   %X"_cp};

// Bytes of three cells (decimal, comparison marks) need a narrower start column.
bool threecells(std::int16_t mode)
{
    return mode == modedec || mode == modecompare;
}

void writeaddress(const columnformat& f, std::uint32_t address)
{
    writetext(address > 0xFFF ? f.above0fff : address > 0xFF ? f.above0ff : address > 0xF ? f.above0f : f.small,
              address);
}

void startcolumn(std::int16_t mode, std::uint32_t address)
{
    writeaddress(threecells(mode) ? startnarrow : startwide, address);
}

void endcolumn(std::uint32_t address)
{
    writeaddress(endformat, address);
}

void header(std::int16_t mode)
{
    if (mode == modedec)
        writetext("         [ADRD]  ┌────────────8 OCTETS [DECIMAL]─────────────┐  [ADRF]\n"_cp);
    else if (mode == modeascii)
        writetext("             [ADRD]  ┌─────────8 OCTETS [ASCII]──────────┐  [ADRF]\n"_cp);
    else if (mode == modecompare)
        writetext("         [ADRD]  ┌─8 OCTETS  [COMPARAISON COURANT/PRECEDANT]─┐  [ADRF]\n"_cp);
    else
        writetext("             [ADRD]  ┌──────8 OCTETS [HEXADECIMAL]───────┐  [ADRF]\n"_cp);
}

// The codes a console acts on instead of showing (bell, backspace, tab, line
// feed, carriage return, end of file, escape) are written as their numbers, so
// that no byte of the image moves the cursor or ends a line.
bool shownasnumber(std::uint8_t b)
{
    return b == 7 || b == 8 || b == 9 || b == 10 || b == 13 || b == 26 || b == 27;
}

void writeascii(std::uint8_t b)
{
    if (!shownasnumber(b))
        writetext(" %c"_cp, b);
    else if (b < 10)
        writetext("0%d"_cp, b);
    else
        writetext("%d"_cp, b);
}

void writedecimal(std::uint8_t b)
{
    if (b > 99)
        writetext("%d"_cp, b);
    else if (b >= 10)
        writetext(" %d"_cp, b);
    else
        writetext("  %d"_cp, b);
}

// previous is tested against prevsize first, so it is never read past its end.
void writemark(std::uint32_t i, const std::uint8_t* current, const std::uint8_t* previous, std::uint32_t prevsize)
{
    if (i >= prevsize)
        writetext(" X "_asis);
    else if (current[i] == previous[i])
        writetext(" · "_cp);
    else
        writetext("ERR"_asis);
}

void writebyte(std::int16_t mode, std::uint32_t i, const std::uint8_t* current, const std::uint8_t* previous,
               std::uint32_t prevsize)
{
    if (mode == modedec)
        writedecimal(current[i]);
    else if (mode == modeascii)
        writeascii(current[i]);
    else if (mode == modecompare)
        writemark(i, current, previous, prevsize);
    else
        writetext(current[i] < 0x10 ? "0%X"_cp : "%X"_cp, current[i]);
}

}  // namespace

std::int32_t showpage(std::int32_t start, std::int16_t mode, const std::uint8_t* current, std::uint32_t cursize,
                      const std::uint8_t* previous, std::uint32_t prevsize)
{
    std::uint32_t first = start < 0 ? 0 : static_cast<std::uint32_t>(start);
    std::uint32_t last = first + (pagesize - 1);
    if (cursize < pagesize) {
        first = 0;
        last = cursize - 1;
    } else if (last > cursize - 1) {
        last = cursize - 1;
        first = cursize - pagesize;
    }
    header(mode);
    for (std::uint32_t i = first; i <= last; ++i) {
        if ((i - first) % 8 == 0) {
            if (i != first) {
                endcolumn(i - 1);
                writetext("]\n"_cp);
            }
            startcolumn(mode, i);
            writetext("]  "_cp);
        } else {
            writetext(" - "_cp);
        }
        writebyte(mode, i, current, previous, prevsize);
    }
    endcolumn(last);
    writetext("] sur %x"_cp, cursize);
    return static_cast<std::int32_t>(first);
}
