// concurrency_test.cpp: symbols made and looked up from several threads at once.
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kernel/symbols/symtab.h"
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

// Threads that missed a name in its bucket wait for the lock while one of them makes it: those after it
// must find what was put in front of the bucket meanwhile, the same name or another that shares it.
TEST(GensymThreads, ThreadsWaitingToMakeNamesOfOneBucketSeeWhatWasMadeMeanwhile)
{
    struct Case {
        const char *label;
        std::vector<std::string> names;  // one thread each
    };
    const Case cases[] = {
        {"one new name", {"threads-waiting-same", "threads-waiting-same", "threads-waiting-same"}},
        {"names sharing their hashed bytes",
         {"threads-wait-16by-one", "threads-wait-16by-two", "threads-wait-16by-three", "threads-wait-16by-one"}},
    };
    using vorl::symtab::g_symtab_critical;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string &name : c.names)
            ASSERT_EQ(rawhash(name.c_str()) % vorl::symtab::bucket_count,
                      rawhash(c.names[0].c_str()) % vorl::symtab::bucket_count);
        std::vector<symbol *> seen(c.names.size());
        std::latch walked(static_cast<std::ptrdiff_t>(c.names.size()));
        ASSERT_EQ(systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL), 0);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            threads.emplace_back([&, i] {
                walked.count_down();
                seen[i] = gensym(c.names[i].c_str());
            });
        walked.wait();
        // Long enough for every thread to have walked the bucket and to wait for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        systhread_mutex_unlock(g_symtab_critical);
        for (std::thread &thread : threads)
            thread.join();
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            ASSERT_NE(seen[i], nullptr);
            EXPECT_EQ(seen[i]->name, c.names[i]);
            EXPECT_EQ(gensym(c.names[i].c_str()), seen[i]);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_EQ(seen[i] == seen[j], c.names[i] == c.names[j]) << c.names[i] << " / " << c.names[j];
        }
    }
}

}  // namespace
