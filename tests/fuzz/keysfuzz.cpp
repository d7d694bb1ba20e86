// Fuzzes the key decoder with typed values: any bytes a terminal or a stream
// can send, decoded into keys and read as "%d", "%x", "%c" and "%s" values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/keyboard.h"
#include "console/keydecoder.h"
#include "console/screen.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeconsole.h"
#include "tests/support/freshconsole.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    keydecoder decoder([&](int timeoutms) -> int {
        if (at < size) return data[at++];
        return timeoutms >= 0 ? timedout : endofinput;
    });
    fakeconsole console;
    fakeclock clock;
    keyevent k;
    while (decoder.next(k)) console.keys.push_back(k);
    wired().console = console.seam();
    wired().clock = clock.seam();
    freshconsole();
    try {
        for (int i = 0;; ++i) {
            std::int16_t d = 0;
            std::uint16_t x = 0;
            std::uint8_t c = 0;
            std::string s;
            switch (i % 5) {
            case 0: readvalue("%d"_cp, d); break;
            case 1: readvalue("%x"_cp, x); break;
            case 2: readvalue("%c"_cp, c); break;
            case 3: {
                bool fits = readvalue("%s"_cp, s, 49);
                // A word that does not fit leaves the target as it was.
                if (s.size() > 49 || s.find(' ') != std::string::npos || (!fits && !s.empty())) std::abort();
                break;
            }
            default: readkeyecho(); break;
            }
            if (cursorcolumn() > 79) std::abort();
        }
    } catch (const endofkeys&) {
    }
    for (char ch : console.transcript) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 && b != '\n') std::abort();
    }
    return 0;
}
