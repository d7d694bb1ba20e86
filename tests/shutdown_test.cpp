// The way out's table of steps: each step once, and no step silently lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "platform/shutdown.h"

namespace {

int runs = 0;

template <int N>
void step()
{
    ++runs;
}

template <int... N>
void registerall(std::integer_sequence<int, N...>)
{
    (atshutdown(step<N>), ...);
}

TEST(shutdown, astepgiventwiceisregisteredonce)
{
    // In a child: the way out runs once a process.
    EXPECT_EXIT(
        {
            atshutdown(step<0>);
            atshutdown(step<0>);
            shutdown();
            std::exit(runs);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(shutdown, morestepsthanthetableholdsendtherun)
{
    EXPECT_DEATH(registerall(std::make_integer_sequence<int, 9>{}), "too many shut-down steps");
}

}  // namespace
