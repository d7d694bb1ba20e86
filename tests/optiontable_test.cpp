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
