// What an object box says about itself and writes when it is saved: its names, its help name, the
// wrapped object's state in the older and the attribute forms, and the attributes a remade box keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "newobj_test_support.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "support/files/json_text.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

std::string text_of(_dictionary *d, const char *key)
{
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(d, gensym(key), &ac, &av) != 0)
        return "<none>";
    long size = 0;
    char *text = nullptr;
    atom_gettext(ac, av, &size, &text, 0);
    std::string copy = text ? text : "";
    sysmem_freeptr(text);
    return copy;
}

// Gives null when the key is missing or holds no dictionary. The result belongs to the outer
// dictionary, so callers free only that one.
_dictionary *sub(_dictionary *d, const char *key)
{
    object *found = nullptr;
    return dictionary_getdictionary(d, gensym(key), &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// Asks the box itself to write, not its patcher, so the keys lie directly in the result with no
// "box" entry around them. The caller frees the dictionary.
_dictionary *saved_box(t_jnewobj *x)
{
    _dictionary *d = dictionary_new();
    jbox_appendtodictionary(&x->box, d);
    return d;
}

struct NameCase {
    const char *name;
    const char *text;
    const char *postname;
    const char *firstname;
};

class NameTest : public NewobjTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, TheBoxPostsUnderItsObjectOrItsFirstWord)
{
    const NameCase &c = GetParam();
    _jpatcher *p = with_box(c.text);
    symbol *postname = nullptr;
    // The two names are answered differently: postname is written through the pointer passed in,
    // firstname is the method's return value.
    object_method(box(p), gensym("postname"), &postname);
    EXPECT_EQ(postname, gensym(c.postname));
    EXPECT_EQ(object_method(box(p), gensym("firstname")), gensym(c.firstname));
    object_free(p);
}

// The names differ only for an empty text: there is no first word, so firstname is the empty
// symbol while postname falls back to "jbogus". A class that cannot be found still posts under the
// word that was typed.
INSTANTIATE_TEST_SUITE_P(Texts, NameTest,
                         testing::Values(NameCase{"Made", "int 7", "int", "int"},
                                         NameCase{"Missing", "nosuchclass 1", "nosuchclass", "nosuchclass"},
                                         NameCase{"Empty", "", "jbogus", ""}),
                         CaseName());

TEST_F(NewobjTest, TheHelpNameIsTheTypedNameWhenItIsNotTheClass)
{
    atom definition;
    atom_setsym(&definition, gensym("int"));
    // The last argument 0 stores an object definition; 1 would store a text substitution. With one
    // atom the definition is just the object's name, so typing "alias_of_int" makes an "int".
    substitute_set(gensym("alias_of_int"), 1, &definition, 0);
    struct Case {
        const char *text;
        const char *suffix;
        const char *expected;  // "" when nothing is written
    };
    // The first two cases differ in whether the typed word is the class name. The third types the
    // alias again, but with a suffix for which no name is written.
    for (const Case &c : {Case{"alias_of_int", nullptr, "alias_of_int"}, Case{"int 7", nullptr, ""},
                          Case{"alias_of_int", ".no_such_suffix_here", ""}}) {
        SCOPED_TRACE(c.text);
        _jpatcher *p = with_box(c.text);
        // Starts empty, so a method that writes nothing reads as "" in the comparison.
        char out[256] = "";
        object_method(box(p), gensym("instancehelpname"), box(p)->box.object, c.suffix, out);
        EXPECT_STREQ(out, c.expected);
        object_free(p);
    }
}

TEST_F(NewobjTest, AWrappedObjectsStateIsSavedAndMakesTheSameObjectAgain)
{
    _jpatcher *p = with_box("keeper 5");
    auto *o = reinterpret_cast<int_object *>(box(p)->box.object);
    // The two attributes are saved by different routes. "level" carries a "save" mark in the test
    // class, so its value is written as a saved attribute; "mode" has no mark and is written only
    // because it is frozen. It is set before the freeze, so 6 is the value frozen.
    object_attr_setlong(o, gensym("level"), 3);
    object_attr_setlong(o, gensym("mode"), 6);
    object_attr_freeze(o, gensym("mode"), 1);
    _dictionary *d = saved_box(box(p));
    EXPECT_EQ(text_of(d, "save"), "#N keeper 5 ;");
    EXPECT_EQ(text_of(d, "save2"), "#B hint kept ;");
    ASSERT_NE(sub(d, "saved_object_attributes"), nullptr);
    EXPECT_EQ(text_of(sub(d, "saved_object_attributes"), "level"), "3");
    ASSERT_NE(sub(d, "frozen_object_attributes"), nullptr);
    EXPECT_EQ(text_of(sub(d, "frozen_object_attributes"), "mode"), "6");
    EXPECT_EQ(text_of(d, "vorlclass"), "newobj") << "the box's own class, not its object's";
    object_free(d);

    // Now the whole patcher is saved and freed before the copy is made, so the copy can draw on
    // nothing but the document.
    _dictionary *document = dictionary_new();
    jpatcher_appendtodictionary(p, document);
    object_free(p);
    atom a;
    atom_setobj(&a, document);
    auto *again = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(box(again), nullptr);
    auto *remade = reinterpret_cast<int_object *>(box(again)->box.object);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(object_classname(remade), gensym("keeper"));
    // The 5 is the constructor's argument. int_new sets neither level nor mode, so the 3 and the 6
    // below must come from the saved and frozen attributes.
    EXPECT_EQ(remade->value, 5);
    EXPECT_EQ(remade->level, 3);
    EXPECT_EQ(remade->mode, 6);
    EXPECT_NE(object_attr_frozen(remade, gensym("mode")), 0);
    object_free(again);
    object_free(document);
}

TEST_F(NewobjTest, AnObjectWithoutSavedStateWritesNoStateKeys)
{
    _jpatcher *p = with_box("int 7");
    _dictionary *d = saved_box(box(p));
    // The plain "int" class has no save methods, no attribute marked for saving and nothing
    // frozen, and it is no patcher, so each of these keys must be absent, not merely empty.
    for (const char *key : {"save", "save2", "saved_object_attributes", "frozen_object_attributes", "patcher"})
        EXPECT_FALSE(dictionary_hasentry(d, gensym(key))) << key;
    EXPECT_EQ(text_of(d, "text"), "\"int 7\"");
    object_free(d);
    object_free(p);
}

// A patcher held by a box whose text does not type it as a subpatcher is an abstraction: its contents
// belong to its own file.
TEST_F(NewobjTest, AHeldPatcherNotTypedAsSubpatcherSavesNoContents)
{
    _jpatcher *p = with_box("");
    // Must be made before the box: the box described below takes this patcher as its object
    // instead of making one from "myabstraction".
    auto *made = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    ASSERT_NE(made, nullptr);
    _dictionary *holder = keep(R"({"box":{"id":"obj-2","vorlclass":"newobj","text":"myabstraction","donewobj":1,
        "patching_rect":[0.0,40.0,80.0,22.0]}})");
    atom a;
    atom_setobj(&a, holder);
    atom result;
    ASSERT_EQ(jpatcher_newobject(p, nullptr, 1, &a, &result), 0);
    t_jnewobj *x = box(p, "obj-2");
    ASSERT_EQ(x->box.object, made) << "the box takes the object made before it";
    // The link has to hold in both directions, from box to patcher and from patcher to box.
    EXPECT_EQ(reinterpret_cast<_jpatcher *>(made)->box, &x->box);
    _dictionary *d = saved_box(x);
    EXPECT_FALSE(dictionary_hasentry(d, _common_symbols->s_patcher));
    object_free(d);
    // The held patcher is not freed by name. It belongs to its box by now, and TearDown's count of
    // patchers fails if it outlives p.
    object_free(p);
}

