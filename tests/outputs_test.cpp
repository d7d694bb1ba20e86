// The files a command is given: the names that stand for the program's own
// descriptors, an output judged before the port by the very rules the save
// applies at the end, and an input read to its end whatever its size said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "cli/imagefile.h"
#include "platform/files.h"
#include "platform/owndescriptors.h"
#include "tests/support/pattern.h"
#include "tests/support/tempdir.h"

namespace {

// The pointer leads into the string's own buffer, so the string must outlive its use and stay
// unchanged meanwhile. The calls below pass a named local, with its length given separately.
const std::uint8_t* bytesof(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Reads by iterator until the stream ends and asks for no size, so it also gets the whole of a
// /proc file, whose size is given as 0. A file that cannot be opened gives an empty string, not an
// error; readimage's test guards against that at its end.
std::string wholefile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name counts by where it leads: links are followed until an entry of this process's descriptor
// table is reached, and whatever ends elsewhere gives -1.
TEST(descriptornamed, thenamesthatleadtotheprogramsowndescriptors)
{
    intempdir tmp;
    intempdir::writebytes(tmp.dir / "file.bin", "x");
    // Both descriptors are held to the end of the test, because /proc/self/fd has an entry for a
    // number only while it is open.
    ownedfd file(::open((tmp.dir / "file.bin").c_str(), O_RDONLY | O_CLOEXEC));
    ownedfd dir(::open(tmp.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(file && dir);
    // The numbers are known only at run time, so the names holding them are put together here.
    const std::string n = std::to_string(file.get()), d = std::to_string(dir.get());
    fs::create_symlink("/dev/stdout", tmp.dir / "out.lnk");
    // A symlink may be made before its target, and a relative target is looked up from the link's
    // own directory. The walk is chain.lnk, then fd.lnk, then /proc/self/fd/N: two links before
    // the table is reached.
    fs::create_symlink("fd.lnk", tmp.dir / "chain.lnk");
    fs::create_symlink("/proc/self/fd/" + n, tmp.dir / "fd.lnk");
    fs::create_symlink("file.bin", tmp.dir / "plain.lnk");
    // This link never resolves, so following it has to end by itself and give -1.
    fs::create_symlink("loop.lnk", tmp.dir / "loop.lnk");
    struct dcase {
        const char* name;
        std::string given;
        int fd;   // -1: none
    };
    // The table's edges: 999 is given back although nothing is open there, since the name alone
    // decides and openness is left to imagefitness. With a leading zero, such as 05 for 5, the
    // name matches no entry of the table. A path that goes on past a directory's descriptor ends
    // at an ordinary file, so it gives -1 although it passes through the table.
    const dcase cases[] = {
        {"/dev/stdout", "/dev/stdout", 1},
        {"/dev/stderr", "/dev/stderr", 2},
        {"/dev/stdin", "/dev/stdin", 0},
        {"/dev/fd/N", "/dev/fd/" + n, file.get()},
        {"/proc/self/fd/N", "/proc/self/fd/" + n, file.get()},
        {"/proc/PID/fd/N", "/proc/" + std::to_string(::getpid()) + "/fd/" + n, file.get()},
        {"/proc/thread-self/fd/N", "/proc/thread-self/fd/" + n, file.get()},
        {"/dev/fd/N not open", "/dev/fd/999", 999},
        {"a link to /dev/stdout", "out.lnk", 1},
        {"a chain of links to /proc/self/fd/N", (tmp.dir / "chain.lnk").string(), file.get()},
        {"a file in the directory a descriptor is open on", "/dev/fd/" + d + "/file.bin", -1},
        {"the table itself", "/dev/fd", -1},
        {"the table, a slash after it", "/proc/self/fd/", -1},
        {"a number /proc does not give", "/dev/fd/0" + n, -1},
        {"a name in the table that is no number", "/proc/self/fd/x", -1},
        {"another process's descriptor", "/proc/" + std::to_string(::getppid()) + "/fd/1", -1},
        {"a file", "file.bin", -1},
        {"a link to a file", "plain.lnk", -1},
        {"a link to itself", "loop.lnk", -1},
        {"nothing of that name", "nosuch/x.bin", -1},
        {"an empty name", "", -1},
    };
    // The name given is printed too, as its descriptor and process numbers change from run to run.
    for (const auto& c : cases) EXPECT_EQ(descriptornamed(c.given), c.fd) << c.name << ": " << c.given;
}

TEST(imagefitness, whatadescriptormustbetotakeanimage)
{
    intempdir tmp;
    intempdir::writebytes(tmp.dir / "file.bin", "x");
    struct fcase {
        const char* name;
        // A function and not a number, so that a descriptor is opened only when its case comes up
        // and no two cases hold theirs at once.
        std::function<int()> open;
        fdfitness fitness;
    };
    // The kind of file comes before the way it was opened: the directory is open read-only, yet
    // the answer wanted is directory and not readonly. A character device is not refused as such,
    // since /dev/null fits and a terminal does not. An O_PATH descriptor can be neither read nor
    // written and counts as readonly. O_NOCTTY keeps the new terminal from becoming the
    // controlling one.
    const fcase cases[] = {
        {"a file open for writing",
         [&] { return ::open((tmp.dir / "file.bin").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); }, fdfitness::fits},
        {"a pipe's end for writing",
         [] {
             int p[2];
             // The -1 becomes an ownedfd that ASSERT_TRUE refuses, so a failed pipe2 stops the
             // test there and is not judged as a descriptor.
             if (::pipe2(p, O_CLOEXEC) != 0) return -1;
             ::close(p[0]);
             // The reading end is closed by now, and the writing end still has to fit: a reader is
             // no part of the question.
             return p[1];
         },
         fdfitness::fits},
        {"/dev/null", [] { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }, fdfitness::fits},
        {"a file open for reading", [&] { return ::open((tmp.dir / "file.bin").c_str(), O_RDONLY | O_CLOEXEC); },
         fdfitness::readonly},
        {"a descriptor of a path alone", [&] { return ::open((tmp.dir / "file.bin").c_str(), O_PATH | O_CLOEXEC); },
         fdfitness::readonly},
        {"a directory", [&] { return ::open(tmp.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); },
         fdfitness::directory},
        {"a terminal", [] { return ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC); }, fdfitness::terminal},
    };
    for (const auto& c : cases) {
        // Owned by the loop's body, so it is closed before the next case opens its own.
        ownedfd fd(c.open());
        ASSERT_TRUE(fd) << c.name;
        EXPECT_EQ(imagefitness(fd.get()), c.fitness) << c.name;
    }
    // Kept out of the table because the loop insists on an open descriptor. The test takes it that
    // no descriptor as high as 999 is open.
    EXPECT_EQ(imagefitness(999), fdfitness::notopen);
}

// The save judged before the port and at the end: the same reason, for
// whoever runs it, and nothing left behind by the judging.
TEST(checksave, judgesasthesavedoesandchangesnothing)
{
    // Permission bits do not stop root, so the cases that rest on them expect a save that succeeds
    // when root runs the test.
    const bool root = ::geteuid() == 0;
    struct jcase {
        const char* name;
        // Builds what the case needs in a fresh directory, before the first look at its contents.
        std::function<void(const fs::path& dir)> make;
        std::string given;
        saveresult want;                     // what the save says, for this user
        savereason also = savereason::none;  // or this reason, where kernels differ
    };
    // A default saveresult stands for success: step done and no reason.
    const saveresult done{};
    // /proc takes no new file; an ordinary user is refused by its permission
    // bits first on some kernels, by the lack of a file to make on others.
    const saveresult proc{savestep::create, savereason::nocreation};
    // For root only nocreation will do, as the permission bits cannot be what refuses it.
    const savereason procalso = root ? savereason::none : savereason::denied;
    const auto nothing = [](const fs::path&) {};
    // Cases without a leading slash are looked up in the case's own directory. Refusals are told
    // apart by what stands in the way: a missing parent is nodirectory, while a directory or a
    // FIFO under the name itself is notafile.
    const jcase cases[] = {
        {"a new file", nothing, "new.bin", done},
        {"a former file", [](const fs::path& d) { intempdir::writebytes(d / "img.bin", "former"); }, "img.bin", done},
        {"through a link to a file not made yet",
         [](const fs::path& d) {
             // The link's directory exists but real.bin does not, so the link dangles. That is no
             // refusal: the save is to succeed through it.
             fs::create_directory(d / "roms");
             fs::create_symlink("roms/real.bin", d / "link.bin");
         },
         "link.bin", done},
        {"a directory that does not exist", nothing, "nosuch/img.bin", {savestep::create, savereason::nodirectory}},
        {"a name that is a directory", [](const fs::path& d) { fs::create_directory(d / "roms"); }, "roms",
         {savestep::create, savereason::notafile}},
        {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "pipe").c_str(), 0600); }, "pipe",
         {savestep::create, savereason::notafile}},
        {"the current directory removed from outside",
         [](const fs::path& d) {
             // The order matters: the directory is made, entered and then removed, which leaves
             // the process in a directory without a name. A relative name has nowhere to go from
             // there, and the reason is removed, not nodirectory.
             fs::create_directory(d / "gone");
             fs::current_path(d / "gone");
             fs::remove(d / "gone");
         },
         "img.bin", {savestep::create, savereason::removed}},
        {"/proc, which takes no new file", nothing, "/proc/img.bin", proc, procalso},
        {"/proc/self, through its link", nothing, "/proc/self/img.bin", proc, procalso},
        {"a descriptor's name", nothing, "/dev/stdout", {savestep::create, savereason::descriptor}},
        {"a former file that may not be written",
         [](const fs::path& d) {
             // Renaming a new file over this one would need write permission on the directory
             // alone, which is there. An ordinary user must be refused all the same, by the file's
             // own mode.
             intempdir::writebytes(d / "ro.bin", "former");
             ::chmod((d / "ro.bin").c_str(), 0444);
         },
         "ro.bin", root ? done : saveresult{savestep::create, savereason::denied}},
        {"a directory that may not be written", [](const fs::path& d) {
             // The reverse case: the file does not exist yet, and it is the directory's mode 0555
             // that forbids making it.
             fs::create_directory(d / "closed");
             ::chmod((d / "closed").c_str(), 0555);
         },
         "closed/new.bin", root ? done : saveresult{savestep::create, savereason::denied}},
    };
    const std::string bytes = pattern(100);
    for (const auto& c : cases) {
        intempdir dir;
        c.make(dir.dir);
        // Taken after make, so that the case's own preparation does not count as a change.
        auto before = dir.contents();
        // Judged first, because the save that follows may change the very state being judged.
        saveresult judged = checksave(c.given);
        EXPECT_EQ(dir.contents(), before) << c.name << ": judging changed the directory";
        EXPECT_EQ(judged.step, c.want.step) << c.name;
        // The second reason counts only where a case sets one. Without that condition, a judgement
        // with no reason at all would match the default none and pass a case that wants a refusal.
        EXPECT_TRUE(judged.reason == c.want.reason || (c.also != savereason::none && judged.reason == c.also))
            << c.name << ": reason " << static_cast<int>(judged.reason);
        saveresult saved = writefile(c.given, bytesof(bytes), 100);
        EXPECT_EQ(saved.step, judged.step) << c.name << ": the save at the end says otherwise";
        // Compared with the judgement and not with the table: where two reasons are allowed, both
        // calls must still give the same one.
        EXPECT_EQ(saved.reason, judged.reason) << c.name << ": the save at the end says otherwise";
        // The modes are put back only after both calls, which have to meet them as the case set
        // them.
        fs::permissions(dir.dir, fs::perms::owner_all);
        std::error_code ignored;
        // Only one case makes this directory; the form with an error code does not throw in the
        // others, where it is missing.
        fs::permissions(dir.dir / "closed", fs::perms::owner_all, ignored);
    }
}

