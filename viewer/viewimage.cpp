#include "viewer/viewimage.h"

#include "console/boxes.h"
#include "console/keyboard.h"
#include "console/keyreads.h"
#include "viewer/comparereport.h"
#include "viewer/showpage.h"

namespace {

constexpr box jumpbox{boxstyle::single, 64, 3};
constexpr box modebox{boxstyle::single, 37, 0};   // right of the key grid, on the same lines

void showat(appstate& st, std::int32_t start)
{
    st.position = showpage(start, st.mode, st.current.data(), st.cursize, st.previous.data(), st.prevsize);
}

struct modetexts {
    cptext first, second, third;
};

modetexts textsof(std::int16_t mode)
{
    if (mode == modedec) return {"Affichage actuel : DECIMAL"_cp, {}, "Passer en affichage ascii dos [*]"_cp};
    if (mode == modeascii)
        return {"Affichage actuel : ASCII (DOS)"_cp, "Comparer les données en cours"_cp,
                "avec les données précédantes  [*]"_cp};
    if (mode == modecompare) return {"Affichage actuel : <COMPARAISON>"_cp, {}, "Passer en affichage hexa.     [*]"_cp};
    return {"Affichage actuel : HEXADECIMAL"_cp, {}, "Passer en affichage décimal   [*]"_cp};
}

// The grid of movement keys as on a numeric keypad, and the box of the mode.
// The leading line end closes the page's last line.
void keylegend(std::int16_t mode)
{
    const modetexts t = textsof(mode);
    writetext("\n"_cp);
    writetext(" ┌────────────┬────────────┬────────────┐ "_cp);
    boxtop(modebox);
    writetext(" │ Début  [7] │ Ligne- [8] │ Page-  [9] │ "_cp);
    boxtext(modebox, t.first);
    writetext(" ├────────────┼────────────┼────────────┤ "_cp);
    boxtext(modebox, t.second);
    writetext(" │ Octet- [4] │ &h???? [5] │ Octet+ [6] │ "_cp);
    boxtext(modebox, t.third);
    writetext(" ├────────────┼────────────┼────────────┤ ├─────────────────┬─────────────────┤\n"_cp);
    writetext(" │ Fin    [1] │ Ligne+ [2] │ Page+  [3] │ │ Retour menu [0] │ Aide...     [H] │\n"_cp);
    writetext(" └────────────┴────────────┴────────────┘ └─────────────────┴─────────────────┘\n"_cp);
}

// The typed address, signed for decimal and 0 to FFFF for hexadecimal; a line
// without a value keeps the page where it is (position, a page start, always
// fits 16 bits). The console keeps a number beyond 16 bits modulo 2^16, so any
// result lies in -32768 to 65535 and the page rendering brings it into the
// image.
std::int32_t typedaddress(std::int32_t position, bool decimal)
{
    if (decimal) {
        auto value = static_cast<std::int16_t>(position);
        readvalue("%d"_cp, value);
        return value;
    }
    auto value = static_cast<std::uint16_t>(position);
    readvalue("%x"_cp, value);
    return value;
}

std::int32_t jumpdialog(std::int32_t position)
{
    clearscreen();
    writetext("\n"_cp);
    writetext("    On va vous demander de saisir l'adresse où vous désirez\n"_cp);
    writetext("    positionner le début de l'écran de visualisation.\n"_cp);
    writetext("\n"_cp);
    writebox(jumpbox, {"Tapez sur la touche [H] pour saisir l'adresse en HEXADECIMAL"_cp,
                       "Tapez sur la touche [D] pour saisir l'adresse en DECIMAL"_cp});
    writetext("\n"_cp);
    writetext("    NB: Dans l'écran de visualisation, les adresses entre [] sont\n"_cp);
    writetext("    affichées en hexadécimal. Seuls les octets peuvent être vus en décimal\n"_cp);
    writetext("\n"_cp);
    const bool decimal = isletter(keychoice(10), 'D');
    if (decimal) {
        writebox(jumpbox, {"Tapez maintenant l'adresse en DECIMAL, puis sur ENTREE"_cp,
                           "[Décimal : 0,1,2,3,4,5,6,7,8 et 9]"_cp});
    } else {
        writebox(jumpbox, {"Tapez maintenant l'adresse en HEXADECIMAL, puis sur ENTREE"_cp,
                           "[Hexadécimal : 0,1,2,3,4,5,6,7,8,9,A,B,C,D,E et F]"_cp});
    }
    writetext("\n"_cp);
    writetext("   ══►"_cp);
    const std::int32_t typed = typedaddress(position, decimal);
    clearscreen();
    return typed;
}

std::uint8_t viewerhelp()
{
    return helppage("Logiciel pour le Graveur Lecteur d'eproms «KT63»"_cp, "Visualisation des données - Aide"_cp,
                    {{{"Cet ecran permet d'afficher les données en mémoire logicielle."_cp, 4},
                      {"Les octets sont affichés par lignes de 8 octets; entre [ ] sont"_cp, 4},
                      {"indiquées les adresses correspondant au premier et dernier octet de"_cp},
                      {"chaque ligne."_cp},
                      {"Ces adresses sont toujours affichées en HEXADECIMALE, alors qu'il"_cp, 4},
                      {"est possible de basculer entre quatre modes d'affichage des octets en"_cp},
                      {"appuyant sur la touche [*]. Ces modes sont Hexadécimal (de 00 à FF),"_cp},
                      {"Décimal (de 0 à 255), ASCII (les octets correspondant à des caractères"_cp},
                      {"non affichables sont représentés en décimal sur deux chiffres)."_cp},
                      {"Le dernier mode d'affichage est le mode comparaison. Il permet de"_cp, 4},
                      {"comparer les données en cours avec les données précédantes. Ainsi,"_cp},
                      {"pour comparer deux objets (objet = fichier disque ou eprom) il faut :"_cp},
                      {"- Lire le premier objet,"_cp, 4},
                      {"- Lire le deuxiéme objet,"_cp, 4},
                      {"- Visualiser les données avec l'affichage comparaison (3 fois [*])."_cp, 4}}},
                    "Appuyez sur une touche ..."_cp);
}

// The mode cycle; entering the comparison mode shows the report first, which
// leaves position at the number of bytes compared.
void nextmode(appstate& st)
{
    st.mode = static_cast<std::int16_t>((st.mode + 1) % 4);
    if (st.mode == modecompare) comparereport(st);
}

// Where the page goes for a key other than "0" and help. The sums are not
// limited here: the page rendering brings any start into the image.
std::int32_t startfor(appstate& st, std::uint8_t key)
{
    const std::int32_t p = st.position;
    switch (key) {
    case '7': return 0;
    case '8': return p - 8;
    case '9': return p - static_cast<std::int32_t>(pagesize);
    case '4': return p - 1;
    case '5': return jumpdialog(p);
    case '6': return p + 1;
    case '1': return static_cast<std::int32_t>(st.cursize);
    case '2': return p + 8;
    case '3': return p + static_cast<std::int32_t>(pagesize);
    case '*': nextmode(st); return st.position;
    default: return p;
    }
}

}  // namespace

void viewimage(appstate& st)
{
    clearscreen();
    showat(st, st.position);
    for (;;) {
        keylegend(st.mode);
        const std::uint8_t key = keychoice(10);
        clearscreen();
        if (key == '0') return;
        if (isletter(key, 'H')) {
            // The key that ends the help page stands for a viewer key: "0" leaves.
            if (viewerhelp() == '0') return;
            clearscreen();
        }
        showat(st, startfor(st, key));
    }
}
