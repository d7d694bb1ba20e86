#include "programmer/portready.h"

#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/keyreads.h"
#include "platform/sysports.h"
#include "text/numbers.h"

namespace {

constexpr std::size_t maxwidth = 79;

std::string entry(const systemport& p)
{
    return devicename(p) + " (&h" + numeraltext(p.base, 16) + ")";
}

// The system's ports, as many to a line as 79 columns hold, and how to start
// on the first; or that it has none.
void writeknown(const std::vector<systemport>& ports)
{
    if (ports.empty()) {
        writetext("    Le système ne connaît aucun port parallèle : aucun pilote n'en a trouvé,\n"_cp);
        writetext("    ou aucun n'est chargé (en tant que root : modprobe parport_pc ppdev).\n\n"_cp);
        return;
    }
    constexpr cptext head = "    Ports parallèles de ce système : "_cp;
    constexpr cptext more = "    "_cp;
    std::vector<std::string> lines{""};
    std::size_t width = head.s.size();
    for (const systemport& p : ports) {
        std::string e = entry(p);
        std::string& line = lines.back();
        if (!line.empty() && width + line.size() + 2 + e.size() > maxwidth) {
            line += ",";
            lines.push_back(e);
            width = more.s.size();
        } else {
            line += (line.empty() ? "" : ", ") + e;
        }
    }
    writetext("%s%s\n"_cp, head, lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) writetext("%s%s\n"_cp, more, lines[i]);
    writetext("    Pour démarrer sur l'un d'eux : kt63soft --port=%s\n\n"_cp, devicename(ports[0]));
}

// No port the account can open at that base: the system may still have one
// there, whose ppdev node is missing.
void writenodevice(std::uint16_t base)
{
    std::vector<systemport> ports = knownports();
    for (const systemport& p : ports) {
        if (p.base != base) continue;
        writetext("    le système a ce port (%s), mais pas son pilote ppdev.\n"_cp, devicename(p));
        writetext("\n    Chargez-le (modprobe ppdev), ou lancez le logiciel en tant que root\n"_cp);
        writetext("    pour un accès direct aux ports. Sinon, choisissez un autre numéro de port.\n\n"_cp);
        return;
    }
    // The group lp opens only the ports the system knows.
    writetext("    aucun port parrallèle n'est connu du système à cette adresse.\n"_cp);
    writetext("\n    Pour un accès direct aux ports, lancez le logiciel en tant que root.\n"_cp);
    writetext("    Sinon, choisissez un autre numéro de port.\n\n"_cp);
    writeknown(ports);
}

// Why the port cannot be driven, and what would change that.
void writereason(portaccess a, std::uint16_t base)
{
    if (a == portaccess::denied) {
        writetext("    le système en refuse l'accès à ce compte.\n"_cp);
        writetext("\n    Pour y accéder, ajoutez votre compte au groupe lp (puis ouvrez une\n"_cp);
        writetext("    nouvelle session), ou lancez le logiciel en tant que root pour un\n"_cp);
        writetext("    accès direct aux ports. Sinon, choisissez un autre numéro de port.\n\n"_cp);
    } else if (a == portaccess::busy) {
        writetext("    il est utilisé par un autre programme.\n"_cp);
        writetext("\n    Attendez que cet autre programme le libère, puis réessayez.\n"_cp);
        writetext("    Sinon, choisissez un autre numéro de port.\n\n"_cp);
    } else {
        writenodevice(base);
    }
}

}  // namespace

bool portready(prog& port)
{
    portaccess a = port.reach();
    if (a == portaccess::ready) return true;
    writetext("\n    Le port parrallèle PORT n°%d (&h%X) n'est pas accessible :\n"_cp, port.portnumber(),
              port.dataport);
    writereason(a, port.dataport);
    writebox(noticebox, {"Tapez une touche"_cp});
    keypause(10);
    return false;
}
