// The read-me pages: both pages line by line, any key turning them, nothing
// changed.
#include <gtest/gtest.h>

#include "app/mainloop.h"
#include "app/notices.h"
#include "app/readme.h"
#include "tests/support/fixture.h"
#include "viewer/showpage.h"
#include "tests/support/screens.h"

namespace {

// Builds the two expected help screens once, as lists of lines, then runs the real page code
// against a fake console that replays queued keys and records what is drawn. The first test
// compares the drawn text with those lists, the second checks how keys are consumed and that the
// state and the port stay untouched, and the third goes through the main menu. Keys must be queued
// before the call, since the pages read them as they run. The headings stand above the pages
// because objects at namespace scope in one file are initialised in the order of their definition.
const std::string head1 = "«KT63SOFT» - Editions Tarnelle Nord - Paul ORVEN";
const std::string head2 = "Logiciel pour le Graveur Lecteur d'eproms «KT63»";

// The number goes with its line's place in a paragraph: 5 opens one, 1 continues it, 0 goes with
// an empty line. The text is compared exactly, so its spelling and double spaces count, and an
// edit to the page needs the same edit here.
const std::vector<std::string> page1 = helpscreen(
    head1, head2,
    {{5, "Le Graveur Lecteur d'eproms «KT 63» permet d'ecrire et de lire des"},
     {1, "eproms de type  27C32,  27C64,  27C128,  et 27C256.  L'appareil mets à"},
     {1, "disposition 3 tensions VPP ajustables de 5V à 27V (réglées par défault"},
     {1, "à 12.5V, 21V et 25V), et le VCC est aussi ajustable (par défault 5V)."},
     {0, ""},
     {5, "ATTENTION !   LES REGLAGES NE DOIVENT ETRES MANIPULES ET LES PUCES"},
     {1, "(EPROMS) NE DOIVENT  ETRE ENFICHEES  ET RETIREES  DES SUPPORTS  QU'UNE"},
     {1, "FOIS LE KT63 ETEINT (DIODE VCC ETEINTE). LES DEUX SUPPORTS DE PUCES NE"},
     {1, "DOIVENT PAS ETRES OCCUPES EN MEME TEMPS.    C'est ce logiciel qui vous"},
     {1, "invitera  à manipuler les boutons de réglages,  à insérer et à retirer"},
     {1, "les puces, et à allumer et à éteindre l'appareil DANS L'ORDRE VOULU."},
     {0, ""},
     {5, "Une fause manipulation  est sans danger  pour le  port parrallèle,"},
     {1, "mais risque fort  d'endommager les puces  éventuellement présentes, et"},
     {1, "dans certains cas le programmateur lui-même (puces mal enfichées)."}},
    "Appuyez sur une touche ...              LisezMoi 1/2");

// The address is taken from siteaddress, so a change there needs no edit in this list.
const std::vector<std::string> page2 = helpscreen(
    head1, head2,
    {{5, "Configuration minimum : 80286 - 256ko - MONOCHROME TEXTE 25 LIGNES"},
     {5, "En ce qui concerne le type de port parrallèle requis, même un port"},
     {1, "parrallèle standard SPP (compatible IBM PC) non bidirectionnel suffit."},
     {5, "Bien sûr tous les ports parrallèles (PC) plus récents conviennent"},
     {1, "aussi, comme par exemple : SPP, NIBBLE MODE, BYTE MODE, EPP, ECP, ..."},
     {0, ""},
     {5, "Les  plans  pour  réaliser  le programmateur  et ce logiciel  sont"},
     {1, "disponibles  gratuitement  ici  =>  " + std::string(siteaddress.s)},
     {0, ""},
     {0, ""},
     {5, "Ce logiciel est libre : vous pouvez l'utiliser, le copier, le"},
     {1, "modifier et le redistribuer selon la Licence Publique Générale GNU"},
     {1, "(GPL) version 2 ou toute version ultérieure, SANS AUCUNE GARANTIE."},
     {5, "Son code source est fourni avec lui ; le fichier COPYING, qui"},
     {1, "l'accompagne, donne le texte de la licence."}},
    "Appuyez sur une touche ...              LisezMoi 2/2");

using readme_ = withstate;

TEST_F(readme_, bothpageslinebyline)
{
    // One key for each page, and two different ones, so that the echo shows which key ended which
    // page.
    io.console.type("ab");
    readme(st);
    auto screens = io.console.screens();
    ASSERT_EQ(screens.size(), 2u);
    const struct {
        const std::vector<std::string>& page;
        const char* echo;
    } expected[] = {{page1, "a"}, {page2, "b"}};
    for (std::size_t p = 0; p < 2; ++p) {
        auto lines = fakeconsole::split(screens[p]);
        ASSERT_EQ(lines.size(), 25u) << "page " << p + 1;
        EXPECT_EQ(lines[24], expected[p].echo) << "the pause waits at the start of line 25";
        // The 25th line holds only the echoed key. Once it is removed, the 24 lines left must
        // equal the whole list from helpscreen.
        lines.pop_back();
        EXPECT_EQ(lines, expected[p].page) << "page " << p + 1;
    }
    EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10, 10}));
}

TEST_F(readme_, anykeyturnsthepagesandnothingchanges)
{
    struct kcase {
        const char* name;
        std::function<void(fakeconsole&)> keys;
    };
    // The pages take codes, not key presses: scan(72) queues a key that yields two codes, so one
    // press goes through both pages. Zero is tried because it quits at the main menu but must only
    // turn a page here.
    const kcase cases[] = {
        {"zero turns page 1 and ends page 2 without quitting", [](fakeconsole& c) { c.type("00"); }},
        {"letters", [](fakeconsole& c) { c.type("xO"); }},
        {"a key without a character: its second code ends page 2", [](fakeconsole& c) { c.scan(72); }},
    };
    for (const auto& c : cases) {
        fakes local;
        c.keys(local.console);
        readme(st);
        EXPECT_TRUE(local.console.keys.empty()) << c.name;
        EXPECT_EQ(local.console.clears, 2) << c.name;
        // These are the start-up values. st is shared by the three cases, so a change made by one
        // would show in the next ones too.
        EXPECT_EQ(st.cursize, 1u);
        EXPECT_EQ(st.prevsize, 1u);
        EXPECT_EQ(st.position, 0);
        EXPECT_EQ(st.mode, modehex);
        EXPECT_EQ(st.unsaved, 0);
        EXPECT_EQ(st.portnoticed, 0);
        EXPECT_EQ(st.prog.portnumber(), 2);
        EXPECT_TRUE(local.port.ops.empty()) << c.name;
        EXPECT_EQ(local.port.reaches, 0) << c.name;
    }
}

TEST_F(readme_, themenucomesbackafterasinglekeywithoutacharacter)
{
    // 7 opens the pages from the menu, the two codes of scan(80) end one page each, and 0 quits. A
    // code left over would reach the menu as a choice, and the count of screens would no longer be
    // 6.
    io.console.type("7").scan(80).type("0");
    mainloop(st);
    EXPECT_TRUE(io.console.keys.empty());
    EXPECT_EQ(io.console.clears, 6) << "menu, two pages, menu, quit, end screen";
    auto screens = io.console.screens();
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_EQ(screens[3], screens[0]) << "the menu drawn again";
}

}  // namespace
