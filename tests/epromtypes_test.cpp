// The chip catalogue and the screens drawn from it: switch positions and the
// chip in its socket.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "state/appstate.h"
#include "programmer/chipscreens.h"
#include "programmer/epromtypes.h"
#include "tests/support/fixture.h"
#include "tests/support/noticelines.h"

namespace {

// Checks the catalogue's rows against the rules that tie key, size, name and switch positions
// together, then the screens built from those rows. Each screen test draws one screen at a time on
// a fake console, takes its lines back and compares them with the text expected for one socket and
// one chip. Rows are reached by the digit the user would type, through findtype, so the screen
// tests rest on a lookup that has a test of its own.
std::string utf8(cptext t)
{
    return toutf8(t.s);
}

// What every row must hold; the switch positions themselves are checked where
// the user reads them, on the switch screens below.
TEST(epromtypes, everyrowkeepsthecataloguesrules)
{
    ASSERT_EQ(epromtypes.size(), 4u);
    // The position decides what is expected: row 3 must have key '4', size 4096 << 3 = 32768 and
    // the name 27c256, since 32768 * 8 / 1024 = 256. A row put out of order fails here.
    for (std::size_t i = 0; i < epromtypes.size(); ++i) {
        const epromtype& t = epromtypes[i];
        SCOPED_TRACE(utf8(t.name));
        EXPECT_EQ(t.key, static_cast<char>('1' + i)) << "the type question offers them in order";
        EXPECT_EQ(t.size, 4096u << i) << "each size doubles the one before";
        EXPECT_EQ(utf8(t.name), "27c" + std::to_string(t.size * 8 / 1024)) << "the name counts kilobits";
        // The 27c32 has 24 pins: four holes of the 28-pin socket stay free.
        EXPECT_EQ(t.freepins, t.size == 4096 ? 4 : 0);
        EXPECT_EQ(leavesholes(t), t.freepins > 0);
        // The two switches count as a pair: the 27c32 and the 27c64 share HAUT on IL1 yet differ
        // on IL2, so they are not alike on the reader and must not be on the programmer. A row
        // compared with itself passes, both sides being true.
        for (const epromtype& u : epromtypes) {
            // Types that share their switch positions share them on both
            // sockets: the 27c64 and the 27c128, which differ only in size.
            bool reader = t.il1 == u.il1 && t.il2 == u.il2;
            bool programmer = t.ig1 == u.ig1 && t.ig2 == u.ig2;
            EXPECT_EQ(reader, programmer) << utf8(u.name);
        }
    }
    // Sizes rise down the table, so the last row is the largest; a larger chip added without
    // raising maxdata fails here.
    EXPECT_EQ(epromtypes.back().size, maxdata);
}

TEST(epromtypes, onlythedigits1to4chooseatype)
{
    // The int counter can reach 256 and end the loop; a std::uint8_t would wrap from 255 to 0 and
    // never stop.
    for (int key = 0; key < 256; ++key) {
        const epromtype* t = findtype(static_cast<std::uint8_t>(key));
        if (key >= '1' && key <= '4') {
            // ASSERT ends the test on null, before t->key is read.
            ASSERT_NE(t, nullptr) << key;
            EXPECT_EQ(t->key, key);
        } else {
            EXPECT_EQ(t, nullptr) << key;
        }
    }
}

TEST(epromtypes, atoggleisdrawnwithitsblockinthehalfitispushedto)
{
    EXPECT_EQ(utf8(switchupper(switchpos::haut)), "┌█┐");
    EXPECT_EQ(utf8(switchlower(switchpos::haut)), "└─┘");
    EXPECT_EQ(utf8(switchupper(switchpos::bas)), "┌─┐");
    EXPECT_EQ(utf8(switchlower(switchpos::bas)), "└█┘");
}

// The screen is given no console, so the fakes must exist before it draws. The last line is
// dropped and not compared, and pop_back needs at least one line to be there.
std::vector<std::string> switchlines(chipsocket s, const epromtype& t)
{
    fakes io;
    switchscreen(s, t);
    auto lines = io.console.lines();
    lines.pop_back();
    return lines;
}

TEST(switchscreen, showsthesocketsswitchesinwordsanddrawings)
{
    struct scase {
        chipsocket socket;
        char key;
        std::vector<std::string> typelines;
    };
    // The two sockets set the same chip differently: the 27c256 wants BAS and HAUT on the reader
    // but HAUT and BAS on the programmer. The drawings stay in one column whatever the name's
    // length, so <27c128> is followed by one space less than <27c64>.
    const scase cases[] = {
        {chipsocket::reader, '1',
         {"Manoeuvrez les deux INTERRUPTEURS    IL1 : HAUT        IL2 : BAS",
          "A BASCULES DU LECTEUR pour qu'ils               27c32",
          "correspondent au type d'eprom           ┌█┐               ┌─┐",
          "choisi qui est <27c32>                  └─┘               └█┘"}},
        {chipsocket::reader, '2',
         {"Manoeuvrez les deux INTERRUPTEURS    IL1 : HAUT        IL2 : HAUT",
          "A BASCULES DU LECTEUR pour qu'ils               27c64",
          "correspondent au type d'eprom           ┌█┐               ┌█┐",
          "choisi qui est <27c64>                  └─┘               └─┘"}},
        {chipsocket::reader, '3',
         {"Manoeuvrez les deux INTERRUPTEURS    IL1 : HAUT        IL2 : HAUT",
          "A BASCULES DU LECTEUR pour qu'ils               27c128",
          "correspondent au type d'eprom           ┌█┐               ┌█┐",
          "choisi qui est <27c128>                 └─┘               └─┘"}},
        {chipsocket::reader, '4',
         {"Manoeuvrez les deux INTERRUPTEURS    IL1 : BAS         IL2 : HAUT",
          "A BASCULES DU LECTEUR pour qu'ils               27c256",
          "correspondent au type d'eprom           ┌─┐               ┌█┐",
          "choisi qui est <27c256>                 └█┘               └─┘"}},
        {chipsocket::programmer, '1',
         {"Manoeuvrez les deux INTERRUPTEURS    IG1 : HAUT        IG2 : HAUT",
          "A BASCULES DU GRAVEUR pour qu'ils               27c32",
          "correspondent au type d'eprom           ┌█┐               ┌█┐",
          "choisi qui est <27c32>                  └─┘               └─┘"}},
        {chipsocket::programmer, '2',
         {"Manoeuvrez les deux INTERRUPTEURS    IG1 : BAS         IG2 : BAS",
          "A BASCULES DU GRAVEUR pour qu'ils               27c64",
          "correspondent au type d'eprom           ┌─┐               ┌─┐",
          "choisi qui est <27c64>                  └█┘               └█┘"}},
        {chipsocket::programmer, '3',
         {"Manoeuvrez les deux INTERRUPTEURS    IG1 : BAS         IG2 : BAS",
          "A BASCULES DU GRAVEUR pour qu'ils               27c128",
          "correspondent au type d'eprom           ┌─┐               ┌─┐",
          "choisi qui est <27c128>                 └█┘               └█┘"}},
        {chipsocket::programmer, '4',
         {"Manoeuvrez les deux INTERRUPTEURS    IG1 : HAUT        IG2 : BAS",
          "A BASCULES DU GRAVEUR pour qu'ils               27c256",
          "correspondent au type d'eprom           ┌█┐               ┌─┐",
          "choisi qui est <27c256>                 └─┘               └█┘"}},
    };
    for (const auto& c : cases) {
        bool reader = c.socket == chipsocket::reader;
        std::vector<std::string> texts = c.typelines;
        // These lines depend on the socket alone, so they are added here once; noticelines then
        // turns the texts into the screen lines expected.
        texts.push_back("");
        texts.push_back(reader ? "Si le type d'eprom mentionné est bien celui que vous voulez lire"
                               : "Si le type d'eprom mentionné est bien celui que vous voulez GRAVER");
        texts.push_back("et si les INTERRUPTEURS SONT BIEN REGLES tapez [O] sinon tapez [N].");
        EXPECT_EQ(switchlines(c.socket, *findtype(static_cast<std::uint8_t>(c.key))), noticelines(texts))
            << (reader ? "reader " : "programmer ") << c.key;
    }
}

std::vector<std::string> insertlines(chipsocket s, char key)
{
    fakes io;
    insertscreen(s, *findtype(static_cast<std::uint8_t>(key)));
    auto lines = io.console.lines();
    lines.pop_back();
    return lines;
}

// Only the 27c32 leaves holes free; each socket names itself and wants the
// other one empty.
TEST(insertscreen, eachsocketandtype)
{
    struct icase {
        const char* name;
        chipsocket socket;
        char key;
        std::vector<std::string> lines;
    };
    // Three chips expect one text per socket, so this screen may follow the free pins but must not
    // name the chosen type, as the switch screen does.
    const icase cases[] = {
        {"reader, 27c32", chipsocket::reader, '1', reader27c32insert()},
        {"reader, 27c64", chipsocket::reader, '2', readercommoninsert()},
        {"reader, 27c128", chipsocket::reader, '3', readercommoninsert()},
        {"reader, 27c256", chipsocket::reader, '4', readercommoninsert()},
        {"programmer, 27c32", chipsocket::programmer, '1', programmer27c32insert()},
        {"programmer, 27c64", chipsocket::programmer, '2', programmercommoninsert()},
        {"programmer, 27c128", chipsocket::programmer, '3', programmercommoninsert()},
        {"programmer, 27c256", chipsocket::programmer, '4', programmercommoninsert()},
    };
    for (const auto& c : cases) EXPECT_EQ(insertlines(c.socket, c.key), c.lines) << c.name;
}

}  // namespace
