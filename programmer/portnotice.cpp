/*
 * Holds back the first read or programming run to warn that the start-up port is still in force,
 * using the portnoticed field of the state to do so only once.
 */
#include "programmer/portnotice.h"

#include "console/boxes.h"

namespace {

// The start-up port stands in the seventh line: 0x378, or what the command
// line named.
constexpr cptext noticelines[] = {
    cptext{},
    "    Vous n'avez pas encore paramétré le port parralléle. Comme le logiciel"_cp,
    "    ne sauvegarde pas les paramétres, ce réglage est à éffectuer à chaque"_cp,
    "    lancement du logiciel. Le paramétrage est une opération simple, et"_cp,
    "    rapide, il y a juste à choisir un numéros parmis trois; de plus, il"_cp,
    "    permet de vérifier que le port parrallèle, le câble et le programmeur"_cp,
    "    sont en bon état."_cp,
    "    Cependant, le paramétre par défault (réglage <PORT n°%d> - &H%X)"_cp,
    "    corresponds à la plus grande partie des ports parralléles actuels. Si"_cp,
    "    c'est le cas du votre, vous n'aurez donc pas à faire le paramétrage à"_cp,
    "    chaque lancement du programme."_cp,
    cptext{},
    "    Au moindre doute ou en cas de problémes, faites paramétrage et test."_cp,
    cptext{},
    "    Remarque : ce message ne s'affiche qu'une fois, et uniquement si vous"_cp,
    "    n'avez pas encore paramétré le port."_cp,
    cptext{},
};

}  // namespace

bool portnotice(appstate& st, cptext question)
{
    if (st.portnoticed == 1) return true;
    // Set before the question, so an answer of no counts too: the next call returns true at once.
    // portsetup sets the same field on entry, which keeps the notice away afterwards.
    st.portnoticed = 1;
    // The values fill %d and %X in that order, both from startbase, so number and address agree.
    writelines(noticelines, portnumberof(startbase()), startbase());
    return askyesno(question, "[O] Pour continuer (si vous êtes sûr que le port est bien paramétré)"_cp,
                    "[N] Pour revenir au menu (pour paramétrer le port parrallèle)"_cp);
}
