/*
 * Turns the entries of a parport directory into port numbers and bases. systemports passes each
 * entry's name through parportnumber, then parportbase, and drops what either refuses;
 * ppdevregistered looks into one port's devices directory instead. Nothing is cached, so each call
 * reads the directories afresh.
 */
#include "platform/sysports.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/owned.h"
#include "text/numbers.h"

namespace {

std::string portdir(const std::string& root, unsigned n)
{
    return root + "/parport" + std::to_string(n);
}

// The first number of a base-addr ("53264\t54288\n"), which is one short
// line; false where there is none or it is out of all reason.
bool firstnumber(FILE* f, unsigned long& value)
{
    char text[256];
    std::size_t got = std::fread(text, 1, sizeof text, f);
    // fread adds no terminating null, so the view is bounded by got; an empty or failed read gives
    // length 0, refused below.
    numeral n = parsenumeral(std::string_view(text, got), 10);
    if (n.length == 0 || n.huge || n.value > 0xFFFFFFFFul) return false;
    value = static_cast<unsigned long>(n.value);
    return true;
}

}  // namespace

bool parportnumber(std::string_view name, unsigned& n)
{
    constexpr std::string_view prefix = "parport";
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    numeral digits = parsenumeral(name, 10);
    // The length test comes first, so name[0] is never read from an empty rest. "parport0" passes;
    // "parport", "parport01" and "parport10000" do not.
    if (digits.length == 0 || digits.length != name.size() || name.size() > 4 || (name[0] == '0' && name.size() > 1))
        return false;
    n = static_cast<unsigned>(digits.value);
    return true;
}

lookup parportbase(unsigned n, unsigned long& base, const std::string& root)
{
    std::string dir = portdir(root, n);
    struct stat s {};
    // Checked before the file is opened, to tell a missing port from one without base-addr.
    if (stat(dir.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return lookup::noport;
    ownedfile f(std::fopen((dir + "/base-addr").c_str(), "re"));
    if (f == nullptr) return lookup::nobase;
    return firstnumber(f.get(), base) ? lookup::found : lookup::badbase;
}

// The devices registered on a port are listed under its devices directory:
// lp, ppdev0, ...
bool ppdevregistered(const std::string& port, const std::string& root)
{
    owneddir d(opendir((root + "/" + port + "/devices").c_str()));
    if (d == nullptr) return false;
    bool found = false;
    while (dirent* e = readdir(d.get())) found = found || std::strncmp(e->d_name, "ppdev", 5) == 0;
    return found;
}

std::string devicename(const systemport& p)
{
    return "/dev/parport" + std::to_string(p.number);
}

std::vector<systemport> systemports(const std::string& root)
{
    std::vector<systemport> ports;
    owneddir d(opendir(root.c_str()));
    if (d == nullptr) return ports;
    while (dirent* e = readdir(d.get())) {
        unsigned n = 0;
        unsigned long base = 0;
        // A base of 0x10000 would become 0 in the cast below, so it is dropped here.
        if (!parportnumber(e->d_name, n) || parportbase(n, base, root) != lookup::found || base > 0xFFFF) continue;
        ports.push_back({n, static_cast<std::uint16_t>(base)});
    }
    // readdir promises no order.
    std::sort(ports.begin(), ports.end(), [](const systemport& a, const systemport& b) { return a.number < b.number; });
    return ports;
}
