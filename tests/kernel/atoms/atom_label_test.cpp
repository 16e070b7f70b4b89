// atom_label_test.cpp: the plain texts of atoms for labels, user messages and the console, and the
// bounded text helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "atoms_support.h"
#include "kernel/atoms/atomtext.h"
#include "support/kernel/core_double.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::test;

// Owns one kernel object for the length of a test. Keep it as a plain local, because a copy would
// free the same object again.
struct Thing {
    Thing() : x(new_object("thing")) {}
    ~Thing()
    {
        // A test may have cleared the magic number to fake a bad object. It has to be restored
        // first, or object_free would be handed an object that no longer passes as one.
        static_cast<object *>(x)->magic = OBJECT_MAGIC;
        object_free(x);
    }
    void *x;
};

std::string bad_object_line(void *x)
{
    // The message prints the address with %x, so only its low 32 bits appear; the cast cuts the
    // expected value in the same way.
    char line[64];
    std::snprintf(line, sizeof line, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
    return line;
}

TEST(AtomLabel, AtomsToTextWritesPlainTextsJoinedByBlanks)
{
    Thing thing;
    const atom atoms[] = {L(-1), F(2.5),  S("a b;c"), SEMI(), D(2), DS("1x"), O(thing.x),
                          COMMA(), O(nullptr), S(""), TYPED(AT_NONE), TYPED(99), L(7)};
    char text[256];
    // Filled with 'x' so that a missing terminating zero would show up as extra characters.
    std::memset(text, 'x', sizeof text);
    // Symbols are written without quotes or escapes. Three blanks stand before the 7: one follows
    // "thing", and two of the atoms in between add a blank but no text.
    const std::string expected = "-1 2.500000 a b;c $2 $1x thing   7";
    // The result counts the terminating zero: 34 characters give 35.
    EXPECT_EQ(atoms_totext(text, sizeof atoms / sizeof atoms[0], atoms), static_cast<long>(expected.size() + 1));
    EXPECT_EQ(std::string(text), expected);

    // An empty list returns 0 and not 1, yet the buffer is still ended as an empty string.
    EXPECT_EQ(atoms_totext(text, 0, atoms), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(atoms_totext(text, 1, atoms + 3), 0);  // a semicolon writes nothing
    EXPECT_STREQ(text, "");
}

TEST(AtomLabel, AppendAtomAddsOneTextAndABlank)
{
    // appendatom looks for the end of the text already there and is told no size, so the buffer
    // must start as a valid string and have room left. The semicolon adds neither text nor blank.
    char text[64] = "x ";
    const atom atoms[] = {L(5), SEMI(), F(-0.5), S("s")};
    for (const atom &a : atoms)
        appendatom(&a, text);
    EXPECT_STREQ(text, "x 5 -0.500000 s ");
}

TEST(AtomLabel, AtomStringAndAttostrGiveOneAtomsText)
{
    Thing thing;
    // The two functions agree except on floats and null objects: atom_string writes floats with
    // two decimals and null as "NULL", where attostr gives "?" and an empty text. Rounding keeps
    // the sign, so -0.004 becomes "-0.00".
    struct Case {
        atom a;
        const char *atom_string;
        const char *attostr;
    } const cases[] = {
        {TYPED(AT_NONE), "(end)", "(end)"},
        {L(-3), "-3", "-3"},
        {F(2.5), "2.50", "?"},
        {F(1.0 / 3), "0.33", "?"},
        {F(-0.004), "-0.00", "?"},
        {S("a b"), "a b", "a b"},
        {O(thing.x), "thing", "thing"},
        {O(nullptr), "NULL", ""},
        {SEMI(), ";", ";"},
        {COMMA(), ",", ","},
        {D(4), "$4", "$4"},
        {DS("1x"), "$1x", "$1x"},
        {TYPED(AT_LONG_OPT), "?", "?"},
        {TYPED(AT_DIRECT), "?", "?"},
        {TYPED(AT_VARARGS_RESULT), "?", "?"},
        {TYPED(-1), "?", "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(describe(c.a));
        EXPECT_STREQ(atom_string(&c.a), c.atom_string);
        EXPECT_STREQ(attostr(c.a.type, &c.a.value), c.attostr);
    }
    const atom l = L(12);
    EXPECT_STREQ(attostr(0x100 | AT_LONG, &l.value), "12");  // only the low byte is the type
    EXPECT_STREQ(atom_string(nullptr), "");

    // The two results live in different buffers.
    const atom s = S("first");
    // Both results are held at the same time; with a shared buffer the second call would overwrite
    // "first".
    const char *one = atom_string(&s);
    const char *two = attostr(AT_LONG, &l.value);
    EXPECT_STREQ(one, "first");
    EXPECT_STREQ(two, "12");

    // Drops earlier posts, so the comparison below sees just the line caused by the bad object.
    core_double().clear();
    // Without its magic number the object fails the kernel's check: the text is empty and one line
    // is posted. The destructor of Thing puts the number back.
    static_cast<object *>(thing.x)->magic = 0;
    const atom bad = O(thing.x);
    EXPECT_STREQ(atom_string(&bad), "");
    EXPECT_EQ(posted_texts(), std::vector<std::string>{bad_object_line(thing.x)});
}

TEST(AtomLabel, AtomStringBuffersBelongToTheirThread)
{
    const atom main_atom = S("main thread");
    // This pointer is held while the other threads write their own texts, and is read again at the
    // end to show that nothing overwrote it.
    const char *main_text = atom_string(&main_atom);
    std::vector<std::thread> threads;
    // Both vectors get their full size before a thread starts, and each thread writes only its own
    // element, so no lock is needed and no element moves.
    std::vector<std::string> seen(4);
    std::vector<const char *> buffers(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([i, &seen, &buffers] {
            const atom a = L(i);
            for (int k = 0; k < 1000; ++k)
                buffers[i] = atom_string(&a);
            // The text is copied while its thread still runs, because the thread's buffer may end
            // with it. After the join just the pointer's value is used.
            seen[i] = buffers[i];
        });
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i], std::to_string(i));
        // Workers are compared with the main thread, not with each other: once a thread has ended,
        // a later one may get the same address.
        EXPECT_NE(buffers[i], main_text);
    }
    EXPECT_STREQ(main_text, "main thread");
}

TEST(AtomLabel, PostatomPostsTheLabelText)
{
    Thing thing;
    const std::string long_name(3000, 'n');
    // An empty list means that nothing at all is posted, as for separators. Other texts end in a
    // blank, except the 3000-character name, which is cut to 2047 characters and loses its blank
    // too. The '%' in "100% sure" must come through as text and not act as a format.
    struct Case {
        atom a;
        std::vector<std::string> posted;
    } const cases[] = {
        {L(5), {"5 "}},
        {F(2.5), {"2.500000 "}},
        {S("100% sure"), {"100% sure "}},
        {D(1), {"$1 "}},
        {DS("2x"), {"$2x "}},
        {O(thing.x), {"thing "}},
        {SEMI(), {}},
        {COMMA(), {}},
        {TYPED(AT_NONE), {}},
        {S(long_name.c_str()), {long_name.substr(0, 2047)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(describe(c.a));
        core_double().clear();
        atom a = c.a;
        postatom(&a);
        const auto lines = core_double().lines();
        // Ends the test on a wrong number of lines, before the loop indexes the expected ones.
        ASSERT_EQ(lines.size(), c.posted.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.posted[i]);
            EXPECT_EQ(lines[i].kind, POST_KIND_POST);
            EXPECT_EQ(lines[i].x, nullptr);
        }
    }
    core_double().clear();
    postatom(nullptr);
    EXPECT_TRUE(posted_texts().empty());
}

TEST(TextBounded, SnprintfZeroAlwaysEndsInsideTheBuffer)
{
    // The result is the length the whole text would have had, as with snprintf, so a result equal
    // to or above the size means a cut: "abcdefgh" into 8 bytes returns 8 and keeps 7 characters.
    struct Case {
        std::size_t size;
        const char *text;
        int result;
        const char *expected;
    } const cases[] = {
        {8, "abc", 3, "abc"},
        {8, "abcdefg", 7, "abcdefg"},
        {8, "abcdefgh", 8, "abcdefg"},
        {8, "abcdefghij", 10, "abcdefg"},
        {1, "abc", 3, ""},
    };
    for (const Case &c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(snprintf_zero(buffer, c.size, "%s", c.text), c.result) << c.text;
        EXPECT_STREQ(buffer, c.expected) << c.text;
        // The first byte past the given size must keep its filler.
        EXPECT_EQ(buffer[c.size], 'x');
    }
    char untouched = 'x';
    // A size of 0 leaves no room even for the terminating zero, so nothing is written, but the
    // length 2 is still returned.
    EXPECT_EQ(snprintf_zero(&untouched, 0, "%d", 12), 2);
    EXPECT_EQ(untouched, 'x');
}

TEST(TextBounded, CopyAndAppendNeverPassTheSize)
{
    // The size includes the terminating zero: "hello" fits in 6 and becomes "hell" in 5. A size of
    // 1 gives an empty string, while 0, a negative size or a null source gives null.
    struct CopyCase {
        const char *src;
        long size;
        const char *expected;  // null: the call answers null
    } const copies[] = {
        {"hello", 10, "hello"}, {"hello", 6, "hello"}, {"hello", 5, "hell"}, {"hello", 1, ""}, {"hello", 0, nullptr},
        {"hello", -3, nullptr}, {nullptr, 10, nullptr},
    };
    for (const CopyCase &c : copies) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        char *result = strncpy_zero(buffer, c.src, c.size);
        if (!c.expected) {
            EXPECT_EQ(result, nullptr);
            continue;
        }
        EXPECT_EQ(result, buffer);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.size], 'x');
    }
    EXPECT_EQ(strncpy_zero(nullptr, "a", 4), nullptr);

    // The size is that of the whole buffer, unlike the count of strncat, which limits the
    // characters added. "ab" with "cdef" in 5 bytes has room for two more characters. In 3 bytes
    // "ab" already fills the buffer, and the answer is null rather than an unchanged text.
    struct CatCase {
        const char *start;
        const char *src;
        long size;
        const char *expected;
    } const appends[] = {
        {"ab", "cd", 10, "abcd"}, {"ab", "cdef", 5, "abcd"}, {"ab", "cd", 3, nullptr}, {"abcd", "e", 4, nullptr},
        {"", "xyz", 2, "x"},      {"ab", "cd", 0, nullptr},  {"ab", nullptr, 8, nullptr},
    };
    for (const CatCase &c : appends) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, c.start);
        char *result = strncat_zero(buffer, c.src, c.size);
        if (!c.expected) {
            EXPECT_EQ(result, nullptr) << c.start << " + " << (c.src ? c.src : "null");
            continue;
        }
        EXPECT_EQ(result, buffer);
        EXPECT_STREQ(buffer, c.expected);
    }
    // No terminating zero lies within the four bytes, so the search for the end must stop at the
    // size; running on would read past the array.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(strncat_zero(unterminated, "e", 4), nullptr);
}

}  // namespace
