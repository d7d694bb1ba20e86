#include "app/mainloop.h"

#include <string>

#include "console/boxes.h"
#include "console/keyreads.h"
#include "app/readme.h"
#include "files/loadimage.h"
#include "files/saveimage.h"
#include "programmer/portsetup.h"
#include "programmer/programming.h"
#include "programmer/reading.h"
#include "viewer/viewimage.h"

namespace {

// One row of a menu group: an entry (key and label) or, with key 0, a
// separator; the letters of a group spell its name downwards.
struct menurow {
    char letter;
    char key;
    cptext label;
};

std::string repeat(cptext c, int n)
{
    return std::string(static_cast<std::size_t>(n), c.s[0]);
}

// The key and label cells drawn as rules, between these characters.
std::string keylabelrule(cptext left, cptext cross, cptext right)
{
    return str(left) + repeat("─"_cp, 3) + str(cross) + repeat("─"_cp, 47) + str(right);
}

// A group is a single box of three cells: letter (5), key (3), label (47).
void writegroup(int indent, std::initializer_list<menurow> rows)
{
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string side = str("│"_cp);
    puttext(pad + str("┌"_cp) + repeat("─"_cp, 5) + keylabelrule("┬"_cp, "┬"_cp, "┐"_cp) + "\n");
    for (const menurow& r : rows) {
        std::string line = pad + side + "  " + r.letter + "  ";
        if (r.key == 0) {
            line += keylabelrule("├"_cp, "┼"_cp, "┤"_cp);
        } else {
            std::string label = "  " + str(r.label);
            label.resize(47, ' ');
            line += side + " " + r.key + " " + side + label + side;
        }
        puttext(line + "\n");
    }
    puttext(pad + str("└"_cp) + repeat("─"_cp, 5) + keylabelrule("┴"_cp, "┴"_cp, "┘"_cp) + "\n");
}

void runentry(appstate& st, std::uint8_t& menukey)
{
    switch (menukey) {
    case '1': viewimage(st); break;
    case '2': loadimage(st); break;
    case '3': saveimage(st); break;
    case '4': portsetup(st); break;
    case '5': readeprom(st); break;
    case '6': programeprom(st); break;
    case '7': readme(st); break;
    default: quitentry(st, menukey); break;
    }
}

}  // namespace

void writemenu()
{
    writetitlebanner();
    writegroup(18, {{'D', '1', "Visualiser le contenu memoire logiciel"_cp},
                    {'I', 0, {}},
                    {'S', '2', "Lire Fichier   (disque ═► memoire logiciel)"_cp},
                    {'K', 0, {}},
                    {'S', '3', "Sauver Fichier (disque ◄═ memoire logiciel)"_cp}});
    writegroup(3, {{'E', '4', "Paramétrer le port parrallele"_cp},
                   {'P', 0, {}},
                   {'R', '5', "Lire Eprom    (eprom ═► memoire logiciel)"_cp},
                   {'O', 0, {}},
                   {'M', '6', "Ecrire Eprom  (eprom ◄═ memoire logiciel)"_cp}});
    writegroup(18, {{'S', '7', "Lisez-Moi - Informations et remarques"_cp},
                    {'Y', 0, {}},
                    {'S', '0', "Quitter"_cp}});
}

void mainloop(appstate& st)
{
    std::uint8_t menukey = 0;
    do {
        clearscreen();
        writemenu();
        menukey = keychoice(10);
        // The key as a signed 8-bit value minus "0": codes 128 to 255 are wrong keys.
        int entry = static_cast<std::int8_t>(menukey) - '0';
        if (entry >= 0 && entry <= 7) {
            runentry(st, menukey);
        } else {
            writetext(" touche=%dtapez une touche pour sortir\n"_cp, static_cast<std::int8_t>(menukey));
            keypause(10);
        }
    } while (menukey != '0');
}
