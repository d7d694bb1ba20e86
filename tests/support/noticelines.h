/*
 * Builds the expected boxes as vectors with one string a screen line. Texts pass through notice,
 * which pads them to the common width, and noticelines puts the two rules around them; the
 * insertion screens add a drawing at a fixed column through insertline. The wording, accents and
 * blanks are themselves the expected data, so tidying them changes what a test asks for.
 */
#pragma once
// Expected lines of a notice box (single box, 71 columns, indent 3), as the
// EPROM procedures draw them.
#include <string>
#include <vector>

#include "tests/support/frames.h"

// A framed text: one blank after the left rule, then the text.
inline std::string notice(const std::string& text)
{
    // Both branches end at 69 cells, so an empty text gives a line of 69 blanks. A text may have
    // at most 68 cells: framed subtracts in an unsigned type, and a longer one would wrap to a
    // huge pad.
    return framed(3, text.empty() ? "" : " " + text, 69);
}

// 69 dashes and two corners make the 71 columns, the width notice gives a text line, so the right
// edges meet.
inline const std::string noticetop = "   ┌" + repeated("─", 69) + "┐";
inline const std::string noticebottom = "   └" + repeated("─", 69) + "┘";

// A whole box of framed texts; "" is an empty framed line.
inline std::vector<std::string> noticelines(const std::vector<std::string>& texts)
{
    // The result has two lines more than texts; an empty list gives just the two rules.
    std::vector<std::string> out{noticetop};
    for (const auto& t : texts) out.push_back(notice(t));
    out.push_back(noticebottom);
    return out;
}

// The screens both EPROM procedures draw the same way.
inline std::vector<std::string> conditionslines(const std::string& title)
{
    // Eleven lines: three for the title's box, a bare empty line, and seven for the conditions.
    // The "" pushed here stays outside any frame, unlike a "" handed to noticelines.
    std::vector<std::string> out = noticelines({title});
    out.push_back("");
    append(out, noticelines({"Le programmateur KT63 doit être ETEINT, relié à une prise 220 V et",
                             "à un port parralléle du P.C.. Le port doit être bien PARAMETRE.", "",
                             "              Ces conditions sont-elles satisfaites ?",
                             "                OUI: Tapez [O]  ──  NON: Tapez [N]"}));
    return out;
}

inline std::vector<std::string> switchonlines(const std::string& socket, const std::string& other)
{
    // The padding takes up names of different lengths. The fixed words around socket take 58 cells
    // and notice adds a blank, which leaves socket at most 10.
    return noticelines({"       VERIFIEZ que les REGLAGES SONT CORRECTS et que L'EPROM EST",
                        "  ENFICHEE CORRECTEMENT dans le SUPPORT DU " + socket + " (le support du",
                        "  " + other + " restant libre).", "",
                        "       ALLUMEZ ALORS LE KT63 (la led rouge VCC doit s'allumer).", "",
                        "              Ces conditions sont-elles satisfaites ?",
                        "                OUI: Tapez [O]  ──  NON: Tapez [N]"});
}

inline std::vector<std::string> powerlines()
{
    return noticelines({"     ETEIGNEZ le KT63.", "", "     ATTENDEZ QUE LA DEL ROUGE VCC S'ETEINGNE.", "",
                        "     UNE FOIS LA DEL VCC ETEINTE vous pouvez RETIRER L'EPROM.", "",
                        "     Tapez une touche..."});
}

// The notice on the port setting, with the procedure's question and the
// start-up port it names.
inline std::vector<std::string> portnoticelines(const std::string& question,
                                                const std::string& startport = "<PORT n°2> - &H378")
{
    // These lines stand outside any box, so they carry their own four blanks and nothing pads
    // them. The question is put in as it comes, and the caller must give its indent too. With the
    // framed choices and the closing empty line the whole is 24 lines, the question being the
    // 18th.
    std::vector<std::string> out = {
        "",
        "    Vous n'avez pas encore paramétré le port parralléle. Comme le logiciel",
        "    ne sauvegarde pas les paramétres, ce réglage est à éffectuer à chaque",
        "    lancement du logiciel. Le paramétrage est une opération simple, et",
        "    rapide, il y a juste à choisir un numéros parmis trois; de plus, il",
        "    permet de vérifier que le port parrallèle, le câble et le programmeur",
        "    sont en bon état.",
        "    Cependant, le paramétre par défault (réglage " + startport + ")",
        "    corresponds à la plus grande partie des ports parralléles actuels. Si",
        "    c'est le cas du votre, vous n'aurez donc pas à faire le paramétrage à",
        "    chaque lancement du programme.",
        "",
        "    Au moindre doute ou en cas de problémes, faites paramétrage et test.",
        "",
        "    Remarque : ce message ne s'affiche qu'une fois, et uniquement si vous",
        "    n'avez pas encore paramétré le port.",
        "",
        question,
        "",
    };
    append(out, noticelines({"[O] Pour continuer (si vous êtes sûr que le port est bien paramétré)",
                             "[N] Pour revenir au menu (pour paramétrer le port parrallèle)"}));
    out.push_back("");
    return out;
}

