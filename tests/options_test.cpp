// The command line of kt63soft and kt63soft-sim: the port to start on by
// address or by device, resolved through a directory that stands in for
// /proc/sys/dev/parport and judged against a file that stands in for
// /proc/ioports, and every way it is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commandline.h"
#include "tests/support/tempdir.h"

namespace {

using action = commandargs::action;

// Gives each test its own directory with a made-up parport tree and I/O region list, and hands
// both paths to the parser through parse. No case depends on the ports of the machine that runs
// the tests.
class options : public ::testing::Test {
protected:
    intempdir tmp;
    std::string root;
    std::string ioports;

    // The ports of a made-up system; parport2 has no base-addr. Its I/O
    // regions: a PC's own devices, a port at 0x378 and a PCI card whose
    // second region holds parport1.
    void SetUp() override
    {
        root = (tmp.dir / "parport").string();
        ioports = (tmp.dir / "ioports").string();
        // Deeper indentation means a region inside the one above it. The cases lean on the gaps as
        // much as on the entries: 0x374 and 0xD018 lie in a bus window but in no device. The name
        // at e000 carries terminal escapes, to show that a refusal prints them as \e and \a.
        intempdir::writebytes(ioports,
                              "0000-0cf7 : PCI Bus 0000:00\n"
                              "  0000-001f : dma1\n"
                              "  0020-0021 : pic1\n"
                              "  0040-0043 : timer0\n"
                              "  0060-0060 : keyboard\n"
                              "  0064-0064 : keyboard\n"
                              "  0070-0071 : rtc_cmos\n"
                              "  0170-0177 : 0000:00:01.1\n"
                              "    0170-0177 : ata_piix\n"
                              "  0378-037a : parport0\n"
                              "  03f8-03ff : serial\n"
                              "0cf8-0cff : PCI conf1\n"
                              "0d00-ffff : PCI Bus 0000:00\n"
                              "  d000-dfff : PCI Bus 0000:05\n"
                              "    d000-d007 : 0000:05:00.0\n"
                              "    d010-d017 : 0000:05:00.0\n"
                              "      d010-d012 : parport1\n"
                              "  e000-e01f : 0000:00:1f.3\n"
                              "    e000-e01f : \x1b]0;i801_smbus\a\n"
                              "  fff0-ffff : 0000:06:00.0\n");
        // The first number is the base in decimal: 53264 is 0xD010, 888 is 0x378 and 632 is 0x278.
        // parport3 has no number to read, and 65534 is 0xFFFE, too high for three registers.
        const std::pair<const char*, const char*> ports[] = {
            {"parport0", "53264\t54288\n"}, {"parport1", "888\t1912\n"}, {"parport2", nullptr},
            {"parport3", "none\n"},         {"parport4", "65534\t0\n"},  {"parport10", "632\t0\n"},
        };
        for (auto [name, base] : ports) {
            fs::create_directories(fs::path(root) / name);
            // With a null base the directory exists but the file does not, so parport2 is refused
            // for its missing base-addr and not, like parport7, as a port the system lacks.
            if (base != nullptr) intempdir::writebytes(fs::path(root) / name / "base-addr", base);
        }
    }

