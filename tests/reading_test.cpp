// Reading an EPROM: the questions, what each refusal leaves, the read over the
// wire and the copy of the former image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "programmer/programming.h"
#include "programmer/reading.h"
#include "tests/support/fixture.h"
#include "tests/support/noticelines.h"
#include "tests/support/pattern.h"
#include "tests/support/readerchip.h"

namespace {

// Drives readeprom() with typed keys, with readerchip answering on the port in the runs that get
// as far as reading. A run warns about unsaved data, shows the port notice once, checks port
// access, then asks about conditions, type, switches, insertion and switch-on before the first
// port write. Answering the type already sets cursize; the buffers change after the last answer,
// when the chip's size of current moves to previous and the new bytes take its place. bytesof()
// takes the snapshots compared around a run, from index from up to but not including to.
std::vector<std::uint8_t> bytesof(std::span<const std::uint8_t> buffer, std::size_t from, std::size_t to)
{
    return {buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.begin() + static_cast<std::ptrdiff_t>(to)};
}

// fill() marks both buffers and run() plays a key string on the fixture's io. Tests that loop set
// up a local fakes in each pass, so they type into that one and call readeprom() themselves.
class reading : public withstate {
protected:
    // Both buffers are filled to buffersize whatever sizes are given, from two different seeds, so
    // a copy from one to the other or a write past a size can be seen.
    void fill(std::uint32_t cursize, std::uint32_t prevsize)
    {
        auto cur = pattern(buffersize, 5), prev = pattern(buffersize, 90);
        std::copy(cur.begin(), cur.end(), st.current.data());
        std::copy(prev.begin(), prev.end(), st.previous.data());
        st.cursize = cursize;
        st.prevsize = prevsize;
    }

    // The keys are queued before the call because readeprom() takes them as it runs. A key left
    // over means that a question was skipped or the run stopped early.
    void run(const std::string& keys)
    {
        io.console.type(keys);
        readeprom(st);
        EXPECT_TRUE(io.console.keys.empty()) << "keys left: the run ended before " << keys << " was used up";
    }

