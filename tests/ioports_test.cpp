// The system's I/O regions: read from a file that stands in for
// /proc/ioports, and judged for whether a parallel port may lie in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ioowners.h"
#include "platform/ioports.h"
#include "tests/support/tempdir.h"

namespace {

TEST(ioregions, eachlineregionwithitsdepth)
{
    intempdir tmp;
    std::string file = (tmp.dir / "ioports").string();
    intempdir::writebytes(file,
                          "0000-0cf7 : PCI Bus 0000:00\n"
                          "  0060-0060 : keyboard\n"
                          "  0170-0177 : 0000:00:01.1\n"
                          "    0170-0177 : ata_piix\n"
                          "0cf8-0cff : PCI conf1\n"
                          "not a region\n"
                          "  zz-0010 : bad start\n"
                          "  0010-zz : bad end\n"
                          "  0010-0020 missing the colon\n"
                          "00000000-0000ffff : eight digits, a name : with a colon");
    std::vector<ioregion> got = ioregions(file);
    struct rcase {
        unsigned long first, last;
        int depth;
        const char* owner;
    };
    const rcase expected[] = {
        {0x0, 0xCF7, 0, "PCI Bus 0000:00"},  {0x60, 0x60, 1, "keyboard"},   {0x170, 0x177, 1, "0000:00:01.1"},
        {0x170, 0x177, 2, "ata_piix"},       {0xCF8, 0xCFF, 0, "PCI conf1"},
        {0x0, 0xFFFF, 0, "eight digits, a name : with a colon"},
    };
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i;
        EXPECT_EQ(got[i].last, expected[i].last) << i;
        EXPECT_EQ(got[i].depth, expected[i].depth) << i;
        EXPECT_EQ(got[i].owner, expected[i].owner) << i;
    }
    EXPECT_TRUE(ioregions((tmp.dir / "none").string()).empty()) << "no file";
}

TEST(ioregions, alongfileisreadwhole)
{
    intempdir tmp;
    std::string file = (tmp.dir / "ioports").string();
    std::string text;
    for (unsigned long a = 0; a < 2000; ++a) {
        char line[64];
        std::snprintf(line, sizeof line, "  %04lx-%04lx : device%lu\n", a * 8, a * 8 + 7, a);
        text += line;
    }
    intempdir::writebytes(file, text);
    std::vector<ioregion> got = ioregions(file);
    ASSERT_EQ(got.size(), 2000u);
    EXPECT_EQ(got.back().first, 1999u * 8);
    EXPECT_EQ(got.back().owner, "device1999");
}

// A desktop's regions, as the kernel nests them.
const std::vector<ioregion> desktop = {
    {0x0000, 0x0CF7, 0, "PCI Bus 0000:00"}, {0x0060, 0x0060, 1, "keyboard"},
    {0x0064, 0x0064, 1, "keyboard"},        {0x0170, 0x0177, 1, "0000:00:01.1"},
    {0x0170, 0x0177, 2, "ata_piix"},        {0x0378, 0x037A, 1, "parport0"},
    {0x0CF8, 0x0CFF, 0, "PCI conf1"},       {0x0D00, 0xEFFF, 0, "PCI Bus 0000:00"},
    {0xD000, 0xDFFF, 1, "PCI Bus 0000:05"}, {0xD010, 0xD017, 2, "0000:05:00.0"},
    {0xD010, 0xD012, 3, "parport1"},
};

TEST(ioowners, theinnermostregionthatholdstheaddress)
{
    struct ocase {
        const char* name;
        std::vector<ioregion> regions;
        unsigned long address;
        const char* owner;
    };
    std::vector<ioregion> hidden = desktop;
    for (ioregion& r : hidden) r.first = r.last = 0;
    const ocase cases[] = {
        {"a device inside the bus window", desktop, 0x64, "keyboard"},
        {"the bus window around it", desktop, 0x63, "PCI Bus 0000:00"},
        {"a driver inside a PCI device's region", desktop, 0x172, "ata_piix"},
        {"a port three deep", desktop, 0xD012, "parport1"},
        {"past the port, in the card's region", desktop, 0xD013, "0000:05:00.0"},
        {"a region's first and last address", desktop, 0xCF8, "PCI conf1"},
        {"past the last", desktop, 0xCF7, "PCI Bus 0000:00"},
        {"named by no region", desktop, 0xF000, ""},
        {"no regions", {}, 0x378, ""},
        {"as an ordinary user reads them, all at 0000-0000", hidden, 0x64, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ownerof(c.regions, c.address), c.owner) << c.name;
}

TEST(ioowners, whereaportmaylie)
{
    struct lcase {
        const char* owner;
        bool may;
    };
    const lcase cases[] = {
        {"parport0", true},
        {"parport12", true},
        {"0000:05:00.0", true},
        {"10000:e1:1f.7", true},
        {"PCI Bus 0000:00", true},
        {"PCI Bus 0000:05", true},
        {"keyboard", false},
        {"serial", false},
        {"PCI conf1", false},
        {"rtc_cmos", false},
        {"rtc0", false},
        {"ata_piix", false},
        {"pic1", false},
        {"timer0", false},
        {"dma page reg", false},
        {"ACPI PM1a_EVT_BLK", false},
        {"pnp 00:05", false},
        {"vga+", false},
        {"", false},
        {"0000:05:00", false},
        {"0000:05:00.8", false},
        {"000:05:00.0", false},
        {"0000:5:00.0", false},
        {"0000:05:00.0 extra", false},
        {"PCI Bus", false},
        {"my parport0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(portmaylie(c.owner), c.may) << c.owner;
}

}  // namespace
