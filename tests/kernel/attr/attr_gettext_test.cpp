// Display text of attribute values: which types show, how many atoms and characters, the cut mark,
// the caller's own buffer and the owner's own text method.
#include <cstring>

#include "kernel/attr/attr_fixture.h"

namespace vorl::test {
namespace {

// Limits of 0 mean no limit, as the "floats" row shows with 0 for both. The expected text includes
// the cut mark where one is due.
struct GettextCase {
    std::string name;
    const char *type;
    std::vector<AtomValue> value;
    long max_atoms;
    long max_chars;
    const char *expected;  // null: nothing written
};

class AttrGettext : public AttrTest, public ::testing::WithParamInterface<GettextCase> {};

TEST_P(AttrGettext, ShowsTheValue)
{
    const GettextCase &c = GetParam();
    Owner *x = new_owner();
    void *attr = attribute_new("shown", gensym(c.type), 0, nullptr, nullptr);
    set_atoms(attr, x, make_atoms(c.value));
    // A size of 0 with a null text asks attr_gettext to allocate the result. The memory then
    // belongs to the caller, which releases it with sysmem_freeptr below.
    long size = 0;
    char *text = nullptr;
    EXPECT_EQ(attr_gettext(static_cast<_attr *>(attr), x, &size, &text, c.max_atoms, c.max_chars, 0), 0);
    if (c.expected) {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected);
        // The size reported back counts the terminating zero: "1 2 ..." has 7 characters, so size
        // is 8.
        EXPECT_EQ(size, long(std::strlen(c.expected)) + 1);
    } else {
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(size, 0);
    }
    sysmem_freeptr(text);
    // The attribute was never added to x; x only served as the owner in the calls. Each therefore
    // has to be freed on its own.
    object_free(attr);
    object_free(x);
}

// The cut mark comes on top of the limit: 3 characters of "abcdef" give "abc ...", which is longer
// than 3. The two-byte letters show that characters are counted: a limit of 2 keeps 4 bytes, and a
// cut by bytes would keep only one letter. The "objects" row has an atom and still writes nothing,
// so the type decides there and not the count.
INSTANTIATE_TEST_SUITE_P(
    Values, AttrGettext,
    ::testing::Values(GettextCase{"longs_limited_in_atoms", "long", {L(1), L(2), L(3), L(4)}, 2, 0, "1 2 ..."},
                      GettextCase{"longs_all_when_limit_covers", "long", {L(1), L(2)}, 5, 0, "1 2"},
                      GettextCase{"symbols_never_limited_in_atoms", "symbol", {S("a"), S("b"), S("c")}, 1, 0, "a b c"},
                      GettextCase{"cut_after_characters", "symbol", {S("abcdef")}, 0, 3, "abc ..."},
                      GettextCase{"cut_counts_characters_not_bytes", "symbol", {S("\xC3\xA9\xC3\xA9\xC3\xA9")}, 0, 2,
                                  "\xC3\xA9\xC3\xA9 ..."},
                      GettextCase{"floats", "float64", {F(0.5)}, 0, 0, "0.5"},
                      GettextCase{"empty_value_writes_nothing", "long", {}, 0, 0, nullptr},
                      GettextCase{"objects_write_nothing", "object", {L(0)}, 0, 0, nullptr}),
    CaseName());

TEST_F(AttrTest, GettextFillsTheCallersBufferWithinItsSize)
{
    Owner *x = new_owner();
    void *attr = attribute_new("shown", _common_symbols->s_long, 0, nullptr, nullptr);
    set_atoms(attr, x, make_atoms({L(10), L(20), L(30)}));
    // The whole value, "10 20 30", would need 9 bytes with its terminating zero. Six bytes hold
    // exactly "10 20" and the zero.
    char buffer[6];
    // With a non-null text, size carries the capacity of the buffer into the call. The text
    // pointer must come back unchanged, since nothing is allocated and nothing may be freed.
    long size = sizeof buffer;
    char *text = buffer;
    EXPECT_EQ(attr_gettext(static_cast<_attr *>(attr), x, &size, &text, 0, 0, 0), 0);
    EXPECT_EQ(text, buffer);
    EXPECT_STREQ(buffer, "10 20");
    object_free(attr);
    object_free(x);
}

TEST_F(AttrTest, GettextRefusesNullArguments)
{
    Owner *x = new_owner();
    auto *attr = static_cast<_attr *>(attribute_new("shown", _common_symbols->s_long, 0, nullptr, nullptr));
    long size = 0;
    char *text = nullptr;
    // Each call leaves out one of the four pointers and keeps the other three valid, so a missing
    // check for one of them cannot hide behind another.
    EXPECT_EQ(attr_gettext(nullptr, x, &size, &text, 0, 0, 0), -1);
    EXPECT_EQ(attr_gettext(attr, nullptr, &size, &text, 0, 0, 0), -1);
    EXPECT_EQ(attr_gettext(attr, x, nullptr, &text, 0, 0, 0), -1);
    EXPECT_EQ(attr_gettext(attr, x, &size, nullptr, 0, 0, 0), -1);
    object_free(attr);
    object_free(x);
}

// An owner that writes the text of its attributes itself.
struct Writer {
    // The header stands first, so the address of a Writer is also the address of its object.
    object ob;
    // The class learns where this slot lies from class_obexoffset_set, so the field may move as
    // long as offsetof is used there.
    void *obex;
};

// Builds the text from the attribute's name alone and ignores its value. The buffer comes from
// sysmem_newptr because the receiver of the text releases it with sysmem_freeptr.
void *writer_text(Writer *, void *attr, char **text)
{
    const std::string made = std::string("<") + static_cast<_attr *>(attr)->name->name + ">";
    *text = static_cast<char *>(sysmem_newptr(long(made.size() + 1)));
    // One byte more than the length is copied to bring the terminating zero along: "<level>" takes
    // 8 bytes.
    std::memcpy(*text, made.c_str(), made.size() + 1);
    return nullptr;
}

TEST_F(AttrTest, GettextAsksTheOwnerNamedByTheStringProperty)
{
    // The static local builds and registers the class once per process, even if the test is
    // repeated.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("gettext_writer", nullptr, nullptr, sizeof(Writer), nullptr, 0);
        class_obexoffset_set(made, offsetof(Writer, obex));
        class_addmethod(made, as_method(writer_text), "write_text", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Writer *>(object_alloc(c));
    void *attr = attribute_new("level", _common_symbols->s_long, 0, nullptr, nullptr);
    set_atoms(attr, x, make_atoms({L(3)}));
    // The property holds the name of a method of the owner, not the text to show. With it in place
    // the value 3 does not appear in the result.
    give_property(attr, "string", _common_symbols->s_symbol, make_atoms({S("write_text")}));
    long size = 0;
    char *text = nullptr;
    EXPECT_EQ(attr_gettext(static_cast<_attr *>(attr), x, &size, &text, 0, 0, 0), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "<level>");
    sysmem_freeptr(text);
    // Through the attribute's own message too.
    size = 0;
    // The old pointer was just freed. Left in place, it would be passed in as if it were a
    // caller's buffer.
    text = nullptr;
    // The character limit of 2 also applies to text the owner wrote: "<level>" becomes "<l" plus
    // the cut mark.
    call_method(attr, gensym("gettext"), x, &size, &text, 0L, 2L, 0L);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "<l ...");
    sysmem_freeptr(text);
    object_free(attr);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
