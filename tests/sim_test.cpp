// The simulated KT63: what kt63soft-sim and the end-to-end tests rest on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/prog.h"
#include "sim/kt63.h"
#include "sim/simfiles.h"
#include "tests/support/fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the simulated device by port reads and writes, directly or through prog over simports,
// and checks what it answers and what it leaves in its reader, writer and trace files. The fixture
// gives a test its own directory and a clock, nowms, that the test moves by hand. The device tests
// cover reading, programming, the trace and the base address. Others put file names through
// preparefiles, which settles or refuses them before a device is built on them, and the last ones
// check that pulses go to the file now under the writer's name, even with two processes on it.
class simdevice : public ::testing::Test {
protected:
    fs::path dir;
    long long nowms = 0;

    void SetUp() override
    {
        // The process id and the test's name keep tests run at the same time out of each other's
        // files. A directory left under that name by an earlier run is removed first.
        dir = fs::temp_directory_path() / ("kt63sim-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    void writefile(const char* name, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the next call on the device. An existing file is emptied and rewritten under
        // the same name.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string readfile(const char* name) const
    {
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // failed comparison and not as an error here.
        std::ifstream f(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<kt63> device(bool withreader, bool withwriter, bool withtrace)
    {
        // An empty name leaves that role without a file. The clock function holds this fixture and
        // reads nowms at each call, so a test can move time on after the device is built.
        return std::make_unique<kt63>(
            kt63::filenames{withreader ? path("reader.bin") : "", withwriter ? path("writer.bin") : "",
                        withtrace ? path("trace.txt") : ""},
            [this] { return nowms; });
    }
};

TEST_F(simdevice, readsthereaderchipbitbitthroughprog)
{
    writefile("reader.bin", "\x12\x34\xAB");
    auto d = device(true, false, false);
    fakes io;
    wired().port = simports(*d);
    prog p;
    p.resetaddress();
    std::string got;
    // The address moves on after each read, so byte 0 is read before the first step. Addresses 3
    // and 4 lie past the three-byte file and come back as bytes 0 and 1.
    for (int a = 0; a < 5; ++a) {
        got += static_cast<char>(p.readbyte());
        p.nextaddress();
    }
    // Byte a modulo the file's size.
    EXPECT_EQ(got, std::string("\x12\x34\xAB\x12\x34"));
}

TEST_F(simdevice, eachreadfindsthereaderfileasitisthen)
{
    // The reset that begins a read opens the file anew: a chip changed, put
    // in or taken out between reads is what the next read finds, not the one
    // under way.
    writefile("reader.bin", "\x12\x34");
    auto d = device(true, false, false);
    fakes io;
    wired().port = simports(*d);
    prog p;
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0x12);
    // The same name now holds other bytes, but the read begun above goes on with the old ones: its
    // second byte is 0x34, not 0x78, until resetaddress is called.
    writefile("reader.bin", "\x56\x78");
    p.nextaddress();
    EXPECT_EQ(p.readbyte(), 0x34) << "the read under way changed chips";
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0x56);
    fs::remove(path("reader.bin"));
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0xFF) << "the chip taken out";
    writefile("reader.bin", "\x9A");
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0x9A) << "a chip put in";
}

TEST_F(simdevice, anemptysocketreadsallones)
{
    auto d = device(false, false, false);
    fakes io;
    wired().port = simports(*d);
    prog p;
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0xFF);
}

TEST_F(simdevice, otherstatusbitsfloat)
{
    writefile("reader.bin", std::string(1, '\0'));
    auto d = device(true, false, false);
    // Bit 6 on the data port puts the reader's counter at 0, and the low bits, here 0, select bit
    // 0 of the byte. The file's one byte is 0, so status bit 6 must read 0.
    d->out(0x378, 0x40);
    std::uint8_t seen = 0;
    // Bit 6 is checked as 0 on each pass, so a nonzero seen can come from the other status bits
    // alone. They change between reads, hence the 64 tries.
    for (int i = 0; i < 64; ++i) {
        std::uint8_t s = d->in(0x379);
        EXPECT_EQ(s & 0x40, 0);
        seen |= s;
    }
    EXPECT_NE(seen, 0) << "a reader that does not mask bit 6 must fail";
}