TEST_F(NewobjTest, ChangedAttributesAreThoseARemadeBoxKeeps)
{
    _jpatcher *p = with_box("int 7", R"("varname":"seven")");
    _dictionary *d = dictionary_new();
    object_method(box(p), gensym("appendchangedattrs"), d);
    const std::vector<std::string> keys = ordered_keys(d);
    // Two leading and four trailing keys are checked, so six is the least number at which they do
    // not overlap and at which end() - 4 is valid.
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ(keys[0], "linecount");
    EXPECT_EQ(keys[1], "presentation_linecount");
    EXPECT_EQ(text_of(d, "linecount"), "-1");
    const std::vector<std::string> tail(keys.end() - 4, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"background", "hidden", "ignoreclick", "varname"}));
    EXPECT_EQ(text_of(d, "varname"), "seven");
    object_free(d);

    _jpatcher *unnamed = with_box("int 7");
    d = dictionary_new();
    object_method(box(unnamed), gensym("appendchangedattrs"), d);
    EXPECT_FALSE(dictionary_hasentry(d, _common_symbols->s_varname)) << "an empty name is left out";
    object_free(d);
    object_free(unnamed);
    object_free(p);
}

TEST_F(NewobjTest, TheClassIsKnownByItsOlderNameAndHoldsItsAttributes)
{
    EXPECT_EQ(class_findbyname(_common_symbols->s_box, _common_symbols->s_newex) != nullptr, true);
    vorlclass *c = jnewobj_class();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->flags & CLASS_FLAG_NEWDICTIONARY);
    for (const char *name : {"bgcolor", "bordercolor", "boxprepend", "color", "textcolor", "fontname"})
        EXPECT_NE(class_attr_get(c, gensym(name)), nullptr) << name;
    _jpatcher *p = with_box("int");
    object_attr_setsym(box(p), gensym("boxprepend"), gensym("pre"));
    // The store hands back object pointers, but what lies under this key is a symbol, hence the
    // cast before comparing.
    object *stored = nullptr;
    EXPECT_EQ(object_obex_lookup(box(p), gensym("boxprepend"), &stored), 0);
    EXPECT_EQ(reinterpret_cast<symbol *>(stored), gensym("pre"));
    EXPECT_EQ(object_attr_getsym(box(p), gensym("boxprepend")), nullptr) << "it is written only";
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
