// hashtab_concurrency_test.cpp: the slot lists' locks let threads look keys up while others store and delete
// other keys of the same table, slots shared, and let threads make a slot's list at the same moment.
#include <atomic>
#include <thread>
#include <vector>

#include "hashtab_fixture.h"

namespace {

using namespace vorl::test;

constexpr int kReaders = 4;
constexpr int kWriters = 4;
constexpr uintptr_t kFixedKeys = 64;
constexpr uintptr_t kRounds = 400;

// Fixed keys are 1..64; writer w stores and deletes keys 1000 * (w + 1) + n, which share the slots.
TEST_F(HashtabTest, ReadersAndWritersOfDifferentKeys)
{
    _hashtab *x = hashtab_new(13);
    for (uintptr_t key = 1; key <= kFixedKeys; ++key)
        hashtab_storelong(x, key_of(key), static_cast<long>(key) * 3);

    std::atomic<long> wrong{0};
    std::vector<std::thread> threads;
    for (int r = 0; r < kReaders; ++r)
        threads.emplace_back([x, &wrong] {
            for (uintptr_t round = 0; round < kRounds; ++round)
                for (uintptr_t key = 1; key <= kFixedKeys; ++key) {
                    long value = 0;
                    if (hashtab_lookuplong(x, key_of(key), &value) != 0 || value != static_cast<long>(key) * 3)
                        wrong.fetch_add(1, std::memory_order_relaxed);
                }
        });
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([x, w, &wrong] {
            const uintptr_t base = 1000 * static_cast<uintptr_t>(w + 1);
            for (uintptr_t n = 0; n < kRounds; ++n) {
                if (hashtab_storelong(x, key_of(base + n), static_cast<long>(n)) != 0)
                    wrong.fetch_add(1, std::memory_order_relaxed);
                long value = -1;
                if (hashtab_lookuplong(x, key_of(base + n), &value) != 0 || value != static_cast<long>(n))
                    wrong.fetch_add(1, std::memory_order_relaxed);
                if (n % 2 && hashtab_delete(x, key_of(base + n - 1)) != 0)
                    wrong.fetch_add(1, std::memory_order_relaxed);
            }
        });
    for (std::thread &t : threads)
        t.join();

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(hashtab_getsize(x), static_cast<long>(kFixedKeys + kWriters * kRounds / 2));
    object_free(x);
}

TEST_F(HashtabTest, FirstStoresIntoOneSlotFromManyThreads)
{
    // Every thread's first key lands in the same empty slot; no key may be lost.
    for (int attempt = 0; attempt < 50; ++attempt) {
        _hashtab *x = hashtab_new(7);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (uintptr_t t = 0; t < 8; ++t)
            threads.emplace_back([x, t, &ready] {
                ready.fetch_add(1, std::memory_order_acq_rel);
                while (ready.load(std::memory_order_acquire) < 8) {
                }
                hashtab_storelong(x, key_of(3 + 7 * t), static_cast<long>(t));
            });
        for (std::thread &t : threads)
            t.join();
        ASSERT_EQ(hashtab_getsize(x), 8) << attempt;
        object_free(x);
    }
}

}  // namespace