// Renamed over, the file a descriptor is open on would be gone, and what the
// descriptor's holder writes next would go into the unlinked file.
TEST(writefile, neverrenamesoverwhatadescriptorsnameshows)
{
    intempdir tmp;
    const fs::path log = tmp.dir / "log.txt";
    intempdir::writebytes(log, "the log so far\n");
    // O_APPEND puts what is written through the descriptor after the text already there, which the
    // last check relies on.
    ownedfd fd(::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    ASSERT_TRUE(fd);
    // The inode tells a file replaced from a file kept: a rename over the log would leave its name
    // on another inode.
    struct stat before{};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    const std::string bytes = pattern(64);
    const std::string n = std::to_string(fd.get());
    // Both spellings must be refused, so that neither gets past as an ordinary path.
    for (const std::string& name : {"/dev/fd/" + n, "/proc/self/fd/" + n}) {
        saveresult r = writefile(name, bytesof(bytes), 64);
        EXPECT_NE(r.step, savestep::done) << name;
        struct stat after{};
        // Asked by path on purpose: fstat on the descriptor would still show the old inode after a
        // rename over the name.
        ASSERT_EQ(::stat(log.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name << ": the log was replaced";
        EXPECT_EQ(intempdir::readbytes(log), "the log so far\n") << name;
    }
    // Through the descriptor, as the command writes it.
    EXPECT_EQ(writethrough(fd.get(), bytesof(bytes), 64).step, savestep::done);
    // The 15 bytes of the log stay and the 64 new ones follow, 79 in all; a truncating write would
    // leave only the 64.
    EXPECT_EQ(intempdir::readbytes(log), "the log so far\n" + bytes);
}

TEST(readimage, readstotheendwhateverthesizesaid)
{
    intempdir tmp;
    intempdir::writebytes(tmp.dir / "large.bin", pattern(5000));
    intempdir::writebytes(tmp.dir / "chip.bin", pattern(4096));
    intempdir::writebytes(tmp.dir / "empty.bin", "");
    intempdir::writebytes(tmp.dir / "huge.bin", pattern(200000));
    struct rcase {
        const char* name;
        std::string given;
        // A limit with one byte to spare: up to most + 1 bytes are read. With 4096, a file of 5000
        // bytes gives 4097, and that extra byte tells the caller the file is too large.
        std::uint64_t most;
        std::string bytes;   // what is read
    };
    // Expected contents come from wholefile for /proc and from pattern for the files made above.
    // For cmdline the most is 3, so at most 4 bytes are wanted although the size said 0.
    const rcase cases[] = {
        // /proc gives 0 as the size of every file it holds.
        {"a file of /proc", "/proc/version", 4096, wholefile("/proc/version")},
        {"a file of /proc larger than the most", "/proc/self/cmdline", 3,
         wholefile("/proc/self/cmdline").substr(0, 4)},
        {"one byte past the most, to tell a file too large", "large.bin", 4096, pattern(5000).substr(0, 4097)},
        {"the most", "chip.bin", 4096, pattern(4096)},
        {"larger than a read at once", "huge.bin", 64u << 20, pattern(200000)},
        {"empty", "empty.bin", 4096, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        // True is wanted for a file past the most as well: reading it is no failure, and the
        // caller is left to compare the length.
        ASSERT_TRUE(readimage(c.given, c.most, bytes, why)) << c.name << ": " << why;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
    }
    // An empty expectation would let a reader that trusts the size of 0 pass, so the file must
    // really hold something.
    ASSERT_GT(wholefile("/proc/version").size(), 1u) << "the case of /proc needs a /proc/version";
}

}  // namespace
