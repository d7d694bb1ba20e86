// Programming an EPROM: the questions, the capacity rule, the programming
// loop on the wire, and that nothing but the loop touches the port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "programmer/programming.h"
#include "tests/support/fixture.h"
#include "tests/support/noticelines.h"

namespace {

// Drives programeprom() with typed keys and checks the screens, the port log and the state it
// leaves. The data check comes before the port access check; then follow the conditions, type,
// switches, insertion, voltage and power-on questions, a 2 s sleep and the wait for [G]. A refusal
// at one of them ends the run before the port is touched. Keys are used up one per question, so
// the tests read leftover keys as a run that stopped early. image() prepares the data, and a kept
// taken before the run is compared with one taken after it.
const std::vector<std::string> nodatalines = noticelines({
    "  Il n'y a aucune donnée chargée en mémoire.",
    "  L'écriture d'une eprom consiste à copier le contenu de la mémoire",
    "du logiciel dans l'eprom. Donc vous devez au préalable charger des",
    "données en mémoire, soit en lisant un fichier disque ou en lisant",
    "une autre eprom.",
    "",
    "                          TAPEZ UNE TOUCHE",
});

std::vector<std::string> typemenulines(const std::string& list)
{
    return noticelines({"         Quelle est le type de l'eprom à GRAVER ?  Tapez :", "", list, "",
                        "   [0] pour annuler ou si l'eprom n'est pas mentionnée ci dessus"});
}

// From 16385 bytes up a single type is left and the menu changes its wording. It has as many lines
// as typemenulines() gives, so the same slice of the screen checks both.
const std::vector<std::string> only27c256lines =
    noticelines({"         Seule une eprom de type 27c256 convient.  Tapez :", "", "   [4] si vous avez une 27c256", "",
                 "   [0] pour annuler ou si vous n'avez pas de 27c256"});

// What a run must leave as it was.
struct kept {
    // Copied over the whole buffersize, past cursize too, so a stray write beyond the image also
    // counts as a change.
    std::vector<std::uint8_t> current, previous;
    std::uint32_t cursize, prevsize;
    std::int16_t unsaved;

