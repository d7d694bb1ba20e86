/*
 * Finds the French texts in C++ sources and gathers them into template entries. A small lexer
 * walks the code once, far enough to tell string literals from comments, character literals and
 * words, and keeps the runs that carry _cp and hold a word. A note waits in the lexer until such a
 * text takes it. The files are read in sorted order and equal texts merged into one entry, so the
 * same sources give the same template.
 */
#include "po/sourcetexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

bool isidentifier(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int hexvalue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Walks a file's code: comments, character and string literals, the rest.
class lexer {
public:
    lexer(std::string_view code, const std::string& name) : code_(code), name_(name) {}
    std::vector<sourcetext> run();

private:
    // substr() throws past the end, so i_ may equal code_.size() but must not exceed it.
    bool at(std::string_view s) const { return code_.substr(i_).starts_with(s); }
    void step()
    {
        // Code that may hold a line end is passed with step(), or line_ falls behind; i_ is moved
        // ahead directly only over what has none.
        if (code_[i_] == '\n') ++line_;
        ++i_;
    }
    void linecomment();
    void blockcomment();
    void skipquoted(char quote);
    void rawstring();
    std::string literal();
    void skipblanks();
    std::string suffix();
    void literals();

    std::string_view code_;
    std::string name_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::string note_;      // a TRANSLATORS: comment, until the next text
    bool noting_ = false;   // the comment lines that follow go on with it
    std::vector<sourcetext> out_;
};

void lexer::linecomment()
{
    std::size_t end = code_.find('\n', i_);
    if (end == std::string_view::npos) end = code_.size();
    std::string_view text = code_.substr(i_ + 2, end - i_ - 2);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    constexpr std::string_view mark = "TRANSLATORS:";
    if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        note_ = std::string(text);
        noting_ = true;
    } else if (noting_) {
        note_.append(" ").append(text);
    }
    // Stops on the line end, not past it, so that step() counts it.
    i_ = end;
}

void lexer::blockcomment()
{
    while (i_ < code_.size() && !at("*/")) step();
    if (i_ < code_.size()) i_ += 2;
}

void lexer::skipquoted(char quote)
{
    step();
    while (i_ < code_.size() && code_[i_] != quote) {
        // A backslash and the character after it go together, so that '\'' does not end at its
        // second quote.
        if (code_[i_] == '\\') step();
        if (i_ < code_.size()) step();
    }
    if (i_ < code_.size()) step();
}

void lexer::rawstring()
{
    std::size_t open = code_.find('(', i_);
    // Appended, not added to a literal: GCC 12 at -O3 takes ")" + a string
    // for an overlapping copy.
    std::string end(")");
    // For R"x(...)x" this makes )x", so a quote or a plain )" inside does not end it.
    end.append(code_.substr(i_ + 2, open - i_ - 2)).append("\"");
    while (i_ < code_.size() && !at(end)) step();
    i_ = std::min(code_.size(), i_ + end.size());
}

// The bytes of the string literal at i_, its escapes decoded.
std::string lexer::literal()
{
    std::string out;
    step();
    while (i_ < code_.size() && code_[i_] != '"') {
        char c = code_[i_];
        step();
        if (c != '\\' || i_ == code_.size()) {
            out += c;
            continue;
        }
        char e = code_[i_];
        step();
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'x': {
            int v = 0;
            // Hex digits are taken as long as they come, as C++ does, octal ones up to three:
            // "\x41" and "\101" both give A.
            while (i_ < code_.size() && hexvalue(code_[i_]) >= 0) {
                v = v * 16 + hexvalue(code_[i_]);
                step();
            }
            out += static_cast<char>(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0';
                for (int k = 0; k < 2 && i_ < code_.size() && code_[i_] >= '0' && code_[i_] <= '7'; ++k) {
                    v = v * 8 + (code_[i_] - '0');
                    step();
                }
                out += static_cast<char>(v);
            } else {
                out += e;   // \\ \" \' \?
            }
        }
    }
    if (i_ < code_.size()) step();
    return out;
}

void lexer::skipblanks()
{
    for (;;) {
        while (i_ < code_.size() && (code_[i_] == ' ' || code_[i_] == '\t' || code_[i_] == '\n')) step();
        if (at("//")) {
            linecomment();
        } else if (at("/*")) {
            blockcomment();
        } else {
            return;
        }
    }
}