TEST_F(simdevice, programmingandsonlyclearsbitsandwritesthrough)
{
    auto d = device(false, true, false);
    fakes io;
    wired().port = simports(*d);
    prog p;
    // Each programbyte leaves the counter one further on, so the three values land at addresses 0,
    // 1 and 2, and address 3 keeps the erased 0xFF.
    for (std::uint8_t b : {0x0F, 0xF0, 0x3C}) p.programbyte(b, 50);
    std::string chip = readfile("writer.bin");
    ASSERT_EQ(chip.size(), 32768u) << "an erased 27c256 is created";
    EXPECT_EQ(chip.substr(0, 4), std::string("\x0F\xF0\x3C\xFF"));
    // The same chip programmed again from its start, within a second: bits only
    // go from 1 to 0 and the counter goes on.
    p.programbyte(0xF0, 50);
    // The fourth pulse went to address 3, where 0xFF & 0xF0 = 0xF0. Had the counter started again,
    // address 0 would hold 0x0F & 0xF0 = 0x00 and the counter would stand at 1.
    EXPECT_EQ(d->writeraddress(), 4u);
    chip = readfile("writer.bin");
    EXPECT_EQ(static_cast<unsigned char>(chip[3]), 0xF0);
}

TEST_F(simdevice, switchedoffformorethanasecondthecounterstartsagain)
{
    auto d = device(false, false, false);
    d->out(0x378, 0x0F);
    d->out(0x37A, 0x03);
    d->out(0x37A, 0x00);
    // The control port was left at 0 and time now passes one second by a millisecond, which puts
    // the counter back to 0.
    nowms += 1001;
    d->out(0x378, 0xF0);
    d->out(0x37A, 0x03);
    d->out(0x37A, 0x00);
    // Both pulses hit address 0: 0x0F & 0xF0 = 0x00. With a counter that went on, address 0 would
    // hold 0x0F and address 1 would hold 0xF0. No writer file is named, so the chip is read back
    // through chipbyte.
    EXPECT_EQ(d->chipbyte(0), 0x00);
    EXPECT_EQ(d->chipbyte(1), 0xFF);
}

TEST_F(simdevice, testlightandtrace)
{
    auto d = device(false, false, true);
    d->out(0x37A, 0x02);
    EXPECT_TRUE(d->light());
    d->out(0x37A, 0x00);
    EXPECT_FALSE(d->light());
    // This read leaves the port at 0x378 for the one at 0x278, which is why the trace below has
    // two writes of 0 to the old port ahead of it.
    EXPECT_EQ(d->in(0x279), 0xFF) << "nothing is attached at 0x278";
    d->out(0x27A, 0x02);
    // Rests the port used last, so the final two lines of the trace name 0x278 and 0x27A.
    d->rest();
    // Port numbers and values are in lower-case hexadecimal. The file is read while the device
    // still exists, so the trace must reach it without waiting for the device to be destroyed.
    EXPECT_EQ(readfile("trace.txt"),
              "W 37a 2\nW 37a 0\n"
              "W 378 0\nW 37a 0\n"   // rested when the access moves to 0x278
              "R 279 ff\nW 27a 2\n"
              "W 278 0\nW 27a 0\n");
}

TEST_F(simdevice, onacardthedeviceanswersatitsbase)
{
    writefile("reader.bin", "\x5A");
    // Must stand before startbase() is called, which then gives the card's base; the trace below
    // shows the device answering at d010 to d012.
    startingon card(0xD010);
    kt63 d({path("reader.bin"), "", path("trace.txt")}, [this] { return nowms; }, startbase());
    fakes io;
    wired().port = simports(d);
    prog p;
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0x5A);
    // Port 3 is 0x278, where nothing is attached, so the bits read are all ones. Port 2 below
    // leads back to the card.
    p.setport(3);
    EXPECT_EQ(p.readbyte(), 0xFF) << "nothing at 0x278";
    p.setport(2);
    p.programbyte(0x0F, 50);
    EXPECT_EQ(d.chipbyte(0), 0x0F);
    EXPECT_EQ(d.in(0x379), 0xFF) << "nor at 0x378";
    std::string trace = readfile("trace.txt");
    // Ends before the value read, because the status bits other than bit 6 float and their value
    // cannot be foretold.
    const std::string start = "W d010 40\nW d010 0\nW d010 0\nR d011 ";
    EXPECT_EQ(trace.substr(0, start.size()), start) << "the reset and the first bit read on the card";
    EXPECT_NE(trace.find("R 279 ff\n"), std::string::npos);
    EXPECT_NE(trace.find("W 278 0\nW 27a 0\nW d010 f\nW d012 3\nW d012 0\n"), std::string::npos)
        << "port 3 rested when the access moves back to the card";
}

