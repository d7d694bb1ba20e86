// The simulated KT63: what kt63soft-sim and the end-to-end tests rest on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/prog.h"
#include "sim/kt63.h"
#include "sim/simfiles.h"
#include "tests/support/fixture.h"

namespace {

namespace fs = std::filesystem;

class simdevice : public ::testing::Test {
protected:
    fs::path dir;
    long long nowms = 0;

    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kt63sim-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    void writefile(const char* name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string readfile(const char* name) const
    {
        std::ifstream f(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<kt63> device(bool withreader, bool withwriter, bool withtrace)
    {
        return std::make_unique<kt63>(
            kt63::files{withreader ? path("reader.bin") : "", withwriter ? path("writer.bin") : "",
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
    for (int a = 0; a < 5; ++a) {
        got += static_cast<char>(p.readbyte());
        p.nextaddress();
    }
    // Byte a modulo the file's size.
    EXPECT_EQ(got, std::string("\x12\x34\xAB\x12\x34"));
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
    d->out(0x378, 0x40);
    std::uint8_t seen = 0;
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
    for (std::uint8_t b : {0x0F, 0xF0, 0x3C}) p.programbyte(b, 50);
    std::string chip = readfile("writer.bin");
    ASSERT_EQ(chip.size(), 32768u) << "an erased 27c256 is created";
    EXPECT_EQ(chip.substr(0, 4), std::string("\x0F\xF0\x3C\xFF"));
    // The same chip programmed again from its start, within a second: bits only
    // go from 1 to 0 and the counter goes on.
    p.programbyte(0xF0, 50);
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
    nowms += 1001;
    d->out(0x378, 0xF0);
    d->out(0x37A, 0x03);
    d->out(0x37A, 0x00);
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
    EXPECT_EQ(d->in(0x279), 0xFF) << "nothing is attached at 0x278";
    d->out(0x27A, 0x02);
    d->rest();
    EXPECT_EQ(readfile("trace.txt"),
              "W 37a 2\nW 37a 0\n"
              "W 378 0\nW 37a 0\n"   // rested when the access moves to 0x278
              "R 279 ff\nW 27a 2\n"
              "W 278 0\nW 27a 0\n");
}

TEST_F(simdevice, onacardthedeviceanswersatitsbase)
{
    writefile("reader.bin", "\x5A");
    startingon card(0xD010);
    kt63 d({path("reader.bin"), "", path("trace.txt")}, [this] { return nowms; }, startbase());
    fakes io;
    wired().port = simports(d);
    prog p;
    p.resetaddress();
    EXPECT_EQ(p.readbyte(), 0x5A);
    p.setport(3);
    EXPECT_EQ(p.readbyte(), 0xFF) << "nothing at 0x278";
    p.setport(2);
    p.programbyte(0x0F, 50);
    EXPECT_EQ(d.chipbyte(0), 0x0F);
    EXPECT_EQ(d.in(0x379), 0xFF) << "nor at 0x378";
    std::string trace = readfile("trace.txt");
    const std::string start = "W d010 40\nW d010 0\nW d010 0\nR d011 ";
    EXPECT_EQ(trace.substr(0, start.size()), start) << "the reset and the first bit read on the card";
    EXPECT_NE(trace.find("R 279 ff\n"), std::string::npos);
    EXPECT_NE(trace.find("W 278 0\nW 27a 0\nW d010 f\nW d012 3\nW d012 0\n"), std::string::npos)
        << "port 3 rested when the access moves back to the card";
}

// One programming pulse of value at the device's programmer counter.
void pulse(kt63& d, std::uint8_t value)
{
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
    const fcase cases[] = {
        {"a missing reader is an empty socket", 0, "none.bin", "", SIZE_MAX},
        {"a missing writer is an erased 27c256", 1, "none.bin", "", 32768},
        {"a missing trace is made empty", 2, "none.txt", "", 0},
        {"a regular reader", 0, "file.bin", "", 3},
        {"a regular writer is kept as it is", 1, "file.bin", "", 3},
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
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        writefile("file.bin", "abc");
        ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
        std::string name = c.given[0] == '/' ? c.given : path(c.given);
        kt63::files f;
        (c.role == 0 ? f.reader : c.role == 1 ? f.writer : f.trace) = name;
        std::string why = preparefiles(f);
        if (c.message[0] == 0) {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_EQ(why, std::string("kt63soft-sim: ") + variables[c.role] + "=" + name + c.message) << c.name;
        }
        if (c.made == SIZE_MAX) continue;
        ASSERT_TRUE(fs::is_regular_file(name)) << c.name;
        std::string bytes = readfile(c.given);
        EXPECT_EQ(bytes.size(), c.made) << c.name;
        if (c.role == 1 && c.made == 32768) {
            EXPECT_EQ(bytes, std::string(32768, '\xFF')) << c.name;
        }
    }
}

// The file dialogs change the current directory; the chips stay where the
// simulator was started.
TEST_F(simdevice, relativenamesarethestartdirectorys)
{
    writefile("reader.bin", "\x5A");
    const fs::path saved = fs::current_path();
    fs::current_path(dir);
    kt63::files f{"reader.bin", "writer.bin", "trace.txt"};
    std::string why = preparefiles(f);
    EXPECT_EQ(why, "");
    EXPECT_EQ(f.reader, path("reader.bin"));
    fs::create_directory(dir / "elsewhere");
    fs::current_path(dir / "elsewhere");
    {
        kt63 d(f, [this] { return nowms; });
        d.out(0x378, 0x40);   // the reader's counter to 0, bit 0 selected
        EXPECT_EQ(d.in(0x379) & 0x40, 0) << "bit 0 of 0x5A";
        d.out(0x378, 0x41);
        EXPECT_NE(d.in(0x379) & 0x40, 0) << "bit 1 of 0x5A";
        pulse(d, 0x0F);
    }
    fs::current_path(saved);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_EQ(readfile("writer.bin").substr(0, 2), std::string("\x0F\xFF"));
    EXPECT_NE(readfile("trace.txt").find("W 37a 3\n"), std::string::npos);
}

// A save over the writer file replaces it by a rename: the next pulse burns
// into the file now under that name.
TEST_F(simdevice, thewriterfileisthefileunderitsnameateachpulse)
{
    writefile("writer.bin", std::string(8, '\xFF'));
    auto d = device(false, true, false);
    pulse(*d, 0x0F);
    writefile("saved.bin", std::string(8, '\xF3'));
    fs::rename(path("saved.bin"), path("writer.bin"));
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
            kt63 d({"", path("writer.bin"), ""}, [] { return 0LL; });
            for (int bit = i; bit < 8; bit += 2) {
                pulse(d, static_cast<std::uint8_t>(~(1u << bit)));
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
    EXPECT_EQ(readfile("writer.bin"), std::string(1, '\0'));
}

}  // namespace
