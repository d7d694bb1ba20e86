// Menu entry 6: a chain of one-key questions that guide the user through the
// manual work, then the image programmed byte by byte. Nothing is read back;
// no data of the state changes.
#include "programmer/programming.h"

#include <array>
#include <cstddef>

#include "console/boxes.h"
#include "console/keyreads.h"
#include "platform/clock.h"
#include "programmer/chiploops.h"
#include "programmer/chipscreens.h"
#include "programmer/portnotice.h"
#include "programmer/portready.h"

namespace {

// A single byte is the image of start-up or of a failed load: nothing to
// program.
bool hasdata(const appstate& st)
{
    if (st.cursize >= 2) return true;
    writebox(noticebox, {"  Il n'y a aucune donnée chargée en mémoire."_cp,
                         "  L'écriture d'une eprom consiste à copier le contenu de la mémoire"_cp,
                         "du logiciel dans l'eprom. Donc vous devez au préalable charger des"_cp,
                         "données en mémoire, soit en lisant un fichier disque ou en lisant"_cp,
                         "une autre eprom."_cp,
                         cptext{},
                         "                          TAPEZ UNE TOUCHE"_cp});
    keypause(0);
    return false;
}

// The types offered on one line, from the smallest that holds the image on:
// one line for each but the largest, which has a box of its own.
constexpr std::array<cptext, epromtypes.size() - 1> typelists = {
    "[1] pour 27c32 - [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256"_cp,
    "        [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256"_cp,
    "                 [3] pour 27c128 - [4] pour 27c256"_cp,
};

// The catalogue's index of the smallest type that holds size bytes.
std::size_t smallesttype(std::uint32_t size)
{
    std::size_t i = 0;
    while (i + 1 < epromtypes.size() && epromtypes[i].size < size) ++i;
    return i;
}

// Only the types that can hold the image are offered and accepted.
const epromtype* typemenu(std::uint32_t cursize)
{
    writetext("\n"_cp);
    std::size_t smallest = smallesttype(cursize);
    if (smallest == typelists.size()) {
        writebox(noticebox, {"         Seule une eprom de type 27c256 convient.  Tapez :"_cp,
                             cptext{},
                             "   [4] si vous avez une 27c256"_cp,
                             cptext{},
                             "   [0] pour annuler ou si vous n'avez pas de 27c256"_cp});
    } else {
        writebox(noticebox, {"         Quelle est le type de l'eprom à GRAVER ?  Tapez :"_cp,
                             cptext{},
                             typelists[smallest],
                             cptext{},
                             "   [0] pour annuler ou si l'eprom n'est pas mentionnée ci dessus"_cp});
    }
    const epromtype* type = findtype(keychoice());
    if (type == nullptr || type->size < cursize) return nullptr;
    return type;
}

// The programming voltage comes up a while after power on; the user says when.
bool ledwait()
{
    clearscreen();
    // The device was switched on at the last question: its supply settles
    // before the user is asked to watch for the VPP light.
    sleepms(2000);
    writetext("\n"_cp);
    writebox(noticebox, {"                        GRAVAGE D'UNE EPROM"_cp,
                         cptext{},
                         "       ATTENDEZ que la LED VERTE VPP s'allume..."_cp,
                         cptext{},
                         "       Quand la LED VERTE VPP sera allumée, tapez [G]"_cp,
                         cptext{},
                         "       Pour annuler tapez une autre touche"_cp});
    return isletter(keychoice(), 'G');
}

}  // namespace

void programeprom(appstate& st)
{
    clearscreen();
    if (!portnotice(st, "    Voulez-vous continuer et écrire une eprom ?"_cp)) return;
    clearscreen();
    if (!hasdata(st)) return;
    if (!portready(st.prog)) return;
    conditionsscreen("                        GRAVAGE d'une eprom"_cp);
    if (!isyes(keychoice())) return;
    const epromtype* type = typemenu(st.cursize);
    if (type == nullptr) return;
    writetext("\n"_cp);
    switchscreen(chipsocket::programmer, *type);
    if (!isyes(keychoice())) return;
    writetext("\n"_cp);
    insertscreen(chipsocket::programmer, *type);
    writetext("\n"_cp);
    if (!isyes(keychoice())) return;
    writetext("\n"_cp);
    writebox(noticebox, {"    REGLEZ LE VPP POUR QU'IL CORRESPONDE AU MARQUAGE DE L'EPROM"_cp,
                         cptext{},
                         "               Cette condition est-elle satisfaite ?"_cp,
                         "                OUI: Tapez [O]  ──  NON: Tapez [N]"_cp});
    if (!isyes(keychoice())) return;
    writetext("\n"_cp);
    switchonscreen(chipsocket::programmer);
    if (!isyes(keychoice())) return;
    if (!ledwait()) return;
    firstprogress("GRAVURE"_cp, st.cursize);
    programchip(st, [&st](std::uint32_t done) { progressline("GRAVURE"_cp, done, st.cursize); });
    writetext("\nGRAVURE terminée !\n\n"_cp);
    powerbox();
    keypause(200);
}