    int count(char kind, std::uint16_t address) const
    {
        return static_cast<int>(std::count_if(io.port.ops.begin(), io.port.ops.end(), [&](const portop& o) {
            return o.kind == kind && o.address == address;
        }));
    }
};

TEST_F(reading, eachrefusalleavesthestateitstable)
{
    struct rcase {
        const char* name;
        std::int16_t unsaved, noticed;
        const char* keys;
        // Refusing the unsaved-data warning ends the run before the notice, so the flag stays 0;
        // refusing the notice itself sets it to 1.
        std::int16_t noticedafter;
        std::uint32_t cursizeafter;   // 0: unchanged
    };
    // Once a type is answered the size is that type's, and a later refusal does not put the old
    // one back: O4n refuses the switches, yet cursize stays 32768. In the last row OO2OOn passes
    // notice, conditions, type, switches and insertion, and n refuses the switch-on.
    const rcase cases[] = {
        {"the unsaved-data warning, N", 1, 0, "N", 0, 0},
        {"the unsaved-data warning, Enter", 1, 0, "\r", 0, 0},
        {"the port notice, n", 0, 0, "n", 1, 0},
        {"the port notice after the warning, N", 1, 0, "oN", 1, 0},
        {"the conditions, N", 0, 1, "N", 1, 0},
        {"the type question, 0", 0, 1, "O0", 1, 0},
        {"the type question, 5", 0, 1, "O5", 1, 0},
        {"the type question, a letter", 0, 1, "Oa", 1, 0},
        {"the switch screen, n", 0, 1, "O4n", 1, 32768},
        {"the insertion, N", 0, 1, "O1ON", 1, 4096},
        {"the switch-on check, a blank", 1, 1, "oO3O ", 1, 16384},
        {"the switch-on check after the notice, n", 0, 0, "OO2OOn", 1, 8192},
    };
    for (const auto& c : cases) {
        fakes local;
        fill(100, 7);
        // A mark that a started read would overwrite, since a read leaves position at the chip's
        // size.
        st.position = 1234;
        st.unsaved = c.unsaved;
        st.portnoticed = c.noticed;
        auto current = bytesof(st.current, 0, buffersize), previous = bytesof(st.previous, 0, buffersize);
        local.console.type(c.keys);
        readeprom(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        EXPECT_EQ(st.portnoticed, c.noticedafter) << c.name;
        EXPECT_EQ(st.cursize, c.cursizeafter == 0 ? 100u : c.cursizeafter) << c.name;
        EXPECT_EQ(st.prevsize, 7u) << c.name;
        EXPECT_EQ(bytesof(st.current, 0, buffersize), current) << c.name;
        EXPECT_EQ(bytesof(st.previous, 0, buffersize), previous) << c.name;
        EXPECT_EQ(st.position, 1234) << c.name;
        // Answering o to the warning does not clear unsaved, so after a later refusal the next run
        // warns again.
        EXPECT_EQ(st.unsaved, c.unsaved) << c.name;
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        EXPECT_TRUE(local.clock.sleeps.empty()) << c.name << ": every question is read at once";
    }
}

TEST_F(reading, the27c32readscreenlinebyline)
{
    st.portnoticed = 1;
    // The chip must be in place before run(), because the port is read within that call.
    readerchip chip(io, pattern(4096, 3));
    // In order: O conditions, 1 type, O switches, O insertion, O switch-on, x for the closing
    // pause. portnoticed is 1, so no key goes to the port notice.
    run("O1OOOx");
    EXPECT_EQ(io.console.clears, 3);
    std::vector<std::string> expected = conditionslines("                        Lecture d'une eprom");
    expected.push_back("");
    append(expected, noticelines({"          Quelle est le type de l'eprom à lire ?  Tapez :", "",
                                  "[1] pour 27c32 - [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256", "",
                                  "   [0] pour annuler ou si l'eprom n'est pas mentionnée ci dessus"}));
    expected.push_back("");
    append(expected, noticelines({"Manoeuvrez les deux INTERRUPTEURS    IL1 : HAUT        IL2 : BAS",
                                  "A BASCULES DU LECTEUR pour qu'ils               27c32",
                                  "correspondent au type d'eprom           ┌█┐               ┌─┐",
                                  "choisi qui est <27c32>                  └─┘               └█┘", "",
                                  "Si le type d'eprom mentionné est bien celui que vous voulez lire",
                                  "et si les INTERRUPTEURS SONT BIEN REGLES tapez [O] sinon tapez [N]."}));
    expected.push_back("");
    append(expected, reader27c32insert());
    expected.push_back("");
    expected.push_back("");
    append(expected, switchonlines("LECTEUR", "graveur"));
    expected.push_back("");
    expected.push_back("Lecture en cours ... octet &h001 sur &h1000");
    const char* counts[] = {"100", "200", "300", "400", "500", "600", "700", "800",
                            "900", "A00", "B00", "C00", "D00", "E00", "F00", "1000"};
    // 4096 bytes are &h1000, with a line at each multiple of 256: 16 lines after the one for the
    // first byte.
    for (const char* n : counts) expected.push_back(std::string("Lecture en cours ... octet &h") + n + " sur &h1000");
    expected.push_back("");
    expected.push_back("Lecture terminée !");
    expected.push_back("");
    append(expected, powerlines());
    expected.push_back("x");   // the key pause's echo
    EXPECT_EQ(io.console.lines(), expected);
    EXPECT_EQ(io.clock.sleeps.back(), 200u) << "the pause after the read";
}

TEST_F(reading, areadresetsonceadvancesbetweenbytesandreadseverybit)
{
    struct ncase {
        char key;
        std::uint32_t size;
    };
    for (const ncase c : {ncase{'1', 4096}, ncase{'4', 32768}}) {
        fakes local;
        st.portnoticed = 1;
        // The pass before leaves unsaved at 1, which would bring up the warning and use up the O
        // meant for the conditions.
        st.unsaved = 0;
        readerchip chip(local, pattern(c.size, static_cast<unsigned>(c.key)));
        local.console.type(std::string("O") + c.key + "OOO!");
        readeprom(st);
        // Bit selection writes 0 to 7 to the same data register, so the values 0x40 and 0x20 count
        // resets and advances alone.
        int resets = local.port.count(0x378, 0x40), advances = local.port.count(0x378, 0x20);
        int statusreads = static_cast<int>(std::count_if(local.port.ops.begin(), local.port.ops.end(),
                                                         [](const portop& o) { return o.kind == 'R'; }));
        EXPECT_EQ(resets, 1) << c.size;
        // The reset puts the chip on its first byte, so 4096 bytes take 4095 advances.
        EXPECT_EQ(advances, static_cast<int>(c.size) - 1) << c.size;
        // One status read per bit: 8 x 4096 = 32768 for the small chip, 8 x 32768 = 262144 for the
        // large one.
        EXPECT_EQ(statusreads, 8 * static_cast<int>(c.size)) << c.size;
        EXPECT_EQ(local.port.writes().front(), (portop{'W', 0x378, 0x40})) << "the reset comes first";
        // The value is compared with itself because it depends on the chip's last byte; kind and
        // address are what this checks.
        EXPECT_EQ(local.port.ops.back(), (portop{'R', 0x379, local.port.ops.back().value}))
            << "no advance after the last byte";
        EXPECT_EQ(bytesof(st.current, 0, c.size), chip.bytes) << c.size;
        EXPECT_EQ(st.position, static_cast<std::int32_t>(c.size));
        EXPECT_EQ(st.unsaved, 1);
        auto lines = local.console.lines();
        // rfind() limited to position 0 tests for a prefix.
        auto progress = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Lecture en cours ... octet &h", 0) == 0;
        });
        // One line for byte 1 plus one per 256 bytes: 17 lines for 4096, 129 for 32768.
        EXPECT_EQ(progress, 1 + c.size / 256) << c.size;
    }
}

