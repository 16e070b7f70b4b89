// The list of top-level patchers: kept in order under its own mutex, so that patchers may be added and
// removed from several threads at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "patcher/patcherutils.h"
#include "vorl/jpatcher_api.h"

namespace {

// Four threads each add 200 objects and then take out their own 200, so additions and removals of
// different threads overlap.
TEST(PatcherUtils, AddingAndRemovingFromSeveralThreadsLeavesNothingBehind)
{
    patcherutils_init();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    // Both levels have their full size before the first thread starts and do not grow, so the
    // addresses given to the list stay valid.
    std::vector<std::vector<object>> stand_ins(kThreads, std::vector<object>(kPerThread));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&stand_ins, t] {
            for (object &x : stand_ins[t])
                patcherutils_addtoplevelpatcher(&x);
            for (object &x : stand_ins[t])
                patcherutils_removetoplevelpatcher(&x);
        });
    // The checks wait for all the threads, since a thread still running could have objects in the
    // list.
    for (std::thread &thread : threads)
        thread.join();
    for (const auto &group : stand_ins)
        for (const object &x : group)
            EXPECT_FALSE(vorl::patcher::is_toplevel(const_cast<object *>(&x)));
}

TEST(PatcherUtils, RemovingAPatcherNotInTheListIsIgnored)
{
    object kept{};
    object stranger{};
    patcherutils_addtoplevelpatcher(&kept);
    patcherutils_removetoplevelpatcher(&stranger);
    patcherutils_addtoplevelpatcher(nullptr);
    EXPECT_TRUE(vorl::patcher::is_toplevel(&kept));
    EXPECT_FALSE(vorl::patcher::is_toplevel(nullptr));
    // The object lives on this test's stack, so it must leave the list before the test returns.
    patcherutils_removetoplevelpatcher(&kept);
    EXPECT_FALSE(vorl::patcher::is_toplevel(&kept));
}

}  // namespace