// A line of an insertion screen: the text part, then from inner column 54 the
// drawing.
inline std::string insertline(const std::string& text, const std::string& drawing)
{
    // The blank from notice and 53 cells of text put the drawing at inner column 54, counted from
    // 0. "le support du LECTEUR." has 22 cells, so 31 blanks follow it. Cells are counted, not
    // bytes, as an accented letter takes two bytes; a text over 53 cells would wrap the unsigned
    // count.
    return notice(text + std::string(53 - fakeconsole::cells(text), ' ') + drawing);
}

// The insertion screens, box and all: which socket, and whether the chip is
// the 27c32.
inline std::vector<std::string> reader27c32insert()
{
    // the reader socket with a 27c32, four holes free above it
    return {
        noticetop,
        insertline("    INSEREZ L'EPROM à lire (27c32) dans", "╔══▄══╗"),
        insertline("le support du LECTEUR.", "║.   .║◄═╗"),
        insertline("", "║.   .║  ║"),
        insertline("    Il doit rester 4 picos de libres au", "║┌─▄─┐║  S  L"),
        insertline("dessus de l'eprom 27c32. Cf schéma ═══►", "║│ 2 │║  U  E"),
        insertline("", "║│ 7 │║  P  C"),
        insertline("    LE SUPPORT DU GRAVEUR doit rester", "║│ C │║  P  T"),
        insertline("libre (sans eprom).", "║│ 3 │║  O  E"),
        insertline("", "║│ 2 │║  R  U"),
        insertline("    Ces conditions sont-elles satisfaites ?", "║└───┘║  T  R"),
        insertline("    OUI: Tapez [O]  ──  NON: Tapez [N]", "╚═════╝"),
        noticebottom,
    };
}

// Thirteen lines, as in the 27c32 screen, but the chip's outline starts on the second row and
// fills the socket, with EPROM written down it. The letters on the right also read downwards,
// SUPPORT and LECTEUR, one pair a row.
inline std::vector<std::string> readercommoninsert()
{
    // the reader socket filled by any other type
    return {
        noticetop,
        insertline("    INSEREZ L'EPROM à lire dans le", "╔══▄══╗"),
        insertline("support du LECTEUR.", "║┌─▄─┐║◄═╗"),
        insertline("", "║│   │║  ║"),
        insertline("    Attention au sens, les encoches", "║│ E │║  S  L"),
        insertline("doivent correspondrent. Cf schéma ═══►", "║│ P │║  U  E"),
        insertline("", "║│ R │║  P  C"),
        insertline("    LE SUPPORT DU GRAVEUR doit rester", "║│ O │║  P  T"),
        insertline("libre (sans eprom).", "║│ M │║  O  E"),
        insertline("", "║│   │║  R  U"),
        insertline("    Ces conditions sont-elles satisfaites ?", "║└───┘║  T  R"),
        insertline("    OUI: Tapez [O]  ──  NON: Tapez [N]", "╚═════╝"),
        noticebottom,
    };
}

// Follows reader27c32insert row by row with the sockets exchanged: the wording names the other
// one, and the last column reads GRAVEUR downwards. The chip's outline is the same, so a change to
// it belongs in both.
inline std::vector<std::string> programmer27c32insert()
{
    // the programmer socket with a 27c32
    return {
        noticetop,
        insertline("    INSEREZ L'EPROM à GRAVER (27c32) dans", "╔══▄══╗"),
        insertline("le support du GRAVEUR.", "║.   .║◄═╗"),
        insertline("", "║.   .║  ║"),
        insertline("    Il doit rester 4 picos de libres au", "║┌─▄─┐║  S  G"),
        insertline("dessus de l'eprom 27c32. Cf schéma ═══►", "║│ 2 │║  U  R"),
        insertline("", "║│ 7 │║  P  A"),
        insertline("    LE SUPPORT DU LECTEUR doit rester", "║│ C │║  P  V"),
        insertline("libre (sans eprom).", "║│ 3 │║  O  E"),
        insertline("", "║│ 2 │║  R  U"),
        insertline("    Ces conditions sont-elles satisfaites ?", "║└───┘║  T  R"),
        insertline("    OUI: Tapez [O]  ──  NON: Tapez [N]", "╚═════╝"),
        noticebottom,
    };
}

// Takes the chip's outline from readercommoninsert and the GRAVEUR lettering from
// programmer27c32insert.
inline std::vector<std::string> programmercommoninsert()
{
    // the programmer socket filled by any other type
    return {
        noticetop,
        insertline("    INSEREZ L'EPROM à GRAVER dans le", "╔══▄══╗"),
        insertline("support du GRAVEUR.", "║┌─▄─┐║◄═╗"),
        insertline("", "║│   │║  ║"),
        insertline("    Attention au sens, les encoches", "║│ E │║  S  G"),
        insertline("doivent correspondrent. Cf schéma ═══►", "║│ P │║  U  R"),
        insertline("", "║│ R │║  P  A"),
        insertline("    LE SUPPORT DU LECTEUR doit rester", "║│ O │║  P  V"),
        insertline("libre (sans eprom).", "║│ M │║  O  E"),
        insertline("", "║│   │║  R  U"),
        insertline("    Ces conditions sont-elles satisfaites ?", "║└───┘║  T  R"),
        insertline("    OUI: Tapez [O]  ──  NON: Tapez [N]", "╚═════╝"),
        noticebottom,
    };
}
