/*
 * Saves the image in memory under a typed name, once the location dialog has settled the
 * directory. Each way out ends on a key pause. Only a finished save clears st.unsaved, so a mark
 * set before a failure still makes loadimage warn before it replaces the image. A failure travels
 * as a saveresult: its step picks the sentence and its reason fills the %s.
 */
#include "files/saveimage.h"

#include <optional>
#include <string>

#include "console/boxes.h"
#include "console/keyboard.h"
#include "console/keyreads.h"
#include "files/locationdialog.h"
#include "files/savefile.h"

namespace {

// The second and third texts form one framed line around the drive letter, so a change of wording
// must adjust their spaces to keep the right rule in place.
const locationtexts savetexts{
    "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"_cp,
    "   │ Le fichier derva-T-il être sur le disque %c"_cp,
    ":\\ ?                    │\n"_cp,
    "Tapez la lettre (A,B,C,D,...) du disque où SAUVEGARDER"_cp,
    "Tapez le réperoire où se situera le fichier SAUVEGARDE"_cp,
};

// Each text needs its one %s for the reason. The step done must not come here: the default would
// word it as a failed replacement.
cptext failedstep(savestep step)
{
    switch (step) {
    case savestep::create: return "    Erreur lors de la création du fichier (%s).\n"_cp;
    case savestep::write: return "    Erreur lors de l'écriture du fichier (%s).\n"_cp;
    case savestep::flush: return "    Erreur lors de la fermeture du fichier (%s).\n"_cp;
    default: return "    Erreur lors du remplacement du fichier (%s).\n"_cp;
    }
}

cptext failurereason(savereason reason)
{
    switch (reason) {
    case savereason::nodirectory: return "répertoire introuvable"_cp;
    case savereason::removed: return "répertoire supprimé"_cp;
    case savereason::nocreation: return "création refusée par le répertoire"_cp;
    case savereason::denied: return "accès refusé"_cp;
    case savereason::readonly: return "disque protégé en écriture"_cp;
    case savereason::full: return "disque plein"_cp;
    case savereason::toolarge: return "taille de fichier limitée"_cp;
    // A descriptor's name (/dev/stdout) names no file to replace.
    case savereason::notafile:
    case savereason::descriptor: return "ce nom n'est pas un fichier"_cp;
    case savereason::badname: return "nom de fichier incorrect"_cp;
    case savereason::ioerror: return "erreur matérielle du disque"_cp;
    case savereason::otherslink: return "lien d'un autre utilisateur"_cp;
    case savereason::rootslink: return "lien d'autrui, non suivi par root"_cp;
    default: return "erreur du système"_cp;
    }
}

}  // namespace

// A failed save is reported plainly: the image is still unsaved and a former file
// of that name is as it was.
void reportfailure(saveresult r)
{
    // The reason is translated on its own, as a value, before it enters the translated sentence.
    writetext(failedstep(r.step), failurereason(r.reason));
    writetext("    La SAUVEGARDE n'a pas été effectuée.\n"_cp);
    keyprompt();
}

void saveimage(appstate& st)
{
    writefiletitle("                            SAUVEGARDE"_cp);
    // The dialog has already written why it stopped; the prompt holds that text on screen until a
    // key.
    if (!locationdialog(savetexts)) {
        keyprompt();
        return;
    }
    std::optional<std::string> nametext = askname({"Tapez maintenant un nom du fichier pour la SAUVEGARDE"_cp,
                                                   "(si le fichier existe déjà il sera ECRASE)"_cp});
    // A name cut to fit would be another file's.
    saveresult r{savestep::create, savereason::badname};
    // Without a name, r keeps badname and is reported like a failed write, with no file touched.
    if (nametext) r = savefile(*nametext, st.current.data(), st.cursize);
    if (r.step != savestep::done) {
        reportfailure(r);
        return;
    }
    st.unsaved = 0;
    writetext("\n"_cp);
    writebox(dialogbox, {"SAUVEGARDE effectuée. Tapez une touche"_cp});
    keypause(10);
}
