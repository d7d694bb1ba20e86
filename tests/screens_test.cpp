// Every screen of the menu in every language the build has: tours of keys
// typed in French and again in each catalogue's language must give screens
// laid out alike (the same screens and lines, the rules and corners in the
// same columns, no line past 79 columns, the cursor in the same place at
// every key), the same register accesses, sleeps, state and files; a whole
// catalogue leaves no French on its screens, and the tours draw every French
// text of the sources.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/mainloop.h"
#include "console/cp437.h"
#include "console/language.h"
#include "files/saveimage.h"
#include "po/sourcetexts.h"
#include "programmer/portsetup.h"
#include "tests/support/fixture.h"
#include "tests/support/pattern.h"
#include "tests/support/readerchip.h"
#include "tests/support/speaking.h"
#include "tests/support/tempdir.h"

#ifndef KT63_SOURCE
#error "KT63_SOURCE names the sources"
#endif

// The catalogues of po/ and the tests' third language (tests/po/de.po).
std::span<const catalogue> testcatalogues();

namespace {

// What a tour starts from: the fakes, the state, a directory of its own.
struct stage {
    fakes& io;
    appstate& st;
    fs::path dir;
    std::unique_ptr<readerchip> chip;
};

struct tour {
    const char* name;
    std::function<void(stage&)> set;   // files, the chip, the port, the state
    std::string keys;                  // "\r" is Enter
    std::function<void(stage&)> run = [](stage& s) { mainloop(s.st); };
};

// Where the cursor stood when a key was read.
struct keyplace {
    int screen, line, column;
    bool operator==(const keyplace&) const = default;
};

struct played {
    std::string transcript;   // UTF-8, '\f' for each clearscreen
    std::vector<portop> ops;
    std::vector<unsigned> sleeps;
    std::vector<keyplace> reads;
    std::string state;
    std::map<std::string, std::string> files;
};

std::string statetext(const appstate& st)
{
    std::string s = std::to_string(st.cursize) + " " + std::to_string(st.prevsize) + " " +
                    std::to_string(st.unsaved) + " " + std::to_string(st.portnoticed) + " " +
                    std::to_string(st.mode) + " " + std::to_string(st.position) + " " +
                    std::to_string(st.prog.portnumber()) + " ";
    s.append(reinterpret_cast<const char*>(st.current.data()), maxdata);
    s.append(reinterpret_cast<const char*>(st.previous.data()), maxdata);
    return s;
}

played play(const tour& t, const catalogue* lang)
{
    intempdir dir;
    played p;
    fakes io;
    // A short wait takes a few readings of the virtual clock: the reads of
    // whole chips stay quick.
    io.clock.readus = 50;
    appstate st;
    startup(st);
    stage s{io, st, dir.dir, nullptr};
    if (t.set) t.set(s);
    speaking language(lang);
    auto readkey = wired().console.readkey;
    wired().console.readkey = [&] {
        std::string screen = io.console.screen();
        p.reads.push_back(
            {io.console.clears, static_cast<int>(std::count(screen.begin(), screen.end(), '\n')), cursorcolumn()});
        return readkey();
    };
    io.console.type(t.keys);
    try {
        t.run(s);
    } catch (const endofkeys&) {
        ADD_FAILURE() << t.name << (lang ? ", " + std::string(lang->name) : ", fr") << ": the keys ran out";
    }
    EXPECT_TRUE(io.console.keys.empty()) << t.name << ": keys left over";
    p.transcript = io.console.transcript;
    p.ops = io.port.ops;
    p.sleeps = io.clock.sleeps;
    p.state = statetext(st);
    p.files = dir.contents();
    return p;
}

std::vector<char32_t> cellsof(const std::string& utf8)
{
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) out.push_back(nextutf8(utf8, i));
    return out;
}

// A frame's rules and corners: the box drawings but the horizontal rules,
// which texts hold as dashes and arrows.
bool isrule(char32_t c)
{
    return c >= 0x2500 && c <= 0x257F && c != 0x2500 && c != 0x2550;
}

std::vector<std::string> split(const std::string& text, char at)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == at)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Why line (of the other language) does not stand where its French one does;
// empty where it does.
std::string misfit(const std::string& french, const std::string& line)
{
    std::vector<char32_t> f = cellsof(french), l = cellsof(line);
    if (l.size() > std::max<std::size_t>(79, f.size())) return "longer than 79 columns";
    for (std::size_t i = 0; i < std::max(f.size(), l.size()); ++i) {
        bool fr = i < f.size() && isrule(f[i]), lr = i < l.size() && isrule(l[i]);
        if ((fr || lr) && (i >= f.size() || i >= l.size() || f[i] != l[i]))
            return "a rule or a corner not in column " + std::to_string(i) + " as in French";
    }
    if (!f.empty() && isrule(f.back()) && l.size() != f.size())
        return "not as long as the French, which ends on a rule";
    return "";
}