// One programming pulse of value at the device's programmer counter.
void pulse(kt63& d, std::uint8_t value)
{
    // The value stands on the data port before the control port goes to 3, and the return to 0
    // ends the pulse. The byte at the counter is ANDed with the value and the counter moves on by
    // one, so two calls in a row hit two addresses, unless the chip has a single byte.
    d.out(0x378, value);
    d.out(0x37A, 0x03);
    d.out(0x37A, 0x00);
}

TEST_F(simdevice, acceptsonlyregularfilesandmakesthemissingones)
{
    struct fcase {
        const char* name;
        int role;             // 0 reader, 1 writer, 2 trace
        const char* given;    // below the test's directory, or absolute
        const char* message;  // what standard error says after the name; empty: accepted
        std::size_t made;     // bytes of the file afterwards; SIZE_MAX: none
    };
    // A reader may have any size, but a writer must have one of the four chip sizes. Where a
    // writer is refused, made is the size it had before, so the row also checks that the file was
    // left alone.
    const fcase cases[] = {
        {"a missing reader is an empty socket", 0, "none.bin", "", SIZE_MAX},
        {"a missing writer is an erased 27c256", 1, "none.bin", "", 32768},
        {"a missing trace is made empty", 2, "none.txt", "", 0},
        {"a regular reader", 0, "file.bin", "", 3},
        {"a writer of a 27c32's size is kept as it is", 1, "4096.bin", "", 4096},
        {"a writer of a 27c64's size", 1, "8192.bin", "", 8192},
        {"a writer of a 27c128's size", 1, "16384.bin", "", 16384},
        {"a writer of a 27c256's size", 1, "32768.bin", "", 32768},
        {"a writer of 3 bytes is no chip", 1, "file.bin", ": 3 bytes, not a chip's size (4096, 8192, 16384 or 32768)\n",
         3},
        {"an empty writer", 1, "0.bin", ": 0 bytes, not a chip's size (4096, 8192, 16384 or 32768)\n", 0},
        {"a writer that a full disk left part-made", 1, "12288.bin",
         ": 12288 bytes, not a chip's size (4096, 8192, 16384 or 32768)\n", 12288},
        {"a writer one byte longer than a 27c256", 1, "32769.bin",
         ": 32769 bytes, not a chip's size (4096, 8192, 16384 or 32768)\n", 32769},
        {"a reader of any size", 0, "12288.bin", "", 12288},
        {"a FIFO as the reader", 0, "pipe", ": a FIFO, not a regular file\n", SIZE_MAX},
        {"a FIFO as the writer", 1, "pipe", ": a FIFO, not a regular file\n", SIZE_MAX},
        {"a FIFO as the trace", 2, "pipe", ": a FIFO, not a regular file\n", SIZE_MAX},
        {"a directory as the reader", 0, "sub", ": a directory, not a regular file\n", SIZE_MAX},
        {"a directory as the writer", 1, "sub", ": a directory, not a regular file\n", SIZE_MAX},
        {"a device as the reader", 0, "/dev/null", ": a device, not a regular file\n", SIZE_MAX},
        {"a device as the trace", 2, "/dev/null", ": a device, not a regular file\n", SIZE_MAX},
        {"a writer in no directory", 1, "nosuch/w.bin", ": cannot be created: No such file or directory\n",
         SIZE_MAX},
    };
    const char* variables[] = {"KT63SIM_READER", "KT63SIM_WRITER", "KT63SIM_TRACE"};
    for (const auto& c : cases) {
        // Built anew for each row, since an accepted row may create its file: the rows for a
        // missing reader and a missing writer both use none.bin.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        writefile("file.bin", "abc");
        for (std::size_t size : {0, 4096, 8192, 12288, 16384, 32768, 32769})
            writefile((std::to_string(size) + ".bin").c_str(), std::string(size, '\xFF'));
        ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
        std::string name = c.given[0] == '/' ? c.given : path(c.given);
        // Just the name under test is set and the other two stay empty, so a refusal can come from
        // that file alone.
        kt63::filenames f;
        (c.role == 0 ? f.reader : c.role == 1 ? f.writer : f.trace) = name;
        std::string why = preparefiles(f);
        if (c.message[0] == 0) {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_EQ(why, std::string("kt63soft-sim: ") + variables[c.role] + "=" + name + c.message) << c.name;
        }
        // No size to check: the missing reader stays missing, and the other rows marked so name
        // something that is not a regular file or cannot be created.
        if (c.made == SIZE_MAX) continue;
        ASSERT_TRUE(fs::is_regular_file(name)) << c.name;
        std::string bytes = readfile(c.given);
        EXPECT_EQ(bytes.size(), c.made) << c.name;
        // Holds for the writer made from nothing and for the one given at this size, which was
        // filled with 0xFF above: the first must be erased, the second unchanged.
        if (c.role == 1 && c.made == 32768) {
            EXPECT_EQ(bytes, std::string(32768, '\xFF')) << c.name;
        }
    }
}

