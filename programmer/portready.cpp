#include "programmer/portready.h"

#include "console/boxes.h"
#include "console/keyreads.h"

bool portready(prog& port)
{
    portaccess a = port.reach();
    if (a == portaccess::ready) return true;
    writetext("\n    Le port parrallèle PORT n°%d (&h%X) n'est pas accessible :\n"_cp, port.portnumber(),
              port.dataport);
    if (a == portaccess::denied)
        writetext("    le système en refuse l'accès à ce compte.\n"_cp);
    else
        writetext("    aucun port parrallèle n'est connu du système à cette adresse.\n"_cp);
    writetext("\n    Pour y accéder, ajoutez votre compte au groupe lp (puis ouvrez une\n"_cp);
    writetext("    nouvelle session), ou lancez le logiciel en tant que root pour un\n"_cp);
    writetext("    accès direct aux ports. Sinon, choisissez un autre numéro de port.\n\n"_cp);
    writebox(noticebox, {"Tapez une touche"_cp});
    keypause(10);
    return false;
}