// prevsize becomes the size of the chip read, 4096, not the 32768 the image had. Just that many
// bytes move to previous, and both buffers keep what lies beyond.
TEST_F(reading, a27c32readintoafullimagekeepsthebytesbeyondthechip)
{
    fill(32768, 32768);
    auto former = bytesof(st.current, 0, buffersize), formerprevious = bytesof(st.previous, 0, buffersize);
    st.portnoticed = 1;
    readerchip chip(io, pattern(4096, 77));
    run("o1ooo ");
    EXPECT_EQ(st.cursize, 4096u);
    EXPECT_EQ(st.prevsize, 4096u);
    EXPECT_EQ(bytesof(st.current, 0, 4096), chip.bytes);
    EXPECT_TRUE(std::equal(former.begin() + 4096, former.end(), st.current.data() + 4096)) << "beyond the chip";
    EXPECT_TRUE(std::equal(former.begin(), former.begin() + 4096, st.previous.data())) << "the former image";
    EXPECT_TRUE(std::equal(formerprevious.begin() + 4096, formerprevious.end(), st.previous.data() + 4096))
        << "previous beyond the copy";
}

// With nothing loaded, current still holds the 0xFF of start-up. The copy is sized by the chip, so
// all 32768 bytes of that fill reach previous.
TEST_F(reading, a27c256readafterstartupcopiesthewholefillintoprevious)
{
    st.portnoticed = 1;
    readerchip chip(io, pattern(32768, 1));
    run("O4OOOx");
    EXPECT_EQ(st.prevsize, 32768u);
    EXPECT_EQ(bytesof(st.previous, 0, 32768), std::vector<std::uint8_t>(32768, 0xFF));
    EXPECT_EQ(bytesof(st.current, 0, 32768), chip.bytes);
    auto lines = io.console.lines();
    // &h8000 is 32768, a multiple of 256, so the final byte has its own progress line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Lecture en cours ... octet &h8000 sur &h8000"), lines.end());
}

// The port notice is also due here, but a refused warning must end the run before it, after a
// single cleared screen.
TEST_F(reading, theunsaveddatawarningcomesfirstonitsownscreen)
{
    st.unsaved = 1;
    run("n");
    std::vector<std::string> expected = {
        "",
        "    Attention ! Vous avez demandé de lire une eprom alors que vous",
        "    avez précedement lu le contenu d'une autre eprom, sans ensuite",
        "    ensuite demander la sauvegarde.",
        "    ",
        "    Si vous décidez de continuer de lire une eprom, toutes les données",
        "    précédentes seront éffacées et remplacées par le contenu de l'eprom.",
        "",
        "    Vous avez donc la possibilité de revenir au menu, pour faire une",
        "    sauvegarde.",
        "",
        "    Voulez-vous continuer la lecture ?",
        "",
    };
    append(expected, noticelines({"[O] Pour continuer (toutes les données précédentes seront écrasés)",
                                  "[N] Pour revenir au menu (données précédentes conservées)"}));
    expected.push_back("");
    expected.push_back("");
    EXPECT_EQ(io.console.lines(), expected);
    EXPECT_EQ(io.console.clears, 1);
}

// The fixture leaves unsaved at 0 and the notice unseen, so the run opens with the notice, without
// the warning.
TEST_F(reading, theportnoticeonitsclearedscreen)
{
    run("N");
    auto expected = portnoticelines("    Voulez-vous continuer et lire une erpom ?");
    expected.push_back("");
    EXPECT_EQ(io.console.lines(), expected);
    EXPECT_EQ(io.console.clears, 2);
}

