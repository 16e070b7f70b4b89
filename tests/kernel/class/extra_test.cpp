// extra_test.cpp: a class's table of extra values and what is kept in it: plain values, sticky
// attribute tables and adornments.
#include <string>

#include "class_support.h"
#include "support/kernel/core_double.h"
#include "support/kernel/kernel_setting.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"

namespace vorl::test {
namespace {

// Stores objects and plain numbers in a class's extra table, then checks the tables class_sticky
// keeps there, the adornments, and the line class_register posts while debugging is on. a_value
// supplies a new linklist wherever an object is needed, and that class name is also the key its
// adornment is found under. Each test starts the machinery first and makes a class of its own. A
// stored value is left with the class, while a refused one is freed by the test.
object *a_value() { return &linklist_new()->ob; }

TEST(Extra, StoresAndLooksUpValues)
{
    start_obex();
    vorlclass *c = class_new("extras", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    EXPECT_EQ(class_extra_lookup(c, gensym("missing")), nullptr);
    // Looking something up does not create the table; the first store does.
    EXPECT_EQ(c->extra, nullptr);
    object *value = a_value();
    EXPECT_EQ(class_extra_store(c, gensym("kept"), value), 0);
    ASSERT_NE(c->extra, nullptr);
    EXPECT_EQ(c->extra->slotcount, HASHTAB_DEFAULT_SLOTCOUNT);
    EXPECT_EQ(class_extra_lookup(c, gensym("kept")), value);
    // 42 is a number and no address, so the flag must mark the entry as something that is not an
    // object.
    EXPECT_EQ(class_extra_storeflags(c, gensym("number"), reinterpret_cast<object *>(42), HASHTAB_FLAG_NOT_OBJECT), 0);
    EXPECT_EQ(hashtab_getkeyflags(c->extra, gensym("number")), HASHTAB_FLAG_NOT_OBJECT);
    EXPECT_EQ(class_extra_lookup(c, gensym("number")), reinterpret_cast<void *>(42));
    EXPECT_EQ(class_extra_lookup(nullptr, gensym("kept")), nullptr);
    EXPECT_EQ(class_extra_lookup(c, nullptr), nullptr);
}

// A false member makes the test pass null in that place; each case has exactly one.
struct NullCase {
    const char *name;
    bool klass, key, value;
};

class ExtraNulls : public testing::TestWithParam<NullCase> {};

TEST_P(ExtraNulls, AreRefused)
{
    start_obex();
    const NullCase &k = GetParam();
    vorlclass *c = k.klass ? class_new("nulls", nullptr, nullptr, sizeof(Thing), nullptr, 0) : nullptr;
    symbol *key = k.key ? gensym("key") : nullptr;
    object *value = k.value ? a_value() : nullptr;
    EXPECT_EQ(class_extra_store(c, key, value), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(class_extra_storeflags(c, key, value, 0), VORL_ERR_INVALID_PTR);
    // The group name is valid here, so the refusal comes from the null class, key or value.
    EXPECT_EQ(class_sticky(c, gensym("sticky_method"), key, value), VORL_ERR_INVALID_PTR);
    // A refused value still belongs to the caller. It was offered three times and taken by none,
    // so it is freed once.
    if (value)
        freeobject(value);
}

INSTANTIATE_TEST_SUITE_P(Class, ExtraNulls,
                         testing::Values(NullCase{"no_class", false, true, true}, NullCase{"no_key", true, false, true},
                                         NullCase{"no_value", true, true, false}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(Sticky, KeepsReadOnlyTablesThatCanBeCleared)
{
    start_obex();
    vorlclass *c = class_new("sticky", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    symbol *sticky = _common_symbols->s_sticky_method;
    object *a = a_value();
    object *b = a_value();
    EXPECT_EQ(class_sticky(c, sticky, gensym("a"), a), 0);
    EXPECT_EQ(class_sticky(c, sticky, gensym("b"), b), 0);
    auto *table = static_cast<_hashtab *>(class_extra_lookup(c, sticky));
    ASSERT_NE(table, nullptr);
    // The table is marked read-only, yet class_sticky has put two entries in it and
    // class_sticky_clear can still take them out.
    EXPECT_NE(table->readonly, 0);
    EXPECT_EQ(hashtab_getsize(table), 2);

    EXPECT_EQ(class_sticky_clear(c, sticky, gensym("a")), 0);
    // One entry is left, so the table is still there and the pointer fetched earlier may still be
    // used.
    EXPECT_EQ(hashtab_getsize(table), 1);
    EXPECT_EQ(class_sticky_clear(c, sticky, gensym("a")), -1) << "already gone";
    EXPECT_EQ(class_sticky_clear(c, sticky, _common_symbols->s_all), 0);
    // Clearing everything takes the table out of the class, so the earlier pointer must not be
    // used from here on.
    EXPECT_EQ(class_extra_lookup(c, sticky), nullptr);
    EXPECT_EQ(class_sticky_clear(c, sticky, nullptr), -1) << "no table";
    // A new table is made on demand, so that the null name below has something to clear; like
    // s_all, it clears the whole group.
    EXPECT_EQ(class_sticky(c, sticky, gensym("c"), a_value()), 0);
    EXPECT_EQ(class_sticky_clear(c, sticky, nullptr), 0);
    EXPECT_EQ(class_sticky_clear(nullptr, sticky, nullptr), -1);
    EXPECT_EQ(class_sticky_clear(c, nullptr, nullptr), -1);
}

TEST(Adornment, IsKeptUnderItsClassName)
{
    start_obex();
    vorlclass *c = class_new("adorned", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    object *adornment = a_value();
    EXPECT_EQ(class_addadornment(c, adornment), 0);
    // No key was given when adding; the adornment's own class name serves as one.
    EXPECT_EQ(class_adornment_get(c, gensym("linklist")), adornment);
    EXPECT_EQ(class_adornment_get(c, gensym("other")), nullptr);
    EXPECT_EQ(class_addadornment(nullptr, adornment), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(class_addadornment(c, nullptr), VORL_ERR_INVALID_PTR);

    // A bad object is reported and kept under the empty symbol.
    static Thing bad{};
    // Emptied here so that the first posted line read below is the complaint about this object.
    core_double().clear();
    // The zeroed object has no class to be named after, yet adding it succeeds.
    EXPECT_EQ(class_addadornment(c, &bad.ob), 0);
    EXPECT_EQ(class_adornment_get(c, ps_), &bad.ob);
    ASSERT_FALSE(posted_texts().empty());
    // Finding the text at position 0 means that the line starts with it; the rest is not compared.
    EXPECT_EQ(posted_texts().front().rfind("object_class_internal: bad object ", 0), 0u);
}

TEST(Debug, RegistrationIsPostedWhileTheSwitchIsOn)
{
    start_obex();
    core_double().clear();
    vorl::test::setKernelSetting(&vorl::kernel::Settings::debug, true);
    class_register(gensym("debugspace"), class_new("debugged", nullptr, nullptr, sizeof(Thing), nullptr, 0));
    // The setting is shared by the whole process, so it is switched off again before the second
    // class is registered.
    vorl::test::setKernelSetting(&vorl::kernel::Settings::debug, false);
    class_register(gensym("debugspace"), class_new("quiet", nullptr, nullptr, sizeof(Thing), nullptr, 0));
    // One line for two registrations: "quiet" was registered with the switch off and left no
    // trace.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"registering class debugged in debugspace"});
}

}  // namespace
}  // namespace vorl::test
