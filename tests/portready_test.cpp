// The unavailable-port message: each reason with the remedy that fits it,
// the key pause, and nothing driven.
#include <gtest/gtest.h>

#include "programmer/portready.h"
#include "tests/support/fixture.h"
#include "tests/support/frames.h"

namespace {

TEST(portready, eachreasonwithitsremedy)
{
    struct rcase {
        const char* name;
        portaccess access;
        std::vector<std::string> lines;   // from the reason to the blank line before the box
    };
    const rcase cases[] = {
        {"refused to the account", portaccess::denied,
         {"    le système en refuse l'accès à ce compte.", "",
          "    Pour y accéder, ajoutez votre compte au groupe lp (puis ouvrez une",
          "    nouvelle session), ou lancez le logiciel en tant que root pour un",
          "    accès direct aux ports. Sinon, choisissez un autre numéro de port.", ""}},
        {"no port of the system there: the group lp would not help", portaccess::nodevice,
         {"    aucun port parrallèle n'est connu du système à cette adresse.", "",
          "    Pour un accès direct aux ports, lancez le logiciel en tant que root.",
          "    Sinon, choisissez un autre numéro de port.", ""}},
        {"held by another program", portaccess::busy,
         {"    il est utilisé par un autre programme.", "",
          "    Attendez que cet autre programme le libère, puis réessayez.",
          "    Sinon, choisissez un autre numéro de port.", ""}},
    };
    for (const auto& c : cases) {
        fakes local;
        local.port.access = c.access;
        prog port;
        port.setport(1);
        local.console.type("xy");
        EXPECT_FALSE(portready(port)) << c.name;
        EXPECT_EQ(local.console.keys.size(), 1u) << c.name << ": one key for the pause";
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        auto lines = local.console.lines();
        std::vector<std::string> want = {"", "    Le port parrallèle PORT n°1 (&h3BC) n'est pas accessible :"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        ASSERT_GE(lines.size(), want.size() + 3) << c.name;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(want.size())), want)
            << c.name;
        EXPECT_EQ(lines[want.size() + 1], framed(3, " Tapez une touche", 69)) << c.name;
        for (const auto& l : lines) EXPECT_LT(fakeconsole::cells(l), 80u) << c.name << ": " << l;
    }
}

}  // namespace
