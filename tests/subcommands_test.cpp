// The subcommands' command line: which command and chip, the options in every
// form and place, the port read as the menu reads it, and every refusal with
// the command it names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/chipnames.h"
#include "cli/commandline.h"
#include "tests/support/tempdir.h"

namespace {

using action = commandargs::action;
using words = std::vector<std::string_view>;

// Google Test builds a new fixture object for each test, so every test below starts with its own
// directory tree and none sees what another wrote there. A test that needs the made-up port must
// therefore be a TEST_F on this class.
class subcommands : public ::testing::Test {
protected:
    intempdir tmp;
    std::string root;

    // A made-up system whose one port is a card.
    void SetUp() override
    {
        // The path hangs off tmp.dir, so it can be set only once tmp is constructed, and it is
        // good only while tmp lives.
        root = (tmp.dir / "parport").string();
        // Creates root and parport0 in one call, as create_directories makes each missing
        // directory on the way.
        fs::create_directories(fs::path(root) / "parport0");
        // Two decimal numbers with a tab between them. The first, 53264, is 0xD010, the base the
        // tests expect wherever the command line says /dev/parport0. Change it here and those rows
        // must change too.
        intempdir::writebytes(fs::path(root) / "parport0" / "base-addr", "53264\t54288\n");
    }

