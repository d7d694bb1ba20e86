#include "files/loadimage.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "console/boxes.h"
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

// Before a load replaces an EPROM image that is not saved.
constexpr unsavedtexts loadwarning{
    {"    Attention ! Vous avez demandé de lire un fichier stocké sur disque"_cp,
     "    alors que vous avez précedement lu le contenu d'une eprom, sans "_cp,
     "    ensuite demander la sauvegarde."_cp},
    {"    Si vous décidez de continuer pour lire un fichier, toutes les données"_cp,
     "    précédentes seront éffacées et remplacées par le fichier lu."_cp},
    "    Voulez-vous continuer la lecture ?"_cp,
    "[O] Pour continuer (toutes les données précédentes seront écrasés)"_cp,
};

void reportload(appstate& st)
{
    if (st.cursize == 0) {
        writetext("    Erreur lors de la lecture du fichier (fichier introuvable).\n"_cp);
        st.current[0] = 0xFF;
        st.cursize = 1;
    } else if (st.cursize <= maxdata) {
        writetext("    Lecture du fichier réussie (%u [&H%X] octets lus).\n"_cp, st.cursize, st.cursize);
    } else {
        // The byte past the limit only shows that the file is longer.
        st.cursize = maxdata;
        writetext("    Fichier trop gros - seuls les %u [&H%X] premiers octets ont étés lus.\n"_cp, st.cursize,
                  st.cursize);
    }
}

// A load that gives no image leaves both images as they were, and says so.
void reportkept(cptext why)
{
    writetext(why);
    writetext("    Les données en mémoire n'ont pas été modifiées.\n"_cp);
}

// The file is read apart first: one that fails part-way must not replace
// the image, nor make it the previous one.
void load(appstate& st, const std::string& nametext)
{
    auto bytes = std::make_unique<std::uint8_t[]>(buffersize);
    readresult r = loadfile(nametext, bytes.get());
    // The image kept is still the one it was, saved or not: only a load that
    // replaces it clears the mark of an EPROM image not saved.
    if (r.failed) {
        reportkept("    Erreur lors de la lecture du fichier (erreur de lecture du disque).\n"_cp);
        return;
    }
    st.unsaved = 0;
    keepprevious(st);
    std::copy_n(bytes.get(), r.count, st.current.data());
    st.cursize = r.count;
    reportload(st);
}

}  // namespace

void loadimage(appstate& st)
{
    clearscreen();
    if (st.unsaved != 0 && !unsavedwarning(loadwarning)) return;
    writefiletitle("                       LECTURE D'UN FICHIER"_cp);
    if (locationdialog(loadtexts)) {
        if (auto nametext = askname({"Tapez maintenant le nom du fichier à lire"_cp}))
            load(st, *nametext);
        else
            reportkept("    Erreur lors de la lecture du fichier (nom de fichier incorrect).\n"_cp);
    }
    keyprompt();
}
