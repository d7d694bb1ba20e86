/*
 * Handles key "0" of the menu: a warning when an EPROM image is unsaved, then the end screen and a
 * pause. The answer travels back through menukey, which the main loop tests after each entry: left
 * at "0" it ends the loop, and any other value brings the menu back.
 */
#include "console/boxes.h"
#include "platform/clock.h"
#include "app/mainloop.h"
#include "app/notices.h"

namespace {

// Before the program ends with an EPROM image that is not saved.
constexpr unsavedtexts quitwarning{
    {"    Attention ! Vous avez demandé de quitter le programme alors que"_cp,
     "    vous avez précedement lu le contenu d'une eprom, sans ensuite"_cp,
     "    demander la sauvegarde."_cp},
    {"    Si vous décidez de quitter, toutes les données précédentes seront"_cp, "    perdues."_cp},
    "    Voulez-vous quitter ?"_cp,
    "[O] Pour quitter (toutes les données précédentes seront perdues)"_cp,
};

}  // namespace

// Clears the screen itself, so it can follow either the warning or the menu. The address comes
// from notices.h, which the read-me pages use too.
void writeendscreen()
{
    clearscreen();
    writetitlebanner();
    constexpr box endbox{boxstyle::single, 59, 18};
    writebox(endbox, {{"FIN DU PROGRAMME  -  EXECUTION TERMINEE"_cp, centred}});
    constexpr box plansbox{boxstyle::single, 59, 3};
    writebox(plansbox, {{"Les plans pour réaliser le programmateur KT63 et ce"_cp, 5},
                        "logiciel sont disponibles gratuitement sur le site :"_cp,
                        cptext{},
                        cptext{},
                        {siteaddress, 5},
                        cptext{},
                        cptext{},
                        "Ce logiciel est libre : vous pouvez l'utiliser, le"_cp,
                        "copier, le modifier et le redistribuer selon les termes"_cp,
                        "de la Licence Publique Générale GNU, version 2 ou (à"_cp,
                        "votre choix) toute version ultérieure."_cp,
                        "Il est fourni SANS AUCUNE GARANTIE. Son code source est"_cp,
                        "fourni avec lui ; le fichier COPYING, qui l'accompagne,"_cp,
                        "donne le texte de la licence."_cp,
                        "Merci de signaler toute erreur sur le site ci-dessus."_cp});
}

void quitentry(appstate& st, std::uint8_t& menukey)
{
    clearscreen();
    // When the user declines, unsaved stays 1, so the next "0" warns again.
    if (st.unsaved == 1) {
        if (!unsavedwarning(quitwarning)) {
            menukey = 1;
            return;
        }
    }
    writeendscreen();
    // Leaves the end screen up for three seconds before the main loop returns and the program
    // shuts down.
    sleepms(3000);
}
