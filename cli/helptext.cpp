#include "cli/helptext.h"

#include <algorithm>
#include <vector>

#include "cli/chipnames.h"
#include "cli/languages.h"
#include "cli/messages.h"

namespace {

// Where an option's help begins, after "  --port=PORT  ".
constexpr std::size_t helpcolumn = 15;

constexpr std::string_view steps =
    "\n"
    "The KT63 senses nothing: before it touches the device, the command prints on\n"
    "standard error the steps that the menu's screens ask for (the device off, the\n"
    "socket's switches, the chip, power on), each confirmed with Enter on the\n"
    "terminal (/dev/tty, even while standard input carries the image); any other\n"
    "answer stops it with nothing done. A bar shows the progress while standard\n"
    "error is a terminal.\n";

// How the options may be written, as getopt_long reads them.
constexpr std::string_view forms =
    "\n"
    "A long option may be cut to any prefix that names it alone (--ch=27c32);\n"
    "short ones may run together (-yq, -yqc 27c32), a value in the same word or\n"
    "the next (-oFILE, -o FILE). An option given twice must have one value.\n";

// The catalogue's types as --chip names them: "27c32, ... or 27c256, in
// either case, or 2732, ..., 27256".
std::string chipforms()
{
    std::string names, bare;
    for (std::size_t i = 0; i < epromtypes.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == epromtypes.size() ? " or " : ", ") + std::string(epromtypes[i].name.s);
        bare += (i == 0 ? "" : ", ") + barename(epromtypes[i]);
    }
    return names + ", in either case, or " + bare;
}

// The forms of a value, as a help line says them.
std::string valueforms(valueform v)
{
    switch (v) {
    case valueform::port:
        return "a device (/dev/parport1) or an I/O address, hexadecimal after 0x or decimal (0xD010, 53264)";
    case valueform::chip: return chipforms();
    case valueform::reads: return std::to_string(fewestreads) + " to " + std::to_string(mostreads);
    case valueform::chips: return "1 to " + std::to_string(mostchips) + ", or 0 for as many as come";
    case valueform::language: {
        std::vector<std::string_view> names = languagelist();
        std::string said;
        for (std::size_t i = 0; i < names.size(); ++i)
            said += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]) +
                     (i == 0 ? " (the device's French)" : "");
        return said;
    }
    case valueform::file:
    case valueform::none: break;
    }
    return "";
}

// text with each key in it replaced by value.
std::string filled(std::string text, std::string_view key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// An option's lines: its form, then its help from the column on, or under
// it where the form reaches the column.
std::string optionlines(const optionrow& o, const commandrow& c)
{
    std::string_view help = c.cmd == command::menu && !o.menuhelp.empty() ? o.menuhelp : o.help;
    std::string text = filled(std::string(help), "{forms}", valueforms(o.value));
    std::string head = "  " + helpform(o);
    if (head.size() + 2 > helpcolumn) return head + "\n" + wrapped(std::string(helpcolumn, ' ') + text, helpcolumn);
    return wrapped(head + std::string(helpcolumn - head.size(), ' ') + text, helpcolumn);
}

// The program's list of its commands, a summary each.
std::string commandlist()
{
    std::size_t longest = 0;
    for (const commandrow& c : commandrows()) longest = std::max(longest, c.name.size());
    std::size_t column = 2 + longest + 2;
    std::string list;
    for (const commandrow& c : commandrows()) {
        if (c.cmd == command::menu) continue;
        std::string head = "  " + std::string(c.name);
        list += wrapped(head + std::string(column - head.size(), ' ') + std::string(c.summary), column);
    }
    return list;
}

// The head of the program's help, before its options.
std::string programhead(const std::string& p, const commandrow& menu)
{
    std::string t = "  or:  " + p + " COMMAND [OPTION]... [FILE]...\n";
    if (p == "kt63soft-sim") t += "kt63soft with a simulated KT63, for trying the program without the device.\n";
    std::string range = std::string(epromtypes.front().name.s) + " to " + std::string(epromtypes.back().name.s);
    t += filled(std::string(menu.about), "{types}", range);
    return t + "\nCommands (" + p + " COMMAND --help tells more of each):\n" + commandlist();
}

}  // namespace

std::string usageline(const commandrow& c)
{
    std::vector<std::string> words, files;
    if (!c.name.empty()) words.emplace_back(c.name);
    for (const optionrow& o : optionrows()) {
        if (!appliesto(o, c) || o.ends != commandargs::action::run) continue;
        std::string form = usageform(o);
        // Begun as a string of its own: GCC 12 at -O3 takes "[" + a string
        // for an overlapping copy.
        if (!o.needed) form = std::string(1, '[').append(form).append("]");
        (o.value == valueform::file ? files : words).push_back(form);
    }
    words.insert(words.end(), files.begin(), files.end());
    if (c.files == operands::one) words.emplace_back("FILE");
    if (c.files == operands::some) words.emplace_back("FILE...");
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    return line;
}

std::string helptext(std::string_view program, const commandrow& c)
{
    std::string p(program);
    // A usage line too long for 79 columns goes on under the command's name.
    std::string head = "Usage: " + p + " ";
    std::size_t under = head.size() + (c.name.empty() ? 0 : c.name.size() + 1);
    std::string t = wrapped(head + usageline(c), under);
    t += c.cmd == command::menu ? programhead(p, c) : std::string(c.about);
    t += "\nOptions:\n";
    for (const optionrow& o : optionrows()) {
        if (appliesto(o, c)) t += optionlines(o, c);
    }
    if (c.device) t += std::string(forms) + std::string(steps);
    return t + "\n" + std::string(c.foot) + "Manual: man kt63soft\n";
}
