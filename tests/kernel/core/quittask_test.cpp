// quittask_test.cpp: quit tasks run once each at shut-down, the last installed first.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/core/quittask.h"

namespace {

std::vector<int> g_ran;

void *note(void *arg)
{
    g_ran.push_back(*static_cast<int *>(arg));
    return nullptr;
}

TEST(Quittask, TheLastInstalledRunsFirstAndEachRunsOnce)
{
    g_ran.clear();
    int first = 1, second = 2, third = 3;
    quittask_install(note, &first);
    quittask_install(note, &second);
    quittask_install(nullptr, &second);  // nothing to run
    quittask_install(note, &third);
    quittask_run();
    EXPECT_EQ(g_ran, (std::vector<int>{3, 2, 1}));
    quittask_run();
    EXPECT_EQ(g_ran.size(), 3u);
}

}  // namespace