// The same screens, lines laid out alike, the same keys at the same places,
// the same wire, state and files.
void comparetours(const tour& t, const played& fr, const played& other, std::string_view lang)
{
    std::string where = std::string(t.name) + ", " + std::string(lang);
    std::vector<std::string> fs = split(fr.transcript, '\f'), os = split(other.transcript, '\f');
    ASSERT_EQ(fs.size(), os.size()) << where << ": screens";
    for (std::size_t n = 0; n < fs.size(); ++n) {
        std::vector<std::string> fl = split(fs[n], '\n'), ol = split(os[n], '\n');
        ASSERT_EQ(fl.size(), ol.size()) << where << ", screen " << n << ": lines\n" << os[n];
        for (std::size_t k = 0; k < fl.size(); ++k) {
            std::string why = misfit(fl[k], ol[k]);
            EXPECT_EQ(why, "") << where << ", screen " << n << ", line " << k + 1 << ":\n" << fl[k] << "\n" << ol[k];
        }
    }
    EXPECT_TRUE(other.reads == fr.reads) << where << ": the keys read elsewhere on the screens";
    EXPECT_TRUE(other.ops == fr.ops) << where << ": other register accesses";
    EXPECT_EQ(other.sleeps, fr.sleeps) << where << ": other waits";
    EXPECT_TRUE(other.state == fr.state) << where << ": another state";
    EXPECT_TRUE(other.files == fr.files) << where << ": other files";
}

// The pieces of a text between its conversions and line ends, blanks
// trimmed, that hold a word of three letters: what must show on a screen
// that draws it.
std::vector<std::string> pieces(const std::string& text)
{
    std::vector<std::string> out;
    std::string piece;
    auto close = [&] {
        std::size_t a = piece.find_first_not_of(' '), b = piece.find_last_not_of(' ');
        std::string p = a == std::string::npos ? "" : piece.substr(a, b - a + 1);
        int run = 0, most = 0;
        for (char c : p) {
            run = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80) ? run + 1 : 0;
            most = std::max(most, run);
        }
        if (most >= 3) out.push_back(p);
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            close();
        } else if (text[i] == '%' && i + 1 < text.size() &&
                   std::string_view("duxXcs").find(text[i + 1]) != std::string_view::npos) {
            close();
            ++i;
        } else {
            piece += text[i];
        }
    }
    close();
    return out;
}

// The lines of the screens, one on each line; with down, their columns read
// downward too (a word written down the side of a drawing).
std::string readings(const std::string& transcript, bool down)
{
    std::string out;
    for (const std::string& screen : split(transcript, '\f')) {
        std::vector<std::vector<char32_t>> rows;
        for (const std::string& l : split(screen, '\n')) {
            out += l + "\n";
            rows.push_back(cellsof(l));
        }
        for (std::size_t col = 0; down && col < 80; ++col) {
            for (const auto& r : rows) appendutf8(out, col < r.size() ? r[col] : U' ');
            out += "\n";
        }
    }
    return out;
}

bool drawn(const std::string& readings, const std::string& text)
{
    for (const std::string& p : pieces(text)) {
        if (readings.find(p) == std::string::npos) return false;
    }
    return true;
}

// French words that no screen of another language may hold; the device's
// labels (LECTEUR, GRAVEUR, HAUT, BAS, ...) are not among them.
const std::set<std::string> frenchwords = {
    "oui",         "non",         "tapez",      "appuyez",    "touche",        "lecture",       "lire",
    "fichier",     "disque",      "répertoire", "repertoire", "données",       "donnees",       "mémoire",
    "memoire",     "logiciel",    "quitter",    "octet",      "octets",        "voulez",        "vous",
    "aide",        "erreur",      "adresse",    "début",      "ligne",         "gravure",       "graver",
    "gravage",     "sauvegarde",  "pour",       "avec",       "les",           "des",           "une",
    "dans",        "sont",        "est",        "puces",      "appareil",      "affichage",     "supprimé",
    "introuvable", "précédentes", "parallèle",  "parrallèle", "programmateur", "interrupteurs", "réglages",
    "eteignez",    "allumez",     "inserez",    "verifiez",   "attendez",      "remarque",
};

// The words of a line, lower case, accented letters kept.
std::vector<std::string> wordsof(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
        if (letter)
            out.back() += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        else if (!out.back().empty())
            out.emplace_back();
    }
    return out;
}

