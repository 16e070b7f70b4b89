// nesting_test.cpp: deeply nested documents. The reader takes objects and arrays nested up to its
// limit and reports deeper ones as a syntax error at the byte that opens one level too many; a document
// at the limit is read, written, compared, cloned and freed on a thread with a small stack, and
// nesting built in code of any depth is written and freed there.
#include <pthread.h>

#include <functional>
#include <string>

#include "files/json/json_fixture.h"
#include "files/json/jsonreader_tables.h"
#include "kernel/dictionary/dictionary_compare.h"
#include "kernel/dictionary/dictionary_count.h"

namespace vorl::test {
namespace {

// The smallest stack the system's threads get, less than any of them has.
constexpr std::size_t small_stack = std::size_t{2} << 20;

// Runs the work on a new thread with the stack size given.
void on_small_stack(const std::function<void()> &work)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, small_stack);
    pthread_t thread;
    auto run = [](void *w) -> void * {
        (*static_cast<const std::function<void()> *>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()> *>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

std::string nested_arrays(int64_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string nested_objects(int64_t depth)
{
    std::string text;
    for (int64_t i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(depth, '}');
    return text;
}

// Objects whose member holds an array that holds the next object.
std::string nested_mixed(int64_t depth)
{
    std::string text;
    for (int64_t i = 0; i < depth / 2; ++i)
        text += "{\"a\":[";
    text += "1";
    for (int64_t i = 0; i < depth / 2; ++i)
        text += "]}";
    return text;
}

using Nesting = JsonTest;

TEST_F(Nesting, DeeperThanTheLimitIsASyntaxError)
{
    const std::string limit = std::to_string(json::deepest_nesting);
    for (const auto &make : {nested_arrays, nested_objects, nested_mixed}) {
        for (const int64_t depth : {json::deepest_nesting + 2, int64_t{100000}}) {
            Parsed p;
            parse_into(p, make(depth));
            EXPECT_EQ(p.err, -1);
            EXPECT_EQ(p.result.type, AT_NONE);
            EXPECT_NE(p.report.find("objects and arrays nested more than " + limit + " levels deep: line=1"),
                      std::string::npos)
                << p.report;
        }
    }
    Parsed p;
    parse_into(p, "{\n  \"a\" : " + nested_arrays(json::deepest_nesting));
    // The '{' is the first level: the last '[' opens one too many, at column 8 + limit.
    const std::string column = std::to_string(8 + json::deepest_nesting + 1);
    EXPECT_NE(p.report.find(": line=2, char=" + column), std::string::npos) << p.report;
}

TEST_F(Nesting, AtTheLimitEveryWalkFitsASmallStack)
{
#if defined(__SANITIZE_THREAD__)
    // Walks of nested dictionaries hold the lock of every level they are inside, and the thread
    // sanitizer's lock-order checker stops the process past 64 locks held by one thread.
    GTEST_SKIP() << "more nested locks than the thread sanitizer tracks";
#endif
    for (const auto &make : {nested_arrays, nested_objects, nested_mixed}) {
        const int64_t depth = json::deepest_nesting;
        on_small_stack([&] {
            Parsed p;
            parse_into(p, make(depth));
            ASSERT_EQ(p.err, 0) << p.report;
            ASSERT_EQ(p.result.type, AT_OBJECT);
            for (const long format : {0L, 1L}) {
                Parsed again;
                parse_into(again, written(p.result, format));
                ASSERT_EQ(again.err, 0) << again.report;
                EXPECT_EQ(dictionary_atoms_compare(1, &p.result, 1, &again.result, 0), 0);
            }
            void *copy = object_clone(static_cast<object *>(p.result.value.obj));
            ASSERT_NE(copy, nullptr);
            atom copied = obj(copy);
            EXPECT_EQ(dictionary_atoms_compare(1, &p.result, 1, &copied, 0), 0);
            object_free(copy);
        });
    }
}

// Containers built in code nest as deep as their maker likes: writing and freeing them do not take
// the machine stack level by level, whether dictionaries, atom arrays or both nest.
TEST_F(Nesting, NestingBuiltInCodeIsWrittenAndFreedOnASmallStack)
{
#if defined(__SANITIZE_THREAD__)
    // Writing holds the lock of every dictionary it is inside, more than the thread sanitizer tracks.
    GTEST_SKIP() << "more nested locks than the thread sanitizer tracks";
#endif
    constexpr int64_t depth = 100000;
    const auto live = [] { return vorl::dictionary::s_dictionary_instance_count.load(); };
    const auto array_of = [](object *inner) {
        _atomarray *array = atomarray_new(0, nullptr);
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
        atom element = inner ? obj(inner) : long_atom(1);
        atomarray_appendatom(array, &element);
        return &array->ob;
    };
    const auto dictionary_of = [](object *inner) {
        _dictionary *d = dictionary_new();
        const atom value = inner ? obj(inner) : long_atom(1);
        dictionary_appendatom(d, gensym("a"), &value);
        return &d->ob;
    };
    using Make = object *(*)(object *);
    const struct {
        const char *name;
        Make even;  // the levels counted from the innermost
        Make odd;
    } shapes[] = {{"dictionaries", +dictionary_of, +dictionary_of},
                  {"arrays", +array_of, +array_of},
                  {"both", +array_of, +dictionary_of}};
    for (const auto &shape : shapes) {
        const int64_t before = live();
        object *nested = nullptr;
        std::string opening, closing;  // the compact text around the innermost value, outermost last
        for (int64_t level = 0; level < depth; ++level) {
            const bool dictionary = (level % 2 ? shape.odd : shape.even) == +dictionary_of;
            nested = dictionary ? dictionary_of(nested) : array_of(nested);
            opening += dictionary ? " : \"a\" {" : " [";
            closing += dictionary ? " } " : " ]";
        }
        const std::string expected = std::string(opening.rbegin(), opening.rend()) + "1" + closing;
        std::string text;
        on_small_stack([&] {
            text = written(obj(nested), 0);
            object_free(nested);
        });
        EXPECT_TRUE(text == expected) << shape.name << ": " << text.substr(0, 80);
        EXPECT_EQ(live(), before) << shape.name;
    }
}

}  // namespace
}  // namespace vorl::test
