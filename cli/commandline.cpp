#include "cli/commandline.h"

#include <optional>
#include <vector>

#include "cli/chipnames.h"
#include "cli/helptext.h"
#include "cli/languages.h"
#include "cli/optiontable.h"
#include "cli/portvalue.h"
#include "text/numbers.h"
#include "text/printable.h"

#ifndef KT63_VERSION
#define KT63_VERSION "unknown"
#endif

namespace {

using action = commandargs::action;

// "--name[=value]": the option of that name or prefix on the face.
optionword readlong(std::string_view word, const commandrow& c, std::span<const optionrow> rows)
{
    optionword w;
    std::string_view body = word.substr(2);
    std::size_t eq = body.find('=');
    std::vector<const optionrow*> found = longnamed(body.substr(0, eq), c, rows);
    if (found.size() > 1) {
        std::string names;
        for (std::size_t n = 0; n < found.size(); ++n)
            names += (n == 0 ? "--" : n + 1 == found.size() ? " or --" : ", --") + std::string(found[n]->name);
        // Appended, not added to a literal: GCC 12 at -O3 takes that for an
        // overlapping copy.
        w.refusal = std::string("option '--").append(printable(body.substr(0, eq))).append("' is ambiguous: ") + names;
        return w;
    }
    if (found.empty()) {
        w.refusal = "unknown option '" + printable(word) + "'";
        return w;
    }
    const optionrow& o = *found[0];
    if (o.value == valueform::none && eq != std::string_view::npos) {
        w.refusal = "--" + std::string(o.name) + " takes no value";
        return w;
    }
    w.options.push_back({&o, eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1)});
    w.takesnext = o.value != valueform::none && eq == std::string_view::npos;
    return w;
}

// "-abc": letters of flags, until one that takes a value, which takes the
// rest of the word or else the next word.
optionword readshort(std::string_view word, const commandrow& c, std::span<const optionrow> rows)
{
    optionword w;
    for (std::size_t at = 1; at < word.size(); ++at) {
        const optionrow* o = shortoption(word[at], rows);
        if (o == nullptr || !accepts(c, *o)) {
            // Appended, as above.
            std::string what = printable(word);
            if (at > 1) what = std::string("-").append(printable(word.substr(at, 1))).append("' in '").append(what);
            w.refusal = "unknown option '" + what + "'";
            return w;
        }
        if (o->value == valueform::none) {
            w.options.push_back({o, {}});
            continue;
        }
        w.options.push_back({o, word.substr(at + 1)});
        w.takesnext = at + 1 == word.size();
        return w;
    }
    return w;
}

// A number in decimal from least to most: whether the whole text is one.
bool decimalin(std::string_view text, unsigned least, unsigned most, unsigned& count)
{
    numeral n = parsenumeral(text, 10);
    if (n.length != text.size() || n.huge || n.value < least || n.value > most) return false;
    count = static_cast<unsigned>(n.value);
    return true;
}

// A count of reads, or of chips: "" and the count, or why not.
std::string countvalue(valueform v, std::string_view text, unsigned& count)
{
    if (v == valueform::reads && !decimalin(text, fewestreads, mostreads, count))
        return "not a count of reads from " + std::to_string(fewestreads) + " to " + std::to_string(mostreads);
    if (v == valueform::chips && !decimalin(text, 0, mostchips, count))
        return "not a number of chips from 1 to " + std::to_string(mostchips) + ", or 0 for as many as come";
    return "";
}

class reader {
public:
    reader(std::string_view program, const commandrow& row, std::size_t at, const portlookup& lookup)
        : program_(program), row_(row), at_(at), lookup_(lookup), given_(optionrows().size())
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
    const portlookup& lookup_;
    commandargs args_;
    // Each option given, by the options' rows: its value as it counts, and as typed.
    struct seen {
        std::string as, typed;
    };
    std::vector<std::optional<seen>> given_;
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
    optionword w = readoptionword(a, row_);
    for (std::size_t n = 0; n < w.options.size(); ++n) {
        const givenoption& g = w.options[n];
        std::string_view value = g.value;
        if (w.takesnext && n + 1 == w.options.size() && i + 1 < args.size() && i + 1 != at_) value = args[++i];
        if (g.row->value != valueform::none && value.empty()) return needsvalue(*g.row);
        if (!apply(*g.row, value)) return false;
    }
    return w.refusal.empty() || refuse(w.refusal);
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
    if (o.ends != action::run) {
        args_.what = o.ends;
        args_.text = o.ends == action::help ? helptext(program_, row_) : program_ + " " + KT63_VERSION + "\n";
        return false;
    }
    // It may stand before a command, which would not heed it.
    if (menuonly(o) && row_.cmd != command::menu)
        return refuse("--" + std::string(o.name) + " applies to the menu only");
    std::string why, as;   // as: the value as it counts, the same however it is written
    const epromtype* chip = nullptr;
    std::uint16_t base = 0;
    unsigned count = 0;
    const catalogue* language = nullptr;
    switch (o.value) {
    case valueform::none: break;
    case valueform::file: as = value; break;
    case valueform::chip:
        chip = chipnamed(value);
        if (chip == nullptr) why = "no such type; the types are " + chipnames();
        if (chip != nullptr) as = chip->name.s;
        break;
    case valueform::port:
        why = portvalue(value, base, lookup_);
        as = std::to_string(base);
        break;
    case valueform::reads:
    case valueform::chips:
        why = countvalue(o.value, value, count);
        as = std::to_string(count);
        break;
    case valueform::language:
        why = languagenamed(value, language);
        as = value;
        break;
    }
    if (!why.empty()) return refuse("--" + std::string(o.name) + "=" + printable(value) + ": " + why);
    // Two values of one option leave the run to guess which was meant: the
    // switches of one type on a chip of another.
    std::optional<seen>& before = given_[static_cast<std::size_t>(&o - optionrows().data())];
    if (before && before->as != as)
        return refuse("--" + std::string(o.name) + " is given twice, as " + printable(before->typed) + " and as " +
                      printable(value));
    before = seen{as, std::string(value)};
    switch (o.value) {
    case valueform::none: args_.*o.flag = true; break;
    case valueform::file: args_.*o.text = std::string(value); break;
    case valueform::chip: args_.chip = chip; break;
    case valueform::port: args_.base = base; break;
    case valueform::reads: args_.*o.count = count; break;
    case valueform::chips:
        args_.*o.count = count;
        args_.batch = true;
        break;
    case valueform::language:
        args_.language = language;
        args_.languagegiven = true;
        break;
    }
    return true;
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
        if (!o.needed || given_[n].has_value() || !appliesto(o, row_)) continue;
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
        optionword w = readoptionword(a, rowof(command::menu));
        bool before = w.refusal.empty() && !w.options.empty();
        for (const givenoption& g : w.options) before = before && standsbefore(*g.row);
        if (!before) break;
        i += w.takesnext ? 2 : 1;
    }
    return i;
}

optionword readoptionword(std::string_view word, const commandrow& c, std::span<const optionrow> rows)
{
    return word.starts_with("--") ? readlong(word, c, rows) : readshort(word, c, rows);
}

bool namescommand(std::span<const std::string_view> args)
{
    std::size_t at = commandat(args);
    return at < args.size() && commandnamed(args[at]) != nullptr;
}

commandargs parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const portlookup& lookup)
{
    // Without a command every word is the menu's.
    std::size_t at = namescommand(args) ? commandat(args) : args.size();
    reader r(program, at < args.size() ? *commandnamed(args[at]) : rowof(command::menu), at, lookup);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != at && !r.read(args, i)) return r.result();
    }
    return r.finish();
}
