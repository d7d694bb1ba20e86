// Menu entry 5: a chain of one-key questions that guide the user through the
// manual work, then the chip read over the wire into the image. Every refusal
// returns to the menu with the state as far as the steps before it changed it.
#include "programmer/reading.h"

#include "console/boxes.h"
#include "console/keyreads.h"
#include "programmer/chiploops.h"
#include "programmer/chipscreens.h"
#include "programmer/portnotice.h"
#include "programmer/portready.h"
#include "state/keepprevious.h"

namespace {

// Before a read overwrites an EPROM image that is not saved.
constexpr unsavedtexts readwarning{
    {"    Attention ! Vous avez demandé de lire une eprom alors que vous"_cp,
     "    avez précedement lu le contenu d'une autre eprom, sans ensuite"_cp,
     "    ensuite demander la sauvegarde."_cp},
    {"    Si vous décidez de continuer de lire une eprom, toutes les données"_cp,
     "    précédentes seront éffacées et remplacées par le contenu de l'eprom."_cp},
    "    Voulez-vous continuer la lecture ?"_cp,
    "[O] Pour continuer (toutes les données précédentes seront écrasés)"_cp,
};

const epromtype* typequestion()
{
    writetext("\n"_cp);
    writebox(noticebox, {"          Quelle est le type de l'eprom à lire ?  Tapez :"_cp,
                         cptext{},
                         "[1] pour 27c32 - [2] pour 27c64 - [3] pour 27c128 - [4] pour 27c256"_cp,
                         cptext{},
                         "   [0] pour annuler ou si l'eprom n'est pas mentionnée ci dessus"_cp});
    return findtype(keychoice());
}

}  // namespace

void readeprom(appstate& st)
{
    clearscreen();
    if (st.unsaved == 1 && !unsavedwarning(readwarning)) return;
    clearscreen();
    if (!portnotice(st, "    Voulez-vous continuer et lire une erpom ?"_cp)) return;
    if (!portready(st.prog)) return;
    clearscreen();
    conditionsscreen("                        Lecture d'une eprom"_cp);
    if (!isyes(keychoice())) return;
    const epromtype* type = typequestion();
    if (type == nullptr) return;
    writetext("\n"_cp);
    switchscreen(chipsocket::reader, *type);
    // The image takes the chip's size from here on, even if the read is then
    // refused.
    st.cursize = type->size;
    if (!isyes(keychoice())) return;
    writetext("\n"_cp);
    insertscreen(chipsocket::reader, *type);
    writetext("\n"_cp);
    if (!isyes(keychoice())) return;
    writetext("\n"_cp);
    switchonscreen(chipsocket::reader);
    if (!isyes(keychoice())) return;
    keepprevious(st);
    firstprogress("Lecture"_cp, st.cursize);
    readchip(st, [&st](std::uint32_t done) { progressline("Lecture"_cp, done, st.cursize); });
    writetext("\nLecture terminée !\n\n"_cp);
    powerbox();
    keypause(200);
    st.unsaved = 1;
}
