#include "cli/commandline.h"

#include <array>

#include "app/options.h"
#include "cli/messages.h"
#include "text/printable.h"

namespace {

enum class opt { port, chip, yes, quiet, output, forfile, help };

struct optionrow {
    std::string_view name;   // --name
    char letter;             // -letter, or 0
    bool value;              // takes a value: --name=VALUE, --name VALUE, -lVALUE, -l VALUE
    opt which;
};

constexpr std::array<optionrow, 7> optionrows = {{
    {"port", 0, true, opt::port},
    {"chip", 0, true, opt::chip},
    {"yes", 0, false, opt::yes},
    {"quiet", 0, false, opt::quiet},
    {"output", 'o', true, opt::output},
    {"for", 0, true, opt::forfile},
    {"help", 'h', false, opt::help},
}};

enum class operands { none, one, some };

struct commandrow {
    std::string_view name;
    command cmd;
    bool device;   // drives the device: --chip, --yes and --quiet
    operands files;
};

constexpr std::array<commandrow, 6> commandrows = {{
    {"chips", command::chips, false, operands::none},
    {"info", command::info, false, operands::some},
    {"read", command::read, true, operands::none},
    {"program", command::program, true, operands::one},
    {"verify", command::verify, true, operands::one},
    {"blank", command::blank, true, operands::none},
}};

const commandrow* commandnamed(std::string_view name)
{
    for (const commandrow& c : commandrows) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool takes(const commandrow& c, opt o)
{
    switch (o) {
    case opt::port: case opt::help: return true;
    case opt::chip: case opt::yes: case opt::quiet: return c.device;
    case opt::output: return c.cmd == command::read;
    case opt::forfile: return c.cmd == command::blank;
    }
    return false;
}

// The index of the command among args: the first word that is neither --port
// nor its value; args.size() when there is none.
std::size_t commandat(std::span<const std::string_view> args)
{
    std::size_t i = 0;
    while (i < args.size()) {
        if (args[i] == "--port") {
            i += 2;
        } else if (args[i].starts_with("--port=")) {
            ++i;
        } else {
            break;
        }
    }
    return i;
}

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
        std::string_view name = a.substr(2, eq == std::string_view::npos ? std::string_view::npos : eq - 2);
        if (eq != std::string_view::npos) {
            t.hasvalue = true;
            t.value = a.substr(eq + 1);
        }
        for (const optionrow& o : optionrows) {
            if (o.name == name) t.row = &o;
        }
        return t;
    }
    for (const optionrow& o : optionrows) {
        if (o.letter != 0 && o.letter == a[1]) t.row = &o;
    }
    if (a.size() > 2) {
        t.hasvalue = true;
        t.value = a.substr(2);
        // Letters run together ("-hy") are no option here.
        if (t.row != nullptr && !t.row->value) t.row = nullptr;
    }
    return t;
}

class reader {
public:
    reader(std::string_view program, const commandrow& row, const std::string& root)
        : program_(program), row_(row), root_(root)
    {
        args_.cmd = row.cmd;
        args_.name = std::string(row.name);
    }

    // Takes args[i], and its value from the next argument where it needs
    // one; false once the reading has ended (a refusal or the help).
    bool take(std::span<const std::string_view> args, std::size_t& i, std::size_t at);
    commandargs finish();
    commandargs& result() { return args_; }

private:
    bool refuse(const std::string& why)
    {
        args_.what = commandargs::action::refuse;
        args_.text = refusaltext(program_ + " " + args_.name, why);
        return false;
    }
    bool apply(opt which, std::string_view value);

    std::string program_;
    const commandrow& row_;
    const std::string& root_;
    commandargs args_;
    bool optionsend_ = false;
};

bool reader::take(std::span<const std::string_view> args, std::size_t& i, std::size_t at)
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
    if (t.row == nullptr || !takes(row_, t.row->which)) return refuse("unknown option '" + printable(a) + "'");
    std::string dashed = "--" + std::string(t.row->name);
    if (!t.row->value) {
        if (t.hasvalue) return refuse(dashed + " takes no value");
        return apply(t.row->which, {});
    }
    if (!t.hasvalue && i + 1 < args.size() && i + 1 != at) t.value = args[++i];
    if (t.value.empty()) return refuse(dashed + " needs a value");
    return apply(t.row->which, t.value);
}

bool reader::apply(opt which, std::string_view value)
{
    switch (which) {
    case opt::port:
        if (std::string why = portvalue(value, args_.base, root_); !why.empty())
            return refuse("--port=" + printable(value) + ": " + why);
        return true;
    case opt::chip:
        args_.chip = chipnamed(value);
        if (args_.chip == nullptr) return refuse("--chip=" + printable(value) + ": no such type; the types are " + chipnames());
        return true;
    case opt::yes: args_.yes = true; return true;
    case opt::quiet: args_.quiet = true; return true;
    case opt::output: args_.output = std::string(value); return true;
    case opt::forfile: args_.forfile = std::string(value); return true;
    case opt::help:
        args_.what = commandargs::action::help;
        args_.text = commandhelp(program_, row_.cmd);
        return false;
    }
    return true;
}

commandargs reader::finish()
{
    std::size_t most = row_.files == operands::none ? 0 : row_.files == operands::one ? 1 : args_.files.size();
    if (args_.files.size() > most) refuse("unexpected argument '" + printable(args_.files[most]) + "'");
    else if (row_.files != operands::none && args_.files.empty()) refuse("FILE is missing");
    else if (row_.device && args_.chip == nullptr) refuse("--chip=TYPE is missing (" + chipnames() + ")");
    else if (row_.cmd == command::read && args_.output.empty()) refuse("-o FILE is missing");
    return args_;
}

}  // namespace

bool namescommand(std::span<const std::string_view> args)
{
    std::size_t at = commandat(args);
    return at < args.size() && commandnamed(args[at]) != nullptr;
}

commandargs parsecommand(std::string_view program, std::span<const std::string_view> args, const std::string& root)
{
    std::size_t at = commandat(args);
    const commandrow* row = at < args.size() ? commandnamed(args[at]) : nullptr;
    if (row == nullptr) {
        commandargs none;
        none.what = commandargs::action::refuse;
        none.text = std::string(program) + ": no command\n";
        return none;
    }
    reader r(program, *row, root);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != at && !r.take(args, i, at)) return r.result();
    }
    return r.finish();
}

const epromtype* chipnamed(std::string_view value)
{
    std::string typed(value);
    for (char& ch : typed) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    for (const epromtype& t : epromtypes) {
        std::string name(t.name.s);
        std::string bare = name;
        bare.erase(bare.find('c'), 1);
        if (typed == name || typed == bare) return &t;
    }
    return nullptr;
}

std::string chipnames()
{
    std::string names;
    for (const epromtype& t : epromtypes) names += (names.empty() ? "" : ", ") + std::string(t.name.s);
    return names;
}