    // position, pulse and portnoticed are left out because a run may change them; the tests check
    // those one by one.
    explicit kept(const appstate& st)
        : current(st.current.data(), st.current.data() + buffersize),
          previous(st.previous.data(), st.previous.data() + buffersize),
          cursize(st.cursize),
          prevsize(st.prevsize),
          unsaved(st.unsaved)
    {
    }
    // Compares member by member, so a field added to kept joins the comparison by itself.
    bool operator==(const kept&) const = default;
};

// st carries over between the passes of a loop, so looping tests call image() and set portnoticed
// again in each pass, next to a fresh fakes.
class programming : public withstate {
protected:
    // An image of size bytes that differ from each other and from 0xFF.
    void image(std::uint32_t size)
    {
        // 11 is odd, so the bytes go through all 256 values before they repeat (3, 14, 25, ...),
        // and a neighbour sent in a byte's place shows.
        for (std::uint32_t i = 0; i < buffersize; ++i) st.current[i] = static_cast<std::uint8_t>(i * 11 + 3);
        for (std::uint32_t i = 0; i < buffersize; ++i) st.previous[i] = static_cast<std::uint8_t>(i ^ 0x5A);
        st.cursize = size;
        // 9 is unlike the image sizes used here and unsaved is set, so a run that copies the size
        // or clears the flag is noticed.
        st.prevsize = 9;
        st.unsaved = 1;
    }
};

// image() is not called: st keeps the size the fixture gives it, which counts as no data. The one
// key answers the pause, and its echo ends the screen.
TEST_F(programming, asinglebyteisnodata)
{
    st.portnoticed = 1;
    io.console.type("x");
    programeprom(st);
    auto expected = nodatalines;
    expected.push_back("x");
    EXPECT_EQ(io.console.lines(), expected);
    EXPECT_EQ(io.console.clears, 2);
    EXPECT_TRUE(io.clock.sleeps.empty()) << "the pause is read at once";
    EXPECT_TRUE(io.port.ops.empty());
}

TEST_F(programming, onlythetypesthatholdtheimageareofferedandaccepted)
{
    struct ccase {
        std::uint32_t cursize;
        std::vector<std::string> menu;
        // The digits that must lead on to the switch screen for this size; the other keys tried
        // must end the run.
        const char* accepted;
    };
    const auto all = typemenulines("[1] pour 27c32 - [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256");
    // Narrowed menus are padded by about half the width dropped, which keeps the line centred: 17
    // columns go with the 27c32, and 8 blanks come in.
    const auto from64 = typemenulines("        [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256");
    const auto from128 = typemenulines("                 [3] pour 27c128 - [4] pour 27c256");
    // Sizes sit on both sides of the three lower capacities: 4096 still fits a 27c32, 4097 needs
    // at least a 27c64.
    const ccase cases[] = {
        {2, all, "1234"},          {4096, all, "1234"},         {4097, from64, "234"},      {8192, from64, "234"},
        {8193, from128, "34"},     {16384, from128, "34"},      {16385, only27c256lines, "4"},
        {32768, only27c256lines, "4"},
    };
    // Indexed by the typed digit; the empty first entry stands for key 0, which picks no type.
    const char* names[] = {"", "27c32", "27c64", "27c128", "27c256"};
    for (const auto& c : cases) {
        for (char key : std::string("012345a")) {
            fakes local;
            image(c.cursize);
            st.portnoticed = 1;
            bool accepted = std::string(c.accepted).find(key) != std::string::npos;
            // O passes the conditions, then comes the type. An accepted key leads to one more
            // question, refused with n; a refused key must leave nothing more to ask.
            local.console.type(std::string("O") + key + (accepted ? "n" : ""));
            programeprom(st);
            std::string what = std::to_string(c.cursize) + " key " + key;
            EXPECT_TRUE(local.console.keys.empty()) << what;
            auto lines = local.console.lines();
            // The slice below reads up to 19 lines, so a shorter screen has to stop the test here.
            ASSERT_GE(lines.size(), 19u) << what;
            // The conditions and the blank line after them fill the first 12 lines. The menu is
            // the next 7: its five texts and the two lines that noticelines() adds.
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 19), c.menu) << what;
            bool switches = local.console.screen().find("Manoeuvrez") != std::string::npos;
            EXPECT_EQ(switches, accepted) << what;
            if (accepted) {
                std::string name = names[key - '0'];
                EXPECT_NE(local.console.screen().find("choisi qui est <" + name + ">"), std::string::npos) << what;
            }
            EXPECT_TRUE(local.port.ops.empty()) << what;
        }
    }
}

