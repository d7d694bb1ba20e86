// The whole program under long random key streams, on the simulated KT63 and a
// virtual clock. After every return to the main menu the state record holds its
// invariants; no line is wider than 79 cells, no full-page screen taller than
// 24 lines, and no control byte but the line end reaches the terminal.
// KT63_SOAK_RUNS and KT63_SOAK_SEED size and replay it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "app/mainloop.h"
#include "console/keydecoder.h"
#include "sim/kt63.h"
#include "tests/support/fixture.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;

// Keys that a user, a cat on the keyboard or a broken terminal could send.
class keystream {
public:
    explicit keystream(std::uint32_t seed) : rng_(seed) {}

    std::string bytes(std::size_t pieces)
    {
        std::string out;
        for (std::size_t i = 0; i < pieces; ++i) out += piece();
        return out;
    }

private:
    std::string piece()
    {
        static const char* const sequences[] = {
            "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1bOD", "\x1b[H", "\x1b[F", "\x1bOH",
            "\x1b[1~", "\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1bOP", "\x1bOS", "\x1b[15~",
            "\x1b[24~", "\x1b[1;5C", "\x1b[[A", "\x1b[99z", "\x1b", "\x1bx", "\x7f", "\r", "\n",
        };
        // Names that exist, do not exist or are directories, all inside the
        // test's folder, so that a save never writes elsewhere.
        static const char* const names[] = {"a.bin", "big.bin", "empty.bin", "one.bin", "sub", "missing.bin",
                                            "sub/in.bin", "sub\\in.bin", "fifo", "out.bin", "nodir/x.bin",
                                            "z:", "sub/out.bin"};
        std::string s;
        switch (pick(14)) {
        case 12: case 13: return path();
        case 0: case 1: case 2: {
            // A menu-ish key: the digits and letters the screens test.
            static const std::string keys = "0123456789OoNnGgDdHhTt*";
            s += keys[pick(keys.size())];
            break;
        }
        case 3: {
            // Any code page 437 code as the terminal would send it.
            auto code = static_cast<std::size_t>(pick(256));
            if (code < 128)
                s += static_cast<char>(code);
            else
                appendutf8(s, cp437glyph[code]);
            break;
        }
        case 4: s += sequences[pick(std::size(sequences))]; break;
        case 5: s += std::string(names[pick(std::size(names))]) + "\r"; break;
        case 6: {
            // A typed line of any length, well past the screen's width.
            std::size_t n = pick(120);
            for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + pick(26));
            s += "\r";
            break;
        }
        case 7: s += std::to_string(static_cast<int>(pick(140000)) - 70000) + "\r"; break;
        default: s += "O"; break;
        }
        return s;
    }

    // The keys that walk a procedure to its end, so that the stream gets past
    // the questions as often as it is turned back by them.
    std::string path()
    {
        static const char* const names[] = {"a.bin\r", "big.bin\r", "one.bin\r", "out.bin\r", "sub/in.bin\r"};
        std::string name = names[pick(std::size(names))];
        std::string type(1, static_cast<char>('1' + pick(4)));
        // How many questions come before the type depends on the state (an
        // unsaved image, the port notice): any number from one to three.
        std::string yes(1 + pick(3), 'O');
        switch (pick(6)) {
        case 0: return "5" + yes + type + "OOO ";
        case 1: return "6" + yes + type + "OOOOG ";
        case 2: return "2OO" + name + " ";
        case 3: return "3O" + name + " ";
        case 4: return "1" + std::string(1, "123456789*H"[pick(11)]) + "5" + (pick(2) ? "d" : "h") +
                       std::to_string(pick(70000)) + "\r0";
        default: return "4" + std::string(1, "123TtHh"[pick(7)]) + "0";
        }
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::mt19937 rng_;
};

std::deque<keyevent> decode(const std::string& bytes)
{
    std::size_t at = 0;
    keydecoder d([&](int timeoutms) -> int {
        if (at < bytes.size()) return static_cast<unsigned char>(bytes[at++]);
        return timeoutms >= 0 ? timedout : endofinput;
    });
    std::deque<keyevent> keys;
    keyevent k;
    while (d.next(k)) keys.push_back(k);
    return keys;
}

// The screen as the terminal shows it, checked as it is written.
class checkedscreen {
public:
    std::string current;   // since the last clear
    std::vector<std::string> faults;
    std::map<std::string, int> reached;   // how often each milestone was written

