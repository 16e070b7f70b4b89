// quittask_test.cpp: quit tasks run once each at shut-down, the last installed first, tasks installed
// while they run included; removing forgets the newest match; a record whose allocator guard is broken
// is reported and left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/core/quittask.h"
#include "support/logging/log_capture.h"

namespace {

std::vector<int> g_ran;

void *note(void *arg)
{
    g_ran.push_back(*static_cast<int *>(arg));
    return nullptr;
}

void *other(void *arg)
{
    g_ran.push_back(-*static_cast<int *>(arg));
    return nullptr;
}

int g_late = 9;
void *install_late(void *arg)
{
    note(arg);
    quittask_install(note, &g_late);
    return nullptr;
}

class Quittask : public ::testing::Test {
protected:
    void SetUp() override
    {
        quittask_exec();
        g_ran.clear();
    }
};

TEST_F(Quittask, TheLastInstalledRunsFirstAndEachRunsOnce)
{
    int first = 1, second = 2, third = 3;
    quittask_install(note, &first);
    quittask_install(note, &second);
    quittask_install(nullptr, &second);  // nothing to run
    quittask_install(note, &third);
    quittask_exec();
    EXPECT_EQ(g_ran, (std::vector<int>{3, 2, 1}));
    quittask_exec();
    EXPECT_EQ(g_ran.size(), 3u);
    EXPECT_EQ(g_quittasks, nullptr);
}

TEST_F(Quittask, ATaskInstalledByARunningTaskRunsToo)
{
    int first = 1, second = 2;
    quittask_install(note, &first);
    quittask_install(install_late, &second);
    quittask_exec();
    EXPECT_EQ(g_ran, (std::vector<int>{2, 9, 1}));
}

TEST_F(Quittask, RemovingForgetsTheNewestMatchOnly)
{
    int a = 1, b = 2;
    struct Case {
        const char *what;
        void (*remove)(int *arg);
        std::vector<int> ran;
    } cases[] = {
        // Installed: note(a), other(a), note(b), note(a); newest last.
        {"remove note", [](int *) { quittask_remove(note); }, {2, -1, 1}},
        {"remove2 note a", [](int *arg) { quittask_remove2(note, arg); }, {2, -1, 1}},
        {"remove2 note with another argument", [](int *) { static int none; quittask_remove2(note, &none); },
         {1, 2, -1, 1}},
        {"remove2 other a", [](int *arg) { quittask_remove2(other, arg); }, {1, 2, 1}},
        {"remove a function never installed", [](int *) { quittask_remove(install_late); }, {1, 2, -1, 1}},
    };
    for (const Case &c : cases) {
        g_ran.clear();
        quittask_install(note, &a);
        quittask_install(other, &a);
        quittask_install(note, &b);
        quittask_install(note, &a);
        c.remove(&a);
        quittask_exec();
        EXPECT_EQ(g_ran, c.ran) << c.what;
    }
}

// A record whose allocator header carries a broken guard: it runs, is reported, and is not freed (it
// lives on this stack, so freeing it would crash).
TEST_F(Quittask, ARecordWithABadGuardIsReportedAndNotFreed)
{
    vorl::test::LogCapture log;
    int value = 5;
    alignas(quittask) uint64_t block[2 + sizeof(quittask) / sizeof(uint64_t)] = {sizeof(quittask), 0xBAD};
    auto *record = reinterpret_cast<quittask *>(&block[2]);
    *record = {g_quittasks, note, &value};
    g_quittasks = record;
    quittask_exec();
    EXPECT_EQ(g_ran, std::vector<int>{5});
    char text[64];
    std::snprintf(text, sizeof text, "sysmem_freeptr: trying to free bad ptr %p", static_cast<void *>(record));
    EXPECT_TRUE(log.contains(text));
}

}  // namespace
