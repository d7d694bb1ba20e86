// Saving the image: what the file holds, what it replaces and how, and the
// failures a user must hear of.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "files/loadimage.h"
#include "files/locationdialog.h"
#include "files/savefile.h"
#include "files/saveimage.h"
#include "platform/shutdown.h"
#include "tests/support/dialogbox.h"
#include "tests/support/faultyfs.h"
#include "tests/support/fixture.h"
#include "tests/support/nottried.h"
#include "tests/support/pattern.h"
#include "tests/support/tempdir.h"

namespace {

// Files may grow to that many bytes only, for the life of the guard: a disk
// that fills up, without root.
class filesizelimit {
public:
    explicit filesizelimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit r = saved_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~filesizelimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    filesizelimit(const filesizelimit&) = delete;
    filesizelimit& operator=(const filesizelimit&) = delete;

private:
    rlimit saved_{};
};

class saving : public withstate {
protected:
    intempdir tmp;

    void setimage(const std::string& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) st.current[i] = static_cast<std::uint8_t>(bytes[i]);
        st.cursize = static_cast<std::uint32_t>(bytes.size());
        st.unsaved = 1;
    }

    // Saves into the current directory under the name typed.
    void saveas(fakes& io, const std::string& name)
    {
        io.console.type("x").line(name).type("k");
        saveimage(st);
        EXPECT_TRUE(io.console.keys.empty()) << name;
    }

    std::string image() const { return std::string(reinterpret_cast<const char*>(st.current.data()), st.cursize); }
};

TEST_F(saving, thenloadinggivesthesameimage)
{
    struct icase {
        const char* name;
        std::string bytes;
    };
    const icase cases[] = {
        {"the start-up state: one byte 0xFF", std::string("\xFF")},
        {"a 27c64", pattern(8192, 3)},
        {"the most an image holds", pattern(32768, 5)},
    };
    for (const auto& c : cases) {
        fakes local;
        setimage(c.bytes);
        saveas(local, "img.bin");
        EXPECT_EQ(intempdir::readbytes(tmp.dir / "img.bin"), c.bytes) << c.name;
        EXPECT_EQ(st.unsaved, 0) << c.name;
        auto lines = local.console.lines();
        EXPECT_EQ(lines[lines.size() - 3], dialogline("SAUVEGARDE effectuée. Tapez une touche")) << c.name;

        for (std::uint32_t i = 0; i < st.cursize; ++i) st.current[i] = static_cast<std::uint8_t>(~st.current[i]);
        local.console.type("x").line("img.bin").type("k");
        loadimage(st);
        EXPECT_EQ(image(), c.bytes) << c.name;
        EXPECT_EQ(st.prevsize, c.bytes.size()) << c.name;
        EXPECT_EQ(st.previous[0], static_cast<std::uint8_t>(~c.bytes[0])) << c.name;
    }
}

