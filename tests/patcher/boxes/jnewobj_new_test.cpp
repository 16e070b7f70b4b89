// Making object boxes from their dictionaries: the object a box's text names, made through the class
// factory with the box and patcher it sits in; placeholders for texts that make nothing; subpatchers;
// the older saved forms; and what a box restores of its object's saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "kernel/oldstyle/qnew.h"
#include "newobj_test_support.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"

namespace vorl::test {
namespace {

// Accepts a null box and then gives null, so a check on a box that was not found fails cleanly.
object *held(t_jnewobj *x) { return x ? x->box.object : nullptr; }

symbol *held_class(t_jnewobj *x) { return held(x) ? object_classname(held(x)) : nullptr; }

// Counts the runs of disguised_new. It lives as long as the process, so the test sets it to 0
// before making its box.
int &disguised_made()
{
    static int made = 0;
    return made;
}

// Counts whole-message matches, so other messages posted along the way do not disturb the result.
long count_of(const char *text)
{
    long n = 0;
    for (const std::string &posted : posted_texts())
        n += posted == text;
    return n;
}

TEST_F(NewobjTest, ATypedClassIsMadeThroughTheFactoryInsideItsBoxAndPatcher)
{
    _jpatcher *p = with_box("int 7");
    t_jnewobj *x = box(p);
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(held_class(x), gensym("int"));
    EXPECT_EQ(reinterpret_cast<int_object *>(held(x))->value, 7);
    EXPECT_EQ(x->box.bogus, 0);

    ASSERT_EQ(constructions().size(), 1u);
    // The log holds what was bound at the moment of construction. The lookups further down check
    // something else: that the object still carries both bindings afterwards.
    EXPECT_EQ(constructions()[0].box, &x->box.b_ob) << "the box is its #B while it is made";
    EXPECT_EQ(constructions()[0].patcher, &p->p_ob) << "and the patcher its #P";
    object *bound = nullptr;
    // The lookup returns 0 when the name is found and writes the object through its last argument.
    EXPECT_EQ(object_obex_lookup(held(x), _common_symbols->s_pound_B, &bound), 0);
    EXPECT_EQ(bound, &x->box.b_ob);
    EXPECT_EQ(object_obex_lookup(held(x), _common_symbols->s_pound_P, &bound), 0);
    EXPECT_EQ(bound, &p->p_ob);

    EXPECT_EQ(jbox_numinlets(&x->box), 1) << "its own first inlet";
    // An object with its own first inlet stands for inlet 0 itself, so the box's first inlet is
    // the object. A placeholder behaves differently, as the test of empty boxes shows.
    EXPECT_EQ(jbox_getinlet(&x->box, 0), held(x));
    EXPECT_EQ(jbox_numoutlets(&x->box), 1);
    EXPECT_EQ(x->box.patching_rect.width, 60.0);
    EXPECT_TRUE(x->box.boxstate & JBOX_STATE_READY);
    // The binding is a global pointer on the symbol. Left set, it would still name this box when
    // the next object is made.
    EXPECT_EQ(_common_symbols->s_pound_B->thing, nullptr) << "#B is given back";
    object_free(p);
}

// Texts that make no object leave a placeholder and the text; the box is marked bogus and still
// posts under its first word.
struct PlaceholderCase {
    const char *name;
    const char *text;
    const char *posted;  // an error the making posts, or null
    const char *postname;
    const char *saved;  // the text saved, in the buffer's text form (null: as typed)
};

class PlaceholderTest : public NewobjTest, public testing::WithParamInterface<PlaceholderCase> {};

TEST_P(PlaceholderTest, TheBoxKeepsItsTextWithAPlaceholder)
{
    const PlaceholderCase &c = GetParam();
    _jpatcher *p = with_box(c.text);
    t_jnewobj *x = box(p);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(held_class(x), _common_symbols->s_jbogus);
    EXPECT_EQ(x->box.bogus, 1);
    // Rows without a message are not checked for silence; only an expected one is counted, and it
    // must come exactly once.
    if (c.posted) {
        EXPECT_EQ(count_of(c.posted), 1) << testing::PrintToString(posted_texts());
    }
    symbol *name = nullptr;
    // The name is written through the pointer argument, which starts null so that an unanswered
    // message fails the comparison.
    object_method(x, gensym("postname"), &name);
    EXPECT_EQ(name, gensym(c.postname));

    // The test owns this dictionary and frees it; the text read from it must be compared before
    // that.
    _dictionary *saved = dictionary_new();
    jbox_appendtodictionary(&x->box, saved);
    const char *text = nullptr;
    ASSERT_EQ(dictionary_getstring(saved, _common_symbols->s_text, &text), 0);
    EXPECT_STREQ(text, c.saved ? c.saved : c.text) << "the text is saved as it was";
    object_free(saved);
    object_free(p);
}

// "int 1; int 2" is saved as "int 1;" then a carriage return and "int 2", the break taking the
// place of the space. "3 int" begins with a number, so it has no class to look for even though
// "int" exists.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlaceholderTest,
    testing::Values(PlaceholderCase{"Comma", "int 1, 2", "object box has comma or semicolon", "int", nullptr},
                    PlaceholderCase{"Semicolon", "int 1; int 2", "object box has comma or semicolon", "int",
                                    "int 1;\rint 2"},
                    PlaceholderCase{"UnknownClass", "nosuchclass 3", nullptr, "nosuchclass", nullptr},
                    PlaceholderCase{"NumberFirst", "3 int", nullptr, "", nullptr}),
    CaseName());

// A typed interface class name becomes a box of that class in the object box's place, with the
// attributes typed after the name; plain arguments mean nothing to it. While a
// patcher loads the name is not looked at first: the object the text makes shows it.
struct InterfaceCase {
    const char *name;
    const char *text;
    bool loading;
    long constructions;  // objects made: the box, and first the one the text made while loading
};

class InterfaceBoxTest : public NewobjTest, public testing::WithParamInterface<InterfaceCase> {};

TEST_P(InterfaceBoxTest, TheObjectBoxBecomesABoxOfTheInterfaceClass)
{
    const InterfaceCase &c = GetParam();
    // The global depth is raised only around the making and lowered under the same condition,
    // since a depth left above zero would make later tests run as if loading.
    if (c.loading)
        ++g_jpatcher_loaddepth;
    _jpatcher *p = with_box(c.text, R"("varname":"knob")");
    if (c.loading)
        --g_jpatcher_loaddepth;
    // The result is no longer an object box, so it is fetched as the general box type and its
    // class is asserted before the cast below.
    t_jbox *made = jpatcher_getboxfromid(p, gensym("obj-1"));
    ASSERT_NE(made, nullptr);
    ASSERT_STREQ(object_classname(made)->name, "uibox");
    // A box of an interface class is its own object, unlike an object box, which holds a separate
    // one.
    EXPECT_EQ(jbox_getobject(made), &made->b_ob);
    EXPECT_EQ(jbox_get_varname(made), gensym("knob"));
    EXPECT_EQ(made->patching_rect.x, 10.0);
    EXPECT_EQ(made->patching_rect.y, 20.0);
    EXPECT_EQ(reinterpret_cast<ui_box *>(made)->size, 5);
    EXPECT_EQ(static_cast<long>(constructions().size()), c.constructions);
    EXPECT_EQ(linklist_getsize(p->boxes), 1) << "the object box is gone";
    object_free(p);
}

// Typed and AnyCase are recognized by name, so one box is made. WhileLoading first makes an object
// from the text, finds it to be a uibox and then makes the real box, which gives 2. In "uibox 3
// @size 5" the 3 changes nothing: the size is 5.
INSTANTIATE_TEST_SUITE_P(Names, InterfaceBoxTest,
                         testing::Values(InterfaceCase{"Typed", "uibox 3 @size 5", false, 1},
                                         InterfaceCase{"AnyCase", "UIBox @size 5", false, 1},
                                         InterfaceCase{"WhileLoading", "uibox @size 5", true, 2}),
                         CaseName());

// A name the constructor object makes an interface object of, though no interface class has that name:
// the text is tried once more, then the box keeps a placeholder instead of trying without end.
void *disguised_new(symbol *, long, atom *)
{
    // Counted before the allocation, so each try is seen whatever becomes of the object.
    ++disguised_made();
    // The class is "uibox" although the name asked for was "disguised": a lookup by the typed name
    // finds no interface class, while the result is one.
    return object_alloc(class_findbyname(_common_symbols->s_box, gensym("uibox")));
}

TEST_F(NewobjTest, AnInterfaceObjectUnderAnotherNameLeavesAPlaceholderAfterOneRetry)
{
    // Gives the shared constructor object a method called "disguised", which is how the text of a
    // box reaches disguised_new.
    class_replacemethod(object_class(g_vorl_qnewobj.load()), as_method(disguised_new), "disguised", AT_VARARGS, 0);
    disguised_made() = 0;
    _jpatcher *p = with_box("disguised 1");
    // One try and one retry. A box that simply started over on each interface object would not
    // come to an end here.
    EXPECT_EQ(disguised_made(), 2);
    EXPECT_EQ(held_class(box(p)), _common_symbols->s_jbogus);
    EXPECT_EQ(box(p)->box.bogus, 1);
    object_free(p);
}

TEST_F(NewobjTest, ADefinitionMayNameAnInterfaceClass)
{
    atom definition[3];
    atom_setsym(definition, gensym("uibox"));
    atom_setsym(definition + 1, gensym("@size"));
    atom_setlong(definition + 2, 9);
    // Three atoms that read "uibox @size 9". The name "myknob" is no interface class, so the
    // definition must be applied before the interface class can be recognized.
    substitute_set(gensym("myknob"), 3, definition, 0);
    _jpatcher *p = with_box("myknob");
    t_jbox *made = jpatcher_getboxfromid(p, gensym("obj-1"));
    ASSERT_NE(made, nullptr);
    ASSERT_STREQ(object_classname(made)->name, "uibox");
    EXPECT_EQ(reinterpret_cast<ui_box *>(made)->size, 9);
    object_free(p);
}

// A missing class keeps its box: the placeholder grows the outlets and inlets the saved cords name,
// the cords stay, saving writes the text and cords as they were, and what reaches it posts nothing.
TEST_F(NewobjTest, AMissingClassKeepsItsTextCordsAndIoletsThroughASave)
{
    // The cords name outlet 3 and inlet 1 of the missing "foo". Both numbers count from 0, so the
    // placeholder needs 4 outlets and 2 inlets for the cords to hold.
    const char *const document = R"({"patcher":{"boxes":[
        {"box":{"vorlclass":"newobj","id":"obj-1","text":"foo 1 2","patching_rect":[10,10,60,22]}},
        {"box":{"vorlclass":"newobj","id":"obj-2","text":"int 7","patching_rect":[10,100,40,22]}}],
        "lines":[{"patchline":{"source":["obj-1",3],"destination":["obj-2",0]}},
                 {"patchline":{"source":["obj-2",0],"destination":["obj-1",1]}}]}})";
    _jpatcher *p = loaded(document);
    // Keeps each saved dictionary until the end, because the patcher of the next round is made
    // from it.
    std::vector<_dictionary *> saves;
    // The second round repeats the checks on what the first one saved, so a loss that shows only
    // after saving and loading again is caught too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "loaded" : "loaded from what it saved");
        t_jnewobj *x = box(p, "obj-1");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(held_class(x), _common_symbols->s_jbogus);
        EXPECT_EQ(x->box.bogus, 1);
        EXPECT_EQ(jbox_numoutlets(&x->box), 4);
        EXPECT_EQ(jbox_numinlets(&x->box), 2) << "numbered from 0: the placeholder has no first inlet";
        ASSERT_EQ(linklist_getsize(p->lines), 2);

        // Only messages posted from here on matter; loading a missing class may already have
        // posted its own.
        const size_t posts = posted_texts().size();
        // This outlet is connected to the placeholder's inlet 1, so the two sends below arrive
        // through a real cord, while the typed calls after them go to the placeholder directly.
        auto *into_placeholder = static_cast<outlet *>(jbox_getoutlet(&box(p, "obj-2")->box, 0));
        atom list[2];
        atom_setlong(list, 1);
        atom_setlong(list + 1, 2);
        outlet_int(into_placeholder, 5);
        outlet_list(into_placeholder, _common_symbols->s_list, 2, list);
        object_method_typed(held(x), _common_symbols->s_int, 1, list, nullptr);
        object_method_typed(held(x), _common_symbols->s_list, 2, list, nullptr);
        EXPECT_EQ(posted_texts().size(), posts) << testing::PrintToString(posted_texts());

        _dictionary *saved = saves.emplace_back(dictionary_new());
        jpatcher_appendtodictionary(p, saved);
        object *contents = nullptr;
        ASSERT_EQ(dictionary_getdictionary(saved, _common_symbols->s_patcher, &contents), 0);
        long count = 0;
        atom *boxes = nullptr;
        ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(contents), gensym("boxes"), &count, &boxes), 0);
        bool text_kept = false;
        for (long i = 0; i < count; ++i) {
            // Each entry is a wrapper with the box's dictionary under the key "box", so two steps
            // are needed to reach its id and text.
            object *wrapper = static_cast<object *>(atom_getobj(boxes + i));
            object *saved_box = nullptr;
            const char *text = nullptr;
            symbol *id = nullptr;
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(wrapper), _common_symbols->s_box, &saved_box);
            dictionary_getsym(reinterpret_cast<_dictionary *>(saved_box), _common_symbols->s_id, &id);
            dictionary_getstring(reinterpret_cast<_dictionary *>(saved_box), _common_symbols->s_text, &text);
            // The order of the saved boxes is not assumed; the one to check is found by its id.
            if (id == gensym("obj-1"))
                text_kept = text && std::string(text) == "foo 1 2";
        }
        EXPECT_TRUE(text_kept);
        atom *lines = nullptr;
        ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(contents), gensym("lines"), &count, &lines), 0);
        ASSERT_EQ(count, 2);
        // Each cord becomes one string and the strings are sorted before comparing, so the order
        // in which cords are saved does not matter.
        std::vector<std::string> ends;
        for (long i = 0; i < count; ++i) {
            object *cord = nullptr;
            dictionary_getdictionary(static_cast<_dictionary *>(atom_getobj(lines + i)), _common_symbols->s_patchline, &cord);
            std::string end;
            // Source comes before destination, so a cord from outlet 3 of obj-1 to inlet 0 of
            // obj-2 reads "obj-1 3;obj-2 0;".
            for (symbol *key : {_common_symbols->s_source, _common_symbols->s_destination}) {
                long ac = 0;
                atom *av = nullptr;
                // An end that is missing or not a pair adds nothing, which leaves the string too
                // short and fails the comparison.
                if (dictionary_getatoms(reinterpret_cast<_dictionary *>(cord), key, &ac, &av) == 0 && ac == 2)
                    end += std::string(atom_getsym(av)->name) + " " + std::to_string(atom_getlong(av + 1)) + ";";
            }
            ends.push_back(end);
        }
        std::sort(ends.begin(), ends.end());
        EXPECT_EQ(ends, (std::vector<std::string>{"obj-1 3;obj-2 0;", "obj-2 0;obj-1 1;"}));
        // The old patcher goes before the next is made, so the new one depends on the saved
        // dictionary alone.
        object_free(p);
        atom a;
        atom_setobj(&a, saved);
        p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
        ASSERT_NE(p, nullptr);
    }
    // The patcher made at the end of the second round is only freed; that it could be made at all
    // was asserted in the loop. It goes before the dictionaries it was made from.
    object_free(p);
    for (_dictionary *saved : saves)
        object_free(saved);
}

