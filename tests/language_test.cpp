// The language of the menu as the console draws it: which texts a catalogue
// translates, the French where it has none or where its text would not fit,
// and the yes keys.
#include <gtest/gtest.h>

#include <array>

#include "console/boxes.h"
#include "console/keyreads.h"
#include "console/language.h"
#include "tests/support/fixture.h"
#include "tests/support/speaking.h"

namespace {

const std::string toolong(80, 'x');

// A small catalogue, its texts in CP437 as the build writes them.
const std::array<translation, 5> texts = {{
    {"Quitter"_asis.s, "Quit"_asis.s},
    {"Tapez une touche"_asis.s, "Press a key"_asis.s},
    {"Ligne %d sur %d\n"_asis.s, "Line %d of %d\n"_asis.s},
    {"Trop long"_asis.s, toolong},
    {"O"_asis.s, "Y"_asis.s},
}};
const catalogue english{"en", texts};

TEST(language, onlythefrenchliteralsaretranslated)
{
    struct tcase {
        const char* name;
        std::function<void()> write;
        const char* french;
        const char* english;
    };
    const std::string composed = "Quitter";
    const tcase cases[] = {
        {"a French literal", [] { writetext("Quitter"_cp); }, "Quitter", "Quit"},
        {"a format and its text value", [] { writetext("Ligne %d sur %d\n"_cp, 2, 3); }, "Ligne 2 sur 3\n",
         "Line 2 of 3\n"},
        {"a value", [] { writetext("<%s>"_cp, "Quitter"_cp); }, "<Quitter>", "<Quit>"},
        {"a piece of a line", [] { puttext(str("Quitter"_cp) + "!"); }, "Quitter!", "Quit!"},
        {"a literal the catalogue lacks", [] { writetext("Lecture"_cp); }, "Lecture", "Lecture"},
        {"a text kept as it is (a device's label)", [] { writetext("Quitter"_asis); }, "Quitter", "Quitter"},
        {"a text made at run time (a typed name)", [&composed] { writetext(cptext(composed)); }, "Quitter",
         "Quitter"},
        {"a name the user typed, as a value", [&composed] { writetext("%s"_cp, composed); }, "Quitter", "Quitter"},
        {"message lines",
         [] {
             writelines(std::array{"Tapez une touche"_cp, "Quitter"_cp});
         },
         "Tapez une touche\nQuitter\n", "Press a key\nQuit\n"},
    };
    for (const auto& c : cases) {
        for (const catalogue* lang : {static_cast<const catalogue*>(nullptr), &english}) {
            fakes io;
            speaking s(lang);
            c.write();
            EXPECT_EQ(io.console.transcript, lang == nullptr ? c.french : c.english)
                << c.name << (lang == nullptr ? ", in French" : ", in English");
        }
    }
}

// A text that would not stand where the French does is drawn in French,
// whole: a screen is never cut or shifted by its catalogue.
TEST(language, atranslationthatdoesnotfitgiveswaytothefrench)
{
    fakes io;
    speaking s(&english);
    writebox(noticebox, {"Trop long"_cp, {"Tapez une touche"_cp, centred}, {"Tapez une touche"_cp, 60}});
    auto lines = io.console.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "   │ Trop long" + std::string(59, ' ') + "│");
    EXPECT_EQ(lines[2], "   │" + std::string(29, ' ') + "Press a key" + std::string(29, ' ') + "│");
    EXPECT_EQ(lines[3], "   │" + std::string(53, ' ') + "Tapez une touche│") << "at column 60 only the French fits";
}

TEST(language, yesisoandthelettertheyesofthelanguageshows)
{
    for (const catalogue* lang : {static_cast<const catalogue*>(nullptr), &english}) {
        speaking s(lang);
        for (std::uint8_t key : {'O', 'o'}) EXPECT_TRUE(isyes(key)) << key;
        for (int key : {int{'N'}, int{'n'}, int{' '}, int{'0'}, 13, 27, 0})
            EXPECT_FALSE(isyes(static_cast<std::uint8_t>(key))) << key;
        EXPECT_EQ(isyes('Y'), lang != nullptr);
        EXPECT_EQ(isyes('y'), lang != nullptr);
    }
}

}   // namespace
