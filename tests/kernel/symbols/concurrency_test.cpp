// concurrency_test.cpp: symbols made and looked up from several threads at once.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kernel/symbols/symtab_state.h"

namespace {

TEST(GensymThreads, SameNewNamesGiveOneSymbolEach)
{
    constexpr int thread_count = 8;
    constexpr std::size_t name_count = 1000;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < name_count; ++i)
        names.push_back("threads-new-" + std::to_string(i));

    std::vector<std::vector<symbol *>> seen(thread_count, std::vector<symbol *>(name_count));
    std::latch start(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Each thread starts elsewhere in the list, so that they meet on every name.
            for (std::size_t k = 0; k < name_count; ++k) {
                const std::size_t i = (k + t * name_count / thread_count) % name_count;
                seen[t][i] = gensym(names[i].c_str());
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    std::set<symbol *> distinct;
    for (std::size_t i = 0; i < name_count; ++i) {
        ASSERT_NE(seen[0][i], nullptr);
        EXPECT_EQ(seen[0][i]->name, names[i]);
        for (int t = 1; t < thread_count; ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << names[i] << " on thread " << t;
        distinct.insert(seen[0][i]);
    }
    EXPECT_EQ(distinct.size(), name_count);
}

TEST(GensymThreads, LookupsOfExistingNamesTakeNoLock)
{
    const char *names[] = {"bang", "", "threads-existing-one", "threads-existing-two", "_preset"};
    std::vector<symbol *> expected;
    for (const char *name : names)
        expected.push_back(gensym(name));

    using vorl::symtab::g_symtab_critical;
    ASSERT_EQ(systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL), 0);
    std::vector<symbol *> seen;
    std::thread reader([&] {
        for (const char *name : names)
            seen.push_back(gensym(name));
    });
    reader.join();  // would never return if a lookup waited for the lock
    systhread_mutex_unlock(g_symtab_critical);
    EXPECT_EQ(seen, expected);
}

}  // namespace
