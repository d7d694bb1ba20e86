// Fuzzes loading a file with page rendering: any file contents, loaded as the
// load procedure does and shown in every mode from starts in and out of the
// image, against a previous image whose size the input also chooses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "state/appstate.h"
#include "files/loadfile.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeconsole.h"
#include "viewer/showpage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file for the whole run, removed when the fuzzer ends.
    static const std::string name = "/tmp/kt63loadfuzz-" + std::to_string(::getpid()) + ".bin";
    static const struct remover {
        ~remover() { ::unlink(name.c_str()); }
    } removeatexit;
    {
        std::ofstream f(name, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fakeconsole console;
    fakeclock clock;
    wired().console = console.seam();
    wired().clock = clock.seam();

    auto current = std::make_unique<std::uint8_t[]>(buffersize);
    std::uint32_t cursize = loadfile(name, current.get()).count;
    if (cursize > buffersize) std::abort();
    if (cursize == 0) {
        current[0] = 0xFF;
        cursize = 1;
    }
    if (cursize > maxdata) cursize = maxdata;

    // Exactly the bytes of each image, so that a read past either is seen.
    std::unique_ptr<std::uint8_t[]> shown(new std::uint8_t[cursize]);
    std::copy_n(current.get(), cursize, shown.get());
    std::uint32_t prevsize = size > 0 ? 1 + (data[0] * 131u + size) % maxdata : 1;
    std::unique_ptr<std::uint8_t[]> previous(new std::uint8_t[prevsize]());

    const std::int32_t starts[] = {-1, 0, 5, static_cast<std::int32_t>(cursize) - 1, static_cast<std::int32_t>(cursize),
                                   32767, INT32_MIN, INT32_MAX, size > 1 ? data[1] * 257 : 3};
    for (std::int16_t mode = 0; mode < 4; ++mode) {
        for (std::int32_t start : starts) {
            console.transcript.clear();
            std::int32_t got = showpage(start, mode, shown.get(), cursize, previous.get(), prevsize);
            if (got < 0 || (cursize >= 128 && static_cast<std::uint32_t>(got) > cursize - 128) ||
                (cursize < 128 && got != 0))
                std::abort();
            for (char ch : console.transcript) {
                auto b = static_cast<unsigned char>(ch);
                if (b < 0x20 && b != '\n') std::abort();
            }
        }
    }
    return 0;
}
