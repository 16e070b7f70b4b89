// Lists shared between threads, with a mutex, with a read-write lock and with a mutex made at first
// use: walks on several threads while others append, walks that remove items while other walks run,
// and threads that meet a list's missing mutex at once.
#include <atomic>
#include <thread>
#include <unordered_map>

#include "kernel/containers/linklist_build.h"
#include "linklist_fixture.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

struct ListKind {
    const char *name;
    _linklist *(*make)();
};

class ListThreads : public ListTest, public ::testing::WithParamInterface<ListKind> {
protected:
    _linklist *make() { return GetParam().make(); }
};

struct WalkTally {
    std::atomic<long> items{0};
    std::atomic<long> nulls{0};
};

long tally(void *item, void *arg)
{
    auto *t = static_cast<WalkTally *>(arg);
    (item ? t->items : t->nulls).fetch_add(1, std::memory_order_relaxed);
    return 0;
}

TEST_P(ListThreads, WalksWhileOthersAppend)
{
    constexpr long initial = 100, appenders = 2, appended = 2000, walkers = 4, walks = 50;
    _linklist *x = make();
    linklist_flags(x, 2);
    for (long n = 1; n <= initial; ++n)
        linklist_append(x, item(n));

    WalkTally t;
    std::vector<std::thread> threads;
    for (long w = 0; w < walkers; ++w)
        threads.emplace_back([&] {
            for (long i = 0; i < walks; ++i)
                linklist_funall(x, tally, &t);
        });
    for (long a = 0; a < appenders; ++a)
        threads.emplace_back([&, a] {
            for (long n = 0; n < appended; ++n)
                linklist_append(x, item(initial + 1 + a * appended + n));
        });
    for (auto &th : threads)
        th.join();

    EXPECT_EQ(t.nulls.load(), 0);
    EXPECT_GE(t.items.load(), walkers * walks * initial);
    std::vector<long> all = numbers(x);
    std::sort(all.begin(), all.end());
    ASSERT_EQ(static_cast<long>(all.size()), initial + appenders * appended);
    for (long i = 0; i < static_cast<long>(all.size()); ++i)
        ASSERT_EQ(all[i], i + 1);
    EXPECT_EQ(linklist_isiterating(x), 0);
    object_free(x);
}

// Each walk deletes the items of its residue. The items are memory blocks the list owns; a walk
// never reads them (another thread may be freeing them), it looks their ids up by address.
struct Remover {
    _linklist *list;
    const std::unordered_map<void *, long> *ids;
    long residue;
};

long delete_mine(void *item, void *arg)
{
    auto *r = static_cast<Remover *>(arg);
    if (r->ids->at(item) % 3 == r->residue)
        linklist_deleteobject(r->list, item);
    return 0;
}

TEST_P(ListThreads, WalksRemoveWhileOtherWalksRun)
{
    constexpr long count = 3000;
    _linklist *x = make();
    linklist_flags(x, 4);
    std::unordered_map<void *, long> ids;
    for (long id = 0; id < count; ++id) {
        void *block = sysmem_newptr(8);
        ids[block] = id;
        linklist_append(x, block);
    }

    std::vector<std::thread> threads;
    Remover removers[3] = {{x, &ids, 0}, {x, &ids, 1}, {x, &ids, 2}};
    for (auto &r : removers)
        threads.emplace_back([&r] { linklist_funall(r.list, delete_mine, &r); });
    for (auto &th : threads)
        th.join();

    // Every block was freed once (the leak and address checkers see to that) and every element is gone.
    EXPECT_EQ(linklist_getsize(x), 0);
    EXPECT_EQ(x->head, nullptr);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Locks, ListThreads,
                         ::testing::Values(ListKind{"mutex", [] { return linklist_new_locktype(0); }},
                                           ListKind{"rwlock", [] { return linklist_new_locktype(1); }},
                                           ListKind{"deferred", linklist_new_deferredlock}),
                         [](const ::testing::TestParamInfo<ListKind> &kind) { return kind.param.name; });

// Threads that lock a list whose mutex is not made yet, all at once, agree on one mutex: no append
// is lost, and the list keeps the mutex that was stored first.
TEST_F(ListTest, ThreadsMeetingAMissingMutexShareOne)
{
    constexpr long lists = 200, threads_per_list = 4;
    for (long l = 0; l < lists; ++l) {
        _linklist *x = linklist_new_deferredlock();
        x->flags = 2;
        std::atomic<long> waiting{threads_per_list};
        std::vector<std::thread> threads;
        for (long t = 0; t < threads_per_list; ++t)
            threads.emplace_back([&, t] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                linklist_append(x, item(t + 1));
            });
        for (auto &th : threads)
            th.join();
        ASSERT_EQ(linklist_getsize(x), threads_per_list);
        std::vector<long> all = numbers(x);
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, (std::vector<long>{1, 2, 3, 4}));
        EXPECT_NE(x->lock, nullptr);
        object_free(x);
    }
}

}  // namespace
}  // namespace vorl::test