// A writer the disk cannot take whole is not left part-made, to be taken for
// a smaller chip at the next start. The child runs under a file size limit of
// three 4,096-byte blocks: a full disk.
TEST_F(simdevice, awriterthatcannotbemadewholeisnotleft)
{
    // The size limit cannot be raised again by an ordinary process, so it is set in a child and
    // the test process stays free of it.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Three blocks are 12,288 bytes, less than the 32,768 of a new chip. A write past the
        // limit raises SIGXFSZ, which by default ends the process; where the signal is ignored or
        // caught, the write fails with "File too large". The parent's WIFEXITED check tells the
        // two apart.
        rlimit r{12288, 12288};
        ::setrlimit(RLIMIT_FSIZE, &r);
        kt63::filenames f{"", path("w.bin"), ""};
        std::string why = preparefiles(f);
        // The child leaves by _exit with its verdict as the status, so neither the test runner's
        // closing work nor TearDown runs in it, and the directory is still there for the parent's
        // last check.
        bool reported = why == "kt63soft-sim: KT63SIM_WRITER=" + path("w.bin") + ": cannot be written: File too large\n";
        ::_exit(reported ? (fs::exists(path("w.bin")) ? 2 : 0) : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the reason is not reported; 2: the part-made writer was left";
    EXPECT_FALSE(fs::exists(path("w.bin")));
}

// Root, as the simulator runs beside direct I/O: a link that another user
// planted is refused for each of the three files, as a save refuses it; the
// user's own link is followed, to the file it names.
TEST_F(simdevice, alinkplantedinashareddirectoryisrefused)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give links to another user";
    constexpr uid_t other = 65534;
    struct lcase {
        const char* name;
        int role;          // 0 reader, 1 writer, 2 trace
        uid_t linkowner;
        bool targetexists;
        bool followed;
    };
    // The own link belongs to user 0, as the test runs as root. Two refused rows name a target
    // that does not exist yet, since following such a link would create a file of root's where
    // another user chose.
    const lcase cases[] = {
        {"another user's link as the reader", 0, other, true, false},
        {"another user's link as the writer", 1, other, true, false},
        {"another user's link as the trace", 2, other, true, false},
        {"another user's link to a trace not made yet", 2, other, false, false},
        {"another user's link to a writer not made yet", 1, other, false, false},
        {"the user's own link as the reader", 0, 0, true, true},
        {"the user's own link as the writer", 1, 0, true, true},
        {"the user's own link to a trace not made yet", 2, 0, false, true},
    };
    const char* variables[] = {"KT63SIM_READER", "KT63SIM_WRITER", "KT63SIM_TRACE"};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir / "shared");
        // Open to all with the sticky bit, like /tmp: any user may put a name there. The target
        // lies outside, in the test's own directory.
        ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
        const std::string secret = path("secret.bin"), link = path("shared/link");
        // 4,096 bytes is a valid chip size, so the writer row cannot be refused for its size, and
        // 0x5A differs from the erased 0xFF, so a file made anew would show.
        const std::string chip(4096, '\x5A');
        if (c.targetexists) {
            writefile("secret.bin", chip);
            ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        }
        fs::create_symlink(secret, link);
        // lchown changes the owner of the link itself; chown would follow it to the target, which
        // may not exist.
        ASSERT_EQ(::lchown(link.c_str(), c.linkowner, c.linkowner), 0);
        kt63::filenames f;
        // A reference, so that the name preparefiles puts in place of the link is seen in the
        // check below.
        std::string& name = c.role == 0 ? f.reader : c.role == 1 ? f.writer : f.trace;
        name = link;
        std::string why = preparefiles(f);
        if (c.followed) {
            EXPECT_EQ(why, "") << c.name;
            EXPECT_EQ(name, secret) << c.name << ": the file the link names, settled at start-up";
            // A missing reader counts as an empty socket and is not created, so the target is
            // required for the writer and the trace alone.
            EXPECT_TRUE(c.role == 0 || fs::is_regular_file(secret)) << c.name << ": made where the link points";
            continue;
        }
        EXPECT_EQ(why, std::string("kt63soft-sim: ") + variables[c.role] + "=" + link +
                           ": another user's link, which root does not follow\n")
            << c.name;
        if (c.targetexists) EXPECT_EQ(readfile("secret.bin"), chip) << c.name;
        else EXPECT_FALSE(fs::exists(secret)) << c.name << ": made through the link";
    }
}

