// The log of --log: its lines split at their tabs alone, whatever the names
// hold; the local time with the offset in force; appended to what the file
// holds, never truncated; and a log refused before the port where it cannot
// be had, by the rules a saved file has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <sstream>

#include "cli/chipnames.h"
#include "cli/joblog.h"
#include "platform/clock.h"
#include "tests/support/tempdir.h"

namespace {

// Checks a log line from its parts to the file: logfields escapes the values and puts tabs between
// them, logline adds the time before them and the result and status after, and openlog decides
// whether a name can be a log at all. The helpers take the file apart again, into lines and then
// into fields, so a tab or line end left unescaped shows as a wrong count. The time zone is state
// of the whole process, set by an object whose destructor puts it back, so that object's scope
// matters.
std::vector<std::string> fieldsof(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    // An empty field between two tabs is kept, but an empty one after a final tab is not; a log
    // line ends in its status, so none is lost.
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

std::vector<std::string> linesof(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Whether the text has the form of a local time with its offset:
// 2026-12-22T14:03:07+01:00, each 9 a digit and the + either sign.
bool isoform(const std::string& text)
{
    const std::string form = "9999-99-99T99:99:99+99:99";
    if (text.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        char c = text[i], f = form[i];
        // Only the form is judged, not the ranges: an hour of 99 would pass. The equal size
        // checked above keeps text[i] in bounds.
        bool fits = f == '9' ? c >= '0' && c <= '9' : f == '+' ? c == '+' || c == '-' : c == f;
        if (!fits) return false;
    }
    return true;
}

commandargs argsof(command c, std::string name)
{
    commandargs a;
    a.cmd = c;
    a.name = std::move(name);
    a.chip = chipnamed("27c32");
    return a;
}

// Sets TZ for the life of the object, and puts back what it was.
class intimezone {
public:
    explicit intimezone(const char* tz)
    {
        // The value is copied, since setenv may invalidate the pointer getenv gave. had_ keeps an
        // unset TZ apart from an empty one, which the C library reads differently.
        const char* was = ::getenv("TZ");
        had_ = was != nullptr;
        if (had_) saved_ = was;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~intimezone()
    {
        if (had_) ::setenv("TZ", saved_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    intimezone(const intimezone&) = delete;
    intimezone& operator=(const intimezone&) = delete;

private:
    bool had_ = false;
    std::string saved_;
};

TEST(logfields, eachvalueescapedsothatalinesplitsatitstabs)
{
    commandargs prog = argsof(command::program, "program");
    prog.files = {"a\tb.bin"};
    commandargs rd = argsof(command::read, "read");
    rd.output = "line\nend.bin";
    rd.base = 0xD010;
    commandargs bl = argsof(command::blank, "blank");
    commandargs bf = argsof(command::blank, "blank");
    bf.forfile = "-";
    commandargs vf = argsof(command::verify, "verify");
    vf.files = {"rom\x1b[2J.bin"};
    struct fcase {
        const char* name;
        const commandargs& args;
        std::string crc;
        std::string fields;
    };
    // The text starts and ends with a tab because logline puts the time before it and the result
    // after. Five values lie between six tabs, and a missing file or crc leaves its field empty,
    // so the later ones keep their places.
    const fcase cases[] = {
        {"a tab in the file's name", prog, "0a1b2c3d", "\tprogram\t27c32\t0x378\ta\\tb.bin\t0a1b2c3d\t"},
        {"read's output, a line end in it, on a card", rd, "", "\tread\t27c32\t0xD010\tline\\nend.bin\t\t"},
        {"blank without a file", bl, "", "\tblank\t27c32\t0x378\t\t\t"},
        {"blank's file, standard input", bf, "ffffffff", "\tblank\t27c32\t0x378\t-\tffffffff\t"},
        {"an escape sequence in the name", vf, "12345678", "\tverify\t27c32\t0x378\trom\\e[2J.bin\t12345678\t"},
    };
    for (const auto& c : cases) EXPECT_EQ(logfields(c.args, c.crc), c.fields) << c.name;
}

// Each line: eight fields, the time first at the offset in force (one east,
// one west, both with half an hour), the result escaped, the status last;
// what the file held before kept as it was.
TEST(logline, appendedwithitstimeandoffsetandsplitbytabs)
{
    intempdir tmp;
    const fs::path log = tmp.dir / "jobs.log";
    intempdir::writebytes(log, "an earlier line\n");
    commandargs a = argsof(command::verify, "verify");
    a.files = {"rom.bin"};
    struct zcase {
        const char* tz;
        std::int32_t offset;
        const char* shown;
        std::string result;
        int status;
        const char* logged;
    };
    // TZ gives what must be added to local time to reach UTC, so the sign is turned: XST-5:30 lies
    // east, at +19800 seconds, and NST3:30 west, at -12600.
    const zcase zones[] = {
        {"XST-5:30", 19800, "+05:30", "64 bytes match, crc32 0a1b2c3d", 0, "64 bytes match, crc32 0a1b2c3d"},
        {"NST3:30", -12600, "-03:30", "rom.bin: cannot be read\there", 2, "rom.bin: cannot be read\\there"},
        {"UTC0", 0, "+00:00", "two\nlines", 1, "two\\nlines"},
    };
    for (const auto& z : zones) {
        intimezone zone(z.tz);
        EXPECT_EQ(wallnow().offset, z.offset) << z.tz;
        ownedfd fd(::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
        ASSERT_TRUE(fd);
        std::time_t before = std::time(nullptr);
        ASSERT_TRUE(logline(fd.get(), logfields(a, "0a1b2c3d"), z.result, z.status)) << z.tz;
        std::time_t after = std::time(nullptr);
        std::vector<std::string> fields = fieldsof(linesof(intempdir::readbytes(log)).back());
        ASSERT_EQ(fields.size(), 8u) << z.tz;
        EXPECT_TRUE(isoform(fields[0])) << fields[0];
        EXPECT_TRUE(fields[0].ends_with(z.shown)) << z.tz << ": " << fields[0];
        // The local time is the moment's at that offset.
        std::tm local{};
        strptime(fields[0].c_str(), "%Y-%m-%dT%H:%M:%S", &local);
        // timegm reads the local fields as if they were UTC, so the offset is taken off again:
        // 17:33:07+05:30 less 19800 seconds is 12:03:07 UTC. The clock is read before and after
        // the call, so a second that turns meanwhile is allowed.
        std::time_t at = timegm(&local) - z.offset;
        EXPECT_TRUE(at >= before && at <= after) << z.tz << ": " << fields[0];
        const std::vector<std::string> rest(fields.begin() + 1, fields.end());
        const std::vector<std::string> want = {"verify", "27c32", "0x378", "rom.bin", "0a1b2c3d", z.logged,
                                               std::to_string(z.status)};
        EXPECT_EQ(rest, want) << z.tz;
    }
    std::vector<std::string> lines = linesof(intempdir::readbytes(log));
    // One earlier line and one for each of three zones; a line end left unescaped in the last
    // result would make five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "an earlier line");
}

// Two runs that append to one log at once: each line whole, neither written
// over the other's.
TEST(openlog, twologsononefileeachappend)
{
    intempdir tmp;
    intempdir::writebytes(tmp.dir / "jobs.log", "kept\n");
    // Both are opened before either writes, so neither descriptor's own position knows of the
    // other's lines. Without O_APPEND, the second line would go to the place where the first was
    // written. The bare name works because tmp is the current directory.
    ownedfd one = openlog("jobs.log"), two = openlog("jobs.log");
    ASSERT_TRUE(one && two);
    commandargs a = argsof(command::blank, "blank");
    ASSERT_TRUE(logline(one.get(), logfields(a, ""), "first", 0));
    ASSERT_TRUE(logline(two.get(), logfields(a, ""), "second", 0));
    ASSERT_TRUE(logline(one.get(), logfields(a, ""), "third", 0));
    std::vector<std::string> lines = linesof(intempdir::readbytes(tmp.dir / "jobs.log"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "kept");
    const char* results[] = {"first", "second", "third"};
    for (int n = 0; n < 3; ++n) EXPECT_EQ(fieldsof(lines[n + 1]).at(6), results[n]);
}

TEST(openlog, whatcanbealogandwhatisrefused)
{
    const bool root = ::geteuid() == 0;
    const auto nothing = [](const fs::path&) {};
    struct ocase {
        const char* name;
        std::function<void(const fs::path&)> make;
        // A function, as the name may hold a descriptor's number that exists only once make has
        // run.
        std::function<std::string()> given;
        bool taken;
    };
    int readonly = -1;
    // Opening a FIFO for writing normally waits until a reader comes, so a plain open would hang
    // this test rather than fail it.
    const ocase cases[] = {
        {"a new file", nothing, [] { return "new.log"; }, true},
        {"a former file", [](const fs::path& d) { intempdir::writebytes(d / "old.log", "x\n"); },
         [] { return "old.log"; }, true},
        {"through a link to a file", [](const fs::path& d) {
             intempdir::writebytes(d / "real.log", "x\n");
             fs::create_symlink("real.log", d / "link.log");
         },
         [] { return "link.log"; }, true},
        {"a directory that does not exist", nothing, [] { return "nosuch/jobs.log"; }, false},
        {"a directory", [](const fs::path& d) { fs::create_directory(d / "logs"); }, [] { return "logs"; }, false},
        {"a FIFO, never waited on", [](const fs::path& d) { ::mkfifo((d / "pipe").c_str(), 0600); },
         [] { return "pipe"; }, false},
        {"/proc, which takes no new file", nothing, [] { return "/proc/jobs.log"; }, false},
        {"a device", nothing, [] { return "/dev/null"; }, false},
        {"an empty name", nothing, [] { return ""; }, false},
        // Root may write anywhere.
        {"a directory that may not be written", [](const fs::path& d) {
             fs::create_directory(d / "closed");
             ::chmod((d / "closed").c_str(), 0555);
         },
         [] { return "closed/jobs.log"; }, root},
        {"standard output", nothing, [] { return "-"; }, true},
        {"a descriptor not open", nothing, [] { return "/dev/fd/999"; }, false},
        {"a descriptor open for reading",
         [&readonly](const fs::path& d) {
             intempdir::writebytes(d / "in.log", "x\n");
             readonly = ::open((d / "in.log").c_str(), O_RDONLY | O_CLOEXEC);
         },
         [&readonly] { return "/dev/fd/" + std::to_string(readonly); }, false},
    };
    for (const auto& c : cases) {
        intempdir dir;
        c.make(dir.dir);
        ownedfd fd = openlog(c.given());
        EXPECT_EQ(bool(fd), c.taken) << c.name;
        if (readonly >= 0) ::close(readonly);
        // The number is forgotten once closed, or the next case would close a descriptor that has
        // since been given the same number.
        readonly = -1;
        std::error_code ignored;
        // Lifts the 0555 of the one case that makes this directory; in the others it does not
        // exist and the error is dropped.
        fs::permissions(dir.dir / "closed", fs::perms::owner_all, ignored);
        // Standard output may be a terminal or a pipe, so it is not held to the checks below.
        // given is called again only for a log that was taken, since readonly is already -1 here.
        if (!fd || c.given() == "-") continue;
        // A regular file, the user's own.
        struct stat s{};
        ASSERT_EQ(::fstat(fd.get(), &s), 0);
        EXPECT_TRUE(S_ISREG(s.st_mode)) << c.name;
        EXPECT_EQ(s.st_uid, ::geteuid()) << c.name;
    }
}

}  // namespace
