// The read-me pages: two fixed pages of notes on the KT63 and this program.
#include "app/readme.h"

#include <string>

#include "console/boxes.h"
#include "app/notices.h"

namespace {

constexpr int paragraph = 5;   // first line of a paragraph

// Both pages pass the same two headings, so a change here shows on each.
constexpr cptext head1 = "«KT63SOFT» - Editions Tarnelle Nord - Paul ORVEN"_cp;
constexpr cptext head2 = "Logiciel pour le Graveur Lecteur d'eproms «KT63»"_cp;

// The text is wrapped and spaced by hand: full lines are 70 characters long and the first lines of
// paragraphs 66, four fewer. The doubled spaces are there to reach these lengths, so a reworded
// line has to be spaced again. The page has 15 entries, counting the empty ones, as page 2 does.
void readmepage1()
{
    helppage(head1, head2,
             {{{"Le Graveur Lecteur d'eproms «KT 63» permet d'ecrire et de lire des"_cp, paragraph},
               "eproms de type  27C32,  27C64,  27C128,  et 27C256.  L'appareil mets à"_cp,
               "disposition 3 tensions VPP ajustables de 5V à 27V (réglées par défault"_cp,
               "à 12.5V, 21V et 25V), et le VCC est aussi ajustable (par défault 5V)."_cp,
               cptext{},
               {"ATTENTION !   LES REGLAGES NE DOIVENT ETRES MANIPULES ET LES PUCES"_cp, paragraph},
               "(EPROMS) NE DOIVENT  ETRE ENFICHEES  ET RETIREES  DES SUPPORTS  QU'UNE"_cp,
               "FOIS LE KT63 ETEINT (DIODE VCC ETEINTE). LES DEUX SUPPORTS DE PUCES NE"_cp,
               "DOIVENT PAS ETRES OCCUPES EN MEME TEMPS.    C'est ce logiciel qui vous"_cp,
               "invitera  à manipuler les boutons de réglages,  à insérer et à retirer"_cp,
               "les puces, et à allumer et à éteindre l'appareil DANS L'ORDRE VOULU."_cp,
               cptext{},
               {"Une fause manipulation  est sans danger  pour le  port parrallèle,"_cp, paragraph},
               "mais risque fort  d'endommager les puces  éventuellement présentes, et"_cp,
               "dans certains cas le programmateur lui-même (puces mal enfichées)."_cp}},
             "Appuyez sur une touche ...              LisezMoi 1/2"_cp);
}

void readmepage2()
{
    constexpr cptext lead = "disponibles  gratuitement  ici  =>  "_cp;
    // The line is joined at run time so that the address is kept in one place, notices.h. A longer
    // address lengthens this line, which is not wrapped here. The string is a named local, so it
    // outlives the helppage call that gets a cptext made from it.
    const std::string plans = str(lead) + str(siteaddress);
    helppage(head1, head2,
             {{{"Configuration minimum : 80286 - 256ko - MONOCHROME TEXTE 25 LIGNES"_cp, paragraph},
               {"En ce qui concerne le type de port parrallèle requis, même un port"_cp, paragraph},
               "parrallèle standard SPP (compatible IBM PC) non bidirectionnel suffit."_cp,
               {"Bien sûr tous les ports parrallèles (PC) plus récents conviennent"_cp, paragraph},
               "aussi, comme par exemple : SPP, NIBBLE MODE, BYTE MODE, EPP, ECP, ..."_cp,
               cptext{},
               {"Les  plans  pour  réaliser  le programmateur  et ce logiciel  sont"_cp, paragraph},
               cptext{plans},
               cptext{},
               cptext{},
               {"Ce logiciel est libre : vous pouvez l'utiliser, le copier, le"_cp, paragraph},
               "modifier et le redistribuer selon la Licence Publique Générale GNU"_cp,
               "(GPL) version 2 ou toute version ultérieure, SANS AUCUNE GARANTIE."_cp,
               {"Son code source est fourni avec lui ; le fichier COPYING, qui"_cp, paragraph},
               "l'accompagne, donne le texte de la licence."_cp}},
             "Appuyez sur une touche ...              LisezMoi 2/2"_cp);
}

}  // namespace

// The state has no name because the pages are fixed text; it is taken so that the menu can call
// this entry like the others. menukey is not passed, so it stays at "7" and the main loop draws
// the menu again.
void readme(appstate&)
{
    // Whatever key ends a page, "0" included, only turns it: nothing quits here.
    readmepage1();
    // Shown once the call for page 1 has returned; there is no way back to page 1 except through
    // the menu.
    readmepage2();
}
