/*
 * Writes the boxes and progress lines that lead the user through a read or a programming run. The
 * screens only write: the caller reads the answer, as programeprom does with isyes(keychoice()),
 * and decides whether to go on. The socket picks the wording, and the chip type gives the switch
 * positions and the drawing. The texts suit one order: device off, switches set, chip inserted,
 * power on, progress, then power off before the chip comes out.
 */
#include "programmer/chipscreens.h"

#include "console/boxes.h"

namespace {

// The text padded with blanks up to the column, counted from 0.
std::string padto(std::string text, std::size_t column)
{
    // Text already at or past the column is returned whole, without a separating blank, so a
    // longer wording shifts what follows instead of being cut.
    if (text.size() < column) text.append(column - text.size(), ' ');
    return text;
}

void noticeline(const std::string& line)
{
    boxtext(noticebox, cptext(line));
}

bool isreader(chipsocket s)
{
    return s == chipsocket::reader;
}

}  // namespace

void conditionsscreen(cptext title)
{
    writebox(noticebox, {title});
    writetext("\n"_cp);
    writebox(noticebox, {"Le programmateur KT63 doit être ETEINT, relié à une prise 220 V et"_cp,
                         "à un port parralléle du P.C.. Le port doit être bien PARAMETRE."_cp,
                         cptext{},
                         "              Ces conditions sont-elles satisfaites ?"_cp,
                         "                OUI: Tapez [O]  ──  NON: Tapez [N]"_cp});
}

void switchscreen(chipsocket s, const epromtype& t)
{
    bool reader = isreader(s);
    switchpos first = switchposition(t, s, 1);
    switchpos second = switchposition(t, s, 2);
    // The drawings keep their columns whatever the length of the name.
    std::string words =
        padto(str("Manoeuvrez les deux INTERRUPTEURS    "_cp) + str(switchname(s, 1)) + " : " + str(switchword(first)),
              55) +
        str(switchname(s, 2)) + " : " + str(switchword(second));
    std::string name = padto(str(reader ? "A BASCULES DU LECTEUR pour qu'ils"_cp : "A BASCULES DU GRAVEUR pour qu'ils"_cp), 48) +
                       str(t.name);
    // The toggles are three columns wide and sit under the colons of the first line: 37 characters
    // of text and "IL1" put " : " at columns 40 to 42, and "IL2" starting at 55 puts it at 58 to
    // 60.
    std::string upper = padto(padto(str("correspondent au type d'eprom"_cp), 40) + str(switchupper(first)), 58) +
                        str(switchupper(second));
    std::string lower = padto(padto(str("choisi qui est <"_cp) + str(t.name) + ">", 40) + str(switchlower(first)), 58) +
                        str(switchlower(second));
    boxtop(noticebox);
    noticeline(words);
    noticeline(name);
    noticeline(upper);
    noticeline(lower);
    boxempty(noticebox);
    boxtext(noticebox, reader ? "Si le type d'eprom mentionné est bien celui que vous voulez lire"_cp
                              : "Si le type d'eprom mentionné est bien celui que vous voulez GRAVER"_cp);
    boxtext(noticebox, "et si les INTERRUPTEURS SONT BIEN REGLES tapez [O] sinon tapez [N]."_cp);
    boxbottom(noticebox);
}

void insertscreen(chipsocket s, const epromtype& t)
{
    bool reader = isreader(s);
    // One entry for each of the 11 lines of the drawing. Entries 2, 5 and 8 stay empty but are
    // still padded, so the drawing keeps its column beside them.
    std::array<std::string, 11> text;
    // In the catalogue only the 27c32 takes this branch. Its text names that chip and its 4 free
    // holes, so another type with free holes would need words of its own.
    if (leavesholes(t)) {
        text[0] = str(reader ? "    INSEREZ L'EPROM à lire (27c32) dans"_cp : "    INSEREZ L'EPROM à GRAVER (27c32) dans"_cp);
        text[1] = str(reader ? "le support du LECTEUR."_cp : "le support du GRAVEUR."_cp);
        text[3] = str("    Il doit rester 4 picos de libres au"_cp);
        text[4] = str("dessus de l'eprom 27c32. Cf schéma ═══►"_cp);
    } else {
        text[0] = str(reader ? "    INSEREZ L'EPROM à lire dans le"_cp : "    INSEREZ L'EPROM à GRAVER dans le"_cp);
        text[1] = str(reader ? "support du LECTEUR."_cp : "support du GRAVEUR."_cp);
        text[3] = str("    Attention au sens, les encoches"_cp);
        text[4] = str("doivent correspondrent. Cf schéma ═══►"_cp);
    }
    text[6] = str(reader ? "    LE SUPPORT DU GRAVEUR doit rester"_cp : "    LE SUPPORT DU LECTEUR doit rester"_cp);
    text[7] = str("libre (sans eprom)."_cp);
    text[9] = str("    Ces conditions sont-elles satisfaites ?"_cp);
    text[10] = str("    OUI: Tapez [O]  ──  NON: Tapez [N]"_cp);
    boxtop(noticebox);
    // The drawing stands at inner column 54, one blank and 53 text columns in.
    for (int line = 1; line <= 11; ++line)
        noticeline(padto(text[static_cast<std::size_t>(line - 1)], 53) + socketdrawing(s, t, line));
    boxbottom(noticebox);
}

void switchonscreen(chipsocket s)
{
    bool reader = isreader(s);
    writebox(noticebox, {"       VERIFIEZ que les REGLAGES SONT CORRECTS et que L'EPROM EST"_cp,
                         reader ? "  ENFICHEE CORRECTEMENT dans le SUPPORT DU LECTEUR (le support du"_cp
                                : "  ENFICHEE CORRECTEMENT dans le SUPPORT DU GRAVEUR (le support du"_cp,
                         reader ? "  graveur restant libre)."_cp : "  lecteur restant libre)."_cp,
                         cptext{},
                         "       ALLUMEZ ALORS LE KT63 (la led rouge VCC doit s'allumer)."_cp,
                         cptext{},
                         "              Ces conditions sont-elles satisfaites ?"_cp,
                         "                OUI: Tapez [O]  ──  NON: Tapez [N]"_cp});
}

void firstprogress(cptext activity, std::uint32_t total)
{
    // The first count is fixed text, as no byte is done yet. The total is in hexadecimal: 8192
    // bytes read &h2000.
    writetext("\n%s en cours ... octet &h001 sur &h%X\n"_cp, activity, total);
}

void progressline(cptext activity, std::uint32_t done, std::uint32_t total)
{
    // With a total of &h1234 the lines come at &h100, &h200 and so on up to &h1200; the last 52
    // bytes pass without one.
    if (done % 256 != 0) return;
    writetext("%s en cours ... octet &h%X sur &h%X\n"_cp, activity, done, total);
}

// Only asks for the key; programeprom waits for it with keypause after this returns.
void powerbox()
{
    writebox(noticebox, {"     ETEIGNEZ le KT63."_cp,
                         cptext{},
                         "     ATTENDEZ QUE LA DEL ROUGE VCC S'ETEINGNE."_cp,
                         cptext{},
                         "     UNE FOIS LA DEL VCC ETEINTE vous pouvez RETIRER L'EPROM."_cp,
                         cptext{},
                         "     Tapez une touche..."_cp});
}