// An empty box, or one that must not evaluate its text, holds a placeholder with one inlet and one
// outlet, and is not marked bogus: nothing failed.
TEST_F(NewobjTest, AnEmptyOrUnevaluatedBoxHoldsAPlaceholderWithOneInletAndOneOutlet)
{
    // Two ways to hold nothing: an empty text, and a valid "int 7" that "noeval" keeps from being
    // made.
    for (const auto &[text, more] : {std::pair<const char *, const char *>{"", ""}, {"int 7", R"("noeval":1)"}}) {
        SCOPED_TRACE(text);
        _jpatcher *p = with_box(text, more);
        t_jnewobj *x = box(p);
        ASSERT_EQ(held_class(x), _common_symbols->s_jbogus);
        // The class held is the same as after a failed making, so this flag is what tells the two
        // states apart.
        EXPECT_EQ(x->box.bogus, 0);
        EXPECT_EQ(jbox_numinlets(&x->box), 1);
        EXPECT_EQ(jbox_numoutlets(&x->box), 1);
        // Inlet 0 exists but is a separate object, since the placeholder does not serve as its own
        // first inlet.
        EXPECT_NE(jbox_getinlet(&x->box, 0), held(x)) << "the placeholder has no first inlet of its own";
        EXPECT_TRUE(constructions().empty()) << "nothing was evaluated";
        object_free(p);
    }
}

