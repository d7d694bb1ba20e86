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

std::string repeat(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

// A group is a single box of three cells: letter (5), key (3), label (47).
void writegroup(int indent, std::initializer_list<menurow> rows)
{
    constexpr char h = static_cast<char>(196), v = static_cast<char>(179);
    const std::string pad = repeat(' ', indent);
    auto rule = [&](char left, char mid, char right) {
        puttext(pad + left + repeat(h, 5) + mid + repeat(h, 3) + mid + repeat(h, 47) + right + "\n");
    };
    rule(static_cast<char>(218), static_cast<char>(194), static_cast<char>(191));
    for (const menurow& r : rows) {
        std::string line = pad + v + "  " + r.letter + "  ";
        if (r.key == 0) {
            line += static_cast<char>(195) + repeat(h, 3) + static_cast<char>(197) + repeat(h, 47) +
                    static_cast<char>(180);
        } else {
            std::string label = "  " + std::string(r.label.s);
            label.resize(47, ' ');
            line += v + std::string(" ") + r.key + " " + v + label + v;
        }
        puttext(line + "\n");
    }
    rule(static_cast<char>(192), static_cast<char>(193), static_cast<char>(217));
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
            writetext(" touche="_cp);
            writetext("%d"_cp, static_cast<std::int8_t>(menukey));
            writetext("tapez une touche pour sortir\n"_cp);
            keypause(10);
        }
    } while (menukey != '0');
}
