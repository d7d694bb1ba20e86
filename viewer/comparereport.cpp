/*
 * Builds the screen shown when the viewer's mode cycle reaches comparison. The shorter of the two
 * sizes bounds one pass that counts differing bytes and looks for non-0xFF data. The pass runs on
 * the shared position field, which the viewer then uses as its page start.
 */
#include "viewer/comparereport.h"

#include "console/boxes.h"
#include "console/keyreads.h"

namespace {

// Needs unequal sizes, since equal ones would be reported as longer by 0. With 8192 current and
// 2048 previous bytes it prints 6144, then 2048.
void sizelines(const appstate& st, std::uint32_t compared)
{
    writetext("\n"_cp);
    if (st.cursize > st.prevsize) {
        writetext("    Le fichier précédant était plus court que l'actuel de %d octets.\n"_cp,
                  st.cursize - st.prevsize);
    } else {
        writetext("    Le fichier précédant était plus long que l'actuel de %d octets.\n"_cp,
                  st.prevsize - st.cursize);
    }
    writetext("\n"_cp);
    writetext("    La comparaison se fera donc seulement sur les %d premiers octets.\n"_cp, compared);
}

// These marks must stay in step with writemark in showpage.cpp.
void marklegend()
{
    writebox(dialogbox, {{"LEGENDE : <  ·  > OCTET COURANT IDENTIQUE AU PRECEDANT"_cp, 2},
                         {"< ERR > OCTET COURANT DIFFERENT DU PRECEDANT"_cp, 12},
                         {"<  X  > PAS D'OCTET PRECEDANT (TAILLE PRECEDANTE PLUS"_cp, 12},
                         {"PETITE QUE LA TAILLE COURANTE)"_cp, 35}});
}

}  // namespace

void comparereport(appstate& st)
{
    clearscreen();
    writebox(dialogbox, {{"COMPARAISON DES DONNEES COURANTES AVEC LES DONNEES PRECEDENTES"_cp, 3}});
    const std::uint32_t compared = minsize(st.cursize, st.prevsize);
    if (st.cursize != st.prevsize) sizelines(st, compared);
    writetext("\n"_cp);

    std::uint32_t differences = 0;
    bool nonblank = false;
    // With two 8192-byte images position ends at 8192, which showpage pulls back to 8064.
    for (st.position = 0; static_cast<std::uint32_t>(st.position) < compared; ++st.position) {
        const auto i = static_cast<std::uint32_t>(st.position);
        // An erased eprom reads 0xFF everywhere, so one other value rules out the blank notice.
        if (st.current[i] != 0xFF) nonblank = true;
        if (st.current[i] != st.previous[i]) ++differences;
    }
    writetext("    Il y a %u erreurs (différences données courantes précédantes).\n"_cp, differences);
    if (!nonblank) {
        writetext("\n"_cp);
        writetext("    Les données courantes correspondent à une eprom vierge.\n"_cp);
    }
    writetext("\n"_cp);
    marklegend();
    writebox(dialogbox, {"Tapez une touche"_cp});
    keypause(0);
    // The viewer draws its page straight after this return without clearing again.
    clearscreen();
}
