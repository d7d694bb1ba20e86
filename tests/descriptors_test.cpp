// What the program writes to its standard output (the help, the version):
// all of it, or a reason; and the descriptors that close themselves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <utility>

#include "platform/descriptors.h"
#include "platform/owned.h"

namespace {

// Checks descriptors that close themselves, and writes that report why they stopped, against the
// kernel itself. The ownership tests keep the plain number beside its owner, so that fcntl can
// still be asked about it once the owner has let go. The write tests use /dev/full and a closed
// descriptor for failures, and a pipe with a reader thread for a text larger than its buffer.
bool isopen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

int opennull()
{
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(ownedfd, handedonuntilthelastownerclosesit)
{
    int fd = opennull();
    ASSERT_GE(fd, 0);
    {
        ownedfd first(fd);
        ownedfd second(std::move(first));
        EXPECT_FALSE(first) << "a moved-from owner holds none";
        {
            ownedfd last;
            last = std::move(second);
            EXPECT_EQ(last.get(), fd);
        }
        EXPECT_FALSE(isopen(fd)) << "closed with its last owner";
    }
}

TEST(ownedfd, takinganotherclosestheformerandkeepserrno)
{
    ownedfd owner(opennull());
    // The second open comes while owner still holds former, so the two numbers differ; the kernel
    // would otherwise give the same lowest free number again.
    int former = owner.get(), next = opennull();
    ASSERT_GE(former, 0);
    ASSERT_GE(next, 0);
    // A failure's errno read after its descriptor was let go is still the failure's.
    errno = ENOSPC;
    owner.reset(next);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(isopen(former));
    EXPECT_TRUE(isopen(next));
    EXPECT_EQ(owner.close(), 0);
    EXPECT_FALSE(isopen(next));
    EXPECT_FALSE(owner);
}

TEST(writewhole, alloritsreason)
{
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(writewhole(full, "Usage: kt63soft\n"), "No space left on device");
    EXPECT_EQ(writewhole(full, ""), "") << "nothing to write";
    close(full);
    int closed = open("/dev/null", O_WRONLY | O_CLOEXEC);
    close(closed);
    EXPECT_EQ(writewhole(closed, "x"), "Bad file descriptor");
}

TEST(writewhole, morethanapipeholdsarriveswhole)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // Over four times the 65536 bytes a Linux pipe holds by default, so the writer has to wait for
    // the reader.
    std::string text(300000, 'k');
    for (std::size_t i = 0; i < text.size(); i += 1000) text[i] = static_cast<char>('a' + (i / 1000) % 26);
    std::string got;
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
    });
    EXPECT_EQ(writewhole(ends[1], text), "");
    // The reader's loop ends when read returns 0, which needs the write end closed; a join before
    // this would never return.
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(got, text);
}

}  // namespace
