// The system's I/O regions: read from a file that stands in for
// /proc/ioports, and judged for whether a parallel port may lie in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ioowners.h"
#include "platform/ioports.h"
#include "tests/support/tempdir.h"

namespace {

// Follows an I/O region from its line in the list to the verdict on a base address. ioregions
// turns text into regions with a depth, ownerof picks the deepest one around an address, holderof
// sorts an owner's name into a kind, and notaport judges a base's registers and answers with a
// reason, or an empty string when the base is taken. The tests of ownerof and notaport share one
// hand-made set of nested regions, and a copy with its addresses zeroed, so they need neither a
// file nor the machine's own ports.
TEST(ioregions, eachlineregionwithitsdepth)
{
    intempdir tmp;
    std::string file = (tmp.dir / "ioports").string();
    // Two leading spaces make one level, so the four before the second 0170-0177 give depth 2.
    // Four of the ten lines must be passed over without ending the reading, as a valid one follows
    // them. The owner starts after the first " : " and keeps a later one, and the last line counts
    // although no newline ends it.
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
    // The sizes must agree before the loop, which indexes expected by got's count.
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
        // The text comes to about 48 KB, far past a page of memory, so a reader that stops after a
        // first small chunk loses device1999, whose region starts at 1999 * 8 = 0x3E78.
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
    // Read without privilege, the kernel's list keeps its names and nesting but shows each address
    // as zero, so 0x64 lies in none of the regions.
    std::vector<ioregion> hidden = desktop;
    for (ioregion& r : hidden) r.first = r.last = 0;
    // Both ends of a region belong to it: 0xCF7 is still the bus window's and 0xCF8 already PCI
    // conf1's. Where regions nest, the depth decides: 0xD012 lies in four of them and goes to
    // parport1, while 0xD013 is past that one and falls back to the card.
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

TEST(ioowners, whatholdsaregister)
{
    struct hcase {
        const char* owner;
        holder h;
    };
    // The whole name must match. A card is a PCI address with at least four domain digits, two for
    // the bus and a function from 0 to 7, so 10000:e1:1f.7 passes while 000:05:00.0 and
    // 0000:05:00.8 do not; a bus window needs its number after the words PCI Bus.
    const hcase cases[] = {
        {"parport0", holder::port},
        {"parport12", holder::port},
        {"0000:05:00.0", holder::card},
        {"10000:e1:1f.7", holder::card},
        {"PCI Bus 0000:00", holder::window},
        {"PCI Bus 0000:05", holder::window},
        {"", holder::none},
        {"keyboard", holder::other},
        {"serial", holder::other},
        {"PCI conf1", holder::other},
        {"rtc_cmos", holder::other},
        {"ata_piix", holder::other},
        {"dma page reg", holder::other},
        {"ACPI PM1a_EVT_BLK", holder::other},
        {"pnp 00:05", holder::other},
        {"vga+", holder::other},
        {"0000:05:00", holder::other},
        {"0000:05:00.8", holder::other},
        {"000:05:00.0", holder::other},
        {"0000:5:00.0", holder::other},
        {"0000:05:00.0 extra", holder::other},
        {"PCI Bus", holder::other},
        {"my parport0", holder::other},
    };
    for (const auto& c : cases) EXPECT_EQ(holderof(c.owner), c.h) << c.owner;
}

// Each register of a base judged: a port's region or a card's is taken, a
// bus window or no region only at a PC's own bases, another device's never,
// nor the system's registers that no region names.
TEST(ioowners, whereabasemaybedriven)
{
    std::vector<ioregion> hidden = desktop;
    for (ioregion& r : hidden) r.first = r.last = 0;
    const iolist shown{desktop, "IOPORTS"}, zeros{hidden, "IOPORTS"}, none{{}, "IOPORTS"};
    const std::string nameit = "; for a port there, have the kernel name it (as root: modprobe parport_pc io=";
    struct bcase {
        const char* name;
        // Held by reference, so shown, zeros and none must outlive the cases.
        const iolist& list;
        unsigned long base;
        std::string why;   // "": taken
    };
    // A base stands for three registers, and the reason names the one that decides. 0xD016 fails
    // at 0xD018, one past the card's 0xD017, though modprobe is given the base. A stronger reason
    // on a later register wins: 0x5F lies in a bare window, yet the answer is the keyboard's 0x60,
    // and 0x90 is refused for 0x92 even when the list shows no addresses.
    const bcase cases[] = {
        {"the kernel's port", shown, 0x378, ""},
        {"a port three deep in a card's region", shown, 0xD010, ""},
        {"a card's region, no driver in it", shown, 0xD014, ""},
        {"a PC's own base in a bus window", shown, 0x278, ""},
        {"a PC's own base, no region at all", none, 0x3BC, ""},
        {"the card's last register past its region", shown, 0xD016,
         "no device claims 0xD018 (IOPORTS)" + nameit + "0xD016 irq=none), then use its /dev/parportN or its base"},
        {"a bare bus window", shown, 0xA0, "no device claims 0xA0 (IOPORTS)" + nameit +
                                                      "0xA0 irq=none), then use its /dev/parportN or its base"},
        {"named by no region", shown, 0xF000, "no device claims 0xF000 (IOPORTS)" + nameit +
                                                  "0xF000 irq=none), then use its /dev/parportN or its base"},
        {"another device's second register", shown, 0x5F, "0x60 belongs to keyboard (IOPORTS)"},
        {"a driver inside a PCI device's region", shown, 0x170, "0x170 belongs to ata_piix (IOPORTS)"},
        {"System Control Port A, which no region names", shown, 0x90,
         "0x92 is System Control Port A, whose bit 0 resets the machine"},
        {"the same, last of the three", shown, 0x92, "0x92 is System Control Port A, whose bit 0 resets the machine"},
        {"the SMI command port", shown, 0xB0, "0xB2 is the SMI command port, whose writes call the firmware"},
        {"the SMI status port", shown, 0xB1, "0xB2 is the SMI command port, whose writes call the firmware"},
        {"without addresses, a PC's own base", zeros, 0x378, ""},
        {"without addresses, System Control Port A", zeros, 0x90,
         "0x92 is System Control Port A, whose bit 0 resets the machine"},
        {"without addresses, a card", zeros, 0xD010,
         "IOPORTS shows this account no addresses, so only a PC's own bases (0x3BC, 0x378, 0x278) and the ports the "
         "kernel names are taken; as root, the base is judged by its region"},
        {"a list that cannot be read, a card", none, 0xD010,
         "IOPORTS shows this account no addresses, so only a PC's own bases (0x3BC, 0x378, 0x278) and the ports the "
         "kernel names are taken; as root, the base is judged by its region"},
    };
    for (const auto& c : cases) EXPECT_EQ(notaport(c.list, c.base), c.why) << c.name;
}

}  // namespace
