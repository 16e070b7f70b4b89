// threads_test.cpp: a dictionary in locking mode shared by writers and readers on several threads (its
// first keys stored at once too), and readers that turn stored "string" objects into symbols while
// other threads read the same values, in read-only mode too.
#include <atomic>
#include <functional>
#include <thread>

#include "dictionary_fixture.h"
#include "kernel/containers/atomarray_internal.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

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

// Runs each reader on its own thread, all released at once, a number of rounds.
void race(const std::vector<std::function<void()>> &readers)
{
    std::atomic<int> waiting{static_cast<int>(readers.size())};
    std::vector<std::thread> threads;
    for (const auto &read : readers)
        threads.emplace_back([&waiting, &read] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
            }
            read();
        });
    for (auto &t : threads)
        t.join();
}

constexpr int kRounds = 40;

TEST_F(DictionaryThreads, FirstKeysStoredAtOnceShareTheMutexAndPartsMadeForThem)
{
    symbol *const keys[] = {gensym("first0"), gensym("first1"), gensym("first2"), gensym("first3")};
    for (int round = 0; round < kRounds; ++round) {
        _dictionary *x = dictionary_new();
        std::vector<std::function<void()>> writers;
        for (symbol *key : keys)
            writers.emplace_back([x, key] { dictionary_appendlong(x, key, 1); });
        race(writers);
        EXPECT_EQ(dictionary_getentrycount(x), 4);
        for (symbol *key : keys)
            EXPECT_EQ(dictionary_hasentry(x, key), 1);
        object_free(x);
    }
}

// A value of three "string" objects in an atom array the dictionary owns.
void store_string_list(_dictionary *x, symbol *key, _atomarray **array = nullptr)
{
    atom texts[3];
    for (int i = 0; i < 3; ++i)
        atom_setobj(&texts[i], string_new(std::string(1, static_cast<char>('x' + i)).c_str()));
    dictionary_appendatoms(x, key, 3, texts);
    if (array)
        dictionary_getatomarray(x, key, reinterpret_cast<object **>(array));
}

std::string list_text(long count, const atom *atoms)
{
    std::string text;
    for (long i = 0; i < count; ++i)
        text += atoms[i].type == AT_SYMBOL ? atoms[i].value.sym->name : "?";
    return text;
}

// A converting read of the list value: three symbols.
void read_list_converted(_dictionary *x, symbol *list)
{
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(x, list, &count, &atoms), 0);
    EXPECT_EQ(list_text(count, atoms), "xyz");
}

// Converting getters change the stored value: two of them, or one and a plain reader, must not
// meet in it, also where the dictionary takes no lock (read-only mode).
TEST_F(DictionaryThreads, ReadersThatConvertStringsShareTheValueSafely)
{
    for (const long readonly : {1L, 0L}) {
        SCOPED_TRACE(readonly ? "read-only" : "locking");
        for (int round = 0; round < kRounds; ++round) {
            _dictionary *x = dictionary_new();
            dictionary_readonly(x, readonly);
            symbol *text = gensym("text");
            symbol *list = gensym("list");
            dictionary_appendstring(x, text, "hello");
            store_string_list(x, list);
            auto convert_one = [&] {
                symbol *s = nullptr;
                EXPECT_EQ(dictionary_getsym(x, text, &s), 0);
                EXPECT_EQ(s, gensym("hello"));
            };
            auto convert_list = [&] { read_list_converted(x, list); };
            auto copy_list = [&] {
                long count = 0;
                atom *atoms = nullptr;
                ASSERT_EQ(dictionary_copyatoms(x, list, &count, &atoms), 0);
                EXPECT_EQ(list_text(count, atoms), "xyz");
                sysmem_freeptr(atoms);
            };
            auto read_text = [&] {
                const char *value = nullptr;
                EXPECT_EQ(dictionary_getstring(x, text, &value), 0);
            };
            // Asking for the value's kind looks at the string a converting reader may be freeing.
            auto ask_kind = [&] { dictionary_entryisstring(x, text); };
            race({convert_one, convert_one, convert_list, convert_list, copy_list, read_text, ask_kind});
            EXPECT_EQ(dictionary_entryisstring(x, text), 0);
            object_free(x);
        }
    }
}

// The conversion writes the atoms of a list value under the array's write lock, so a reader of the
// array that holds its read lock never sees it half done.
TEST_F(DictionaryThreads, ConversionInAListWaitsForTheListsReaders)
{
    for (int round = 0; round < kRounds; ++round) {
        _dictionary *x = dictionary_new();
        symbol *list = gensym("list");
        _atomarray *array = nullptr;
        store_string_list(x, list, &array);
        ASSERT_NE(array, nullptr);
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK);
        auto convert = [&] { read_list_converted(x, list); };
        auto read_array = [&] {
            vorl::atomarray::ReadLock hold(array);
            for (int64_t i = 0; i < array->count; ++i) {
                const atom &a = array->atoms[i];
                EXPECT_TRUE(a.type == AT_SYMBOL || (a.type == AT_OBJECT && atomisstring(&a)));
            }
        };
        race({convert, read_array, read_array});
        object_free(x);
    }
}

}  // namespace
