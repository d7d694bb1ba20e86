// The unavailable-port message: each reason with the remedy that fits it,
// the key pause, and nothing driven.
#include <gtest/gtest.h>

#include "programmer/portready.h"
#include "tests/support/fixture.h"
#include "tests/support/frames.h"

namespace {

// Puts a port that cannot be driven before portready and compares the French message line by line,
// with a fake console and a fake port in place. The first test goes through the refusals with port
// 1 bound; the others keep to a port the system offers no way to and share nodevicelines, which
// hands back the title and the middle of the message. The fakes must be set up, and a key typed,
// before portready is called, because the message ends in a pause that reads one.
TEST(portready, eachreasonwithitsremedy)
{
    struct rcase {
        const char* name;
        portaccess access;
        std::vector<std::string> lines;   // from the reason to the blank line before the box
    };
    // Port 1 is at 0x3BC and the system's one port at 0xD010, so there is a port elsewhere in each
    // case. The message may name it for nodevice, locked and noportio alone; for denied and busy
    // the list must be absent although the system has a port.
    const rcase cases[] = {
        {"refused to the account", portaccess::denied,
         {"    le système en refuse l'accès à ce compte.", "",
          "    Pour y accéder, ajoutez votre compte au groupe lp (puis ouvrez une",
          "    nouvelle session), ou lancez le logiciel en tant que root pour un",
          "    accès direct aux ports. Sinon, choisissez un autre numéro de port.", ""}},
        {"no port of the system there: the group lp would not help, the ports it has would",
         portaccess::nodevice,
         {"    aucun port parrallèle n'est connu du système à cette adresse.", "",
          "    Pour un accès direct aux ports, lancez le logiciel en tant que root.",
          "    Sinon, choisissez un autre numéro de port.", "",
          "    Ports parallèles de ce système : /dev/parport0 (&hD010)",
          "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0", ""}},
        {"held by another program", portaccess::busy,
         {"    il est utilisé par un autre programme.", "",
          "    Attendez que cet autre programme le libère, puis réessayez.",
          "    Sinon, choisissez un autre numéro de port.", ""}},
        {"root under the kernel's lockdown: the kernel's driver, not root, would help", portaccess::locked,
         {"    le noyau refuse l'accès direct aux ports (lockdown), même à root.", "",
          "    Le pilote du noyau y accède encore : chargez-le (modprobe parport_pc",
          "    ppdev) et utilisez le port par /dev/parportN avec un compte du groupe lp.",
          "    Sinon, choisissez un autre numéro de port.", "",
          "    Ports parallèles de ce système : /dev/parport0 (&hD010)",
          "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0", ""}},
        {"no direct I/O on this system", portaccess::noportio,
         {"    ce système n'offre pas d'accès direct aux ports.", "",
          "    Le pilote du noyau y accède encore : chargez-le (modprobe parport_pc",
          "    ppdev) et utilisez le port par /dev/parportN avec un compte du groupe lp.",
          "    Sinon, choisissez un autre numéro de port.", "",
          "    Ports parallèles de ce système : /dev/parport0 (&hD010)",
          "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0", ""}},
    };
    for (const auto& c : cases) {
        fakes local;
        local.port.access = c.access;
        local.port.system = {{0, 0xD010}};
        prog port;
        port.setport(1);
        // Two keys, so that the size check tells a pause that reads one key from one that reads
        // none or empties the buffer: just the y must be left.
        local.console.type("xy");
        EXPECT_FALSE(portready(port)) << c.name;
        EXPECT_EQ(local.console.keys.size(), 1u) << c.name << ": one key for the pause";
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        auto lines = local.console.lines();
        std::vector<std::string> want = {"", "    Le port parrallèle PORT n°1 (&h3BC) n'est pas accessible :"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        // The three further lines are the top of the box, its text and its bottom, so the text
        // stands at want.size() + 1. The assertion also keeps the ranges and indexes below inside
        // the vector.
        ASSERT_GE(lines.size(), want.size() + 3) << c.name;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(want.size())), want)
            << c.name;
        EXPECT_EQ(lines[want.size() + 1], framed(3, " Tapez une touche", 69)) << c.name;
        for (const auto& l : lines) EXPECT_LT(fakeconsole::cells(l), 80u) << c.name << ": " << l;
    }
}

// The message of a port at base that the system has no way to, with the
// system's ports as given; its lines from the reason to the blank line
// before the box.
std::vector<std::string> nodevicelines(std::uint16_t base, std::vector<systemport> system, std::string& title)
{
    fakes local;
    local.port.access = portaccess::nodevice;
    local.port.system = std::move(system);
    // This must come before port is constructed: port is given no number here, so its base can
    // only come from start.
    startingon start(base);
    prog port;
    local.console.type("x");
    EXPECT_FALSE(portready(port));
    EXPECT_TRUE(local.port.ops.empty());
    auto lines = local.console.lines();
    EXPECT_GE(lines.size(), 6u);
    // EXPECT_GE records a failure and goes on, and ASSERT_GE cannot be used in a function that
    // returns a value. Without this return, begin() + 2 and end() - 4 would cross on a short
    // message.
    if (lines.size() < 6) return {};
    title = lines[1];
    for (const auto& l : lines) EXPECT_LE(fakeconsole::cells(l), 79u) << l;
    // Left out are the blank line and the title in front, and behind, the three lines of the box
    // and the line with the pause's echo.
    return std::vector<std::string>(lines.begin() + 2, lines.end() - 4);
}

