// The simulated KT63: what kt63soft-sim and the end-to-end tests rest on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "link/prog.h"
#include "sim/kt63.h"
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

}  // namespace