TEST_F(saving, replacesalongerfilekeepingitsmode)
{
    intempdir::writebytes(tmp.dir / "img.bin", pattern(20000));
    fs::permissions(tmp.dir / "img.bin", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    setimage(pattern(10, 9));
    saveas(io, "img.bin");
    EXPECT_EQ(intempdir::readbytes(tmp.dir / "img.bin"), pattern(10, 9)) << "exactly cursize bytes";
    EXPECT_EQ(fs::status(tmp.dir / "img.bin").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(tmp.contents().size(), 1u) << "nothing left beside it";
}

// As cp does when the owner changes: a replaced file never hands the image
// its set-uid or set-gid bit. Root replaces another user's file as well, and
// it stays that user's, group and all: a 0600 file of theirs would otherwise
// be root's and unreadable to them.
TEST_F(saving, areplacedfilekeepsitsownerandpermissionbitsonly)
{
    struct mcase {
        const char* name;
        mode_t before;
        mode_t after;
    };
    const mcase cases[] = {
        {"read and write for the owner, read for the group", 0640, 0640},
        {"read and write for the owner alone", 0600, 0600},
        {"set-uid and set-gid, open to everyone", 06777, 0777},
        {"set-uid", 04755, 0755},
        {"set-gid", 02750, 0750},
        {"sticky", 01644, 0644},
    };
    for (bool othersfile : {false, true}) {
        if (othersfile && ::geteuid() != 0) {
            nottried("another user's file replaced (giving a file to another user needs root)");
            continue;
        }
        for (const auto& c : cases) {
            fakes local;
            intempdir dir;
            const fs::path file = dir.dir / "img.bin";
            intempdir::writebytes(file, "the former image");
            if (othersfile) {
                ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
            setimage(pattern(10, 3));
            saveas(local, "img.bin");
            struct stat s{};
            ASSERT_EQ(::stat(file.c_str(), &s), 0);
            EXPECT_EQ(intempdir::readbytes(file), pattern(10, 3)) << c.name;
            EXPECT_EQ(s.st_mode & 07777, c.after) << c.name << (othersfile ? ", another user's file" : "");
            EXPECT_EQ(s.st_uid, othersfile ? 65534 : ::geteuid()) << c.name;
            EXPECT_EQ(s.st_gid, othersfile ? 65534 : ::getegid()) << c.name;
        }
    }
}

TEST_F(saving, writesthroughasymboliclink)
{
    struct lcase {
        const char* name;
        bool targetexists;
    };
    for (const lcase& c : {lcase{"to a file", true}, lcase{"to a file not made yet", false}}) {
        fakes local;
        intempdir dir;
        fs::create_directory(dir.dir / "roms");
        if (c.targetexists) intempdir::writebytes(dir.dir / "roms" / "real.bin", pattern(500));
        fs::create_symlink("roms/real.bin", dir.dir / "link.bin");
        setimage(pattern(40, 1));
        saveas(local, "link.bin");
        EXPECT_TRUE(fs::is_symlink(dir.dir / "link.bin")) << c.name;
        EXPECT_EQ(intempdir::readbytes(dir.dir / "roms" / "real.bin"), pattern(40, 1)) << c.name;
        EXPECT_EQ(dir.contents().size(), 3u) << c.name;
    }
}

TEST_F(saving, afailureistoldandchangesnothing)
{
    // Root may write anywhere: for root, the directory itself refuses. An
    // ordinary user is refused the directory's permission, except where the
    // kernel's /proc answers first that no such name is there:
    // the user is shown what the kernel gives them.
    const bool permissionfirst = ::geteuid() != 0 &&
                                 ::open("/proc/kt63-probe", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) < 0 &&
                                 errno == EACCES;
    const char* procrefusal =
        permissionfirst ? "    Erreur lors de la création du fichier (accès refusé)."
                        : "    Erreur lors de la création du fichier (création refusée par le répertoire).";
    struct fcase {
        const char* name;
        std::function<void(const fs::path& dir)> make;
        std::string typed;
        rlim_t limit;   // 0: none
        const char* line;
    };
    const fcase cases[] = {
        {"a directory that does not exist", [](const fs::path&) {}, "nosuch\\img.bin", 0,
         "    Erreur lors de la création du fichier (répertoire introuvable)."},
        {"a name that is a directory",
         [](const fs::path& dir) {
             fs::create_directory(dir / "roms");
             intempdir::writebytes(dir / "roms" / "a.bin", "kept");
         },
         "roms", 0, "    Erreur lors de la création du fichier (ce nom n'est pas un fichier)."},
        {"a name that is a FIFO", [](const fs::path& dir) { mkfifo((dir / "pipe").c_str(), 0600); }, "pipe", 0,
         "    Erreur lors de la création du fichier (ce nom n'est pas un fichier)."},
        {"the current directory removed from outside",
         [](const fs::path& dir) {
             fs::create_directory(dir / "gone");
             fs::current_path(dir / "gone");
             fs::remove(dir / "gone");
         },
         "img.bin", 0, "    Erreur lors de la création du fichier (répertoire supprimé)."},
        {"/proc, which takes no new file", [](const fs::path&) {}, "C:\\proc\\img.bin", 0, procrefusal},
        {"/proc/self, through its link", [](const fs::path&) {}, "C:\\proc\\self\\img.bin", 0, procrefusal},
        {"the disk takes no more bytes part-way",
         [](const fs::path& dir) { intempdir::writebytes(dir / "img.bin", "the former image"); }, "img.bin", 1000,
         "    Erreur lors de l'écriture du fichier (taille de fichier limitée)."},
    };
    for (const auto& c : cases) {
        fakes local;
        intempdir dir;
        c.make(dir.dir);
        auto before = dir.contents();
        setimage(pattern(32768));
        {
            std::optional<filesizelimit> limit;
            if (c.limit != 0) limit.emplace(c.limit);
            saveas(local, c.typed);
        }
        EXPECT_EQ(st.unsaved, 1) << c.name;
        EXPECT_EQ(dir.contents(), before) << c.name << ": the former file as it was, nothing beside it";
        auto lines = local.console.lines();
        ASSERT_GE(lines.size(), 7u) << c.name;
        EXPECT_EQ(lines[lines.size() - 7], c.line) << c.name;
        EXPECT_EQ(lines[lines.size() - 6], "    La SAUVEGARDE n'a pas été effectuée.") << c.name;
        EXPECT_EQ(lines[lines.size() - 5], "") << c.name;
        EXPECT_EQ(lines[lines.size() - 3], dialogline("Tapez une touche")) << c.name;
        EXPECT_EQ(local.clock.sleeps, (std::vector<unsigned>{10, 10})) << c.name << ": the same key pause";
    }
}

// A descriptor's link in /proc shows the file it is open on: the save must
// not rename over that file, which the descriptor's holder still writes to.
TEST_F(saving, adescriptorsnameisnofiletoreplace)
{
    const fs::path log = tmp.dir / "log.txt";
    intempdir::writebytes(log, "the log so far\n");
    int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    setimage(pattern(100));
    saveas(io, "C:\\proc\\self\\fd\\" + std::to_string(fd));
    ::close(fd);
    EXPECT_EQ(intempdir::readbytes(log), "the log so far\n");
    EXPECT_EQ(st.unsaved, 1);
    auto lines = io.console.lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[lines.size() - 7], "    Erreur lors de la création du fichier (ce nom n'est pas un fichier).");
}

// Root may write any file, so the save runs as an ordinary user, in a child.
TEST_F(saving, afilethatmaynotbewrittenisnotreplaced)
{
    const fs::path file = tmp.dir / "ro.bin";
    intempdir::writebytes(file, "the former image");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    setimage(pattern(100));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        constexpr uid_t nobody = 65534;
        // The directory is the user's own: only the file says no.
        if (::geteuid() == 0 &&
            (::chown(tmp.dir.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        fakes local;
        local.console.type("x").line("ro.bin").type("k");
        saveimage(st);
        auto lines = local.console.lines();
        bool reported = lines.size() >= 7 &&
                    lines[lines.size() - 7] == "    Erreur lors de la création du fichier (accès refusé).";
        bool kept = intempdir::readbytes(file) == "the former image" && tmp.contents().size() == 1;
        ::_exit(reported && kept && st.unsaved == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, or not reported; 2: could not become an ordinary user";
}

TEST_F(saving, afaileddrivechangewritesnothing)
{
    setimage(pattern(100));
    io.console.type("N").type("N").line("d").type("k");
    saveimage(st);
    EXPECT_EQ(st.unsaved, 1);
    EXPECT_TRUE(tmp.contents().empty());
    auto lines = io.console.lines();
    EXPECT_EQ(lines[lines.size() - 6], "    Erreur lors du changement du disque courant.");
    EXPECT_EQ(lines[lines.size() - 3], dialogline("Tapez une touche"));
}

// The temporary name is of fixed length: the target's own may be as long as
// the file system allows.
TEST_F(saving, atargetnameatthefilesystemslimitsaves)
{
    const std::string longest(NAME_MAX, 'n');
    struct tcase {
        const char* name;
        std::string typed;
    };
    fs::create_symlink(longest, tmp.dir / "link.bin");
    for (const tcase& c : {tcase{"the name itself", longest}, tcase{"through a link", "link.bin"}}) {
        fs::remove(tmp.dir / longest);
        const std::string bytes = pattern(300, 4);
        saveresult r = savefile(c.typed, reinterpret_cast<const std::uint8_t*>(bytes.data()), 300);
        EXPECT_EQ(r.step, savestep::done) << c.name;
        EXPECT_EQ(intempdir::readbytes(tmp.dir / longest), bytes) << c.name;
        EXPECT_EQ(tmp.contents().size(), 2u) << c.name << ": the file and the link, nothing beside them";
    }
}

// A directory that others may share, holding two links planted there: to a
// file of the saver's outside it (image.bin) and to the directory outside
// (sub). Who owns what is the case's.
struct sharedlinks {
    fs::path secret, shared;

    sharedlinks(const fs::path& dir, mode_t mode, uid_t dirowner, uid_t linkowner, uid_t saver)
        : secret(dir / "outside" / "secret.bin"), shared(dir / "shared")
    {
        fs::create_directory(dir / "outside");
        intempdir::writebytes(secret, "the saver's own file");
        fs::create_directory(shared);
        fs::create_symlink(secret, shared / "image.bin");
        fs::create_symlink(dir / "outside", shared / "sub");
        bool made = ::chmod(dir.c_str(), 0755) == 0 && ::chmod(secret.c_str(), 0600) == 0 &&
                    ::chown(secret.c_str(), saver, saver) == 0 &&
                    ::chown(secret.parent_path().c_str(), saver, saver) == 0 &&
                    ::chown(shared.c_str(), dirowner, dirowner) == 0 && ::chmod(shared.c_str(), mode) == 0 &&
                    ::lchown((shared / "image.bin").c_str(), linkowner, linkowner) == 0 &&
                    ::lchown((shared / "sub").c_str(), linkowner, linkowner) == 0;
        EXPECT_TRUE(made) << "the shared directory could not be set up";
    }
};

// Saving into a directory that other users share, by root (as the README
// allows for direct I/O) and by an ordinary user: a link one of them
// planted there is not followed. For a user, the kernel's rule for sticky
// world-writable directories; root follows no other user's link anywhere,
// since a user's own directory is theirs to plant links in.
TEST_F(saving, alinkplantedinashareddirectoryisnotfollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give links and directories to other users";
    constexpr uid_t user = 65533, other = 65534;
    struct pcase {
        const char* name;
        mode_t mode;          // of the shared directory
        bool dirbyother;      // its owner: the other user, else root
        bool linkbyother;     // the links' owner: the other user, else the saver
        const char* typed;    // in the shared directory
        bool byuser, byroot;  // followed when a user saves, when root does
    };
    const pcase cases[] = {
        {"another user's link in a sticky world-writable directory", 01777, false, true, "image.bin", false, false},
        {"another user's link to a directory on the way", 01777, false, true, "sub/secret.bin", false, false},
        {"the saver's own link", 01777, false, false, "image.bin", true, true},
        {"a link of the directory's owner", 01777, true, true, "image.bin", true, false},
        {"another user's link, the directory not sticky", 0777, false, true, "image.bin", true, false},
        {"another user's link, the directory not world-writable", 01775, false, true, "image.bin", true, false},
    };
    const std::string bytes = pattern(64, 2);
    for (const auto& c : cases) {
        for (uid_t saver : {uid_t{0}, user}) {
            fakes local;
            intempdir dir;
            const std::string name = std::string(c.name) + (saver == 0 ? ", root saves" : ", a user saves");
            sharedlinks s(dir.dir, c.mode, c.dirbyother ? other : 0, c.linkbyother ? other : saver, saver);
            fs::current_path(s.shared);
            const bool followed = saver == 0 ? c.byroot : c.byuser;
            if (saver == 0) {
                setimage(bytes);
                saveas(local, c.typed);
                EXPECT_EQ(st.unsaved, followed ? 0 : 1) << name;
                auto lines = local.console.lines();
                ASSERT_GE(lines.size(), 7u) << name;
                if (!followed) {
                    EXPECT_EQ(lines[lines.size() - 7],
                              "    Erreur lors de la création du fichier (lien d'autrui, non suivi par root).")
                        << name;
                }
            } else {
                pid_t pid = ::fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    if (::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(3);
                    saveresult r = savefile(c.typed, reinterpret_cast<const std::uint8_t*>(bytes.data()), 64);
                    ::_exit(r.step == savestep::done ? 0 : r.reason == savereason::otherslink ? 1 : 2);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFEXITED(status)) << name;
                EXPECT_EQ(WEXITSTATUS(status), followed ? 0 : 1)
                    << name << ": 0 saved, 1 refused at the link, 2 refused otherwise, 3 no user";
            }
            EXPECT_EQ(intempdir::readbytes(s.secret), followed ? bytes : "the saver's own file") << name;
            if (!followed) {
                EXPECT_EQ(dir.contents().size(), 5u) << name << ": the two links as they were, nothing beside them";
            }
        }
    }
}

// Another user swaps a directory of theirs with their link to a root-only
// directory, without pause, while root saves into the directory by name: each
// save either lands in the directory or is refused at the link, and never
// creates or replaces a file in the root-only directory. The swapper stops
// once the saves are done, or after a bounded number of swaps.
TEST_F(saving, alinkswappedinduringasaveisneverwrittenthrough)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the link to another user";
    constexpr uid_t other = 65534;
    const fs::path shared = tmp.dir / "shared", secret = tmp.dir / "secret";
    fs::create_directory(secret);
    ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
    intempdir::writebytes(secret / "passwd", "root's own");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    fs::create_directory(shared / "race");
    ASSERT_EQ(::chown((shared / "race").c_str(), other, other), 0);
    fs::create_symlink(secret, shared / "racelink");
    ASSERT_EQ(::lchown((shared / "racelink").c_str(), other, other), 0);

    void* mem = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* stop = new (mem) std::atomic<int>(0);
    pid_t swapper = ::fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        int d = ::open(shared.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (long n = 0; n < 100'000'000 && stop->load() == 0; ++n)
            ::renameat2(d, "race", d, "racelink", RENAME_EXCHANGE);
        ::_exit(0);
    }
    const std::string bytes = pattern(100, 6);
    std::set<std::string> saved;   // the names of the saves done
    for (int i = 0; i < 300; ++i) {
        char numbered[16];
        std::snprintf(numbered, sizeof numbered, "v%03d.bin", i);
        const std::string name = i % 2 == 0 ? numbered : "passwd";
        saveresult r = savefile((shared / "race" / name).string(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                100);
        if (r.step == savestep::done) saved.insert(name);
        else EXPECT_EQ(r.reason, savereason::rootslink) << name << ": refused only at the link";
    }
    stop->store(1);
    int status = 0;
    ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
    ::munmap(mem, sizeof(std::atomic<int>));

    auto names = [](const fs::path& d) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<std::string> landed = names(secret);
    EXPECT_EQ(landed, std::vector<std::string>{"passwd"})
        << landed.size() - 1 << " files created in the root-only directory";
    EXPECT_EQ(intempdir::readbytes(secret / "passwd"), "root's own") << "replaced through the link";
    const fs::path race = fs::is_symlink(shared / "race") ? shared / "racelink" : shared / "race";
    EXPECT_EQ(names(race), std::vector<std::string>(saved.begin(), saved.end()))
        << "each save done in the directory, and no temporary file";
    EXPECT_FALSE(saved.empty()) << "no save was ever done";
}

// A signal that ends the program during a save takes the save's temporary
// file with it. The save is slowed by a file system whose writes wait.
TEST_F(saving, asignalduringasaveremovesitstemporaryfile)
{
    faultyfs disk(1);
    if (!disk.skipreason.empty()) GTEST_SKIP() << disk.skipreason;
    for (int sig : {SIGINT, SIGTERM}) {
        const fs::path target = disk.dir / "img.bin";
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            catchsignals();
            const std::string bytes = pattern(1000);
            savefile(target.string(), reinterpret_cast<const std::uint8_t*>(bytes.data()), 1000);
            ::_exit(0);
        }
        auto entries = [&disk] {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(disk.dir)) names.push_back(e.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        };
        bool underway = false;
        for (int i = 0; i < 200 && !underway; ++i) {
            for (const std::string& n : entries()) underway |= n.starts_with(".kt63-");
            if (!underway) ::usleep(10000);
        }
        EXPECT_TRUE(underway) << strsignal(sig) << ": the save never began";
        ::kill(pid, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << ": ended by it";
        // FUSE keeps a file removed while open under a hidden name until the
        // dead process's descriptor is released, which reaches the file
        // system after waitpid, later still on a loaded machine.
        auto hidden = [&entries] {
            for (const std::string& n : entries()) if (n.starts_with(".fuse_hidden")) return true;
            return false;
        };
        for (int i = 0; i < 300 && hidden(); ++i) ::usleep(10000);
        EXPECT_EQ(entries(), std::vector<std::string>{"broken.bin"}) << strsignal(sig);
    }
}

TEST_F(saving, drawsthedialogexactly)
{
    fs::create_directory(tmp.dir / "roms");
    setimage(pattern(5));
    io.console.type("n").type("N").line("C").line("roms").line("img.bin").type("k");
    saveimage(st);
    ASSERT_EQ(io.console.clears, 1);
    std::string dir = intempdir::dosform(tmp.dir);
    std::vector<std::string> want = filedialoghead("                            SAUVEGARDE", dir);
    append(want, {
        dialogtop,
        dialogline("Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"),
        dialogline("OUI: Tapez [O]  ──  NON: Tapez [N]"),
        dialogbottom,
        "",
        dialogtop,
        "   │ Le fichier derva-T-il être sur le disque C:\\ ?                    │",
        dialogline("OUI: Tapez [O]  ──  NON: Tapez [N]"),
        dialogbottom,
        "",
        dialogtop,
        dialogline("Tapez la lettre (A,B,C,D,...) du disque où SAUVEGARDER"),
        dialogbottom,
        "",
        "    ══►C",
        "",
        dialogtop,
        dialogline("Tapez le réperoire où se situera le fichier SAUVEGARDE"),
        "   │ Exemples corrects: C:\\ C:\\elec C:\\elec\\eprom \\elec \\elec\\eprom    │",
        dialogbottom,
        "",
        "    ══►roms",
        "",
        "    NOUVEAU REPERTOIRE EN COURS: " + dir + "\\roms",
        dialogtop,
        dialogline("Tapez maintenant un nom du fichier pour la SAUVEGARDE"),
        dialogline("(si le fichier existe déjà il sera ECRASE)"),
        dialogbottom,
        "",
        "    ══►img.bin",
        "",
        "",
        dialogtop,
        dialogline("SAUVEGARDE effectuée. Tapez une touche"),
        dialogbottom,
        "k",
    });
    EXPECT_EQ(io.console.lines(), want);
    EXPECT_EQ(intempdir::readbytes(tmp.dir / "roms" / "img.bin"), pattern(5));
    EXPECT_EQ(io.clock.sleeps, (std::vector<unsigned>{10, 10}));
}

}  // namespace