TEST(portready, anabsentportnamestheportsthesystemhas)
{
    const std::vector<std::string> reason = {
        "    aucun port parrallèle n'est connu du système à cette adresse.", "",
        "    Pour un accès direct aux ports, lancez le logiciel en tant que root.",
        "    Sinon, choisissez un autre numéro de port.", ""};
    auto with = [&reason](std::vector<std::string> more) {
        std::vector<std::string> all = reason;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct lcase {
        const char* name;
        std::uint16_t base;
        std::vector<systemport> system;
        std::vector<std::string> lines;
    };
    // With base 0xE000 the list breaks after one port: the heading takes 37 cells, the port with
    // its comma 22, and a blank with the next port would bring the line to 82. The last case does
    // without reason, since the system's list has the base itself; it must name parport1, the port
    // at that base, not the first one.
    const lcase cases[] = {
        {"a card, where the PC's own port was looked for", 0x378, {{0, 0xD010}},
         with({"    Ports parallèles de ce système : /dev/parport0 (&hD010)",
               "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0", ""})},
        {"two, on two lines, the first offered", 0xE000, {{0, 0x378}, {2, 0xD010}},
         with({"    Ports parallèles de ce système : /dev/parport0 (&h378),", "    /dev/parport2 (&hD010)",
               "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0", ""})},
        {"none: no driver has found one", 0x378, {},
         with({"    Le système ne connaît aucun port parallèle : aucun pilote n'en a trouvé,",
               "    ou aucun n'est chargé (en tant que root : modprobe parport_pc ppdev).", ""})},
        {"the system has the port, not its ppdev node", 0xD010, {{0, 0x378}, {1, 0xD010}},
         {"    le système a ce port (/dev/parport1), mais pas son pilote ppdev.", "",
          "    Chargez-le (modprobe ppdev), ou lancez le logiciel en tant que root",
          "    pour un accès direct aux ports. Sinon, choisissez un autre numéro de port.", ""}},
    };
    for (const auto& c : cases) {
        std::string title;
        EXPECT_EQ(nodevicelines(c.base, c.system, title), c.lines) << c.name;
    }
    std::string title;
    nodevicelines(0xD010, {}, title);
    EXPECT_EQ(title, "    Le port parrallèle PORT n°2 (&hD010) n'est pas accessible :") << "the card's base named";
}

TEST(portready, manyportswrapwithin79columns)
{
    // The kernel numbers up to 16 ports.
    std::vector<systemport> system;
    // The bases run from 0xD000 to 0xD0F0 and miss 0x378, so the port counts as absent and all 16
    // are listed.
    for (unsigned n = 0; n < 16; ++n) system.push_back({n, static_cast<std::uint16_t>(0xD000 + 0x10 * n)});
    std::string title;
    auto lines = nodevicelines(0x378, system, title);
    ASSERT_GE(lines.size(), 7u);
    // Five lines of reason come before the list, the start command and a blank line after it. One
    // port fits beside the heading and the other fifteen go by threes, which makes six lines;
    // three ports with two-digit numbers and their commas take 78 cells.
    std::vector<std::string> list(lines.begin() + 5, lines.end() - 2);
    ASSERT_EQ(list.size(), 6u) << "as many to a line as fit";
    EXPECT_EQ(list[0], "    Ports parallèles de ce système : /dev/parport0 (&hD000),");
    EXPECT_EQ(list[1], "    /dev/parport1 (&hD010), /dev/parport2 (&hD020), /dev/parport3 (&hD030),");
    const std::string head = "    Ports parallèles de ce système : ";
    ASSERT_EQ(list[0].substr(0, head.size()), head);
    std::string named = list[0].substr(head.size());
    // Undoes the wrapping: the indent of four is dropped and one blank put back after the comma,
    // so a port lost, doubled or moved at a line break shows in the comparison with want.
    for (std::size_t i = 1; i < list.size(); ++i) {
        ASSERT_EQ(list[i].substr(0, 5), "    /") << "a continuation line: " << list[i];
        // A wrapped line ends with its comma. Appended in two steps: GCC 12
        // sees a false overlap in " " + substr at -O3.
        named += ' ';
        named.append(list[i], 4);
    }
    std::string want;
    for (const auto& p : system) {
        char e[40];
        std::snprintf(e, sizeof e, "%s/dev/parport%u (&h%X)", p.number == 0 ? "" : ", ", p.number, p.base);
        want += e;
    }
    EXPECT_EQ(named, want) << "every port once, in order";
    EXPECT_EQ(lines[lines.size() - 2], "    Pour démarrer sur l'un d'eux : kt63soft --port=/dev/parport0");
}

}  // namespace