    // Runs the parser as if the program had been started under the given name. The words are
    // string views onto literals in the tables, so their text outlives the call; a row built from
    // a temporary string would not have that.
    commandargs parse(words args, std::string_view program = "kt63soft")
    {
        // With root in the third argument, /dev/parport0 is looked up in the fixture's tree, which
        // is why a row can expect 0xD010 for it on any machine.
        return parsecommandline(program, args, {root, ioportsfile, {}});
    }
};

// Each row is a command line that must be accepted, with the value every listed field must then
// have. Fields the words do not mention are compared too, so an option that leaks into another
// field shows up.
TEST_F(subcommands, whateachcommandlinegives)
{
    // Rows are filled by position, so the order of these members is the order of the values in the
    // table.
    struct gcase {
        const char* name;
        words args;
        command cmd;
        // Null in the rows of chips and info, which take no --chip; the other commands always have
        // one here.
        const char* chip;   // nullptr: none
        // 0x378 in a row without --port is the default the parser fills in.
        std::uint16_t base;
        bool yes, quiet;
        // Kept apart because read's -o and blank's --for both take a file name: each row sets at
        // most one, and the other must stay empty.
        std::string output, forfile;
        std::vector<std::string> files;
    };
    // Chips are expected by their catalogue name whatever was typed: 27C256 gives 27c256, and 2764
    // gives 27c64. In the row with "--", the following "--yes" must land in files while yes stays
    // false. A lone "-" is passed on as it stands, as a file or as a value.
    const gcase cases[] = {
        {"chips", {"chips"}, command::chips, nullptr, 0x378, false, false, "", "", {}},
        {"info of two files", {"info", "a.bin", "b.bin"}, command::info, nullptr, 0x378, false, false, "", "", {"a.bin", "b.bin"}},
        {"read, -o and its value apart", {"read", "--chip=27c32", "-o", "x.bin"}, command::read, "27c32", 0x378, false, false, "x.bin", "", {}},
        {"read, -o with its value", {"read", "-ox.bin", "--chip=27C256"}, command::read, "27c256", 0x378, false, false, "x.bin", "", {}},
        {"read, --output=", {"read", "--output=x.bin", "--chip", "2764"}, command::read, "27c64", 0x378, false, false, "x.bin", "", {}},
        {"read, --output and its value apart", {"read", "--output", "x.bin", "--chip=27128"}, command::read, "27c128", 0x378, false, false, "x.bin", "", {}},
        {"program, --yes and --quiet", {"program", "--yes", "--quiet", "--chip=2732", "rom.bin"}, command::program, "27c32", 0x378, true, true, "", "", {"rom.bin"}},
        {"verify, --port before the command", {"--port=0xD010", "verify", "--chip=27c64", "rom.bin"}, command::verify, "27c64", 0xD010, false, false, "", "", {"rom.bin"}},
        {"verify, --port and its value before", {"--port", "0x278", "verify", "--chip=27c64", "rom.bin"}, command::verify, "27c64", 0x278, false, false, "", "", {"rom.bin"}},
        {"blank, --port after, a device", {"blank", "--chip=27c128", "--port=/dev/parport0"}, command::blank, "27c128", 0xD010, false, false, "", "", {}},
        {"blank --for, its value apart", {"blank", "--for", "rom.bin", "--chip=27c128"}, command::blank, "27c128", 0x378, false, false, "", "rom.bin", {}},
        {"a file after --, a dash first", {"program", "--chip=27c32", "--", "--yes"}, command::program, "27c32", 0x378, false, false, "", "", {"--yes"}},
        {"a lone dash is a file", {"info", "-"}, command::info, nullptr, 0x378, false, false, "", "", {"-"}},
        {"a dash, program's", {"program", "-c27c32", "-"}, command::program, "27c32", 0x378, false, false, "", "", {"-"}},
        {"a dash, blank's --for and read's -o", {"blank", "-c27c32", "--for=-"}, command::blank, "27c32", 0x378, false, false, "", "-", {}},
        {"-o -", {"read", "-c27c32", "-o", "-"}, command::read, "27c32", 0x378, false, false, "-", "", {}},
        {"--port for a command without the device", {"info", "--port=0x3BC", "a"}, command::info, nullptr, 0x3BC, false, false, "", "", {"a"}},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        // ASSERT leaves the test at the first row that is refused, since the other fields mean
        // nothing then; the refusal's text is printed to tell why. The checks after it are EXPECT,
        // so one run shows every field that differs.
        ASSERT_EQ(got.what, action::run) << c.name << ": " << got.text;
        EXPECT_EQ(got.cmd, c.cmd) << c.name;
        // No chip becomes an empty string on both sides. That avoids reading a name through a null
        // pointer, and makes this a comparison of text, not of addresses.
        EXPECT_EQ(got.chip == nullptr ? "" : std::string(got.chip->name.s), c.chip == nullptr ? "" : c.chip) << c.name;
        EXPECT_EQ(got.base, c.base) << c.name;
        EXPECT_EQ(got.yes, c.yes) << c.name;
        EXPECT_EQ(got.quiet, c.quiet) << c.name;
        EXPECT_EQ(got.output, c.output) << c.name;
        EXPECT_EQ(got.forfile, c.forfile) << c.name;
        // Compares order as well as content: the files must come out as they were typed, a.bin
        // before b.bin.
        EXPECT_EQ(got.files, c.files) << c.name;
    }
}

// Covers the options that change how much work is done and where it is logged. Only accepted lines
// are here; the values just outside the ranges are among the refusals of the next test.
TEST_F(subcommands, theoptionsthatsaywhataresultrestson)
{
    // The last three members have defaults, so a row that has neither --count nor --log can stop
    // after repeat.
    struct ocase {
        words args;
        bool verify, all, whole;
        // 1 stands for no --repeat at all. It cannot be typed: --repeat=1 is refused, and the
        // option takes 2 to 9.
        unsigned repeat;
        // Tells --count=1 from no --count. Both give chips 1, but only the first sets batch.
        bool batch = false;
        // 0 is a value of its own, as many chips as come, and must reach the caller unchanged.
        unsigned chips = 1;
        std::string log = "";
    };
    // Both ends of each range are here: 2 and 9 for --repeat, 0 and 99999 for --count. --count=3
    // given twice passes because the two agree. --cou and --l show that prefixes work for these
    // options as well.
    const ocase cases[] = {
        {{"program", "--chip=27c32", "a"}, false, false, false, 1},
        {{"program", "--chip=27c32", "--verify", "--all", "a"}, true, true, false, 1},
        {{"read", "--chip=27c32", "--repeat=3", "-o", "x"}, false, false, false, 3},
        {{"read", "--chip=27c32", "--repeat", "9", "-o", "x"}, false, false, false, 9},
        {{"verify", "--chip=27c32", "--repeat=2", "--whole", "a"}, false, false, true, 2},
        {{"program", "--chip=27c32", "--count=5", "--verify", "a"}, true, false, false, 1, true, 5},
        {{"program", "--chip=27c32", "--count", "1", "a"}, false, false, false, 1, true, 1},
        {{"verify", "--chip=27c32", "--cou=0", "a"}, false, false, false, 1, true, 0},
        {{"verify", "--chip=27c32", "--count=99999", "a"}, false, false, false, 1, true, 99999},
        {{"verify", "--chip=27c32", "--count=3", "--count=3", "a"}, false, false, false, 1, true, 3},
        {{"read", "--chip=27c32", "--log=jobs.log", "-o", "x"}, false, false, false, 1, false, 1, "jobs.log"},
        {{"blank", "--chip=27c32", "--log", "-"}, false, false, false, 1, false, 1, "-"},
        {{"program", "--chip=27c32", "--l=a.log", "--count=2", "a"}, false, false, false, 1, true, 2, "a.log"},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        // The third word serves as the row's label, so every row needs at least three words, with
        // the command and its --chip in front.
        ASSERT_EQ(got.what, action::run) << c.args[2] << ": " << got.text;
        EXPECT_EQ(got.verify, c.verify) << c.args[2];
        EXPECT_EQ(got.all, c.all) << c.args[2];
        EXPECT_EQ(got.whole, c.whole) << c.args[2];
        EXPECT_EQ(got.repeat, c.repeat) << c.args[2];
        EXPECT_EQ(got.batch, c.batch) << c.args[2];
        EXPECT_EQ(got.chips, c.chips) << c.args[2];
        EXPECT_EQ(got.log, c.log) << c.args[2];
    }
}

// Each row has to be refused with exactly the expected message. A change of wording in the parser
// has to be made here too.
TEST_F(subcommands, whatisrefusedandwhy)
{
    struct rcase {
        words args;
        // Written out instead of taken from the first word, because --port may stand before the
        // command: the line "--port=0x37A blank" must still be reported under blank.
        std::string command;   // that the message names
        std::string why;       // after "kt63soft COMMAND: "
    };
    // The list appears both when a type is unknown and when --chip is missing. A type added to the
    // catalogue, or a new order in it, changes this string.
    const std::string types = "27c32, 27c64, 27c128, 27c256";
    const std::string chips = "not a number of chips from 1 to 99999, or 0 for as many as come";
    // A missing value is reported under the long name, so a bare -o gives "--output needs a
    // value", while an unknown option is shown as typed. Types take no prefixes, unlike options:
    // 27c is refused. 0x37A is 0x378 + 2, within the three registers a parallel port has from its
    // base. An escape byte must come out as the two characters \e, so that a message cannot send
    // control sequences to the terminal.
    const rcase cases[] = {
        {{"read", "--chip=2716", "-o", "x"}, "read", "--chip=2716: no such type; the types are " + types},
        {{"read", "--chip=27c", "-o", "x"}, "read", "--chip=27c: no such type; the types are " + types},
        {{"read", "--chip=27c32x", "-o", "x"}, "read", "--chip=27c32x: no such type; the types are " + types},
        {{"read", "-o", "x"}, "read", "--chip=TYPE is missing (" + types + ")"},
        {{"read", "--chip=27c32"}, "read", "-o FILE is missing"},
        {{"read", "--chip=27c32", "-o"}, "read", "--output needs a value"},
        {{"read", "--chip=27c32", "--output="}, "read", "--output needs a value"},
        {{"read", "--chip"}, "read", "--chip needs a value"},
        {{"read", "--chip=27c32", "-o", "x", "y"}, "read", "unexpected argument 'y'"},
        {{"read", "--chip=27c32", "-o", "x", "--for=y"}, "read", "unknown option '--for=y'"},
        {{"program", "--chip=27c32"}, "program", "FILE is missing"},
        {{"program", "--chip=27c32", "a", "b"}, "program", "unexpected argument 'b'"},
        {{"program", "a"}, "program", "--chip=TYPE is missing (" + types + ")"},
        {{"program", "--chip=27c32", "-o", "x", "a"}, "program", "unknown option '-o'"},
        {{"verify", "--chip=27c32", "--yes=no", "a"}, "verify", "--yes takes no value"},
        {{"verify", "--chip=27c32", "-v", "a"}, "verify", "unknown option '-v'"},
        {{"verify", "--chip=27c32", "--verbose", "a"}, "verify", "unknown option '--verbose'"},
        {{"blank", "--chip=27c32", "x"}, "blank", "unexpected argument 'x'"},
        {{"blank", "--chip=27c32", "--for"}, "blank", "--for needs a value"},
        {{"blank", "--chip=27c32", "--port=0"}, "blank", "--port=0: 0 is no port"},
        {{"--port=0x37A", "blank", "--chip=27c32"}, "blank", "--port=0x37A: its registers overlap those of the port at 0x378"},
        {{"blank", "--chip=27c32", "--port"}, "blank", "--port needs a value"},
        {{"chips", "x"}, "chips", "unexpected argument 'x'"},
        {{"chips", "--chip=27c32"}, "chips", "unknown option '--chip=27c32'"},
        {{"info"}, "info", "FILE is missing"},
        {{"info", "--yes", "a"}, "info", "unknown option '--yes'"},
        {{"info", "--bogus", "--help"}, "info", "unknown option '--bogus'"},
        {{"info", "--\x1b[2J"}, "info", "unknown option '--\\e[2J'"},
        {{"read", "--chip=27c32", "--repeat=1", "-o", "x"}, "read", "--repeat=1: not a count of reads from 2 to 9"},
        {{"read", "--chip=27c32", "--repeat=10", "-o", "x"}, "read", "--repeat=10: not a count of reads from 2 to 9"},
        {{"read", "--chip=27c32", "--repeat=3x", "-o", "x"}, "read", "--repeat=3x: not a count of reads from 2 to 9"},
        {{"read", "--chip=27c32", "--repeat=-3", "-o", "x"}, "read", "--repeat=-3: not a count of reads from 2 to 9"},
        {{"verify", "--chip=27c32", "--repeat=", "a"}, "verify", "--repeat needs a value"},
        {{"program", "--chip=27c32", "--repeat=2", "a"}, "program", "unknown option '--repeat=2'"},
        {{"program", "--chip=27c32", "--whole", "a"}, "program", "unknown option '--whole'"},
        {{"program", "--chip=27c32", "--verify=yes", "a"}, "program", "--verify takes no value"},
        {{"verify", "--chip=27c32", "--verify", "a"}, "verify", "unknown option '--verify'"},
        {{"blank", "--chip=27c32", "--all"}, "blank", "unknown option '--all'"},
        {{"program", "--chip=27c32", "--count=x", "a"}, "program", "--count=x: " + chips},
        {{"program", "--chip=27c32", "--count=-1", "a"}, "program", "--count=-1: " + chips},
        {{"program", "--chip=27c32", "--count=100000", "a"}, "program", "--count=100000: " + chips},
        {{"verify", "--chip=27c32", "--count=", "a"}, "verify", "--count needs a value"},
        {{"verify", "--chip=27c32", "--count=2", "--count=3", "a"}, "verify", "--count is given twice, as 2 and as 3"},
        {{"read", "--chip=27c32", "--count=2", "-o", "x"}, "read", "unknown option '--count=2'"},
        {{"blank", "--chip=27c32", "--count=2"}, "blank", "unknown option '--count=2'"},
        {{"blank", "--chip=27c32", "--log="}, "blank", "--log needs a value"},
        {{"blank", "--chip=27c32", "--log=a", "--log=b"}, "blank", "--log is given twice, as a and as b"},
        {{"info", "--log=a", "b"}, "info", "unknown option '--log=a'"},
        {{"chips", "--log=a"}, "chips", "unknown option '--log=a'"},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        // The program and command stand twice in a refusal, at its start and in the hint about
        // --help, and both are built from this one string.
        std::string p = "kt63soft " + c.command;
        EXPECT_EQ(got.what, action::refuse) << c.why;
        // Compares the whole text, so anything extra, or a lost line end, fails as well.
        EXPECT_EQ(got.text, p + ": " + c.why + "\nTry '" + p + " --help' for more information.\n");
    }
    // Another program name must show up in both places, which proves that the name comes from the
    // caller and is not fixed in the parser.
    EXPECT_EQ(parse({"blank"}, "kt63soft-sim").text,
              "kt63soft-sim blank: --chip=TYPE is missing (" + types + ")\nTry 'kt63soft-sim blank --help' for more information.\n");
}

// The forms of getopt_long, over the help's own option table: prefixes,
// letters, letters run together, values in the word or the next, an option
// given twice.
TEST_F(subcommands, optionsasgetoptlongreadsthem)
{
    // Has no member for the port: the rows with a prefix of --port only show here that the line is
    // accepted, and the address is checked after the loop.
    struct fcase {
        const char* name;
        words args;
        const char* chip;
        bool yes, quiet;
        std::string output;
        std::vector<std::string> files;
    };
    // In a word of letters, the first one that takes a value claims the rest of the word, or the
    // next word if nothing is left. So -yqc27c32 is -y, -q and type 27c32, while -oy is the output
    // file y and leaves yes false. The value is taken even if it looks like an option, as in -o
    // --yes. An option may be repeated if both values mean the same: 27C32 and 2732 are one type.
    const fcase taken[] = {
        {"prefixes of --chip and --output", {"read", "--ch=27c32", "--out=x"}, "27c32", false, false, "x", {}},
        // read has no --count: --c is --chip's alone there.
        {"a letter's prefix, its value apart", {"read", "--c", "27c64", "--o", "x"}, "27c64", false, false, "x", {}},
        {"prefixes of --chip beside --count", {"program", "--ch=27c32", "--co=2", "a"}, "27c32", false, false, "", {"a"}},
        {"prefixes of flags", {"read", "--y", "--qui", "-c27c32", "-ox"}, "27c32", true, true, "x", {}},
        {"-c TYPE, -y, -q", {"program", "-c", "2732", "-y", "-q", "a"}, "27c32", true, true, "", {"a"}},
        {"bundled flags", {"program", "-yq", "--chip=27c32", "a"}, "27c32", true, true, "", {"a"}},
        {"bundled, the value in the word", {"program", "-yqc27c32", "a"}, "27c32", true, true, "", {"a"}},
        {"bundled, the value next", {"program", "-qc", "27c32", "a"}, "27c32", false, true, "", {"a"}},
        {"a letter bundled after the value's is the value", {"read", "-c27c32", "-oy"}, "27c32", false, false, "y", {}},
        {"-oFILE", {"read", "-c27c32", "-ox.bin"}, "27c32", false, false, "x.bin", {}},
        {"-o FILE, even one like an option", {"read", "-c27c32", "-o", "--yes"}, "27c32", false, false, "--yes", {}},
        {"a flag twice", {"program", "-yy", "--yes", "-c27c32", "a"}, "27c32", true, false, "", {"a"}},
        {"one type twice, written two ways", {"program", "--chip=27C32", "-c2732", "a"}, "27c32", false, false, "", {"a"}},
        {"one file twice", {"read", "-c27c32", "-ox", "--output=x"}, "27c32", false, false, "x", {}},
        {"--port's prefix, before the command", {"--po=0xD010", "verify", "-c27c32", "a"}, "27c32", false, false, "", {"a"}},
        {"--port's prefix and its value apart", {"--p", "0xD010", "verify", "-c27c32", "a"}, "27c32", false, false, "", {"a"}},
    };
    for (const auto& c : taken) {
        commandargs got = parse(c.args);
        ASSERT_EQ(got.what, action::run) << c.name << ": " << got.text;
        // Every row here names a type, so chip is read without a test for null. A row for chips or
        // info would need the test that the first table makes.
        EXPECT_EQ(std::string(got.chip->name.s), c.chip) << c.name;
        EXPECT_EQ(got.yes, c.yes) << c.name;
        EXPECT_EQ(got.quiet, c.quiet) << c.name;
        EXPECT_EQ(got.output, c.output) << c.name;
        EXPECT_EQ(got.files, c.files) << c.name;
    }
    // 0xD010 differs from the default 0x378, so this fails if the prefix is accepted but its value
    // is dropped.
    EXPECT_EQ(parse({"--p", "0xD010", "verify", "-c27c32", "a"}).base, 0xD010);
    // Ports are compared by the address they lead to: the device gives 53264 from the fixture's
    // file, and the second option says the same in decimal. File names are compared as written, so
    // x and ./x count as two.
    EXPECT_EQ(parse({"blank", "-c27c32", "--port=/dev/parport0", "--port=53264"}).base, 0xD010)
        << "one port, by its device and by its address";

    // Needs no member for the command, as each row begins with it; a row with --port in front
    // would not fit here.
    struct rcase {
        words args;
        std::string why;   // after "kt63soft COMMAND: "
    };
    // Prefixes are matched against the options of the command at hand. So --c is ambiguous for
    // program and verify, which have --chip and --count, but was accepted for read above, and --f
    // is unknown to read. In a conflict both values are quoted as typed, 2764 and not 27c64. A bad
    // letter is named along with its word only if the word holds more letters, as in -yx. An empty
    // word counts as no value.
    const rcase refused[] = {
        {{"read", "-c27c32", "-c27c64", "-ox"}, "--chip is given twice, as 27c32 and as 27c64"},
        {{"read", "--chip=27c32", "--ch=2764", "-ox"}, "--chip is given twice, as 27c32 and as 2764"},
        {{"read", "-c27c32", "-ox", "-oy"}, "--output is given twice, as x and as y"},
        {{"read", "-c27c32", "-ox", "-o./x"}, "--output is given twice, as x and as ./x"},
        {{"blank", "-c27c32", "--for=a", "--f=b"}, "--for is given twice, as a and as b"},
        {{"blank", "-c27c32", "--port=0x378", "--port=0x278"}, "--port is given twice, as 0x378 and as 0x278"},
        {{"read", "-c27c32", "-yx", "-ox"}, "unknown option '-x' in '-yx'"},
        {{"read", "-c27c32", "-x", "-ox"}, "unknown option '-x'"},
        {{"read", "-c27c32", "-ox", "-y\x1b"}, "unknown option '-\\e' in '-y\\e'"},
        {{"read", "-c"}, "--chip needs a value"},
        {{"read", "-yc"}, "--chip needs a value"},
        {{"read", "-c", ""}, "--chip needs a value"},
        {{"read", "-c27c32", "--y=1", "-ox"}, "--yes takes no value"},
        {{"read", "-c27c32", "--=x", "-ox"}, "unknown option '--=x'"},
        {{"read", "-c27c32", "--outputs=x"}, "unknown option '--outputs=x'"},
        {{"read", "-c27c32", "--f=x", "-ox"}, "unknown option '--f=x'"},   // blank's
        {{"program", "-c27c32", "-o", "x", "a"}, "unknown option '-o'"},
        {{"chips", "-y"}, "unknown option '-y'"},
        {{"read", "-c2716", "-ox"}, "--chip=2716: no such type; the types are 27c32, 27c64, 27c128, 27c256"},
        {{"program", "--c", "27c32", "a"}, "option '--c' is ambiguous: --chip or --count"},
        {{"verify", "--c=27c32", "a"}, "option '--c' is ambiguous: --chip or --count"},
    };
    for (const auto& c : refused) {
        commandargs got = parse(c.args);
        // The first word is a string view, which has no + with a literal here, so it is copied
        // into a string first.
        std::string p = "kt63soft " + std::string(c.args[0]);
        EXPECT_EQ(got.what, action::refuse) << c.why;
        EXPECT_EQ(got.text, p + ": " + c.why + "\nTry '" + p + " --help' for more information.\n");
    }
    // A help anywhere in a word of letters is the help, as getopt reads the
    // letters in turn.
    const words helps[] = {{"verify", "-hv", "a"}, {"verify", "-yh"}, {"read", "--he"}, {"read", "--h"}};
    // In -hv the v is no option of verify, yet the help wins because h is reached first. --h and
    // --he are prefixes of --help.
    for (const words& args : helps) {
        EXPECT_EQ(parse(args).what, action::help) << args[1];
    }
}

// Checks which command's help is given, what it gives way to, and its layout: the usage line, the
// line width and the closing line end.
TEST_F(subcommands, helpafterthecommandisthecommands)
{
    struct hcase {
        words args;
        // Left empty, it means that the line must be refused instead of answered with help.
        std::string usage;   // after "Usage: kt63soft ", its lines joined
    };
    // Options are judged from left to right: -h before --bogus gives the help, while a wrong
    // --chip before --help is refused. A surplus argument does not stop the reading, so "blank x
    // --help" still gets its help.
    const hcase cases[] = {
        {{"chips", "--help"}, "chips"},
        {{"info", "-h"}, "info FILE..."},
        {{"read", "--help"}, "read --chip=TYPE [--port=PORT] [--yes] [--quiet] [--repeat=N] -o FILE [--log=FILE]"},
        {{"--port=0xD010", "program", "-h", "--bogus"},
         "program --chip=TYPE [--port=PORT] [--yes] [--quiet] [--verify] [--all] [--count=N] [--log=FILE] FILE"},
        {{"verify", "--help"},
         "verify --chip=TYPE [--port=PORT] [--yes] [--quiet] [--repeat=N] [--whole] [--count=N] [--log=FILE] FILE"},
        {{"verify", "--chip=2716", "--help"}, ""},   // the refusal comes first
        {{"blank", "--chip=27c32", "x", "--help"},
         "blank --chip=TYPE [--port=PORT] [--yes] [--quiet] [--for=FILE] [--log=FILE]"},
    };
    for (const auto& c : cases) {
        commandargs got = parse(c.args);
        // No further checks apply to a refusal; continue moves on to the next row, where a return
        // would end the test.
        if (c.usage.empty()) {
            EXPECT_EQ(got.what, action::refuse) << c.args[0];
            continue;
        }
        ASSERT_EQ(got.what, action::help) << c.usage;
        // The usage line, with the lines it goes on to under the command.
        std::istringstream lines(got.text);
        std::string usage, line;
        std::getline(lines, usage);
        // A usage too long for one line goes on in lines that begin with a space. Each is added
        // with a single space in place of its indent, so the expected string does not depend on
        // where the help breaks the line. The first line without an indent, an empty one included,
        // ends the usage.
        while (std::getline(lines, line) && line.starts_with(" "))
            usage.append(" ").append(line.substr(line.find_first_not_of(' ')));
        EXPECT_EQ(usage, "Usage: kt63soft " + c.usage);
        // Holds where the current line begins; it is declared outside the loop because its final
        // value is checked afterwards.
        std::size_t start = 0;
        // Steps from one line end to the next. end - start is the length without the line end, so
        // a line may have 79 characters and still leave one column free on a terminal of 80.
        for (std::size_t end; (end = got.text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 79u) << got.text.substr(start, end - start);
        // After the loop start is just past the last line end, which is the size of the text only
        // if nothing follows it.
        EXPECT_EQ(start, got.text.size()) << "the help ends with a line end";
        EXPECT_NE(got.text.find("Exit status: 0"), std::string::npos) << c.usage;
    }
}

// Decides between the subcommands and the rest before any real parsing. It needs no fixture, since
// no port is looked up.
TEST(namescommand, thefirstwordbutaportsdecidestheface)
{
    struct ncase {
        words args;
        bool command;
    };
    // Only --port, its prefixes and its value may stand before the command. In "--port read" the
    // word read is used up as the value and no command is left, whereas "--port 0xD010 info" has
    // one. Any other first word settles it as false, --help and -- included, and commands are
    // matched in lower case only: Read is not one.
    const ncase cases[] = {
        {{}, false},
        {{"--port=0xD010"}, false},
        {{"read"}, true},
        {{"--port=0xD010", "read"}, true},
        {{"--port", "0xD010", "info"}, true},
        {{"--port", "read"}, false},   // read is the port's value
        {{"--po=0xD010", "read"}, true},
        {{"--p", "0xD010", "read"}, true},
        {{"--p", "read"}, false},
        {{"--help", "read"}, false},
        {{"rom.bin"}, false},
        {{"Read"}, false},
        {{"--", "read"}, false},
    };
    // The last word labels a failure. The first row has no words, and back() on an empty vector is
    // undefined, hence the test for empty.
    for (const auto& c : cases) EXPECT_EQ(namescommand(c.args), c.command) << (c.args.empty() ? "" : c.args.back());
}

// Calls the lookup directly, without a command line around it, to pin down which spellings count
// as a type.
TEST(chipnamed, thecataloguesnamesineithercaseandwithoutthec)
{
    struct ccase {
        const char* typed;
        const char* name;   // nullptr: none
    };
    // Apart from case, only the c between 27 and the size may be left out: 2732 is found, c2732 is
    // not. The match takes in the whole string, so a trailing space or an empty string finds
    // nothing. 2716 and 27c512 are well formed but are not in the catalogue.
    const ccase cases[] = {
        {"27c32", "27c32"}, {"27C64", "27c64"}, {"27c128", "27c128"}, {"27C256", "27c256"},
        {"2732", "27c32"},  {"2764", "27c64"},  {"27128", "27c128"},  {"27256", "27c256"},
        {"27c512", nullptr}, {"2716", nullptr}, {"c2732", nullptr},  {"", nullptr}, {"27c32 ", nullptr},
    };
    for (const auto& c : cases) {
        const epromtype* t = chipnamed(c.typed);
        // Both nulls become an empty string, so a type found where none is expected fails with its
        // name shown, and so does the reverse.
        EXPECT_EQ(t == nullptr ? "" : std::string(t->name.s), c.name == nullptr ? "" : c.name) << c.typed;
    }
}

}  // namespace
