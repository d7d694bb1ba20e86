// The menu's words for a port that cannot be driven: the reason, what would
// change it, and the system's ports where the one bound is not among them.
#include "programmer/portready.h"

#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/keyreads.h"
#include "platform/sysports.h"
#include "programmer/portdiagnosis.h"
#include "text/numbers.h"

namespace {

// The widest row knownrows may build when it joins a further entry to a line.
constexpr std::size_t maxwidth = 79;

// Ends in a colon because the first line of the reason written next completes the sentence; hence
// the small letter those texts begin with.
constexpr cptext titlelines[] = {
    cptext{},
    "    Le port parrallèle PORT n°%d (&h%X) n'est pas accessible :"_cp,
};

constexpr cptext refusedlines[] = {
    "    le système en refuse l'accès à ce compte."_cp,
    cptext{},
    "    Pour y accéder, ajoutez votre compte au groupe lp (puis ouvrez une"_cp,
    "    nouvelle session), ou lancez le logiciel en tant que root pour un"_cp,
    "    accès direct aux ports. Sinon, choisissez un autre numéro de port."_cp,
    cptext{},
};

constexpr cptext busylines[] = {
    "    il est utilisé par un autre programme."_cp,
    cptext{},
    "    Attendez que cet autre programme le libère, puis réessayez."_cp,
    "    Sinon, choisissez un autre numéro de port."_cp,
    cptext{},
};

// The %s takes the device name of the port the system has at the bound base, which diagnose leaves
// in the field there.
constexpr cptext nodriverlines[] = {
    "    le système a ce port (%s), mais pas son pilote ppdev."_cp,
    cptext{},
    "    Chargez-le (modprobe ppdev), ou lancez le logiciel en tant que root"_cp,
    "    pour un accès direct aux ports. Sinon, choisissez un autre numéro de port."_cp,
    cptext{},
};

// The group lp opens only the ports the system knows.
constexpr cptext absentlines[] = {
    "    aucun port parrallèle n'est connu du système à cette adresse."_cp,
    cptext{},
    "    Pour un accès direct aux ports, lancez le logiciel en tant que root."_cp,
    "    Sinon, choisissez un autre numéro de port."_cp,
    cptext{},
};

// Written after absentlines, not straight after the title, so it starts a sentence of its own.
constexpr cptext noportlines[] = {
    "    Le système ne connaît aucun port parallèle : aucun pilote n'en a trouvé,"_cp,
    "    ou aucun n'est chargé (en tant que root : modprobe parport_pc ppdev)."_cp,
    cptext{},
};

// No blank line at the end, here or in noportiolines: driverlines follows both and opens with one.
constexpr cptext lockdownlines[] = {
    "    le noyau refuse l'accès direct aux ports (lockdown), même à root."_cp,
};

constexpr cptext noportiolines[] = {
    "    ce système n'offre pas d'accès direct aux ports."_cp,
};

// Where direct I/O cannot be had whoever asks, the kernel's driver is the
// way left.
constexpr cptext driverlines[] = {
    cptext{},
    "    Le pilote du noyau y accède encore : chargez-le (modprobe parport_pc"_cp,
    "    ppdev) et utilisez le port par /dev/parportN avec un compte du groupe lp."_cp,
    "    Sinon, choisissez un autre numéro de port."_cp,
    cptext{},
};

constexpr cptext knownhead = "    Ports parallèles de ce système : "_cp;
constexpr cptext knownmore = "    "_cp;

std::string entry(const systemport& p)
{
    return devicename(p) + " (&h" + numeraltext(p.base, 16) + ")";
}

// The system's ports, as many to a line as 79 columns hold, each line whole.
std::vector<std::string> knownrows(const std::vector<systemport>& ports)
{
    // Example with the French head of 37 characters and entries of 21: the first row reaches 58,
    // and a second entry would make 58 + 2 + 21 = 81, over 79, so it opens a new row. That row
    // goes 25, 48, 71, and the next entry opens another.
    std::vector<std::string> rows{str(knownhead)};
    bool first = true;
    for (const systemport& p : ports) {
        std::string e = entry(p);
        // The first entry joins the head whatever its length, so the head is never left alone on
        // its line. The 2 is the comma and blank between entries.
        if (!first && rows.back().size() + 2 + e.size() > maxwidth) {
            rows.back() += ",";
            rows.push_back(str(knownmore) + e);
        } else {
            rows.back() += (first ? "" : ", ") + e;
        }
        first = false;
    }
    return rows;
}

// The system's ports and how to start on the first.
void writeknown(const std::vector<systemport>& ports)
{
    std::vector<std::string> rows = knownrows(ports);
    // Needs at least one port. diagnose gives elsewhere only with a list that is not empty, and
    // writereason tests the list itself for lockdown and noportio.
    std::string first = devicename(ports[0]);
    // The rows go in as values of "%s" lines, not as formats, so a percent sign in a device name
    // is not taken for a placeholder.
    std::vector<cptext> lines(rows.size(), "%s"_cp);
    std::vector<textarg> values(rows.begin(), rows.end());
    lines.push_back("    Pour démarrer sur l'un d'eux : kt63soft --port=%s"_cp);
    // Added last because the start command's %s comes after those of the rows; values are matched
    // to placeholders in order.
    values.emplace_back(first);
    lines.push_back(cptext{});
    writelineformat(lines, values);
}

// Why the port cannot be driven, and what would change that.
void writereason(const portdiagnosis& d)
{
    switch (d.fault) {
    case portfault::refused: writelines(refusedlines); return;
    case portfault::busy: writelines(busylines); return;
    case portfault::nodriver: writelines(nodriverlines, devicename(d.there)); return;
    case portfault::elsewhere:
        writelines(absentlines);
        writeknown(d.known);
        return;
    case portfault::noport:
        writelines(absentlines);
        writelines(noportlines);
        return;
    case portfault::lockdown:
    case portfault::noportio:
        // The explicit span lets both arrays stand in one conditional expression even if their
        // lengths come to differ.
        writelines(d.fault == portfault::lockdown ? std::span<const cptext>(lockdownlines) : noportiolines);
        writelines(driverlines);
        // For these two faults diagnose stores the system's list as it finds it, and it may be
        // empty.
        if (!d.known.empty()) writeknown(d.known);
        return;
    case portfault::none: return;
    }
}

}  // namespace

bool portready(prog& port)
{
    // Asked once: the title and the reason both come from this one result, so they speak of the
    // same base and the same fault.
    portdiagnosis d = diagnose(port);
    if (d.fault == portfault::none) return true;
    writelines(titlelines, portnumberof(d.base), d.base);
    writereason(d);
    writebox(noticebox, {"Tapez une touche"_cp});
    keypause(10);
    return false;
}
