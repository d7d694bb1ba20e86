// The option table: each row has where its value goes, and every option it
// holds is in the manual page as --help writes it, the chip types of the
// catalogue with --chip and the languages with --lang, so that a row added
// without its page is caught.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/chipnames.h"
#include "cli/commandline.h"
#include "cli/languages.h"
#include "cli/optiontable.h"

#ifndef KT63_MANPAGE
#error "KT63_MANPAGE names man/kt63soft.1"
#endif

namespace {

TEST(optiontable, eachrowhaswhereitsvaluegoes)
{
    std::set<std::string_view> names;
    std::set<char> letters;
    for (const optionrow& o : optionrows()) {
        EXPECT_TRUE(names.insert(o.name).second) << "two options --" << o.name;
        if (o.letter != 0) {
            EXPECT_TRUE(letters.insert(o.letter).second) << "two options -" << o.letter;
        }
        bool flag = o.value == valueform::none && o.ends == commandargs::action::run;
        EXPECT_EQ(o.flag != nullptr, flag) << "--" << o.name << ": what it sets";
        EXPECT_EQ(o.text != nullptr, o.value == valueform::file) << "--" << o.name << ": where its file goes";
        bool anywhere = false;
        for (const commandrow& c : commandrows()) anywhere = anywhere || appliesto(o, c);
        EXPECT_TRUE(anywhere) << "--" << o.name << " applies to no face";
    }
    std::set<std::string_view> commands;
    for (const commandrow& c : commandrows()) {
        EXPECT_TRUE(commands.insert(c.name).second) << "two commands " << c.name;
    }
    EXPECT_EQ(rowof(command::menu).name, "");
}

// Long options as getopt_long takes them, on a table where names begin
// alike and one is the beginning of another; the options of other faces are
// not among the candidates.
TEST(optiontable, aprefixnamesoneoptionalone)
{
    using action = commandargs::action;
    const optionrow rows[] = {
        {"chip", 'c', valueform::chip, everycommand, false, action::run, "", ""},
        {"count", 0, valueform::file, everycommand, false, action::run, "", "", nullptr, &commandargs::output},
        {"colour", 0, valueform::none, everycommand, false, action::run, "", "", &commandargs::yes},
        {"for", 0, valueform::file, everycommand, false, action::run, "", "", nullptr, &commandargs::forfile},
        {"format", 0, valueform::none, everycommand, false, action::run, "", "", &commandargs::quiet},
        {"cquiet", 'q', valueform::none, faceof(command::read), false, action::run, "", "", &commandargs::quiet},
    };
    struct pcase {
        const char* word;
        const char* option;    // nullptr: refused
        bool takesnext;
        std::string refusal;
    };
    const pcase cases[] = {
        {"--chip=27c32", "chip", false, ""},
        {"--ch", "chip", true, ""},
        {"--cou=3", "count", false, ""},
        {"--col", "colour", false, ""},
        {"--c", nullptr, false, "option '--c' is ambiguous: --chip, --count or --colour"},
        {"--co=x", nullptr, false, "option '--co' is ambiguous: --count or --colour"},
        {"--for", "for", true, ""},   // its whole name, though --format begins so
        {"--fo", nullptr, false, "option '--fo' is ambiguous: --for or --format"},
        {"--form", "format", false, ""},
        {"--colo=red", nullptr, false, "--colour takes no value"},
        {"--cq", nullptr, false, "unknown option '--cq'"},   // read's alone
        {"--", nullptr, false, "unknown option '--'"},
        {"-c", "chip", true, ""},
        {"-q", nullptr, false, "unknown option '-q'"},
    };
    for (const auto& c : cases) {
        optionword w = readoptionword(c.word, rowof(command::program), rows);
        EXPECT_EQ(w.refusal, c.refusal) << c.word;
        if (c.option == nullptr) {
            EXPECT_TRUE(w.options.empty()) << c.word;
            continue;
        }
        ASSERT_EQ(w.options.size(), 1u) << c.word;
        EXPECT_EQ(w.options[0].row->name, c.option) << c.word;
        EXPECT_EQ(w.takesnext, c.takesnext) << c.word;
    }
}

// A line of roff as it reads: the font macros' words (joined by blanks, or
// run together where the fonts alternate), the escapes resolved.
std::string rendered(const std::string& line)
{
    std::string text = line;
    if (!line.empty() && line[0] == '.') {
        std::istringstream in(line.substr(1));
        std::string macro;
        in >> macro;
        if (macro != "B" && macro != "I" && macro.size() != 2) return "";
        std::vector<std::string> args;
        for (char c; in >> std::ws && in.get(c);) {
            std::string arg;
            if (c == '"') {
                std::getline(in, arg, '"');
            } else {
                in.unget();
                in >> arg;
            }
            args.push_back(arg);
        }
        text.clear();
        for (const std::string& a : args) text += (macro.size() == 1 && !text.empty() ? " " : "") + a;
    }
    const std::pair<std::string_view, std::string_view> escapes[] = {
        {"\\-", "-"}, {"\\fB", ""}, {"\\fI", ""}, {"\\fR", ""}, {"\\fP", ""}, {"\\%", ""}, {"\\~", " "}, {"\\c", ""},
    };
    for (auto [from, to] : escapes) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

struct manentry {
    std::string tag, body;
};

// The entries of the page's OPTIONS section: the tag of each .TP, and what
// follows it.
std::vector<manentry> manoptions()
{
    std::ifstream page(KT63_MANPAGE);
    std::vector<manentry> entries;
    bool inside = false, tagnext = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) inside = line == ".SH OPTIONS";
        if (!inside) continue;
        if (line == ".TP") {
            entries.emplace_back();
            tagnext = true;
        } else if (tagnext) {
            entries.back().tag = rendered(line);
            tagnext = false;
        } else if (!entries.empty()) {
            entries.back().body += rendered(line) + " ";
        }
    }
    return entries;
}

// Whether text holds word, not as a part of a longer word.
bool namesword(const std::string& text, std::string_view word)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        std::size_t end = at + word.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return true;
    }
    return false;
}

TEST(optiontable, everyoptionisinthemanualpage)
{
    std::vector<manentry> entries = manoptions();
    ASSERT_FALSE(entries.empty()) << KT63_MANPAGE << " has no OPTIONS";
    for (const optionrow& o : optionrows()) {
        std::string form = helpform(o);
        const manentry* found = nullptr;
        for (const manentry& e : entries) {
            if (e.tag.find(form) != std::string::npos) found = &e;
        }
        ASSERT_NE(found, nullptr) << form << " is in no tag of the page's OPTIONS";
        if (o.value == valueform::language) {
            for (std::string_view name : languagelist())
                EXPECT_TRUE(namesword(found->body, name)) << form << " does not name " << name;
        }
        if (o.value != valueform::chip) continue;
        for (const epromtype& t : epromtypes) {
            EXPECT_NE(found->body.find(t.name.s), std::string::npos) << form << " does not name " << t.name.s;
            EXPECT_NE(found->body.find(barename(t)), std::string::npos) << form << " does not name " << barename(t);
        }
    }
}

}  // namespace