TEST_F(NewobjTest, ADefinitionTypedIntoABoxMakesTheDefinedObject)
{
    atom definition[2];
    atom_setsym(definition, gensym("int"));
    atom_setlong(definition + 1, 42);
    // The last argument 0 makes this a definition: the object is made from "int 42", but the box
    // goes on showing "answer". With 1 the box's text itself would become the replacement.
    substitute_set(gensym("answer"), 2, definition, 0);
    _jpatcher *p = with_box("answer");
    ASSERT_EQ(held_class(box(p)), gensym("int"));
    EXPECT_EQ(reinterpret_cast<int_object *>(held(box(p)))->value, 42);
    auto *first = static_cast<symbol *>(object_method(box(p), gensym("firstname")));
    EXPECT_EQ(first, gensym("answer")) << "the box keeps the typed name";
    object_free(p);
}

TEST_F(NewobjTest, PTypedIntoABoxMakesASubpatcherNamedByTheText)
{
    // The text gives the name and the "patcher" entry beside it gives the contents. The inner box
    // may reuse "obj-1", as ids count within one patcher.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p sub",
        "patching_rect":[0.0,0.0,50.0,22.0],
        "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"int 3","patching_rect":[0.0,0.0,40.0,22.0]}}]}}}]}})");
    t_jnewobj *x = box(p);
    ASSERT_EQ(held_class(x), _common_symbols->s_jpatcher);
    auto *sub = reinterpret_cast<_jpatcher *>(held(x));
    EXPECT_EQ(sub->name, gensym("sub"));
    // The link runs both ways: the box holds the subpatcher as its object, and the subpatcher
    // points back at the box.
    EXPECT_EQ(sub->box, &x->box) << "the subpatcher knows its box";
    EXPECT_EQ(linklist_getsize(sub->boxes), 1) << "its contents are loaded";
    t_jnewobj *inner = box(sub);
    ASSERT_EQ(held_class(inner), gensym("int"));
    // Only the inner "int" is in the log; making the subpatcher adds no entry of its own.
    ASSERT_EQ(constructions().size(), 1u);
    EXPECT_EQ(constructions()[0].patcher, &sub->p_ob) << "inner objects are made in the subpatcher";

    _dictionary *saved = dictionary_new();
    jbox_appendtodictionary(&x->box, saved);
    object *contents = nullptr;
    // Just the presence of the contents is checked; the lookup succeeds only if the box wrote its
    // subpatcher along with its text.
    EXPECT_EQ(dictionary_getdictionary(saved, _common_symbols->s_patcher, &contents), 0) << "contents are saved";
    object_free(saved);
    object_free(p);
}