    // Runs the parser on the made-up system, with the third setting left empty. The program name
    // is a parameter because it begins each refusal and the usage line.
    commandargs parse(std::vector<std::string_view> args, std::string_view program = "kt63soft")
    {
        return parsecommandline(program, args, {root, ioports, {}});
    }
};

TEST_F(options, theporttostarton)
{
    struct gcase {
        const char* name;
        std::vector<std::string_view> args;
        std::uint16_t base;
    };
    // A base needs itself and the next two addresses. 0xFFFC uses up to 0xFFFE and is the highest
    // accepted, since 0xFFFD has room but is no multiple of 4. 0xD014 needs 0xD014 to 0xD016,
    // inside d010-d017. 0x278 passes with no device around it because it is one of a PC's own
    // bases. A port given twice passes when both forms resolve to the same base.
    const gcase cases[] = {
        {"none: 0x378", {}, 0x378},
        {"hexadecimal", {"--port=0xD010"}, 0xD010},
        {"hexadecimal in capitals and lower case", {"--port=0XfFf4"}, 0xFFF4},
        {"decimal", {"--port=53264"}, 0xD010},
        {"the value as the next argument", {"--port", "0xD010"}, 0xD010},
        {"the last base with room for three registers, a card's", {"--port=0xFFFC"}, 0xFFFC},
        {"a PC's own port, in a bus window no device has", {"--port=0x278"}, 0x278},
        {"port 1 in capitals", {"--port=0x3BC"}, 0x3BC},
        {"the kernel's port at 0x378", {"--port=0x378"}, 0x378},
        {"a port inside a PCI card's region", {"--port=0xD010"}, 0xD010},
        {"a PCI card's own region, no driver in it", {"--port=0xD000"}, 0xD000},
        {"all three registers inside a card's region", {"--port=0xD014"}, 0xD014},
        {"a device, through its base-addr", {"--port=/dev/parport0"}, 0xD010},
        {"a device at 0x378", {"--port=/dev/parport1"}, 0x378},
        {"a device of two digits", {"--port=/dev/parport10"}, 0x278},
        {"one port twice, by its address and its device", {"--port=0xD010", "--port", "/dev/parport0"}, 0xD010},
        {"a prefix of --port", {"--po=0x278"}, 0x278},
        {"a prefix, its value apart", {"--p", "0x3BC"}, 0x3BC},
        {"after --", {"--port=0xD010", "--"}, 0xD010},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        // The parser's text is printed on failure, so a wrongly refused case shows its reason.
        EXPECT_EQ(got.what, action::run) << c.name << ": " << got.text;
        EXPECT_EQ(got.base, c.base) << c.name;
    }
}

TEST_F(options, themenuslanguage)
{
    struct lcase {
        const char* name;
        std::vector<std::string_view> args;
        const char* language;   // none: French
    };
    // French is a null language whether it was asked for or not; languagegiven is what tells
    // --lang=fr from no option at all.
    const lcase cases[] = {
        {"none given: French", {}, nullptr},
        {"English", {"--lang=en"}, "en"},
        {"the value as the next argument", {"--lang", "en"}, "en"},
        {"French, the device's", {"--lang=fr"}, nullptr},
        {"one language twice", {"--lang=en", "--la", "en"}, "en"},
        {"a prefix of --lang", {"--la=en"}, "en"},
        {"beside --port", {"--port=0xD010", "--lang=en"}, "en"},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        ASSERT_EQ(got.what, action::run) << c.name << ": " << got.text;
        // Holds because each case with arguments has a --lang among them; a case with --port alone
        // would need its own expected value.
        EXPECT_EQ(got.languagegiven, !c.args.empty()) << c.name;
        // Null becomes an empty string on both sides, since a std::string cannot be made from a
        // null pointer.
        EXPECT_EQ(got.language == nullptr ? "" : std::string(got.language->name), c.language ? c.language : "")
            << c.name;
    }
    // Names are matched in their exact case, so EN is refused. A command such as read or chips
    // refuses --lang whether it stands before or after it. Only long options may be shortened, so
    // -l is unknown while --la is taken.
    const std::pair<std::vector<std::string_view>, std::string> refusals[] = {
        {{"--lang=de"}, "kt63soft: --lang=de: no such language; the languages are fr, en"},
        {{"--lang=EN"}, "kt63soft: --lang=EN: no such language; the languages are fr, en"},
        {{"--lang="}, "kt63soft: --lang needs a value"},
        {{"--lang=\x1b[2J"}, "kt63soft: --lang=\\e[2J: no such language; the languages are fr, en"},
        {{"read", "--lang=en"}, "kt63soft read: --lang applies to the menu only"},
        {{"--lang=en", "chips"}, "kt63soft chips: --lang applies to the menu only"},
        {{"--lang=en", "--lang=fr"}, "kt63soft: --lang is given twice, as en and as fr"},
        {{"-l", "en"}, "kt63soft: unknown option '-l'"},
    };
    for (const auto& [args, why] : refusals) {
        commandargs got = parse(args);
        EXPECT_EQ(got.what, action::refuse) << why;
        // Only the first line is compared; the hint after it is checked in whatisrefusedandwhy.
        EXPECT_EQ(got.text.substr(0, got.text.find('\n')), why);
    }
}

TEST_F(options, whatisrefusedandwhy)
{
    // The expected text holds ROOT and IOPORTS where the message names a path, because the
    // temporary directory is known only at run time.
    struct rcase {
        std::vector<std::string_view> args;
        std::string why;   // the first line, after "kt63soft: "
    };
    const std::string form = "neither a device nor an address: --port=/dev/parportN or --port=ADDRESS (0xD010, 53264)";
    // 0xFFFD + 2 is 0xFFFF, the last I/O address.
    const std::string noroom = "no room for the three registers there (a base is at most 0xFFFD)";
    // Builds the advice given when no device claims the address; the base is repeated in it in
    // hexadecimal.
    auto nameit = [](const std::string& base) {
        return "for a port there, have the kernel name it (as root: modprobe parport_pc io=" + base +
               " irq=none), then use its /dev/parportN or its base";
    };
    // The order of the checks decides the reason. 0x37A is no multiple of 4 either, but its
    // overlap with 0x378-0x37A is reported first. 0xCF8 lies in PCI conf1, yet the reset register
    // at 0xCF9 is named. For 0x174 the innermost region, ata_piix, is named. "did you mean"
    // appears only if the digits read as hexadecimal would be accepted: 378 gets it, 379 does not.
    // "\x9b" is split from "2J" because the 2 would otherwise join the escape.
    const rcase cases[] = {
        {{"--port=0xFFFE"}, "--port=0xFFFE: " + noroom},
        {{"--port=65536"}, "--port=65536: " + noroom},
        {{"--port=0x123456789ABCDEF0123"}, "--port=0x123456789ABCDEF0123: " + noroom},
        {{"--port=0"}, "--port=0: 0 is no port"},
        {{"--port=0x0"}, "--port=0x0: 0 is no port"},
        {{"--port=0x37A"}, "--port=0x37A: its registers overlap those of the port at 0x378"},
        {{"--port=0xFFFD"}, "--port=0xFFFD: 0xFFFD is not a multiple of 4, as a port's base is"},
        {{"--port=0x375"}, "--port=0x375: 0x375 is not a multiple of 4, as a port's base is"},
        {{"--port=378"}, "--port=378: 378 is 0x17A, not a multiple of 4 as a port's base is; did you mean 0x378?"},
        {{"--port=278"}, "--port=278: 278 is 0x116, not a multiple of 4 as a port's base is; did you mean 0x278?"},
        {{"--port=3330"}, "--port=3330: 3330 is 0xD02, not a multiple of 4 as a port's base is"},
        {{"--port=90"}, "--port=90: 90 is 0x5A, not a multiple of 4 as a port's base is"},
        {{"--port=d014"}, "--port=d014: " + form},
        {{"--port=0x90"}, "--port=0x90: 0x92 is System Control Port A, whose bit 0 resets the machine"},
        {{"--port=144"}, "--port=144: 0x92 is System Control Port A, whose bit 0 resets the machine"},
        {{"--port=0xB0"}, "--port=0xB0: 0xB2 is the SMI command port, whose writes call the firmware"},
        {{"--port=0xCF8"}, "--port=0xCF8: 0xCF9 is the reset control register"},
        {{"--port=0x374"}, "--port=0x374: no device claims 0x374 (IOPORTS); " + nameit("0x374")},
        {{"--port=0x44"}, "--port=0x44: no device claims 0x44 (IOPORTS); " + nameit("0x44")},
        {{"--port=0xD020"}, "--port=0xD020: no device claims 0xD020 (IOPORTS); " + nameit("0xD020")},
        {{"--port=0xD018"}, "--port=0xD018: no device claims 0xD018 (IOPORTS); " + nameit("0xD018")},
        {{"--port=379"}, "--port=379: 379 is 0x17B, not a multiple of 4 as a port's base is"},
        {{"--port=70"}, "--port=70: 70 is 0x46, not a multiple of 4 as a port's base is"},
        {{"--port=0x64"}, "--port=0x64: 0x64 belongs to keyboard (IOPORTS)"},
        {{"--port=0x60"}, "--port=0x60: 0x60 belongs to keyboard (IOPORTS)"},
        {{"--port=0x20"}, "--port=0x20: 0x20 belongs to pic1 (IOPORTS)"},
        {{"--port=64"}, "--port=64: 0x40 belongs to timer0 (IOPORTS)"},
        {{"--port=0x70"}, "--port=0x70: 0x70 belongs to rtc_cmos (IOPORTS)"},
        {{"--port=0x3F8"}, "--port=0x3F8: 0x3F8 belongs to serial (IOPORTS)"},
        {{"--port=0xCFC"}, "--port=0xCFC: 0xCFC belongs to PCI conf1 (IOPORTS)"},
        {{"--port=0x174"}, "--port=0x174: 0x174 belongs to ata_piix (IOPORTS)"},
        {{"--port=0x1C"}, "--port=0x1C: 0x1C belongs to dma1 (IOPORTS)"},
        {{"--port=0xE000"}, "--port=0xE000: 0xE000 belongs to \\e]0;i801_smbus\\a (IOPORTS)"},
        {{"--port=0x3BA"}, "--port=0x3BA: its registers overlap those of the port at 0x3BC"},
        {{"--port=633"}, "--port=633: its registers overlap those of the port at 0x278"},
        {{"--port=0x"}, "--port=0x: " + form},
        {{"--port=0xG1"}, "--port=0xG1: " + form},
        {{"--port=D010"}, "--port=D010: " + form},
        {{"--port=-888"}, "--port=-888: " + form},
        {{"--port=+888"}, "--port=+888: " + form},
        {{"--port= 888"}, "--port= 888: " + form},
        {{"--port=888 "}, "--port=888 : " + form},
        {{"--port=/dev/lp0"}, "--port=/dev/lp0: " + form},
        {{"--port=/dev/parport"}, "--port=/dev/parport: " + form},
        {{"--port=/dev/parport01"}, "--port=/dev/parport01: " + form},
        {{"--port=/dev/parport7"}, "--port=/dev/parport7: the system has no such port (no ROOT/parport7)"},
        {{"--port=/dev/parport2"},
         "--port=/dev/parport2: its base address cannot be read (no ROOT/parport2/base-addr)"},
        {{"--port=/dev/parport3"}, "--port=/dev/parport3: ROOT/parport3/base-addr does not begin with a base address"},
        {{"--port=/dev/parport4"}, "--port=/dev/parport4: its base-addr gives 65534: " + noroom},
        {{"--port"}, "--port needs a value: --port=/dev/parportN or --port=ADDRESS (0xD010, 53264)"},
        {{"--port="}, "--port needs a value: --port=/dev/parportN or --port=ADDRESS (0xD010, 53264)"},
        {{"--port=0xD010", "--port=0"}, "--port=0: 0 is no port"},
        {{"--port=0x3BC", "--port=0xD010"}, "--port is given twice, as 0x3BC and as 0xD010"},
        {{"--p"}, "--port needs a value: --port=/dev/parportN or --port=ADDRESS (0xD010, 53264)"},
        {{"--portx=1"}, "unknown option '--portx=1'"},
        {{"--Port=0xD010"}, "unknown option '--Port=0xD010'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--helpme"}, "unknown option '--helpme'"},
        {{"rom.bin"}, "unexpected argument 'rom.bin'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--port=0xD010", "extra"}, "unexpected argument 'extra'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--\x1b]0;PWNED\x07\x1b[31mred"}, "unknown option '--\\e]0;PWNED\\a\\e[31mred'"},
        {{"rom\r\x1b[2K.bin"}, "unexpected argument 'rom\\r\\e[2K.bin'"},
        {{"--port=\x9b" "2J"}, "--port=\\x9b2J: " + form},
        {{"--port", "0x\x1b[2J"}, "--port=0x\\e[2J: " + form},
    };
    for (const auto& c : cases) {
        std::string why = c.why;
        // The search restarts from the front after each replacement, so the root path must not
        // itself contain ROOT. IOPORTS is replaced once, as no message names it twice.
        for (auto at = why.find("ROOT"); at != std::string::npos; at = why.find("ROOT")) why.replace(at, 4, root);
        if (auto at = why.find("IOPORTS"); at != std::string::npos) why.replace(at, 7, ioports);
        commandargs got = parse(c.args);
        EXPECT_EQ(got.what, action::refuse) << why;
        // The whole text is compared, so the hint and the final line end are fixed too.
        EXPECT_EQ(got.text, "kt63soft: " + why + "\nTry 'kt63soft --help' for more information.\n");
    }
    // The program's own name must appear both in the refusal and in the hint.
    EXPECT_EQ(parse({"-y"}, "kt63soft-sim").text,
              "kt63soft-sim: unknown option '-y'\nTry 'kt63soft-sim --help' for more information.\n");
}

