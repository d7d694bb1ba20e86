// program: FILE into the chip in the programmer socket, which cannot read it
// back.
#include "cli/checksums.h"
#include "cli/devicejob.h"
#include "cli/messages.h"
#include "cli/progressbar.h"
#include "programmer/chiploops.h"
#include "text/printable.h"

outcome programcommand(const devicejob& job, appstate& st)
{
    auto size = static_cast<std::uint32_t>(job.image.size());
    std::copy(job.image.begin(), job.image.end(), st.current.data());
    st.cursize = size;
    progressbar bar(size);
    programchip(st, [&bar](std::uint32_t done) { bar.update(done); });
    std::string name = printable(job.args.files[0]);
    std::string verify = wrapped("The programmer socket cannot read the chip back: move the chip to the " +
                                 std::string(socketname(chipsocket::reader).s) + " socket and run " +
                                 std::string(programname()) + " verify --chip=" + std::string(job.args.chip->name.s) + " " + name);
    return {0, name + ": " + std::to_string(size) + " bytes programmed, crc32 " + checksumsof(job.image).crc32 + "\n", verify};
}