TEST_F(NewobjTest, ANewSubpatcherWithoutContentsIsEmpty)
{
    // The long spelling "patcher" works like "p", and the word after it is again the name.
    _jpatcher *p = with_box("patcher other");
    ASSERT_EQ(held_class(box(p)), _common_symbols->s_jpatcher);
    auto *sub = reinterpret_cast<_jpatcher *>(held(box(p)));
    EXPECT_EQ(sub->name, gensym("other"));
    EXPECT_EQ(linklist_getsize(sub->boxes), 0);
    EXPECT_EQ(sub->locked, 0) << "a new subpatcher opens unlocked";
    object_free(p);
}

TEST_F(NewobjTest, TheOlderSavedFormsMakeTheObjectAndReachTheBox)
{
    // The text says 1 and the saved message 5, so the value shows which of them made the object.
    // "save2" begins with #B, which addresses the rest, "hint kept", to the box and not to its
    // object.
    _jpatcher *p = with_box("keeper 1", R"("save":["#N","keeper",5,";"],"save2":["#B","hint","kept",";"])");
    t_jnewobj *x = box(p);
    ASSERT_EQ(held_class(x), gensym("keeper"));
    EXPECT_EQ(reinterpret_cast<int_object *>(held(x))->value, 5) << "\"save\" makes the object, not the text";
    // A single construction rules out that the object was first made from the text and then made
    // again from "save".
    EXPECT_EQ(constructions().size(), 1u);
    EXPECT_EQ(object_attr_getsym(x, _common_symbols->s_hint), gensym("kept")) << "\"save2\" reaches the box as #B";
    object_free(p);
}

TEST_F(NewobjTest, SavedObjectStateIsRestoredAndFrozenWhereSaved)
{
    // The two entries use different attributes and different values, 4 and 2, so a mix-up between
    // saved and frozen state would show.
    _jpatcher *p = with_box("keeper", R"("saved_object_attributes":{"level":4},"frozen_object_attributes":{"mode":2})");
    auto *o = reinterpret_cast<int_object *>(held(box(p)));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->level, 4);
    EXPECT_EQ(o->mode, 2);
    // Both values are restored, but only the one from the frozen entry is marked frozen; the next
    // line checks that the other stayed free.
    EXPECT_NE(object_attr_frozen(o, gensym("mode")), 0);
    EXPECT_EQ(object_attr_frozen(o, gensym("level")), 0);
    object_free(p);
}