// An ordinary user, and one given CAP_SYS_RAWIO, read every region as
// 0000-0000: nothing can be judged, so only a PC's own bases are taken for
// direct I/O, and the ports the kernel names for ppdev.
TEST_F(options, regionswithoutaddressestakeapcsbasesandthekernelsports)
{
    // Replaces the list written by SetUp; the parport directories stay, so the kernel's ports can
    // still be found through their base-addr.
    intempdir::writebytes(ioports, "0000-0000 : PCI Bus 0000:00\n"
                                   "  0000-0000 : keyboard\n"
                                   "  0000-0000 : parport0\n"
                                   "0000-0000 : PCI conf1\n");
    struct zcase {
        const char* name;
        const char* arg;
        std::uint16_t base;   // 0: refused
    };
    // 0xD010 is taken here because parport0's base-addr gives it, by address as well as by device.
    // 0xD000 was accepted with a readable list, but without addresses nothing shows that a card
    // owns it.
    const zcase cases[] = {
        {"a PC's own base", "--port=0x378", 0x378},
        {"port 1", "--port=0x3BC", 0x3BC},
        {"port 3", "--port=632", 0x278},
        {"a card the kernel names, by its base", "--port=0xD010", 0xD010},
        {"a card the kernel names, by its device", "--port=/dev/parport0", 0xD010},
        {"a card's region no driver has", "--port=0xD000", 0},
        {"the keyboard controller", "--port=0x64", 0},
        {"System Control Port A", "--port=0x90", 0},
    };
    for (const auto& c : cases) {
        commandargs got = parse({c.arg});
        // 0 can stand for "refused" because it is never a valid base.
        if (c.base != 0) {
            EXPECT_EQ(got.what, action::run) << c.name << ": " << got.text;
            EXPECT_EQ(got.base, c.base) << c.name;
        } else {
            EXPECT_EQ(got.what, action::refuse) << c.name;
        }
    }
    EXPECT_EQ(parse({"--port=0x64"}).text,
              "kt63soft: --port=0x64: " + ioports +
                  " shows this account no addresses, so only a PC's own bases (0x3BC, 0x378, 0x278) and the ports the "
                  "kernel names are taken; as root, the base is judged by its region\n"
                  "Try 'kt63soft --help' for more information.\n");
    EXPECT_EQ(parse({"--port=0x90"}).text.substr(0, parse({"--port=0x90"}).text.find('\n')),
              "kt63soft: --port=0x90: 0x92 is System Control Port A, whose bit 0 resets the machine")
        << "known to the check, whatever the list shows";
    // The hint survives without addresses, because 0x378 is one of a PC's own bases.
    EXPECT_NE(parse({"--port=378"}).text.find("; did you mean 0x378?\n"), std::string::npos);
    EXPECT_EQ(parse({"--port=3330"}).text.find("did you mean"), std::string::npos) << "0x3330 would be refused";
}

