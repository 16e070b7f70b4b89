// Help categories: definitions gathered per category in order, and the general help of a box drawn
// from its object's class name, the object's general help name, the first word of an object box's
// text and a patcher's first tag. Also which objects are object boxes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kernel/nametab/nametab.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

symbol *S(const char *text) { return gensym(text); }

// Stand-ins for an object box with its text field, a patcher with tags, and an object that names its
// general help.
struct Box {
    object ob;
    object *textfield;
};
struct Field {
    object ob;
    const char *text;
};
struct Patcher {
    object ob;
    symbol *tags;
};
struct Helped {
    object ob;
    symbol *helpname;
};

long field_gettextptr(Field *x, char **text, long *)
{
    *text = const_cast<char *>(x->text);
    return 0;
}

long helped_generalhelpname(Helped *x, symbol **name)
{
    *name = x->helpname;
    return 0;
}

vorlclass *make_class(const char *name, long size)
{
    vorlclass *c = class_new(name, nullptr, nullptr, size, nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

struct Classes {
    vorlclass *box, *field, *patcher, *helped, *message, *plain;
};

const Classes &classes()
{
    static const Classes c = [] {
        Classes made{make_class("newobj", sizeof(Box)), make_class("helptest_field", sizeof(Field)),
                     make_class("jpatcher", sizeof(Patcher)), make_class("helptest_helped", sizeof(Helped)),
                     make_class("message", sizeof(object)), make_class("helptest_plain", sizeof(Helped))};
        class_addattr(made.box, static_cast<object *>(attr_offset_new("textfield", _common_symbols->s_object, 0,
                                                                      nullptr, nullptr, offsetof(Box, textfield))));
        class_addmethod(made.field, as_method(field_gettextptr), "gettextptr", AT_DIRECT, 0);
        class_addattr(made.patcher, static_cast<object *>(attr_offset_new("tags", _common_symbols->s_symbol, 0,
                                                                          nullptr, nullptr, offsetof(Patcher, tags))));
        for (vorlclass *answering : {made.helped, made.plain})
            class_addmethod(answering, as_method(helped_generalhelpname), "generalhelpname", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

template <class T>
T *make(vorlclass *c)
{
    return static_cast<T *>(object_alloc(c));
}

// The general help of a box as (file, item) pairs.
std::vector<std::pair<std::string, std::string>> help_of(object *box)
{
    long count = -1;
    symbol **files = nullptr;
    symbol **items = nullptr;
    nametab_generalhelpforbox(box, &count, &files, &items);
    std::vector<std::pair<std::string, std::string>> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(files[i]->name, items[i]->name);
    sysmem_freeptr(files);
    sysmem_freeptr(items);
    return out;
}

class NametabHelp : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        classes();
    }
    void TearDown() override { vorl::test::core_double().set_newex(nullptr, nullptr); }
};

TEST_F(NametabHelp, CategoriesGatherTheirEntriesInOrder)
{
    nametab_definehelpnameforcategory(nullptr, S("cat.math"), S("math-help"), S("adding"));
    nametab_definehelpnameforcategory(nullptr, S("cat.math"), S("more-math"), S("scaling"));
    _linklist *files = linklist_new();
    _linklist *items = linklist_new();
    nametab_entriesforcategory(S("cat.math"), files, items);
    nametab_entriesforcategory(S("cat.undefined"), files, items);
    ASSERT_EQ(linklist_getsize(files), 2);
    ASSERT_EQ(linklist_getsize(items), 2);
    EXPECT_EQ(linklist_getindex(files, 0), S("math-help"));
    EXPECT_EQ(linklist_getindex(files, 1), S("more-math"));
    EXPECT_EQ(linklist_getindex(items, 1), S("scaling"));
    linklist_chuck(files);
    linklist_chuck(items);
}

TEST_F(NametabHelp, AppendsymGrowsTheArrayUnderItsKey)
{
    _hashtab *table = hashtab_new(9);
    nametab_appendsym(table, S("key"), S("first"));
    nametab_appendsym(table, S("key"), S("second"));
    object *value = nullptr;
    ASSERT_EQ(hashtab_lookup(table, S("key"), &value), 0);
    auto *array = reinterpret_cast<_atomarray *>(value);
    ASSERT_EQ(atomarray_getsize(array), 2);
    atom second;
    atomarray_getindex(array, 1, &second);
    EXPECT_EQ(atom_getsym(&second), S("second"));
    object_free(table);
}

TEST_F(NametabHelp, ABoxCollectsEveryKeyItOffersInOrder)
{
    nametab_defineclassnamehelpcategory(nullptr, S("helptest_helped"), S("cat.byclass"));
    nametab_definegeneralhelpcategory(nullptr, S("helped.general"), S("cat.bygeneral"));
    nametab_definetexthelpcategory(nullptr, S("inner"), S("cat.bytext"));
    nametab_definehelpnameforcategory(nullptr, S("cat.byclass"), S("class-help"), S("class-item"));
    nametab_definehelpnameforcategory(nullptr, S("cat.bygeneral"), S("general-help"), S("general-item"));
    nametab_definehelpnameforcategory(nullptr, S("cat.bytext"), S("text-help"), S("text-item"));

    Field *field = make<Field>(classes().field);
    field->text = "inner\targuments follow";
    Box *box = make<Box>(classes().box);
    box->textfield = &field->ob;
    Helped *inner = make<Helped>(classes().helped);
    inner->helpname = S("helped.general");
    vorl::test::core_double().set_newex(&box->ob, &inner->ob);

    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(help_of(&box->ob), (Entries{{"class-help", "class-item"},
                                          {"general-help", "general-item"},
                                          {"text-help", "text-item"}}));
    for (object *x : {&box->ob, &field->ob, &inner->ob})
        object_free(x);
}

TEST_F(NametabHelp, APatcherOffersItsFirstTag)
{
    nametab_definetaghelpcategory(nullptr, S("synthesis"), S("cat.bytag"));
    nametab_definehelpnameforcategory(nullptr, S("cat.bytag"), S("tag-help"), S("tag-item"));
    Patcher *patcher = make<Patcher>(classes().patcher);
    patcher->tags = S("synthesis");
    EXPECT_EQ(help_of(&patcher->ob), (std::vector<std::pair<std::string, std::string>>{{"tag-help", "tag-item"}}));
    patcher->tags = ps_;
    EXPECT_TRUE(help_of(&patcher->ob).empty());
    object_free(patcher);
}

TEST_F(NametabHelp, ABoxWithoutCategoriesLeavesTheBlocksAlone)
{
    Box *box = make<Box>(classes().box);  // without a text field
    Helped *helped = make<Helped>(classes().plain);  // names no general help
    symbol *sentinel = S("sentinel");
    symbol **files = &sentinel;
    symbol **items = &sentinel;
    for (object *x : {&box->ob, &helped->ob}) {
        long count = -1;
        nametab_generalhelpforbox(x, &count, &files, &items);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(files, &sentinel);
        EXPECT_EQ(items, &sentinel);
    }
    object_free(box);
    object_free(helped);
}

TEST_F(NametabHelp, OnlyObjectBoxesAreNewex)
{
    Box *box = make<Box>(classes().box);
    object *message = make<object>(classes().message);
    EXPECT_EQ(isnewex(&box->ob), 1);
    EXPECT_EQ(isnewex(message), 0);
    EXPECT_EQ(isnewex(nullptr), 0);
    object_free(message);

    object freed{};
    vorl::test::core_double().clear();
    EXPECT_EQ(isnewex(&freed), 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&freed)));
    EXPECT_TRUE(vorl::test::was_posted(expected));
    object_free(box);
}

}  // namespace
