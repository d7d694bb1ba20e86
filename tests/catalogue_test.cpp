// The catalogues of the menu's texts: the template is the one the sources
// give, every French text has its English, the files are as gettext's own
// tools read them, and the readers behind this take what they should.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "po/catalogues.h"
#include "po/pofile.h"
#include "po/sourcetexts.h"

#ifndef KT63_SOURCE
#error "KT63_SOURCE names the sources"
#endif

namespace {

namespace fs = std::filesystem;

// Built from the macro given at compile time, so the tests read the catalogues that stand in the
// source tree.
const fs::path podir = fs::path(KT63_SOURCE) / "po";

// Reads in binary, so that the bytes can be compared with what writepot gives. A file that can't
// be opened comes back as an empty string without an error, and it is left to the caller's checks
// to notice.
std::string readtext(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> pofiles()
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(podir)) {
        // The comparison takes the whole extension, which leaves the .pot template out; the test
        // that needs it adds it by itself.
        if (e.path().extension() == ".po") files.push_back(e.path());
    }
    // A directory is listed in no set order; sorting makes failures come in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<poentry> sourcesentries()
{
    std::string error;
    std::vector<poentry> entries = templateentries(KT63_SOURCE, error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // give. After an error the test is marked failed, but the caller goes on with the entries it
    // got.
    EXPECT_EQ(error, "");
    return entries;
}

// An entry as it stands in a .po file, for a message to show.
std::string asentry(const poentry& e, const std::string& text)
{
    std::string out;
    for (const std::string& p : e.places) out += "#: " + p + "\n";
    // Going through writepot gives the msgid the escapes and line breaks it has in the file, so
    // the message can be pasted into a catalogue. The text argument is put in as it is, without
    // escaping.
    std::string t = writepot({e});
    // The search starts at the first blank line, which ends the header; from the start of the text
    // it could stop at the header's own empty msgid.
    std::size_t at = t.find("\nmsgid ", t.find("\n\n"));
    // The length runs from at + 1 up to and including the line end before msgstr, so the msgstr
    // line can follow directly.
    std::string id = t.substr(at + 1, t.find("\nmsgstr ", at) - at);
    return out + id + "msgstr \"" + text + "\"\n";
}

// The ids are compared as sets in both directions first, to name each text that is lacking or left
// over. The comparison of the whole files comes last, since it can tell that they differ but not
// where.
TEST(catalogue, thetemplateistheonethesourcesgive)
{
    std::vector<poentry> entries = sourcesentries();
    // Guards against an extraction that finds next to nothing: with an empty list, the loop over
    // the source texts would pass without checking anything.
    ASSERT_GT(entries.size(), 100u);
    pofile pot = readpo(readtext(podir / "kt63soft.pot"));
    ASSERT_EQ(pot.error, "");
    std::set<std::string> kept, drawn;
    for (const poentry& e : pot.entries) kept.insert(e.id);
    for (const poentry& e : entries) {
        drawn.insert(e.id);
        EXPECT_TRUE(kept.count(e.id)) << "po/kt63soft.pot lacks a text of the sources:\n" << asentry(e, "");
    }
    for (const poentry& e : pot.entries)
        EXPECT_TRUE(drawn.count(e.id)) << "po/kt63soft.pot holds a text no source has: \"" << e.id << "\"";
    // Equal sets of ids don't make equal files, as the order may differ. EXPECT_TRUE on the
    // comparison keeps a failure from printing both files in full.
    EXPECT_TRUE(readtext(podir / "kt63soft.pot") == writepot(entries))
        << "po/kt63soft.pot is not the template of the sources as they are: run "
           "cmake --build build --target pot, which draws it anew and merges po/*.po with it (po/README)";
}

TEST(catalogue, everyfrenchtexthasitsenglish)
{
    pofile en = readpo(readtext(podir / "en.po"));
    ASSERT_EQ(en.error, "");
    std::map<std::string, const poentry*> english;
    // The map points into en.entries, so en must stay alive and its entries unchanged while the
    // map is in use.
    for (const poentry& e : en.entries) english[e.id] = &e;
    for (const poentry& e : sourcesentries()) {
        auto found = english.find(e.id);
        // An entry that is absent, empty or fuzzy counts as untranslated. The test against end()
        // has to come first, because the other two follow the iterator.
        bool translated = found != english.end() && !found->second->text.empty() && !found->second->fuzzy;
        EXPECT_TRUE(translated) << "po/en.po has no English for a French text of " << e.places[0]
                                << "; add it to po/en.po (po/README says how it must fit):\n\n"
                                << asentry(e, "... the English ...");
    }
}

// The reverse of the test before it, and over every .po file instead of the English one: a
// translation whose French text has left the sources is reported with its file and line.
TEST(catalogue, nocataloguetranslatesatextthatisgone)
{
    std::set<std::string> drawn;
    for (const poentry& e : sourcesentries()) drawn.insert(e.id);
    for (const fs::path& file : pofiles()) {
        pofile po = readpo(readtext(file));
        // Stops the whole test at the first catalogue that can't be read, so later files stay
        // unchecked until that one is mended.
        ASSERT_EQ(po.error, "") << file;
        for (const poentry& e : po.entries)
            EXPECT_TRUE(drawn.count(e.id))
                << "po/" << file.filename().string() << ":" << e.line << " translates a text that no source holds: \""
                << e.id << "\"; cmake --build build --target pot marks it obsolete";
    }
}

// The tools a translator uses read the files as the build does.
TEST(catalogue, gettextstoolsacceptthefiles)
{
    // The shell's command -v ends with a nonzero status when msgfmt is not found. The test is then
    // skipped, not failed, so that a machine without gettext can still run the suite.
    if (std::system("command -v msgfmt > /dev/null 2>&1") != 0) GTEST_SKIP() << "no msgfmt: gettext is not installed";
    std::vector<fs::path> files = pofiles();
    files.push_back(podir / "kt63soft.pot");
    for (const fs::path& file : files) {
        // The quotes keep a path with blanks in one piece. popen catches standard output alone, so
        // 2>&1 is needed to bring msgfmt's complaints into the failure message.
        std::string command = "msgfmt --check-format --check-domain -o /dev/null '" + file.string() + "' 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string said;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p) != nullptr) said += buf;
        // pclose waits for msgfmt and gives its status. The output is read to its end before that,
        // as msgfmt could otherwise block on a full pipe.
        EXPECT_EQ(::pclose(p), 0) << file << ": " << said;
    }
}

// The letter that answers yes beside O: one capital, and never N, which
// always means no.
TEST(catalogue, eachyeskeyisoneletterotherthann)
{
    for (const catalogue& c : catalogues()) {
        for (const translation& t : c.texts) {
            // The yes key is found by its French text, "O". A catalogue without that text passes
            // here without a word.
            if (t.french != "O") continue;
            // An ASSERT, because the next check reads the first character and needs one to be
            // there.
            ASSERT_EQ(t.text.size(), 1u) << c.name;
            EXPECT_TRUE(t.text[0] >= 'A' && t.text[0] <= 'Z' && t.text[0] != 'N') << c.name << ": " << t.text;
        }
    }
}

TEST(pofile, readsthefilesasgettextwritesthem)
{
    struct rcase {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;   // msgid, msgstr
        const char* error;
    };
    const rcase cases[] = {
        {"the header left out, escapes decoded, strings joined",
         "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\n#: a.cpp\nmsgid \"\"\n\"a\\n\"\n\"b \\\"c\\\" "
         "\\\\\"\nmsgstr "
         "\"x\\ny\"\n",
         {{"a\nb \"c\" \\", "x\ny"}},
         ""},
        {"an untranslated entry kept, with no text", "msgid \"Quitter\"\nmsgstr \"\"\n", {{"Quitter", ""}}, ""},
        {"obsolete entries left out",
         "msgid \"a\"\nmsgstr \"b\"\n\n#~ msgid \"c\"\n#~ msgstr \"d\"\n",
         {{"a", "b"}},
         ""},
        {"entries without a blank line between them",
         "msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\"\nmsgstr \"d\"\n",
         {{"a", "b"}, {"c", "d"}},
         ""},
        {"a context", "msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n", {}, "line 1: msgctxt: "},
        {"a plural form", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", {}, "line 2: msgid_plural: "},
        {"a msgid without its msgstr", "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", {}, "line 2: a msgid without"},
        {"a string that is not closed", "msgid \"a\nmsgstr \"b\"\n", {}, "line 1: a malformed string"},
        {"an escape C has and the menu does not", "msgid \"a\\x41\"\nmsgstr \"b\"\n", {}, "line 1: a malformed"},
        {"a stray word", "msgid \"a\"\nmsgstr \"b\"\nwhat\n", {}, "line 3: neither"},
    };
    for (const auto& c : cases) {
        pofile po = readpo(c.text);
        // Every string starts with an empty one, so the prefix alone would let an unexpected error
        // through where none is listed. The second half demands an error exactly where the row
        // names one.
        EXPECT_TRUE(po.error.starts_with(c.error) && (po.error.empty() == (*c.error == 0)))
            << c.name << ": " << po.error;
        // A row that expects an error ends here; what entries the reader leaves after an error is
        // not laid down.
        if (*c.error != 0) continue;
        std::vector<std::pair<std::string, std::string>> got;
        for (const poentry& e : po.entries) got.emplace_back(e.id, e.text);
        EXPECT_EQ(got, c.entries) << c.name;
    }
    // Kept out of the table because the table compares ids and texts but not flags. The fuzzy mark
    // has to be found beside another flag on the same line, and the entry is kept, not dropped.
    pofile fuzzy = readpo("#, fuzzy, c-format\nmsgid \"a %d\"\nmsgstr \"b %d\"\n");
    ASSERT_EQ(fuzzy.entries.size(), 1u);
    EXPECT_TRUE(fuzzy.entries[0].fuzzy) << "a guess of msgmerge, which the build leaves French";
}

TEST(pofile, atranslationmuststandforitsfrenchtext)
{
    struct mcase {
        const char* name;
        const char* french;
        const char* text;
        const char* why;   // the start of the reason; empty where it may stand
    };
    // The rules between columns must keep their place. In "│ TESTER   [T] │" the second rule is at
    // column 15, counted from 0; "│ TEST     [T] │" keeps it there, while "│ TEST [T] │" brings it
    // to 11 and is refused.
    const mcase cases[] = {
        {"other words, the same conversions", "Lecture du fichier (%u [&H%X] octets)", "%u [&H%X] bytes read", ""},
        {"a conversion lost", "octet %X sur %X", "byte %X", "its conversions"},
        {"conversions swapped", "%d de %s", "%s of %d", "its conversions"},
        {"a line end lost", "\nLecture terminée !\n\n", "\nRead complete!\n", "its line ends"},
        {"a line end moved to the front", "Tapez une touche\n", "\nPress a key", "its line ends"},
        {"rules in their columns", "│ TESTER   [T] │ QUITTER  [0] │\n", "│ TEST     [T] │ QUIT     [0] │\n", ""},
        {"a rule moved", "│ TESTER   [T] │ QUITTER  [0] │\n", "│ TEST [T] │ QUIT     [0] │\n", "its frame's"},
        {"a line that ends on a rule, made longer", "   │ Disque %c    │", "   │ Drive %c     │ ", "its frame's"},
        {"dashes and arrows may move", "OUI: Tapez [O]  ──  NON ═══►", "YES: [Y] ── NO ═►", ""},
    };
    for (const auto& c : cases) {
        poentry e;
        e.id = c.french;
        e.text = c.text;
        std::string why = mismatch(e);
        // As with the reader's errors, the reason must begin as listed, and be empty exactly where
        // the translation may stand.
        EXPECT_TRUE(why.starts_with(c.why) && why.empty() == (*c.why == 0)) << c.name << ": " << why;
    }
}

TEST(sourcetexts, takesthefrenchliteralswithwords)
{
    // The sample mixes three texts to take with things to pass over: literals in comments, a
    // format or a frame without words, another suffix, no suffix, and a raw string. The quote
    // inside a character constant must not open a string, or all that follows would be read
    // wrongly.
    const std::string code =
        "// \"not\"_cp in a comment\n"
        "/* \"nor\"_cp here */\n"
        "writetext(\"    Voulez-vous quitter ?\"_cp);\n"
        "writetext(\"%d\"_cp, n); writetext(\"─┐\\n\"_cp);\n"
        "socket = \"LECTEUR\"_asis; plain = \"Quitter\";\n"
        "char q = '\"'; auto r = R\"(\"raw\"_cp)\";\n"
        "// TRANSLATORS: the yes key,\n"
        "// one capital.\n"
        "constexpr cptext yes = \"O\"_cp;\n"
        "writetext(\"Fin \\\"du\\\" \\\\ \"\n"
        "          \"programme\\n\"_cp);\n";
    std::vector<sourcetext> got = sourcetexts(code, "app/x.cpp");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "    Voulez-vous quitter ?");
    EXPECT_EQ(got[0].place, "app/x.cpp:3");
    EXPECT_EQ(got[0].note, "");
    EXPECT_EQ(got[1].text, "O");
    // The note spans two comment lines, joined by one blank, and belongs to the literal that
    // follows it; the text before has none.
    EXPECT_EQ(got[1].note, "the yes key, one capital.");
    EXPECT_EQ(got[2].text, "Fin \"du\" \\ programme\n") << "two literals joined, as the compiler joins them";
    EXPECT_EQ(got[2].place, "app/x.cpp:10");
}

}   // namespace
