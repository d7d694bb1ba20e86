#include "files/loadimage.h"

#include "console/boxes.h"
#include "console/keyreads.h"
#include "files/loadfile.h"
#include "files/locationdialog.h"
#include "state/keepprevious.h"

namespace {

const locationtexts loadtexts{
    "Le fichier à lire se trouve-t-il dans ce répertoire ?"_cp,
    "   │ Le fichier se trouve-t-il sur le disque %c"_cp,
    ":\\ ?                     │\n"_cp,
    "Tapez la lettre (A,B,C,D,...) ou se situe le fichier à lire"_cp,
    "Tapez le réperoire ou se situe le fichier à lire"_cp,
};

// True when the user goes on although an EPROM image is not saved.
bool confirmload()
{
    writetext("\n"_cp);
    writetext("    Attention ! Vous avez demandé de lire un fichier stocké sur disque\n"_cp);
    writetext("    alors que vous avez précedement lu le contenu d'une eprom, sans \n"_cp);
    writetext("    ensuite demander la sauvegarde.\n"_cp);
    writetext("    \n"_cp);
    writetext("    Si vous décidez de continuer pour lire un fichier, toutes les données\n"_cp);
    writetext("    précédentes seront éffacées et remplacées par le fichier lu.\n"_cp);
    writetext("\n"_cp);
    writetext("    Vous avez donc la possibilité de revenir au menu, pour faire une\n"_cp);
    writetext("    sauvegarde.\n"_cp);
    writetext("\n"_cp);
    writetext("    Voulez-vous continuer la lecture ?\n"_cp);
    writetext("\n"_cp);
    questionbox("[O] Pour continuer (toutes les données précédentes seront écrasés)"_cp,
                "[N] Pour revenir au menu (données précédentes conservées)"_cp);
    writetext("\n"_cp);
    return isyes(keychoice());
}

std::string askname()
{
    writetext("\n"_cp);
    writebox(dialogbox, {"Tapez maintenant le nom du fichier à lire"_cp});
    writearrow();
    std::string nametext;
    readvalue("%s"_cp, nametext, namecapacity);
    writetext("\n"_cp);
    return nametext;
}

void reportload(appstate& st)
{
    if (st.cursize == 0) {
        writetext("    Erreur lors de la lecture du fichier (fichier introuvable).\n"_cp);
        st.current[0] = 0xFF;
        st.cursize = 1;
    } else if (st.cursize <= maxdata) {
        writetext("    Lecture du fichier réussie (%u"_cp, st.cursize);
        writetext(" [&H%X"_cp, st.cursize);
        writetext("] octets lus).\n"_cp);
    } else {
        // The byte past the limit only told that the file is longer.
        st.cursize = maxdata;
        writetext("    Fichier trop gros - seuls les %u"_cp, st.cursize);
        writetext(" [&H%X"_cp, st.cursize);
        writetext("] premiers octets ont étés lus.\n"_cp);
    }
}

}  // namespace

void loadimage(appstate& st)
{
    clearscreen();
    if (st.unsaved != 0 && !confirmload()) return;
    writefiletitle("                       LECTURE D'UN FICHIER"_cp);
    if (locationdialog(loadtexts)) {
        std::string nametext = askname();
        keepprevious(st);   // before the file is even opened: a failed load keeps it too
        st.cursize = loadfile(nametext, st.current.get());
        st.unsaved = 0;
        reportload(st);
    }
    keyprompt();
}
