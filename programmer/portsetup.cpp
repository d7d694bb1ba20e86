// The port setup screen: the three ports and their registers, the binding
// changed by keys 1 to 3, the test light blinked by T, two help pages.
#include "programmer/portsetup.h"

#include <string>

#include "console/boxes.h"
#include "console/keyboard.h"
#include "platform/clock.h"
#include "programmer/portready.h"
#include "text/numbers.h"

namespace {

constexpr box titlebox{boxstyle::doubled, 69, 3};
constexpr int paragraph = 5;   // first line of a paragraph
constexpr int step = 9;        // a step of a list

// Both forms are three columns wide, so the table does not move when the binding changes.
void writemarker(const prog& port, int n)
{
    writetext(port.portnumber() == n ? "-> "_cp : "   "_cp);
}

// A register's cell between its rules: "&h378 (déc. 888)" while that form
// leaves a blank before the right rule (up to déc. 999), "&hD010 (53264)"
// above.
std::string cell(std::uint16_t address)
{
    constexpr cptext decimal = " (déc. "_cp;
    std::string s = " &h" + numeraltext(address, 16);
    // At 888 the long form takes 17 of the cell's 18 columns: 6 for " &h378", 7 for the label, 3
    // digits and the bracket. A fourth digit would fill the cell up to the rule. The short form
    // takes 15 for &hD010.
    s += address <= 999 ? translated(decimal).s : std::string_view(" (");
    s += numeraltext(address, 10);
    s += ")";
    // Gives the cell the width of the 18 dashes in the table's rules. resize also cuts, so a
    // translated label longer than this one could lose the closing bracket.
    s.resize(18, ' ');
    return s;
}

// A port's row: its three registers from the base in force (port 2 may be a
// card's).
void writeportrow(const prog& port, int n)
{
    // The registers follow each other from the base in the order of the headings: data at 0x378,
    // status at 0x379, control at 0x37A. The sums are int in C++, hence the casts back to 16 bits.
    std::uint16_t b = portbase(n);
    writemarker(port, n);
    writetext("│ PORT n°%d │%s│%s│%s│\n"_cp, n, cell(b), cell(static_cast<std::uint16_t>(b + 1)),
              cell(static_cast<std::uint16_t>(b + 2)));
}

void writeporttable(const prog& port)
{
    writetext("              ┌──────────────────┬──────────────────┬──────────────────┐\n"_cp);
    writetext("              │ Adresse DONNEES  │ Adresse STATUT   │ Adresse CONTROLE │\n"_cp);
    writetext("   ┌──────────┼──────────────────┼──────────────────┼──────────────────┤\n"_cp);
    for (int n = 1; n <= 3; ++n) {
        // The rule goes before rows 2 and 3 only; the heading's lower rule already stands above
        // row 1.
        if (n > 1) writetext("   ├──────────┼──────────────────┼──────────────────┼──────────────────┤\n"_cp);
        writeportrow(port, n);
    }
    writetext("   └──────────┴──────────────────┴──────────────────┴──────────────────┘\n"_cp);
}

// These keys are fixed text and have to match the ones portsetup tests: 1 to 3, T, 0 and H.
void writelegends()
{
    writetext("                          ┌──────────────┬──────────────┬──────────────┐\n"_cp);
    writetext("   POUR CHANGER LE PORT : │ PORT n°1 [1] │ PORT n°2 [2] │ PORT n°3 [3] │\n"_cp);
    writetext("                          └──────────────┴──────────────┴──────────────┘\n"_cp);
    writetext("   ┌──────────────┬──────────────┬──────────────┐\n"_cp);
    writetext("   │ TESTER   [T] │ QUITTER  [0] │ AIDE     [H] │\n"_cp);
    writetext("   └──────────────┴──────────────┴──────────────┘\n"_cp);
}

// Drawn afresh on each turn of the loop in portsetup, so the arrow and the port number show a
// binding just changed.
void writesetupscreen(const prog& port)
{
    clearscreen();
    writebox(titlebox, {{"PARAMETRES DU PORT PARRALLELE"_cp, centred}});
    writetext("\n"_cp);
    writetext("   Voici les adresses des trois numéros de port (1,2 et 3) possibles :\n"_cp);
    writetext("\n"_cp);
    writeporttable(port);
    writetext("\n"_cp);
    writetext("   Le numéros de port actuel est PORT n°%d\n\n"_cp, port.portnumber());
    writelegends();
}

constexpr cptext helphead = "Logiciel pour le Graveur Lecteur d'eproms «KT63»"_cp;
constexpr cptext helpfoot = "Appuyez sur une touche ..."_cp;

// Entries with a number start a paragraph at that column; the plain ones carry the text on.
// portsetup drops the key returned here, so the second page follows whichever key ends this one.
std::uint8_t helppage1()
{
    return helppage(
        helphead, "Paramétrage du port parrallèle - Aide 1/2"_cp,
        {{{"Un PC comporte entre 1 et 3 ports parrallèles. A chaque port"_cp, paragraph},
          "corresponds 3 adresses : DONNEES, STATUT, et CONTROLE."_cp,
          {"Le PC dispose donc de 3 groupes de 3 adresses reservés pour les"_cp, paragraph},
          "ports parrallèles. Chaque groupe corresponds à un numéros de port,"_cp,
          "c'est à dire à une ligne du tableau (port n°1, port n°2 et port n°3)."_cp,
          cptext{},
          {"Dans le tableau, les adresses sont affichées de deux façons : en"_cp, paragraph},
          "héxadécimal (apres le symbole &h) et en décimal (entre parenthèses)."_cp,
          cptext{},
          {"Pour utiliser le «KT63», il faut le raccorder à un port; il va"_cp, paragraph},
          "donc falloir trouver à quel numéros de port (1, 2 ou 3) corresponds le"_cp,
          "port parrallèle utilisé. Si vous connaissez l'adresse DATA de votre"_cp,
          "port (indiquée dans le BIOS, par exemple &h378), cherchez cette valeur"_cp,
          "dans le tableau et tapez le chiffre correspondant au n° de la ligne"_cp,
          "(dans notre exemple la ligne 2, soit le port numéros 2)."_cp}},
        helpfoot);
}

// The key returned here does matter: portsetup takes it as its own and leaves on "0".
std::uint8_t helppage2()
{
    return helppage(
        helphead, "Paramétrage du port parrallèle - Aide 2/2"_cp,
        {{{"REMARQUE :  Les noms attribués  par votre  système  d'exploitation"_cp, paragraph},
          "(dos, windows, ...)  à vos ports  (LPT1, LPT2)  ne correspondent pas à"_cp,
          "priori aux numéros des ports indiqués dans le tableau."_cp,
          cptext{},
          {"Le paramétrage est à faire à chaque lancement de ce logiciel, sauf"_cp, paragraph},
          "si le port utilisé corresponds au port numéros 2 (réglage par défaut)."_cp,
          cptext{},
          {"Si vous ne connaissez pas d'adresse, procédez dans cet ordre :"_cp, paragraph},
          {"- assurez vous que les 2 supports de puce du KT63 sont vides;"_cp, step},
          {"- branchez le KT63 à un port parrallèle;"_cp, step},
          {"- reliez le KT63 à une prise 220V et allumez-le;"_cp, step},
          {"- essayez chacun des 3 numéros et faites un test (touche [T]);"_cp, step},
          {"Si le numéros est correct, la diode test du  KT63  devra clignoter"_cp, paragraph},
          "huit fois. Si aucun des 3 tests ne réussit, vérifiez les branchements."_cp,
          {"- éteignez le KT63."_cp, step}}},
        helpfoot);
}

}  // namespace