TEST_F(programming, threehundredbytesasa27c256)
{
    std::vector<std::string> log;
    io.logwire(log);
    image(300);
    st.portnoticed = 1;
    st.position = 77;
    kept before(st);
    // In order: O conditions, 4 type, O switches, O insertion, O voltage, O power on, G to start,
    // x for the closing pause.
    io.console.type("O4OOOOGx");
    programeprom(st);
    EXPECT_TRUE(io.console.keys.empty());
    auto shown = io.console.screens();
    ASSERT_EQ(shown.size(), 3u);

    std::vector<std::string> questions = conditionslines("                        GRAVAGE d'une eprom");
    questions.push_back("");
    append(questions, typemenulines("[1] pour 27c32 - [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256"));
    questions.push_back("");
    append(questions, noticelines({"Manoeuvrez les deux INTERRUPTEURS    IG1 : HAUT        IG2 : BAS",
                                   "A BASCULES DU GRAVEUR pour qu'ils               27c256",
                                   "correspondent au type d'eprom           ┌█┐               ┌─┐",
                                   "choisi qui est <27c256>                 └─┘               └█┘", "",
                                   "Si le type d'eprom mentionné est bien celui que vous voulez GRAVER",
                                   "et si les INTERRUPTEURS SONT BIEN REGLES tapez [O] sinon tapez [N]."}));
    questions.push_back("");
    append(questions, programmercommoninsert());
    questions.push_back("");
    questions.push_back("");
    append(questions, noticelines({"    REGLEZ LE VPP POUR QU'IL CORRESPONDE AU MARQUAGE DE L'EPROM", "",
                                   "               Cette condition est-elle satisfaite ?",
                                   "                OUI: Tapez [O]  ──  NON: Tapez [N]"}));
    questions.push_back("");
    append(questions, switchonlines("GRAVEUR", "lecteur"));
    questions.push_back("");
    EXPECT_EQ(fakeconsole::split(shown[1]), questions);

    std::vector<std::string> run = {""};
    append(run, noticelines({"                        GRAVAGE D'UNE EPROM", "",
                             "       ATTENDEZ que la LED VERTE VPP s'allume...", "",
                             "       Quand la LED VERTE VPP sera allumée, tapez [G]", "",
                             "       Pour annuler tapez une autre touche"}));
    // Progress appears for byte 1 and then at multiples of 256: 300 bytes (&h12C) give &h001 and
    // &h100, and no line for the last byte.
    append(run, {"", "GRAVURE en cours ... octet &h001 sur &h12C", "GRAVURE en cours ... octet &h100 sur &h12C", "",
                 "GRAVURE terminée !", ""});
    append(run, powerlines());
    run.push_back("x");
    EXPECT_EQ(fakeconsole::split(shown[2]), run);

    // Each byte: presented on data, then one pulse on control, with its waits.
    // Nothing else touches the port.
    std::vector<std::string> wire = {"sleep 2000"};
    // Eight entries a byte, so 300 x 8 = 2400 lie between the sleep before the green-light
    // question and the one after the loop.
    for (std::uint32_t i = 0; i < 300; ++i) {
        char data[16];
        // Hexadecimal without padding, to match the log: the first byte, 3, is logged as W 378 3.
        std::snprintf(data, sizeof data, "W 378 %x", st.current[i]);
        append(wire, {data, "wait 100", "W 37a 3", "clock", "sleep 50", "clock", "W 37a 0", "wait 100"});
    }
    wire.push_back("sleep 200");
    EXPECT_EQ(log, wire);
    EXPECT_EQ(st.pulse, 50);
    EXPECT_EQ(st.position, 300);
    EXPECT_TRUE(kept(st) == before) << "no data of the state changes";
}

TEST_F(programming, programsexactlytheimagewhatevertypeholdsit)
{
    struct pcase {
        std::uint32_t cursize;
        char key;
        std::vector<std::string> progress;
    };
    // The type's capacity plays no part in the count: 2 bytes in a 27c32 give 2 pulses, not 4096.
    // 512 is itself a multiple of 256, so its last progress line falls on the final byte.
    const pcase cases[] = {
        {2, '1', {"GRAVURE en cours ... octet &h001 sur &h2"}},
        {512, '3', {"GRAVURE en cours ... octet &h001 sur &h200", "GRAVURE en cours ... octet &h100 sur &h200",
                    "GRAVURE en cours ... octet &h200 sur &h200"}},
        {4097, '2', {}},
    };
    for (const auto& c : cases) {
        fakes local;
        image(c.cursize);
        st.portnoticed = 1;
        local.console.type(std::string("o") + c.key + "oooog!");
        programeprom(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.cursize;
        auto data = local.port.writes();
        // With the control writes gone, one data write per byte must remain, in order, with no
        // padding after the image.
        std::erase_if(data, [](const portop& o) { return o.address != 0x378; });
        ASSERT_EQ(data.size(), c.cursize);
        for (std::uint32_t i = 0; i < c.cursize; ++i) ASSERT_EQ(data[i].value, st.current[i]) << i;
        EXPECT_EQ(local.port.count(0x37A, 0x03), static_cast<int>(c.cursize));
        EXPECT_EQ(local.port.count(0x37A, 0x00), static_cast<int>(c.cursize));
        EXPECT_EQ(st.position, static_cast<std::int32_t>(c.cursize));
        // An empty progress list means that the screen is not compared.
        if (!c.progress.empty()) {
            auto lines = local.console.lines();
            auto first = std::find(lines.begin(), lines.end(), c.progress.front());
            ASSERT_NE(first, lines.end()) << c.cursize;
            // The slice runs two lines past the progress, to the blank line and the end message,
            // so an extra progress line would fail.
            EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(c.progress.size()) + 2),
                      [&] {
                          auto v = c.progress;
                          append(v, {"", "GRAVURE terminée !"});
                          return v;
                      }())
                << c.cursize;
        }
    }
}

