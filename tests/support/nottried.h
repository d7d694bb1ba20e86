#pragma once
// A case of a test that cannot be tried here (it needs root, say): said in
// one line that test.sh lists after the run, for the test passes on without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline void nottried(const std::string& what)
{
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("%s.%s: not tried: %s\n", t->test_suite_name(), t->name(), what.c_str());
    std::fflush(stdout);
}