TEST_F(reading, theportnoticenamestheportstartedon)
{
    // 0xD010 takes the place of port 2 and is named so, while 0x278 is recognised as port 3.
    const struct {
        std::uint16_t base;
        const char* named;
    } cases[] = {{0xD010, "<PORT n°2> - &HD010"}, {0x278, "<PORT n°3> - &H278"}};
    for (const auto& c : cases) {
        // Set before the appstate is built and started, since its port comes from the starting
        // address. The fixture's st already exists by then, hence the fresh one.
        startingon start(c.base);
        fakes local;
        appstate fresh;
        startup(fresh);
        fresh.cursize = 300;
        local.console.type("N");
        readeprom(fresh);
        auto expected = portnoticelines("    Voulez-vous continuer et lire une erpom ?", c.named);
        expected.push_back("");
        EXPECT_EQ(local.console.lines(), expected) << c.named;
    }
}

TEST_F(reading, theportnoticeisshownonceperrunwhatevertheanswer)
{
    for (const char* answer : {"N", "O"}) {
        fakes local;
        appstate fresh;
        startup(fresh);
        // Gives programeprom() an image to work with; with no data it would stop before its
        // conditions screen.
        fresh.cursize = 300;
        // After N the run ends at the notice and the n stays queued; after O it is used up.
        local.console.type(answer).type("n");   // "n" refuses the conditions, when they come
        readeprom(fresh);
        EXPECT_EQ(fresh.portnoticed, 1) << answer;
        std::size_t shown = local.console.transcript.find("Vous n'avez pas encore paramétré");
        EXPECT_NE(shown, std::string::npos) << answer;
        // Drops the n that the N pass leaves, so that the next run has just the one key typed for
        // it.
        local.console.keys.clear();
        local.console.type("n");
        readeprom(fresh);
        local.console.type("n");
        programeprom(fresh);
        // The search starts one character past the first showing, so a second one by either
        // function is found.
        EXPECT_EQ(local.console.transcript.find("Vous n'avez pas encore paramétré", shown + 1), std::string::npos)
            << answer << ": shown again";
        // Shows that the programming run reached its conditions, so the missing notice is not due
        // to an early end.
        EXPECT_NE(local.console.screen().find("GRAVAGE d'une eprom"), std::string::npos) << answer;
    }
}

TEST_F(reading, anunreachableportissaidbeforeanymanualstep)
{
    struct ucase {
        const char* name;
        portaccess access;
        int port;
        const char* why;
        const char* address;
    };
    // The cases use different ports, so the address on screen has to follow the binding.
    const ucase cases[] = {
        {"refused", portaccess::denied, 2, "    le système en refuse l'accès à ce compte.", "(&h378)"},
        {"nothing there", portaccess::nodevice, 3,
         "    aucun port parrallèle n'est connu du système à cette adresse.", "(&h278)"},
        {"held by another program", portaccess::busy, 1, "    il est utilisé par un autre programme.", "(&h3BC)"},
    };
    for (const auto& c : cases) {
        fakes local;
        local.port.access = c.access;
        st.prog.setport(c.port);
        st.portnoticed = 0;
        fill(100, 7);
        auto current = bytesof(st.current, 0, buffersize), previous = bytesof(st.previous, 0, buffersize);
        local.console.type("O!");   // the notice, then the key pause
        readeprom(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        auto lines = local.console.lines();
        auto notice = portnoticelines("    Voulez-vous continuer et lire une erpom ?");
        // std::equal below reads as many lines as the notice has, so a shorter screen must stop
        // the test first.
        ASSERT_GT(lines.size(), notice.size()) << c.name;
        EXPECT_TRUE(std::equal(notice.begin(), notice.end(), lines.begin())) << c.name << ": the notice comes first";
        auto at = std::find(lines.begin(), lines.end(), c.why);
        ASSERT_NE(at, lines.end()) << c.name;
        // The address stands on the line before the reason. There is such a line because the
        // notice fills the top of the screen.
        EXPECT_NE(at[-1].find(c.address), std::string::npos) << c.name << ": " << at[-1];
        EXPECT_EQ(local.console.transcript.find("Lecture d'une eprom"), std::string::npos) << c.name;
        EXPECT_EQ(local.console.clears, 2) << c.name;
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        EXPECT_EQ(st.portnoticed, 1) << c.name;
        // Unlike a refusal after the type question, this stop comes before any type is chosen, so
        // the size from fill() stays.
        EXPECT_EQ(st.cursize, 100u) << c.name;
        EXPECT_EQ(st.prevsize, 7u) << c.name;
        EXPECT_EQ(st.unsaved, 0) << c.name;
        EXPECT_EQ(bytesof(st.current, 0, buffersize), current) << c.name;
        EXPECT_EQ(bytesof(st.previous, 0, buffersize), previous) << c.name;
    }
}

}  // namespace
