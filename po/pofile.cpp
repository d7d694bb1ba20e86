/*
 * Reads catalogues, checks translations and writes the empty template. Reading goes line by line
 * through one state machine, which holds a single unfinished entry and hands it over when a blank
 * line, a comment, a new msgid or the end of the text shows that it is complete; the first error
 * stops it. The checks compare a translation with its French text: conversions, then line ends,
 * then frame columns, the last relying on equal line counts. Writing escapes what reading decodes,
 * so a template can be read back.
 */
#include "po/pofile.h"

#include <cstddef>

#include "text/utf8.h"

namespace {

bool isconversion(char c)
{
    return c == 'd' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The string of a line that holds one, "..." with C's escapes, decoded;
// false where it is malformed.
bool quoted(std::string_view s, std::string& out)
{
    s = trimmed(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // For "ab\" the closing quote is escaped: what is left is ab\, whose backslash has nothing
        // after it.
        if (++i == s.size()) return false;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default: return false;
        }
    }
    return true;
}

// The line's keyword and the rest, or false for a line that has none.
bool keyword(std::string_view line, std::string_view& word, std::string_view& rest)
{
    std::size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) return false;
    word = line.substr(0, end);
    rest = line.substr(end);
    return true;
}

// Reads a file line by line: the entry being read, and which of its strings
// a continuation line goes on.
class reader {
public:
    pofile result;

    bool line(std::string_view l, int number);
    bool finish(int number)
    {
        if (part_ == part::id) return fail(number, "a msgid without its msgstr");
        close();
        return true;
    }

private:
    enum class part { none, id, text };
    bool fail(int number, const std::string& why)
    {
        result.error = "line " + std::to_string(number) + ": " + why;
        return false;
    }
    void close()
    {
        // The header goes here, its msgid being empty, and so do obsolete entries and comments
        // that no msgid followed. An entry with an empty msgstr is kept.
        if (part_ == part::text && !obsolete_ && !e_.id.empty()) result.entries.push_back(e_);
        e_ = poentry{};
        obsolete_ = false;
        part_ = part::none;
    }
    bool comment(std::string_view l);

    poentry e_;
    bool obsolete_ = false;
    part part_ = part::none;
};

bool reader::comment(std::string_view l)
{
    // Comments stand above their msgid, so one that comes after a msgstr belongs to the next
    // entry: without closing first, its notes would go to the entry just read.
    if (part_ == part::text) close();
    if (l.starts_with("#~")) {
        obsolete_ = true;
    } else if (l.starts_with("#.")) {
        e_.notes.emplace_back(trimmed(l.substr(2)));
    } else if (l.starts_with("#:")) {
        e_.places.emplace_back(trimmed(l.substr(2)));
    } else if (l.starts_with("#,")) {
        if (l.find("fuzzy") != std::string_view::npos) e_.fuzzy = true;
    }
    return true;
}

bool reader::line(std::string_view l, int number)
{
    l = trimmed(l);
    if (l.empty()) {
        if (part_ == part::id) return fail(number, "a msgid without its msgstr");
        close();
        return true;
    }
    if (l.front() == '#') return comment(l);
    std::string s;
    if (l.front() == '"') {
        if (part_ == part::none) return fail(number, "a string that follows no msgid or msgstr");
        if (!quoted(l, s)) return fail(number, "a malformed string");
        (part_ == part::id ? e_.id : e_.text) += s;
        return true;
    }
    std::string_view word, rest;
    if (!keyword(l, word, rest)) return fail(number, "neither a comment, a keyword nor a string");
    if (word == "msgctxt" || word == "msgid_plural" || word.starts_with("msgstr["))
        return fail(number, std::string(word) + ": the menu's texts have no contexts and no plural forms");
    if (word != "msgid" && word != "msgstr") return fail(number, "unknown keyword " + std::string(word));
    if (!quoted(rest, s)) return fail(number, "a malformed string");
    if (word == "msgid") {
        // Entries may follow each other with no blank line between. With part_ at none nothing is
        // closed, as e_ may hold the notes read for this msgid.
        if (part_ == part::text) close();
        if (part_ == part::id) return fail(number, "a msgid without its msgstr");
        e_.line = number;
        e_.id = s;
        part_ = part::id;
    } else {
        if (part_ != part::id) return fail(number, "a msgstr without its msgid");
        e_.text = s;
        part_ = part::text;
    }
    return true;
}

// The characters of a line, and which of them are a frame's rules or
// corners: the box drawings but the horizontal rules, which the text may
// hold as dashes ("──") and arrows ("══►").
std::vector<char32_t> characters(std::string_view s)
{
    // One element a character, so that an index serves as a column: bytes would not do, as "é"
    // takes two.
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) out.push_back(nextutf8(s, i));
    return out;
}

