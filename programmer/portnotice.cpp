#include "programmer/portnotice.h"

#include "console/boxes.h"

bool portnotice(appstate& st, cptext question)
{
    if (st.portnoticed == 1) return true;
    st.portnoticed = 1;
    writetext("\n"_cp);
    writetext("    Vous n'avez pas encore paramétré le port parralléle. Comme le logiciel\n"_cp);
    writetext("    ne sauvegarde pas les paramétres, ce réglage est à éffectuer à chaque\n"_cp);
    writetext("    lancement du logiciel. Le paramétrage est une opération simple, et\n"_cp);
    writetext("    rapide, il y a juste à choisir un numéros parmis trois; de plus, il\n"_cp);
    writetext("    permet de vérifier que le port parrallèle, le câble et le programmeur\n"_cp);
    writetext("    sont en bon état.\n"_cp);
    // The start-up port: 0x378, or what the command line named.
    writetext("    Cependant, le paramétre par défault (réglage <PORT n°%d> - &H%X)\n"_cp, portnumberof(startbase()),
              startbase());
    writetext("    corresponds à la plus grande partie des ports parralléles actuels. Si\n"_cp);
    writetext("    c'est le cas du votre, vous n'aurez donc pas à faire le paramétrage à\n"_cp);
    writetext("    chaque lancement du programme.\n"_cp);
    writetext("\n"_cp);
    writetext("    Au moindre doute ou en cas de problémes, faites paramétrage et test.\n"_cp);
    writetext("\n"_cp);
    writetext("    Remarque : ce message ne s'affiche qu'une fois, et uniquement si vous\n"_cp);
    writetext("    n'avez pas encore paramétré le port.\n"_cp);
    writetext("\n"_cp);
    return askyesno(question, "[O] Pour continuer (si vous êtes sûr que le port est bien paramétré)"_cp,
                    "[N] Pour revenir au menu (pour paramétrer le port parrallèle)"_cp);
}