    void write(std::string_view s)
    {
        for (char c : s) {
            auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && b != '\n') fault("control byte " + std::to_string(b));
            if (b == 0x7F) fault("DEL byte");
            if (c == '\n') {
                ++lines_;
                width_ = 0;
            } else if ((b & 0xC0) != 0x80 && ++width_ > 79) {
                fault("a line wider than 79 cells");
            }
        }
        current += s;
        for (const char* m : milestones) {
            if (s.find(m) != std::string_view::npos) ++reached[m];
        }
    }

    // A completed read, programming run, load and save.
    static constexpr const char* completions[] = {"Lecture terminée !", "GRAVURE terminée !",
                                                  "Lecture du fichier réussie", "SAUVEGARDE effectuée"};
    static constexpr const char* milestones[] = {
        "Lecture terminée !", "GRAVURE terminée !", "Lecture du fichier réussie", "Fichier trop gros",
        "fichier introuvable", "SAUVEGARDE effectuée", "SAUVEGARDE n'a pas", "COMPARAISON DES DONNEES",
        "Visualisation des données - Aide", "PARAMETRES DU PORT", "LisezMoi 2/2", "FIN DU PROGRAMME",
        "Erreur lors du changement"};
    void erase() { --width_; }
    void clear()
    {
        current.clear();
        lines_ = width_ = 0;
    }

    // A full-page screen (menu, help page, end screen) waits for its key with at
    // most 24 lines written.
    void beforekey()
    {
        bool fullpage = current.rfind("   ╔", 0) == 0 || current.rfind("          ╔", 0) == 0;
        if (fullpage && lines_ > 24) fault("a full-page screen of " + std::to_string(lines_) + " lines");
    }

    bool atmenu() const
    {
        return current.rfind("   ╔", 0) == 0 && current.find("│  S  │ 0 │  Quitter") != std::string::npos &&
               lines_ == 23;
    }

    void fault(const std::string& what)
    {
        if (faults.size() < 10) faults.push_back(what);
    }

private:
    int lines_ = 0, width_ = 0;
};

void checkstate(const appstate& st, checkedscreen& screen)
{
    if (st.cursize < 1 || st.cursize > maxdata) screen.fault("cursize " + std::to_string(st.cursize));
    if (st.prevsize < 1 || st.prevsize > maxdata) screen.fault("prevsize " + std::to_string(st.prevsize));
    if (st.mode < 0 || st.mode > 3) screen.fault("mode " + std::to_string(st.mode));
    if ((st.unsaved != 0 && st.unsaved != 1) || (st.portnoticed != 0 && st.portnoticed != 1))
        screen.fault("a flag neither 0 nor 1");
    const std::uint16_t d = st.prog.dataport;
    if (!((d == 0x3BC || d == 0x378 || d == 0x278) && st.prog.statusport == d + 1 && st.prog.controlport == d + 2))
        screen.fault("a binding that is none of the three ports");
}

class soak : public ::testing::Test {
protected:
    fs::path dir, home;

    void SetUp() override
    {
        home = fs::current_path();
        dir = fs::temp_directory_path() / ("kt63soak-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        ::mkfifo((dir / "fifo").c_str(), 0600);
    }

    // Afresh for every run: the runs before may have saved over them.
    void makefiles()
    {
        fs::current_path(dir);
        auto file = [&](const char* name, std::size_t n) {
            std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
            for (std::size_t i = 0; i < n; ++i) f.put(static_cast<char>(i * 7));
        };
        file("a.bin", 4096);
        file("big.bin", 40000);
        file("empty.bin", 0);
        file("one.bin", 1);
        file("sub/in.bin", 300);
        file("reader.bin", 32768);
    }

    void TearDown() override
    {
        fs::current_path(home);
        fs::remove_all(dir);
    }
};

TEST_F(soak, randomkeystreamsthroughthewholeprogram)
{
    const char* runsenv = std::getenv("KT63_SOAK_RUNS");
    const char* seedenv = std::getenv("KT63_SOAK_SEED");
    int runs = runsenv != nullptr ? std::atoi(runsenv) : 25;
    std::uint32_t first = seedenv != nullptr ? static_cast<std::uint32_t>(std::strtoul(seedenv, nullptr, 10))
                                             : std::random_device{}();
    if (seedenv != nullptr) runs = 1;
    std::map<std::string, int> reached;
    for (int run = 0; run < runs; ++run) {
        std::uint32_t seed = first + static_cast<std::uint32_t>(run);
        SCOPED_TRACE("replay with KT63_SOAK_SEED=" + std::to_string(seed));
        makefiles();
        fakes io;
        io.clock.readus = 100;   // every short wait in two readings of the virtual clock
        kt63 device({(dir / "reader.bin").string(), (dir / "writer.bin").string(), ""},
                    [&io] { return io.clock.nowus / 1000; });
        wired().port = simports(device);
        checkedscreen screen;
        appstate st;
        std::deque<keyevent> keys = decode(keystream(seed).bytes(3000));
        wired().console.write = [&](std::string_view s) { screen.write(s); };
        wired().console.erase = [&] { screen.erase(); };
        wired().console.clear = [&] { screen.clear(); };
        wired().console.readkey = [&] {
            screen.beforekey();
            if (screen.atmenu()) checkstate(st, screen);
            if (keys.empty()) throw endofkeys();
            keyevent k = keys.front();
            keys.pop_front();
            return k;
        };
        // A quit ends one run of the program; the next keys start another.
        try {
            while (!keys.empty()) {
                startup(st);
                mainloop(st);
            }
        } catch (const endofkeys&) {
        }
        EXPECT_TRUE(screen.faults.empty()) << "seed " << seed << ": " << screen.faults.front();
        for (const auto& [m, n] : screen.reached) reached[m] += n;
        if (!screen.faults.empty()) break;
    }
    std::printf("soak: %d runs from seed %u; reached:\n", runs, first);
    for (const auto& [m, n] : reached) std::printf("  %5d  %s\n", n, m.c_str());
    // A soak whose streams never carry a procedure to its end tests far less
    // than it seems to; a single replayed seed need not reach them all.
    if (seedenv == nullptr) {
        for (const char* m : checkedscreen::completions) EXPECT_GT(reached[m], 0) << "never reached: " << m;
    }
}

}  // namespace
