// string_value_test.cpp: making strings, their text as copies, atoms and blobs, taking blocks, substitution,
// clones, the messages that reach all of these, and a string shared between threads.
#include "string_fixture.h"

#include <cstring>
#include <thread>
#include <vector>

#include "kernel/base/method_call.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::test {
namespace {

// The count is an upper limit, except that 0 means the whole text, unlike the length-limited
// append, where 0 takes nothing. The capacity follows what was copied: three characters of "hello"
// give 4, not 6.
struct MakeCase {
    const char *name;
    const char *text;
    long count;
    StringState expected;
};

void PrintTo(const MakeCase &c, std::ostream *os) { *os << c.name; }

class StringFromCString : public StringTest, public ::testing::WithParamInterface<MakeCase> {};

// The length is always what was copied, also when the count asked for more than the text has.
TEST_P(StringFromCString, HoldsWhatWasCopied)
{
    // With null text the count has no effect: no block is made, and length and capacity stay 0.
    _string *x = string_new_fromcstring(GetParam().text, GetParam().count);
    EXPECT_EQ(state_of(x), GetParam().expected);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringFromCString,
                         ::testing::Values(MakeCase{"CountBelowTheText", "hello", 3, {true, "hel", 3, 4}},
                                           MakeCase{"ZeroTakesTheWholeText", "hello", 0, {true, "hello", 5, 6}},
                                           MakeCase{"CountBeyondTheText", "hi", 10, {true, "hi", 2, 3}},
                                           MakeCase{"NullText", nullptr, 4, {false, "", 0, 0}}),
                         CaseName());

TEST_F(StringTest, NewCopiesTheTextOrHasNone)
{
    const char text[] = "abc";
    _string *x = string_new(text);
    EXPECT_EQ(state_of(x), (StringState{true, "abc", 3, 4}));
    // The string must not keep the caller's pointer, since the caller's array may change or go
    // away before the string does.
    EXPECT_NE(x->text, text);
    EXPECT_EQ(x->flags & STRING_FLAG_LOCKED, 0);
    _string *none = string_new(nullptr);
    EXPECT_EQ(state_of(none), (StringState{false, "", 0, 0}));
    object_free(x);
    object_free(none);
}

// For a plain string both lock calls answer null and there is nothing to release. For a locked one
// they answer the lock itself, which lets the test probe it from outside.
TEST_F(StringTest, OnlyALockedStringTakesALock)
{
    _string *plain = string_new("a");
    EXPECT_EQ(string_rdlock(plain), nullptr);
    EXPECT_EQ(string_wrlock(plain), nullptr);
    _string *locked = string_new_lock("a");
    EXPECT_NE(locked->flags & STRING_FLAG_LOCKED, 0);
    void *lock = string_wrlock(locked);
    EXPECT_EQ(lock, locked->lock);
    // Held for writing, the lock lets no reader in.
    EXPECT_NE(systhread_rwlock_tryrdlock(static_cast<systhread_rwlock>(lock)), 0);
    string_wrunlock(locked);
    // Readers share the lock, so the try for a second read lock succeeds. It is a hold of its own
    // and needs its own unlock, besides the string's, before the string is freed.
    EXPECT_EQ(string_rdlock(locked), lock);
    EXPECT_EQ(systhread_rwlock_tryrdlock(static_cast<systhread_rwlock>(lock)), 0);
    systhread_rwlock_rdunlock(static_cast<systhread_rwlock>(lock));
    string_rdunlock(locked);
    object_free(plain);
    object_free(locked);
}

TEST_F(StringTest, CopyOfTheTextIsTheCallersOwn)
{
    _string *x = string_new("hello");
    char *copy = string_copycstr(x);
    EXPECT_STREQ(copy, "hello");
    EXPECT_NE(copy, x->text);
    sysmem_freeptr(copy);
    _string *none = string_new(nullptr);
    // A string without text still gives the caller a block, holding only the closing zero, so the
    // result can be used without a null check and has to be freed as well.
    copy = string_copycstr(none);
    EXPECT_STREQ(copy, "");
    sysmem_freeptr(copy);
    object_free(x);
    object_free(none);
}

TEST_F(StringTest, ValueTextIntoTheCallersBufferIsCut)
{
    _string *x = string_new("hello");
    char buffer[8] = "zzzzzzz";
    char *text = buffer;
    // The size counts the closing zero: 4 bytes leave room for "hel" and its end.
    long size = 4;
    ASSERT_EQ(string_getvaluetext(x, &size, &text), 0);
    EXPECT_EQ(text, buffer);
    EXPECT_STREQ(buffer, "hel");

    // Without a buffer the copy is a new block whose size comes back.
    text = nullptr;
    // A null text pointer asks for a new block. The size comes back as 6, five characters and the
    // zero, and the caller frees the block.
    size = 0;
    ASSERT_EQ(string_getvaluetext(x, &size, &text), 0);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(size, 6);
    sysmem_freeptr(text);
    object_free(x);
}

// Unlike string_replace, which keeps a large enough block, this sizes the block to the new text:
// the capacity goes from 9 down to 4. Null is refused and the old text stays.
TEST_F(StringTest, ValueTextReplacesTheText)
{
    _string *x = string_new("old text");
    EXPECT_EQ(string_setvaluetext(x, "new"), 0);
    EXPECT_EQ(state_of(x), (StringState{true, "new", 3, 4}));
    EXPECT_EQ(string_setvaluetext(x, nullptr), -1);
    EXPECT_EQ(state_of(x), (StringState{true, "new", 3, 4}));
    object_free(x);
}

TEST_F(StringTest, AtomsRoundTripThroughTheText)
{
    _string *x = string_new(nullptr);
    // The atoms are written with one space between them, "1 2.5 foo", which is 9 characters and a
    // capacity of 10. Reading parses that text again, so the types come from how each word looks.
    std::vector<atom> atoms = make_atoms({L(1), F(2.5), S("foo")});
    ASSERT_EQ(string_setvalueof(x, 3, atoms.data()), 0);
    EXPECT_EQ(state_of(x), (StringState{true, "1 2.5 foo", 9, 10}));

    long count = 0;
    // Starting from null makes the call allocate the atoms, which the caller then frees.
    atom *parsed = nullptr;
    ASSERT_EQ(string_getvalueof(x, &count, &parsed), 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(atom_getlong(&parsed[0]), 1);
    EXPECT_DOUBLE_EQ(atom_getfloat(&parsed[1]), 2.5);
    EXPECT_EQ(atom_getsym(&parsed[2]), gensym("foo"));
    sysmem_freeptr(parsed);
    object_free(x);
}

TEST_F(StringTest, BlobRoundTripGivesAnEqualString)
{
    _string *x = string_new("some text");
    char **handle = nullptr;
    ASSERT_EQ(string_serializeblob(x, &handle), 0);
    ASSERT_NE(handle, nullptr);
    // The blob includes the closing zero: nine characters of "some text" and one byte more.
    // Reading it back sets the capacity to the blob's size, which is why the two states match
    // although the second string started with other text.
    EXPECT_EQ(sysmem_handlesize(handle), 10);
    _string *y = string_new("other");
    ASSERT_EQ(string_deserializeblob(y, sysmem_handlesize(handle), *handle), 0);
    EXPECT_EQ(state_of(y), state_of(x));
    sysmem_freehandle(handle);
    object_free(x);
    object_free(y);
}

// The size given becomes the capacity, and its last byte is kept for the zero: size 3 turns
// "hello" into "he". Size 16 with "hi" stops at the text's own end but still gives a capacity of
// 16. Sizes of 0 or less are refused before the old text is touched.
TEST_F(StringTest, BlobReadingCutsToTheSizeAndRefusesNoSize)
{
    _string *x = string_new("keep");
    EXPECT_EQ(string_deserializeblob(x, 0, "hello"), -1);
    EXPECT_EQ(string_deserializeblob(x, -5, "hello"), -1);
    EXPECT_EQ(state_of(x), (StringState{true, "keep", 4, 5}));
    ASSERT_EQ(string_deserializeblob(x, 3, "hello"), 0);
    EXPECT_EQ(state_of(x), (StringState{true, "he", 2, 3}));
    ASSERT_EQ(string_deserializeblob(x, 16, "hi"), 0);
    EXPECT_EQ(state_of(x), (StringState{true, "hi", 2, 16}));

    char **handle = nullptr;
    EXPECT_EQ(string_serializeblob(x, nullptr), -1);
    EXPECT_EQ(string_serializeblob(nullptr, &handle), -1);
    EXPECT_EQ(handle, nullptr);
    object_free(x);
}

// The string owns the block from this call on, so the test never frees it. Capacity is worked out
// from the text, 5 + 1 = 6, and not from the 16 bytes allocated. Passing null leaves the string
// without text.
TEST_F(StringTest, SetPtrTakesTheBlockWithoutCopying)
{
    _string *x = string_new("old");
    auto *block = static_cast<char *>(sysmem_newptr(16));
    std::strcpy(block, "taken");
    EXPECT_EQ(string_setptr(x, block), 5);
    EXPECT_EQ(x->text, block);
    EXPECT_EQ(state_of(x), (StringState{true, "taken", 5, 6}));
    EXPECT_EQ(string_setptr(x, nullptr), 0);
    EXPECT_EQ(state_of(x), (StringState{false, "", 0, 0}));
    object_free(x);
}

// The substitution itself is the text helper's; the string takes its result as the new text.
TEST_F(StringTest, SubstituteMakesTheResultTheText)
{
    _string *x = string_new("Hello hello");
    // With a last argument of 1 the match ignores case and every match is replaced, so "Hello" and
    // "hello" both become "good-bye": 8 + 1 + 8 = 17 characters.
    string_substitute(x, "hello", "good-bye", 1);
    EXPECT_EQ(state_of(x), (StringState{true, "good-bye good-bye", 17, 18}));
    _string *none = string_new(nullptr);
    string_substitute(none, "a", "b", 0);
    EXPECT_EQ(state_of(none), (StringState{false, "", 0, 0}));
    object_free(x);
    object_free(none);
}

// Clones share neither text nor lock, so each can be changed, locked and freed alone. A plain
// string's clone has no lock either.
TEST_F(StringTest, CloneHasItsOwnTextAndLock)
{
    _string *source = string_new_lock("shared");
    auto *copy = static_cast<_string *>(call_method(source, gensym("object_clone")));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(state_of(copy), (StringState{true, "shared", 6, 7}));
    EXPECT_NE(copy->text, source->text);
    EXPECT_NE(copy->flags & STRING_FLAG_LOCKED, 0);
    ASSERT_NE(copy->lock, nullptr);
    EXPECT_NE(copy->lock, source->lock);
    string_append(copy, "!");
    EXPECT_STREQ(source->text, "shared");
    // The source goes first on purpose: the copy's text must still be readable afterwards.
    object_free(source);
    EXPECT_STREQ(copy->text, "shared!");
    object_free(copy);

    _string *plain = string_new(nullptr);
    _string *plain_copy = string_clone(plain);
    EXPECT_EQ(state_of(plain_copy), (StringState{false, "", 0, 0}));
    EXPECT_EQ(plain_copy->lock, nullptr);
    EXPECT_EQ(string_clone(nullptr), nullptr);
    object_free(plain);
    object_free(plain_copy);
}

// Source and destination must be two different strings, neither null, and the source must have
// text; a refusal leaves the destination as it was. The copy follows the replace rule: the
// 18-character destination keeps its capacity of 19, and the empty one grows to 0 + 4 + 512 = 516.
TEST_F(StringTest, CloneToExistingReplacesOrRefuses)
{
    _string *source = string_new("text");
    _string *destination = string_new("a much longer text");
    _string *empty = string_new(nullptr);
    EXPECT_EQ(string_clone_to_existing(source, source), -1);
    EXPECT_EQ(string_clone_to_existing(nullptr, destination), -1);
    EXPECT_EQ(string_clone_to_existing(source, nullptr), -1);
    EXPECT_EQ(string_clone_to_existing(empty, destination), -1);
    EXPECT_STREQ(destination->text, "a much longer text");
    EXPECT_EQ(string_clone_to_existing(source, destination), 0);
    EXPECT_EQ(state_of(destination), (StringState{true, "text", 4, 19}));
    EXPECT_EQ(string_clone_to_existing(source, empty), 0);
    EXPECT_EQ(state_of(empty), (StringState{true, "text", 4, 516}));
    object_free(source);
    object_free(destination);
    object_free(empty);
}

// Every message reaches its function: each one leaves a mark on the text that getptr then shows.
TEST_F(StringTest, MessagesReachTheirFunctions)
{
    _string *x = string_new("ab");
    // Each check reads through the getptr message, so that one is tested throughout. The string
    // must have text at each read, because std::string cannot be built from null; clearing keeps
    // an empty text and so meets this.
    const auto text = [&] { return std::string(static_cast<const char *>(call_method(x, gensym("getptr")))); };
    call_method(x, gensym("append"), "cd");
    EXPECT_EQ(text(), "abcd");
    call_method(x, gensym("chop"), 1L);
    EXPECT_EQ(text(), "abc");
    call_method(x, gensym("substitute"), "b", "B", 0L);
    EXPECT_EQ(text(), "aBc");
    call_method(x, gensym("replace"), "xyz");
    EXPECT_EQ(text(), "xyz");
    call_method(x, gensym("reserve"), 64L);
    EXPECT_EQ(x->capacity, 64);
    call_method(x, gensym("clear"));
    EXPECT_EQ(text(), "");
    call_method(x, gensym("setvaluetext"), "v");
    EXPECT_EQ(text(), "v");
    atom two[2] = {long_atom(1), long_atom(2)};
    call_method(x, gensym("setvalueof"), 2L, two);
    EXPECT_EQ(text(), "1 2");
    // The size includes the closing zero, so 3 leaves only "pq".
    call_method(x, gensym("deserializeblob"), 3L, "pqr");
    EXPECT_EQ(text(), "pq");
    auto *block = static_cast<char *>(sysmem_newptr(4));
    std::strcpy(block, "set");
    call_method(x, gensym("setptr"), block);
    EXPECT_EQ(text(), "set");

    long count = 0;
    atom *atoms = nullptr;
    call_method(x, gensym("getvalueof"), &count, &atoms);
    EXPECT_EQ(count, 1);
    sysmem_freeptr(atoms);
    // Size 0 and a null pointer ask for a new block, as in the direct call.
    long size = 0;
    char *copy = nullptr;
    call_method(x, gensym("getvaluetext"), &size, &copy);
    EXPECT_STREQ(copy, "set");
    sysmem_freeptr(copy);
    char **handle = nullptr;
    call_method(x, gensym("serializeblob"), &handle);
    EXPECT_STREQ(*handle, "set");
    sysmem_freehandle(handle);
    object_free(x);
}

// Writers on several threads never lose an append to each other.
TEST_F(StringTest, LockedStringKeepsEveryAppendOfManyThreads)
{
    // Starting without text makes the block grow several times during the run, so appends also
    // compete with the block being replaced.
    _string *x = string_new_lock(nullptr);
    constexpr int threads = 4;
    constexpr int appends = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([x] {
            // The writers take no lock themselves: string_append has to do it for a locked string.
            for (int i = 0; i < appends; ++i)
                string_append(x, "ab");
        });
    for (std::thread &w : writers)
        w.join();
    // All writers are joined, so reading without the lock is fine here. The total is 2 * 4 * 2000
    // = 16000, and the strlen check also rules out a stray zero inside the text.
    EXPECT_EQ(x->length, 2 * threads * appends);
    EXPECT_EQ(std::strlen(x->text), static_cast<size_t>(2 * threads * appends));
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