TEST_F(options, helpandversion)
{
    for (std::string_view program : {"kt63soft", "kt63soft-sim"}) {
        // The first list is spelled out as a vector, since the loop cannot deduce a type from bare
        // braces; the others follow it. Help wins over a --bogus that comes after it, while
        // whatisrefusedandwhy has the reverse order refused: arguments are judged from left to
        // right. In -hx the h is met before the unknown x.
        for (std::vector<std::string_view> args :
             {std::vector<std::string_view>{"--help"}, {"-h"}, {"--port=0xD010", "--help"}, {"--help", "--bogus"},
              {"--he"}, {"-hx"}}) {
            commandargs got = parse(args, program);
            // ASSERT, since without a help text the comparison of the usage line would say
            // nothing.
            ASSERT_EQ(got.what, action::help) << program << " " << args[0];
            EXPECT_EQ(got.text.substr(0, got.text.find('\n')),
                      "Usage: " + std::string(program) + " [--port=PORT] [--lang=LANG]");
        }
        commandargs help = parse({"--help"}, program);
        std::size_t start = 0;
        // start is the beginning of a line and end its line end, so end - start is the length
        // without it. For "ab\ncd\n" start goes 0, 3, 6 and finishes at the size. Text after the
        // last line end would leave start short of the size, which the check after the loop
        // catches.
        for (std::size_t end; (end = help.text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 79u) << help.text.substr(start, end - start);
        EXPECT_EQ(start, help.text.size()) << "the help ends with a line end";
        // Both programs must name all of these, so the simulator's variables appear in the help of
        // kt63soft as well.
        for (const char* named : {"--port=PORT", "--lang=LANG", "KT63SOFT_LANG", "--help", "--version", "/dev/parport",
                                  "group lp", "root",
                                  "KT63SIM_READER", "KT63SIM_WRITER", "KT63SIM_TRACE", "man kt63soft"})
            EXPECT_NE(help.text.find(named), std::string::npos) << program << ": " << named;
        EXPECT_EQ(parse({"--v"}, program).what, action::version) << "a prefix of --version";
        commandargs version = parse({"--version"}, program);
        ASSERT_EQ(version.what, action::version);
        // Compares the name and one space, 9 characters for kt63soft; the version that follows is
        // left open, so a new release does not break the test.
        EXPECT_EQ(version.text.substr(0, program.size() + 1), std::string(program) + " ");
        // Exactly one line end keeps the version on a single line.
        EXPECT_EQ(std::count(version.text.begin(), version.text.end(), '\n'), 1) << version.text;
    }
    // The simulator's help has to say that no real programmer is driven, which the shared checks
    // above do not cover.
    EXPECT_NE(parse({"--help"}, "kt63soft-sim").text.find("simulated KT63, for trying"), std::string::npos);
}

}  // namespace
