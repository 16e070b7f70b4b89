// threads_test.cpp: a dictionary in locking mode shared by writers and readers on several threads.
#include <thread>

#include "dictionary_fixture.h"

namespace {

using namespace vorl::test;

class DictionaryThreads : public DictionaryTest {};

TEST_F(DictionaryThreads, WritersAndReadersShareOneDictionary)
{
    constexpr long per_thread = 500;
    std::vector<std::thread> threads;
    for (long t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (long i = 0; i < per_thread; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                dictionary_appendlong(d, gensym(key.c_str()), i);
                long value = -1;
                dictionary_getlong(d, gensym(key.c_str()), &value);
                EXPECT_EQ(value, i);
                dictionary_appendlong(d, gensym("shared"), i);
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(dictionary_getentrycount(d), 4 * per_thread + 1);
    EXPECT_EQ(static_cast<long>(ordered_keys().size()), 4 * per_thread + 1);
}

}  // namespace