TEST_F(programming, arefusalatanyquestionleavestheportuntouched)
{
    struct rcase {
        const char* name;
        const char* keys;
        std::vector<unsigned> sleeps;
    };
    // The 2 s sleep comes after the power-on answer, so just the two green-light refusals record
    // it. O is a refusal there, because that question wants G.
    const rcase cases[] = {
        {"the port notice", "N", {}},
        {"the conditions", "On", {}},
        {"the type, 0", "OO0", {}},
        {"the type, a letter", "OOz", {}},
        {"the switches", "OO4N", {}},
        {"the insertion", "OO4On", {}},
        {"the programming voltage", "OO4OO\r", {}},
        {"the power on", "OO4OOON", {}},
        {"the green light, O", "OO4OOOOO", {2000}},
        {"the green light, a blank", "OO4OOOO ", {2000}},
    };
    for (const auto& c : cases) {
        fakes local;
        image(300);
        st.portnoticed = 0;
        // Marks that a started run would overwrite: the loop leaves position at the byte count and
        // pulse at 50.
        st.position = 5;
        st.pulse = 0;
        kept before(st);
        local.console.type(c.keys);
        programeprom(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        EXPECT_EQ(local.clock.sleeps, c.sleeps) << c.name;
        // The notice counts as shown even when its own answer is N, as in the first case.
        EXPECT_EQ(st.portnoticed, 1) << c.name;
        EXPECT_EQ(st.position, 5) << c.name;
        EXPECT_EQ(st.pulse, 0) << c.name;
        EXPECT_TRUE(kept(st) == before) << c.name;
    }
}

TEST_F(programming, theportnoticeasksaboutwriting)
{
    image(300);
    io.console.type("n");
    programeprom(st);
    auto expected = portnoticelines("    Voulez-vous continuer et écrire une eprom ?");
    expected.push_back("");
    EXPECT_EQ(io.console.lines(), expected);
    EXPECT_EQ(st.portnoticed, 1);
}

TEST_F(programming, anunreachableportissaidafterthedatacheck)
{
    struct ucase {
        const char* name;
        std::uint32_t cursize;
        bool portmessage;
    };
    const ucase cases[] = {{"an image", 300, true}, {"no data: the data check comes first", 1, false}};
    for (const auto& c : cases) {
        fakes local;
        local.port.access = portaccess::denied;
        image(c.cursize);
        st.portnoticed = 1;
        kept before(st);
        // One key, for the pause that ends either message.
        local.console.type("!");
        programeprom(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        auto lines = local.console.lines();
        bool message = std::find(lines.begin(), lines.end(), "    le système en refuse l'accès à ce compte.") != lines.end();
        EXPECT_EQ(message, c.portmessage) << c.name;
        // This line tells the two messages apart: it must be the data notice's without data and
        // must differ from it with an image.
        EXPECT_EQ(lines[1] == nodatalines[1], !c.portmessage) << c.name;
        EXPECT_EQ(local.console.screen().find("GRAVAGE d'une eprom"), std::string::npos) << c.name;
        EXPECT_EQ(local.console.clears, 2) << c.name;
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        EXPECT_TRUE(kept(st) == before) << c.name;
    }
}

}  // namespace
