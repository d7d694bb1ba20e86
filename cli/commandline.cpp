#include "cli/commandline.h"

#include <vector>

#include "cli/chipnames.h"
#include "cli/helptext.h"
#include "cli/languages.h"
#include "cli/optiontable.h"
#include "cli/portvalue.h"
#include "text/printable.h"

#ifndef KT63_VERSION
#define KT63_VERSION "unknown"
#endif

namespace {

using action = commandargs::action;

// An option as typed, split into the option and the value it carries.
struct typed {
    const optionrow* row = nullptr;
    bool hasvalue = false;
    std::string_view value;
};

typed optionof(std::string_view a)
{
    typed t;
    if (a.starts_with("--")) {
        std::size_t eq = a.find('=');
        t.row = longoption(a.substr(2, eq == std::string_view::npos ? std::string_view::npos : eq - 2));
        if (eq != std::string_view::npos) {
            t.hasvalue = true;
            t.value = a.substr(eq + 1);
        }
        return t;
    }
    t.row = shortoption(a[1]);
    if (a.size() > 2) {
        t.hasvalue = true;
        t.value = a.substr(2);
        // Letters run together ("-hy") are no option here.
        if (t.row != nullptr && t.row->value == valueform::none) t.row = nullptr;
    }
    return t;
}

class reader {
public:
    reader(std::string_view program, const commandrow& row, std::size_t at, const std::string& root,
           const std::string& ioports)
        : program_(program), row_(row), at_(at), root_(root), ioports_(ioports), given_(optionrows().size())
    {
        args_.cmd = row.cmd;
        args_.name = std::string(row.name);
    }

    // Reads args[i], and its value from the next argument where it needs
    // one; false once the reading has ended (a refusal, the help or the
    // version).
    bool read(std::span<const std::string_view> args, std::size_t& i);
    commandargs finish();
    commandargs& result() { return args_; }

private:
    // "PROGRAM: why", or "PROGRAM COMMAND: why", and where to read more.
    bool refuse(const std::string& why)
    {
        // Appended, not added to a literal: GCC 12 at -O3 takes " " + a
        // string for an overlapping copy.
        std::string p = program_;
        if (!row_.name.empty()) p.append(" ").append(row_.name);
        args_.what = action::refuse;
        args_.text = p + ": " + why + "\nTry '" + p + " --help' for more information.\n";
        return false;
    }
    bool needsvalue(const optionrow& o);
    bool apply(const optionrow& o, std::string_view value);

    std::string program_;
    const commandrow& row_;
    std::size_t at_;   // the command's word, never an option's value
    const std::string& root_;
    const std::string& ioports_;
    commandargs args_;
    std::vector<bool> given_;   // by the options' rows
    bool optionsend_ = false;
};

bool reader::read(std::span<const std::string_view> args, std::size_t& i)
{
    std::string_view a = args[i];
    if (optionsend_ || a.size() < 2 || a[0] != '-') {
        args_.files.emplace_back(a);
        return true;
    }
    if (a == "--") {
        optionsend_ = true;
        return true;
    }
    typed t = optionof(a);
    if (t.row == nullptr || !accepts(row_, *t.row)) return refuse("unknown option '" + printable(a) + "'");
    if (t.row->value == valueform::none) {
        if (t.hasvalue) return refuse("--" + std::string(t.row->name) + " takes no value");
        return apply(*t.row, {});
    }
    if (!t.hasvalue && i + 1 < args.size() && i + 1 != at_) t.value = args[++i];
    if (t.value.empty()) return needsvalue(*t.row);
    return apply(*t.row, t.value);
}

// The menu's refusal says how a port is written, as the menu has no usage
// line of its own options to point at; a command's names the option alone.
bool reader::needsvalue(const optionrow& o)
{
    std::string why = "--" + std::string(o.name) + " needs a value";
    if (row_.cmd == command::menu && o.value == valueform::port) why += ": " + std::string(portforms);
    return refuse(why);
}

bool reader::apply(const optionrow& o, std::string_view value)
{
    given_[static_cast<std::size_t>(&o - optionrows().data())] = true;
    if (o.ends != action::run) {
        args_.what = o.ends;
        args_.text = o.ends == action::help ? helptext(program_, row_) : program_ + " " + KT63_VERSION + "\n";
        return false;
    }
    // It may stand before a command, which would not heed it.
    if (menuonly(o) && row_.cmd != command::menu)
        return refuse("--" + std::string(o.name) + " applies to the menu only");
    std::string why;
    switch (o.value) {
    case valueform::none: args_.*o.flag = true; return true;
    case valueform::file: args_.*o.text = std::string(value); return true;
    case valueform::chip:
        args_.chip = chipnamed(value);
        if (args_.chip == nullptr) why = "no such type; the types are " + chipnames();
        break;
    case valueform::port: why = portvalue(value, args_.base, root_, ioports_); break;
    case valueform::language:
        args_.languagegiven = true;
        why = languagenamed(value, args_.language);
        break;
    }
    return why.empty() || refuse("--" + std::string(o.name) + "=" + printable(value) + ": " + why);
}

commandargs reader::finish()
{
    std::size_t most = row_.files == operands::none ? 0 : row_.files == operands::one ? 1 : args_.files.size();
    if (args_.files.size() > most) {
        refuse("unexpected argument '" + printable(args_.files[most]) + "'");
        return args_;
    }
    if (row_.files != operands::none && args_.files.empty()) {
        refuse("FILE is missing");
        return args_;
    }
    for (std::size_t n = 0; n < optionrows().size(); ++n) {
        const optionrow& o = optionrows()[n];
        if (!o.needed || given_[n] || !appliesto(o, row_)) continue;
        refuse(usageform(o) + " is missing" + (o.value == valueform::chip ? " (" + chipnames() + ")" : ""));
        break;
    }
    return args_;
}

}  // namespace

std::size_t commandat(std::span<const std::string_view> args)
{
    std::size_t i = 0;
    while (i < args.size()) {
        std::string_view a = args[i];
        if (a.size() < 2 || a[0] != '-' || a == "--") break;
        typed t = optionof(a);
        if (t.row == nullptr || !standsbefore(*t.row)) break;
        i += t.hasvalue ? 1 : 2;
    }
    return i;
}

bool namescommand(std::span<const std::string_view> args)
{
    std::size_t at = commandat(args);
    return at < args.size() && commandnamed(args[at]) != nullptr;
}

commandargs parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const std::string& root, const std::string& ioports)
{
    // Without a command every word is the menu's.
    std::size_t at = namescommand(args) ? commandat(args) : args.size();
    reader r(program, at < args.size() ? *commandnamed(args[at]) : rowof(command::menu), at, root, ioports);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != at && !r.read(args, i)) return r.result();
    }
    return r.finish();
}