// The file dialogs change the current directory; the chips stay where the
// simulator was started.
TEST_F(simdevice, relativenamesarethestartdirectorys)
{
    writefile("reader.bin", "\x5A");
    const fs::path saved = fs::current_path();
    fs::current_path(dir);
    kt63::filenames f{"reader.bin", "writer.bin", "trace.txt"};
    // Makes the names absolute while the current directory is still the one they were given in.
    // The device is built after the change of directory and would otherwise look in elsewhere.
    std::string why = preparefiles(f);
    EXPECT_EQ(why, "");
    EXPECT_EQ(f.reader, path("reader.bin"));
    fs::create_directory(dir / "elsewhere");
    fs::current_path(dir / "elsewhere");
    {
        kt63 d(f, [this] { return nowms; });
        d.out(0x378, 0x40);   // the reader's counter to 0, bit 0 selected
        EXPECT_EQ(d.in(0x379) & 0x40, 0) << "bit 0 of 0x5A";
        // The low bits of the data port select the bit read. 0x5A is 0101 1010, so bit 0 is 0 and
        // bit 1 is 1.
        d.out(0x378, 0x41);
        EXPECT_NE(d.in(0x379) & 0x40, 0) << "bit 1 of 0x5A";
        pulse(d, 0x0F);
    }
    // Put back ahead of the checks and of TearDown, which deletes the directory the process would
    // otherwise still stand in.
    fs::current_path(saved);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_EQ(readfile("writer.bin").substr(0, 2), std::string("\x0F\xFF"));
    EXPECT_NE(readfile("trace.txt").find("W 37a 3\n"), std::string::npos);
}

// A save over the writer file replaces it by a rename: the next pulse burns
// into the file now under that name.
TEST_F(simdevice, thewriterfileisthefileunderitsnameateachpulse)
{
    // Eight bytes is not a size preparefiles accepts, but the device is built here without it and
    // takes the file as it is.
    writefile("writer.bin", std::string(8, '\xFF'));
    auto d = device(false, true, false);
    pulse(*d, 0x0F);
    writefile("saved.bin", std::string(8, '\xF3'));
    fs::rename(path("saved.bin"), path("writer.bin"));
    // The counter stands at 1 after the first pulse, so this one burns byte 1 of the new file:
    // 0xF3 & 0x3C = 0x30. Byte 0 stays 0xF3, because the 0x0F went into the file that was
    // replaced.
    pulse(*d, 0x3C);
    EXPECT_EQ(readfile("writer.bin"), std::string("\xF3\x30\xF3\xF3\xF3\xF3\xF3\xF3", 8));
    EXPECT_EQ(d->chipbyte(1), 0x30);
}

// Two simulators on one chip file: each pulse reads, ANDs and writes its
// byte under a lock, so that neither writes back a bit the other cleared.
// Both hammer one byte (a chip file of one byte): each clears four bits of
// its own, one at a time, between pulses that clear nothing.
TEST_F(simdevice, twoonthesamewriterfileneversetabitbackto1)
{
    writefile("writer.bin", "\xFF");
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            // Built after the fork, so each child has its own device and opens the file for
            // itself. The clock stands still, and the counter is not started again by a pause.
            kt63 d({"", path("writer.bin"), ""}, [] { return 0LL; });
            // Child 0 clears bits 0, 2, 4 and 6 and child 1 bits 1, 3, 5 and 7. For bit 2 the
            // value is 0xFB, all ones but that bit.
            for (int bit = i; bit < 8; bit += 2) {
                pulse(d, static_cast<std::uint8_t>(~(1u << bit)));
                // ANDing with 0xFF changes nothing, but the byte is still read and written back.
                // Without the lock, a pulse that read before the other child's clearing and wrote
                // after it would set that bit again.
                for (int n = 0; n < 3000; ++n) pulse(d, 0xFF);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Read after both children have ended: the eight bits, cleared one by one from 0xFF, must
    // leave 0.
    EXPECT_EQ(readfile("writer.bin"), std::string(1, '\0'));
}

}  // namespace
