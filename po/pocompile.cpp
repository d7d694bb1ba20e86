// pocompile OUTPUT FUNCTION FILE.po...: writes to OUTPUT the C++ source of
// FUNCTION(), the catalogues of the .po files, each named after its file
// ("en.po": en), their texts in code page 437. A file that cannot be read as
// a catalogue, a character without a code page 437 code, or a translation
// that cannot stand for its French text fails the build, with the file and
// the line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "console/glyphs.h"
#include "po/pofile.h"
#include "text/utf8.h"

namespace {

struct failure {
    std::string why;
};

// The text in code page 437, as a C++ string literal.
std::string cpliteral(const std::string& utf8, const std::string& where)
{
    std::string out = "\"";
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = nextutf8(utf8, i);
        int code = cp437code(c);
        // A control character would act on the terminal: only the line end may.
        if (code < 0 || ((c < 32 || c == 127) && c != '\n'))
            throw failure{where + ": a character without a code page 437 code the screen can show"};
        if (code >= 32 && code < 127 && code != '"' && code != '\\') {
            out += static_cast<char>(code);
        } else {
            // Three octal digits always, so that no digit after it joins it.
            out += '\\';
            out += static_cast<char>('0' + (code >> 6));
            out += static_cast<char>('0' + ((code >> 3) & 7));
            out += static_cast<char>('0' + (code & 7));
        }
    }
    return out + "\"";
}

bool languagename(const std::string& n)
{
    if (n.size() < 2 || n == "fr") return false;
    for (char c : n) {
        if (!((c >= 'a' && c <= 'z') || c == '_' || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// One catalogue's table, named after its file.
std::string table(const std::filesystem::path& file, const std::string& array, std::string& name)
{
    name = file.stem().string();
    if (!languagename(name))
        throw failure{file.string() + ": a catalogue is named after its language, \"en.po\" (fr is the source's)"};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw failure{file.string() + ": cannot be read"};
    pofile po = readpo(text.str());
    if (!po.error.empty()) throw failure{file.string() + ":" + po.error.substr(5)};
    std::string rows;
    std::set<std::string> seen;
    std::size_t count = 0;
    for (const poentry& e : po.entries) {
        std::string where = file.string() + ":" + std::to_string(e.line);
        if (!seen.insert(e.id).second) throw failure{where + ": this msgid stands twice"};
        // Untranslated and fuzzy texts stay French.
        if (e.text.empty() || e.fuzzy) continue;
        if (std::string why = mismatch(e); !why.empty()) throw failure{where + ": " + why};
        rows += "    {" + cpliteral(e.id, where) + ",\n     " + cpliteral(e.text, where) + "},\n";
        ++count;
    }
    return "constexpr std::array<translation, " + std::to_string(count) + "> " + array + " = {{\n" + rows + "}};\n\n";
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: pocompile OUTPUT FUNCTION FILE.po...\n";
        return 2;
    }
    std::string code =
        "// The menu's catalogues, written by pocompile from the .po files: do not edit.\n"
        "#include <array>\n#include <span>\n\n#include \"console/language.h\"\n\nnamespace {\n\n";
    std::string list;
    try {
        for (int i = 3; i < argc; ++i) {
            // The arrays are numbered: a language's name may be a C++ word ("or").
            std::string name, array = "texts" + std::to_string(i - 3);
            code += table(argv[i], array, name);
            list += "    {\"" + name + "\", " + array + "},\n";
        }
    } catch (const failure& f) {
        std::cerr << f.why << "\n";
        return 1;
    }
    code += "constexpr std::array<catalogue, " + std::to_string(argc - 3) + "> all = {{\n" + list + "}};\n\n";
    code += "}  // namespace\n\nstd::span<const catalogue> " + std::string(argv[2]) + "()\n{\n    return all;\n}\n";
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << code;
    out.close();
    if (!out) {
        std::cerr << "pocompile: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