bool isrule(char32_t c)
{
    return c >= 0x2500 && c <= 0x257F && c != 0x2500 && c != 0x2550;
}

std::vector<std::string_view> lines(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (std::size_t end = s.find('\n'); end != std::string_view::npos; end = s.find('\n', at)) {
        out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    // The piece after the last line end is added even when empty: "a\n" gives "a" and "", and an
    // empty text one empty line. So front() and back() in mismatch() always have an element.
    out.push_back(s.substr(at));
    return out;
}

// Where a French line has a rule, its translation has the same one in the
// same column; one that ends on a rule ends there too.
bool samerules(std::string_view french, std::string_view text)
{
    std::vector<char32_t> f = characters(french), t = characters(text);
    // Runs to the longer of the two, so that a rule past the French line's end is caught. "│ab│"
    // against "│abc│" fails at index 3, where the French has a rule and the translation c.
    for (std::size_t i = 0; i < f.size() || i < t.size(); ++i) {
        bool fr = i < f.size() && isrule(f[i]), tr = i < t.size() && isrule(t[i]);
        if ((fr || tr) && (i >= f.size() || i >= t.size() || f[i] != t[i])) return false;
    }
    // Only extra characters that are no rules get this far: after "│ab│", a translation "│ab│ x"
    // has its rules in place but runs past the frame.
    return f.empty() || !isrule(f.back()) || t.size() == f.size();
}

void quote(std::string& out, std::string_view s)
{
    out += '"';
    for (char c : s) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    out += "\"\n";
}

// msgid or msgstr: one line, or one line each of the text after an empty
// first one, as gettext writes a text of several lines.
void field(std::string& out, std::string_view name, std::string_view s)
{
    out += name;
    out += ' ';
    std::size_t inner = s.find('\n');
    // A line end at the very end alone still makes one line: "a\n" is written as msgid "a\n",
    // while "a\nb" gives msgid "", then "a\n" and "b".
    if (inner == std::string_view::npos || inner + 1 == s.size()) {
        quote(out, s);
        return;
    }
    quote(out, "");
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find('\n', at);
        end = end == std::string_view::npos ? s.size() : end + 1;
        quote(out, s.substr(at, end - at));
        at = end;
    }
}

}   // namespace

pofile readpo(std::string_view text)
{
    reader r;
    int number = 0;
    std::size_t at = 0;
    // The <= lets a last empty line through: for a text ending in a line end, at equals
    // text.size() and an empty view is read. Without a line end there, at becomes text.size() + 1
    // and the loop stops.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        if (!r.line(text.substr(at, end - at), ++number)) return r.result;
        at = end + 1;
    }
    r.finish(number);
    return r.result;
}

std::vector<std::string> conversions(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && isconversion(text[i + 1])) out.emplace_back(text.substr(i++, 2));
    }
    return out;
}

bool haswords(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && isconversion(text[i + 1])) {
            ++i;
            continue;
        }
        char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return false;
}

std::string mismatch(const poentry& e)
{
    if (conversions(e.id) != conversions(e.text))
        return "its conversions (%d, %s, ...) are not the French text's, in order";
    std::vector<std::string_view> f = lines(e.id), t = lines(e.text);
    // The counts must agree before the loop below uses one index for both. An empty first or last
    // line stands for a line end at the start or end: "\na" and "a\n" have two lines each but do
    // not match.
    if (f.size() != t.size() || f.front().empty() != t.front().empty() || f.back().empty() != t.back().empty())
        return "its line ends are not the French text's: as many, and at the start and the end where it has them";
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!samerules(f[i], t[i]))
            return "its frame's rules and corners do not stand in the French text's columns (line " +
                   std::to_string(i + 1) + " of the text)";
    }
    return "";
}

std::string writepot(const std::vector<poentry>& entries)
{
    // The empty msgid makes this the header, which close() leaves out when the file is read back.
    std::string out =
        "# The menu's texts of kt63soft, drawn from the French texts of its sources\n"
        "# by potemplate (cmake --build build --target pot). po/README says how a\n"
        "# text or a language is added.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: kt63soft\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const poentry& e : entries) {
        out += '\n';
        for (const std::string& n : e.notes) out += "#. " + n + "\n";
        for (const std::string& p : e.places) out += "#: " + p + "\n";
        if (!conversions(e.id).empty()) out += "#, c-format\n";
        field(out, "msgid", e.id);
        field(out, "msgstr", "");
    }
    return out;
}