// A directory made current, then removed from outside.
void removedcurrent(stage& s)
{
    fs::create_directory(s.dir / "gone");
    fs::current_path(s.dir / "gone");
    fs::remove(s.dir / "gone");
}

void readnotsaved(stage& s)
{
    unsavedimage(s.st);
}

void image(appstate& st, const std::string& bytes, const std::string& former)
{
    std::copy(bytes.begin(), bytes.end(), st.current.begin());
    st.cursize = static_cast<std::uint32_t>(bytes.size());
    std::copy(former.begin(), former.end(), st.previous.begin());
    st.prevsize = static_cast<std::uint32_t>(former.size());
}

auto portfault(portaccess a, std::vector<systemport> system)
{
    return [a, system](stage& s) {
        s.io.port.access = a;
        s.io.port.system = system;
    };
}

const std::string longname(60, 'n');
const std::string longpath(80, 'd');

const std::vector<tour> tours = {
    {"the menu, a wrong key, the read-me pages, the end screen", {}, "x 7ab0"},
    {"a chip read as a 27c32, then as a 27c256 over it, quitting unsaved",
     [](stage& s) { s.chip = std::make_unique<readerchip>(s.io, pattern(32768)); }, "5OO1OOO 5OO4OOO 0N0O"},
    {"the port refused to the account", portfault(portaccess::denied, {}), "5O 0"},
    {"the port held by another program", portfault(portaccess::busy, {}), "5O 0"},
    {"no port at the address, the system's ports listed",
     portfault(portaccess::nodevice,
               {{0, 0xD010}, {1, 0xD020}, {2, 0xD030}, {3, 0xD040}, {4, 0xD050}, {5, 0xD060}, {6, 0xD070}}),
     "5O 0"},
    {"the system's port there without its driver", portfault(portaccess::nodevice, {{0, 0x378}}), "5O 0"},
    {"no port in the system at all", portfault(portaccess::nodevice, {}), "5O 0"},
    {"direct I/O refused by the kernel's lockdown, the system's ports listed",
     portfault(portaccess::locked, {{0, 0x378}, {2, 0xD010}}), "5O 0"},
    {"no direct I/O on this system, and no port", portfault(portaccess::noportio, {}), "5O 0"},
    {"programming with nothing loaded", {}, "6O 0"},
    {"programming a file of each size: each list of types, a run, the go key refused",
     [](stage& s) {
         intempdir::writebytes(s.dir / "a.bin", pattern(100));
         intempdir::writebytes(s.dir / "b.bin", pattern(5000));
         intempdir::writebytes(s.dir / "c.bin", pattern(10000));
         intempdir::writebytes(s.dir / "d.bin", pattern(20000));
     },
     "2Oa.bin\r 6OO1OOOOg 2Ob.bin\r 6O2OOOOx2Oc.bin\r 6O3OOOOx2Od.bin\r 6O4OOOOx0"},
    {"loading: each outcome, the drive and the directory asked",
     [](stage& s) {
         unsavedimage(s.st);
         intempdir::writebytes(s.dir / "big.bin", pattern(40000));
         fs::create_directory(s.dir / "roms");
         intempdir::writebytes(s.dir / "roms" / "r.bin", pattern(300));
     },
     "2OOnosuch.bin\r 2O" + longname + "\r 2OC:\\proc\\self\\mem\r 2Obig.bin\r 2NND\r 2NNC\rnosuchdir\r 2Nx" +
         longpath + "\r 2NOroms\rr.bin\r 0"},
    {"loading where the current directory was removed", removedcurrent, "2Ox.bin\r 0"},
    {"saving: done, the drive and the directory asked, a directory that is not there",
     [](stage& s) {
         image(s.st, pattern(10), "");
         fs::create_directory(s.dir / "roms");
     },
     "3Oout.bin\r 3NND\r 3NOroms\rout.bin\r 3Onosuch\\x.bin\r 0"},
    {"every failure a save reports",
     {},
     std::string(4 * (static_cast<int>(savereason::other) - static_cast<int>(savereason::nodirectory) + 1), ' '),
     [](stage&) {
         for (savestep step : {savestep::create, savestep::write, savestep::flush, savestep::replace}) {
             for (int r = static_cast<int>(savereason::nodirectory); r <= static_cast<int>(savereason::other); ++r) {
                 clearscreen();
                 reportfailure({step, static_cast<savereason>(r)});
             }
         }
     }},
    {"the port setup: the ports, a test, the help pages", {}, "4132TH x00"},
    {"a port test on a port refused", portfault(portaccess::denied, {}), "4T 00"},
    {"a port number the setup has not", {}, "", [](stage& s) { bindport(s.st.prog, 4); }},
    {"the viewer: every mode, the comparison, the help, the jump dialog",
     [](stage& s) { image(s.st, pattern(600), pattern(500, 1)); }, "1*** H 5H1A\r5D12\r79318246*00"},
    {"the comparison of a blank image with a longer former one",
     [](stage& s) { image(s.st, std::string(100, '\xFF'), pattern(200)); }, "1*** 00"},
};