std::string lexer::suffix()
{
    std::size_t from = i_;
    while (i_ < code_.size() && isidentifier(code_[i_])) ++i_;
    return std::string(code_.substr(from, i_ - from));
}

// A run of string literals, one text as the compiler joins them: a French
// text where one of them carries _cp.
void lexer::literals()
{
    int line = line_;
    std::string text;
    bool french = false;
    for (;;) {
        text += literal();
        if (suffix() == "_cp") french = true;
        std::size_t back = i_;
        int backline = line_;
        skipblanks();
        if (i_ < code_.size() && code_[i_] == '"') continue;
        // Position and line go back together: run() passes the same blanks again, and would count
        // their line ends twice.
        i_ = back;
        line_ = backline;
        break;
    }
    // A string that is no French text leaves the note for the next one that is.
    if (french && haswords(text)) {
        out_.push_back({text, name_ + ":" + std::to_string(line), note_});
        note_.clear();
    }
}

std::vector<sourcetext> lexer::run()
{
    while (i_ < code_.size()) {
        char c = code_[i_];
        if (at("//")) {
            linecomment();
            continue;
        }
        // Blanks and line comments keep a note open; other code closes it to further comment lines
        // but leaves it waiting for its text.
        if (c != ' ' && c != '\t' && c != '\n') noting_ = false;
        if (at("/*")) {
            blockcomment();
        } else if (c == '"') {
            literals();
        } else if (c == '\'') {
            skipquoted('\'');
        } else if (c == 'R' && at("R\"") && (i_ == 0 || !isidentifier(code_[i_ - 1]))) {
            rawstring();
        } else if (isidentifier(c)) {
            // A word whole, so that a prefix (u8, L) or a name's R is no
            // literal of its own.
            while (i_ < code_.size() && isidentifier(code_[i_])) ++i_;
        } else {
            step();
        }
    }
    return out_;
}

}   // namespace

std::vector<sourcetext> sourcetexts(std::string_view code, const std::string& name)
{
    return lexer(code, name).run();
}

std::vector<poentry> templateentries(const std::string& root, std::string& error)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (std::string_view folder : menufolders) {
        std::error_code ec;
        // A folder that cannot be opened gives no files and sets ec, tested after the loop.
        // Subfolders are not entered.
        for (const fs::directory_entry& f : fs::directory_iterator(fs::path(root) / folder, ec)) {
            std::string ext = f.path().extension().string();
            if (ext == ".cpp" || ext == ".h")
                names.push_back(std::string(folder) + "/" + f.path().filename().string());
        }
        if (ec) {
            error = std::string(folder) + ": " + ec.message();
            return {};
        }
    }
    // A directory lists its files in no set order; without the sort the template could change from
    // one machine to the next.
    std::sort(names.begin(), names.end());
    std::vector<poentry> entries;
    std::map<std::string, std::size_t> index;
    for (const std::string& name : names) {
        std::ifstream in(fs::path(root) / name, std::ios::binary);
        std::stringstream code;
        code << in.rdbuf();
        // in fails here when the file did not open. code is no use for the test: an empty file,
        // which is allowed, sets its failbit because nothing was inserted.
        if (!in) {
            error = name + ": cannot be read";
            return {};
        }
        for (sourcetext& t : sourcetexts(code.str(), name)) {
            // emplace() adds nothing for a text already known, so it->second is the entry's index
            // either way: the first text gets 0, and when a later file holds it again, 0 is found
            // and only its place and note are added.
            auto [it, added] = index.emplace(t.text, entries.size());
            if (added) {
                poentry e;
                e.id = t.text;
                entries.push_back(e);
            }
            // Files without lines: a text that moves leaves the template as it was.
            poentry& e = entries[it->second];
            // The line is cut off at the last colon: "app/menu.cpp:12" becomes "app/menu.cpp".
            std::string file = t.place.substr(0, t.place.rfind(':'));
            if (std::find(e.places.begin(), e.places.end(), file) == e.places.end()) e.places.push_back(file);
            if (!t.note.empty() && std::find(e.notes.begin(), e.notes.end(), t.note) == e.notes.end())
                e.notes.push_back(t.note);
        }
    }
    return entries;
}
