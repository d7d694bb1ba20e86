// The system's parallel ports as the kernel's parport layer lists them, read
// from a directory that stands in for /proc/sys/dev/parport.
#include <gtest/gtest.h>

#include <string>

#include "platform/sysports.h"
#include "tests/support/tempdir.h"

namespace {

// Builds a small parport tree under a temporary directory; the calls under test take its root as
// an argument.
class sysports : public ::testing::Test {
protected:
    intempdir tmp;
    // Initialised from tmp, so it must stay declared after it. The directory itself does not exist
    // until a test makes it.
    std::string root = (tmp.dir / "parport").string();

    void port(const char* name, const char* base, std::initializer_list<const char*> devices = {})
    {
        // The devices directory is made even for an empty list; a null base leaves out base-addr
        // alone.
        fs::create_directories(fs::path(root) / name / "devices");
        if (base != nullptr) intempdir::writebytes(fs::path(root) / name / "base-addr", base);
        for (const char* d : devices) fs::create_directories(fs::path(root) / name / "devices" / d);
    }
};

TEST_F(sysports, everyportwithabaseinnumberorder)
{
    // The files hold decimal numbers and the first is the base expected: 632 is 0x278, 888 is
    // 0x378 and 53264 is 0xD010. 70000 does not fit in 16 bits.
    port("parport10", "632\t0\n");
    port("parport1", "53264\t54288\n");
    port("parport0", "888\t1912\n");
    port("parport2", nullptr);           // no base-addr
    port("parport3", "none\n");          // no number
    port("parport4", "70000\t0\n");      // beyond the I/O space
    port("parportx", "956\t0\n");        // no port number
    fs::create_directories(fs::path(root) / "default");
    auto ports = systemports(root);
    // An ASSERT, as the lines below index three entries.
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].number, 0u);
    EXPECT_EQ(ports[0].base, 0x378);
    EXPECT_EQ(ports[1].number, 1u);
    EXPECT_EQ(ports[1].base, 0xD010);
    EXPECT_EQ(ports[2].number, 10u);
    EXPECT_EQ(ports[2].base, 0x278);
    EXPECT_TRUE(systemports((tmp.dir / "none").string()).empty()) << "no parport layer";
}

TEST(parportnumber, onlythenamesthekernelgives)
{
    struct namecase {
        const char* name;
        bool port;
        unsigned number;
    };
    // Up to four digits pass and five do not; a leading zero is refused unless it is the whole
    // number.
    const namecase cases[] = {
        {"parport0", true, 0},     {"parport10", true, 10},  {"parport9999", true, 9999},
        {"parport", false, 0},     {"parport01", false, 0},  {"parport00", false, 0},
        {"parport1x", false, 0},   {"parport+1", false, 0},  {"parport12345", false, 0},
        {"default", false, 0},     {"Parport0", false, 0},   {"parport 1", false, 0},
    };
    for (const namecase& c : cases) {
        // No case expects 77, so a name accepted without setting the number fails.
        unsigned n = 77;
        EXPECT_EQ(parportnumber(c.name, n), c.port) << c.name;
        if (c.port) {
            EXPECT_EQ(n, c.number) << c.name;
        }
    }
}

TEST_F(sysports, appdevuserregisteredontheport)
{
    struct pcase {
        const char* name;
        std::initializer_list<const char*> devices;
        bool registered;
    };
    const pcase cases[] = {
        {"nobody", {}, false},
        {"the printer driver only", {"lp"}, false},
        {"another ppdev user", {"ppdev0"}, true},
        {"both", {"lp", "ppdev1"}, true},
    };
    for (const auto& c : cases) {
        // port only adds directories: without this, ppdev0 of the third case would still be there
        // in the fourth.
        fs::remove_all(root);
        port("parport0", "888\t1912\n", c.devices);
        EXPECT_EQ(ppdevregistered("parport0", root), c.registered) << c.name;
    }
    EXPECT_FALSE(ppdevregistered("parport7", root)) << "a port the system does not have";
}

}  // namespace