void bindport(prog& port, int n)
{
    // Tested before setport, so a wrong number leaves the present binding as it is. The menu
    // cannot get here with one, since it passes on only the keys 1 to 3.
    if (n < 1 || n > 3) {
        writetext("Mauvais parametre - prog.setport(int)\n"_cp);
        return;
    }
    port.setport(n);
}

void portsetup(appstate& st)
{
    // Set on entry, even if the user leaves at once without choosing: having opened this screen is
    // enough for portnotice to let a later run through without its warning.
    st.portnoticed = 1;
    std::uint8_t key = 0;
    do {
        writesetupscreen(st.prog);
        sleepms(10);
        key = readkeyecho();
        // Lets t and h work like T and H; digits have no case, so the tests on them are not
        // affected.
        uppercase(key);
        if (key >= '1' && key <= '3') {
            // Digits are consecutive in the character set, so the key less '0' is the port number:
            // '2' gives 2.
            bindport(st.prog, key - '0');
        } else if (key == 'T') {
            // An unavailable port is explained and left alone: nothing blinks.
            if (portready(st.prog)) st.prog.test();
        } else if (key == 'H') {
            helppage1();
            // The key that ends the second page is the one the loop tests, as
            // typed: "0" there leaves the setup.
            key = helppage2();
        }
    } while (key != '0');
}