TEST(screens, everylanguagelaysthemenuoutasfrenchdoes)
{
    std::vector<played> french;
    std::string frenchreadings;
    for (const tour& t : tours) {
        french.push_back(play(t, nullptr));
        frenchreadings += readings(french.back().transcript, true);
    }
    // Every text of the sources is on a screen of the tours.
    std::string error;
    for (const poentry& e : templateentries(KT63_SOURCE, error))
        EXPECT_TRUE(drawn(frenchreadings, e.id))
            << "no tour draws this text of " << e.places[0] << ": \"" << e.id << "\"; add a tour that shows it";
    EXPECT_EQ(error, "");

    ASSERT_GE(testcatalogues().size(), 2u);
    for (const catalogue& c : testcatalogues()) {
        std::string lines, all;
        for (std::size_t i = 0; i < tours.size(); ++i) {
            played p = play(tours[i], &c);
            comparetours(tours[i], french[i], p, c.name);
            lines += readings(p.transcript, false);
            all += readings(p.transcript, true);
        }
        if (c.name != "en") continue;
        // A whole catalogue: every translation shows whole, and no French.
        std::set<std::string> kept, seen;
        for (const translation& t : c.texts) {
            for (const std::string& p : pieces(toutf8(t.text))) kept.insert(p);
        }
        for (const translation& t : c.texts) {
            std::string text = toutf8(t.text), french = toutf8(t.french);
            EXPECT_TRUE(drawn(all, text)) << c.name << ": no screen shows \"" << text << "\" whole";
            if (text == french) continue;
            for (const std::string& p : pieces(french)) {
                std::size_t at = lines.find(p);
                if (kept.count(p) || at == std::string::npos || !seen.insert(p).second) continue;
                std::size_t from = lines.rfind('\n', at) + 1;
                ADD_FAILURE() << c.name << ": French on a screen: \"" << p << "\"\n"
                              << lines.substr(from, lines.find('\n', at) - from);
            }
        }
        for (const std::string& l : split(lines, '\n')) {
            for (const std::string& w : wordsof(l)) {
                if (frenchwords.count(w) && seen.insert(w + "\n" + l).second)
                    ADD_FAILURE() << c.name << ": the French word \"" << w << "\" on a screen:\n" << l;
            }
        }
    }
}

// A language that only a .po file brings (tests/po/de.po): what it
// translates shows, a text it has not translated or only guessed (fuzzy)
// stays French, whole, and its yes key answers yes.
TEST(screens, athirdlanguageisonepofile)
{
    const catalogue* de = nullptr;
    for (const catalogue& c : testcatalogues()) {
        if (c.name == "de") de = &c;
    }
    ASSERT_NE(de, nullptr) << "tests/po/de.po made no language";
    const tour quitting{"quitting unsaved, yes in German", readnotsaved, "0j"};
    played p = play(quitting, de);
    std::vector<std::string> screens = split(p.transcript, '\f');
    ASSERT_EQ(screens.size(), 4u);
    std::vector<std::string> menu = split(screens[1], '\n');
    ASSERT_GE(menu.size(), 23u);
    EXPECT_EQ(menu[5], "                  │  D  │ 1 │  Inhalt des Programmspeichers anzeigen        │");
    EXPECT_EQ(menu[12], "   │  E  │ 4 │  Paramétrer le port parrallele                │") << "a fuzzy text";
    EXPECT_EQ(menu[14], "   │  R  │ 5 │  Lire Eprom    (eprom ═► memoire logiciel)    │") << "an empty one";
    EXPECT_EQ(menu[21], "                  │  S  │ 0 │  Beenden                                      │");
    std::vector<std::string> question = split(screens[2], '\n');
    ASSERT_GE(question.size(), 16u);
    EXPECT_EQ(question[1], "    Attention ! Vous avez demandé de quitter le programme alors que") << "not translated";
    EXPECT_EQ(question[11], "    Wollen Sie das Programm beenden?");
    EXPECT_EQ(question[14], "   │ [J] Beenden (alle zuvor gelesenen Daten gehen verloren)             │");
    EXPECT_NE(screens[3].find("PROGRAMMENDE  -  AUSFÜHRUNG BEENDET"), std::string::npos) << "j answered yes";
    EXPECT_EQ(p.sleeps.back(), 3000u) << "the end screen's wait";
}

}   // namespace