TEST_F(NewobjTest, TheBoxTakesItsOwnAttributesAndSetsUpItsTextField)
{
    // Fractions such as 0.25 and 0.75 are exact in binary, so comparing with equality holds even
    // if they pass through a narrower float.
    _jpatcher *p = with_box("int", R"("bgcolor":[0.25,0.5,0.75,1.0])");
    t_jnewobj *x = box(p);
    EXPECT_EQ(x->bgcolor.red, 0.25);
    EXPECT_EQ(x->bgcolor.blue, 0.75);
    ASSERT_NE(x->box.textfield, nullptr);
    EXPECT_EQ(object_attr_getlong(x->box.textfield, gensym("editonclick")), 0);
    EXPECT_EQ(object_attr_getlong(x->box.textfield, gensym("wantsreturn")), 0);
    // Zeroed first, so margins that could not be read would fail against 4.0.
    double margins[4] = {};
    object_attr_getdouble_array(x->box.textfield, gensym("textmargins"), 4, margins);
    EXPECT_EQ(margins[0], 4.0);
    EXPECT_EQ(margins[1], 4.0);
    object_free(p);
}

// A box freed on its own takes its cords along before its object goes, so that no cord is left
// holding the object's outlet or inlet.
TEST_F(NewobjTest, FreeingAConnectedBoxAloneFreesItsCordsFirst)
{
    // The freed box is the source of the cord and the one that stays is its destination, so the
    // cord has to let go of an object that lives on.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[
        {"box":{"id":"obj-1","vorlclass":"newobj","text":"int 1","patching_rect":[0.0,0.0,40.0,22.0]}},
        {"box":{"id":"obj-2","vorlclass":"newobj","text":"int 2","patching_rect":[0.0,50.0,40.0,22.0]}}],
        "lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}}]}})");
    ASSERT_EQ(linklist_getsize(p->lines), 1);
    // Freed directly, without going through the patcher, so the box itself must see to its cords.
    object_free(box(p, "obj-1"));
    EXPECT_EQ(linklist_getsize(p->lines), 0);
    // Its only cord is already gone, so nothing freed is reached from its inlet. The patcher is
    // freed last, with no boxes left.
    object_free(box(p, "obj-2"));
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
