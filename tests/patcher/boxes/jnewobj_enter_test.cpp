// Entering text typed into an object box: a new box in the old one's place with its id and cords and the
// attributes the user changed, or the same box fed the text when its class takes text in place; the
// word a box puts first, the text substitutions, the old object's state handed on, and the texts that are
// refused.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "patcher/interface/interface_objectcollection.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/object/object_test_support.h"
#include "newobj_test_support.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/test_boxes.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace vorl::test {
namespace {

// "retypable": takes text in place (its class has the retype flag) unless the text holds "fresh"; it
// keeps the last argument it was sent and writes it as its state, which a new one takes over.
struct retypable {
    // The header comes first so that a pointer to the struct is also the object pointer a box
    // holds; the tests cast box.object straight back to retypable.
    object ob;
    // Written by the constructor and by retypable_retype, and handed to a successor through
    // retypable_append.
    long value;
    long taken_over;  // the value of the object it replaced, -1 when none
};

// Filled once by EnterTest::SetUp; retypable_new allocates from it, so it must be set before a box
// names the class.
vorlclass *g_retypable = nullptr;

// Keeps the first argument as the value, or 0 without one: "retypable 7 fresh" arrives with 7 and
// fresh, and keeps 7.
void *retypable_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<retypable *>(object_alloc(g_retypable));
    x->value = argc > 0 ? atom_getlong(argv) : 0;
    x->taken_over = -1;
    // The replaced object's state comes through the thing of a well-known symbol, not as an
    // argument. The pointer is null when nothing is handed on, so it is tested before use.
    auto *old = static_cast<_dictionary *>(gensym("__newobj_old_object__")->thing);
    object *state = nullptr;
    // A lookup returns 0 on success. If the outer dictionary, the inner one or the "value" key is
    // missing, taken_over keeps the -1 set above.
    if (old && dictionary_getdictionary(old, gensym("newobj_old_object_dictionary"), &state) == 0 && state)
        dictionary_getlong(reinterpret_cast<_dictionary *>(state), gensym("value"), &x->taken_over);
    return x;
}

// Reads its arguments just as the constructor does but leaves taken_over alone, so an object that
// was retyped still shows -1 while a successor shows the old value.
void retypable_retype(retypable *x, symbol *, long argc, atom *argv) { x->value = argc > 0 ? atom_getlong(argv) : 0; }

// A nonzero answer declines the text. The match is on a substring anywhere in it, so "retypable 1
// refreshed" would be declined as well.
long retypable_noretype(retypable *, const char *text) { return std::string(text).find("fresh") != std::string::npos; }

// The key must stay the one retypable_new reads back, or the successor would report -1.
void retypable_append(retypable *x, _dictionary *d) { dictionary_appendlong(d, gensym("value"), x->value); }

// Adds the "retypable" class to the base fixture, with helpers that find a box by its id on each
// call, since entering text can put another box under that id.
class EnterTest : public NewobjTest {
protected:
    void SetUp() override
    {
        NewobjTest::SetUp();
        test_boxes_up();
        // SetUp runs for each test, but the initializer of a local static runs once per process,
        // so the class is made and registered a single time and shared by the later tests.
        static const bool made = [] {
            g_retypable = class_new("retypable", as_method(retypable_new), nullptr, sizeof(retypable), nullptr,
                                    AT_VARARGS, 0);
            class_addmethod(g_retypable, as_method(retypable_retype), "retypable", AT_VARARGS, 0);
            class_addmethod(g_retypable, as_method(retypable_noretype), "noretype", AT_DIRECT, 0);
            class_addmethod(g_retypable, as_method(retypable_append), "appendtodictionary", AT_DIRECT, 0);
            // This flag is what separates "retypable" from "int" in the RetypeTest cases: without
            // it, text with the same class name would still make a new object.
            g_retypable->flags |= vorl::patcher::retype_class_flag;
            class_register(_common_symbols->s_box, g_retypable);
            return true;
        }();
        (void)made;
    }

    // Types the text into the box's field and enters it, as the user does.
    void type(_jpatcher *p, const char *id, const std::string &text)
    {
        // A failed assertion below returns from this helper only; the calling test carries on.
        t_jnewobj *x = box(p, id);
        ASSERT_NE(x, nullptr);
        interface_textfield_settext(jbox_get_textfield(&x->box), text.c_str());
        // Entering may free x and put a new box in its place, so x is not touched after this call,
        // and the tests look the box up again by id.
        object_method(x, _common_symbols->s_enter);
    }
    // Gives null both when the id is not found and when the box holds no object, so a comparison
    // with a class symbol fails instead of crashing.
    symbol *held_class(_jpatcher *p, const char *id = "obj-1")
    {
        t_jnewobj *x = box(p, id);
        return x && x->box.object ? object_classname(x->box.object) : nullptr;
    }
    // Reads the box's own text, not its field, so text that was typed but refused does not show
    // here. The box is not checked for null: the id must exist.
    std::string text_of(_jpatcher *p, const char *id = "obj-1") { return buffer_message(box(p, id)->box.text); }
};

TEST_F(EnterTest, ANewClassReplacesTheBoxWithItsIdPlaceOrderAndCords)
{
    _jpatcher *p = chain();
    // Taken before typing, because the new box must come back at the same position in the order
    // and not at the end.
    const std::vector<std::string> before = order(p);
    type(p, "obj-2", "io.b 3");
    ASSERT_EQ(held_class(p, "obj-2"), gensym("io.b"));
    EXPECT_EQ(text_of(p, "obj-2"), "io.b 3");
    EXPECT_EQ(order(p), before);
    // The box in the middle has a cord at each side, so both its inlet and its outlet end have to
    // move to the new box. A multiset ignores the order of the cords but would still show a
    // doubled one.
    EXPECT_EQ(cords(p), (std::multiset<std::string>{"obj-1:0>obj-2:0", "obj-2:0>obj-3:1"}));
    EXPECT_EQ(box(p, "obj-2")->box.patching_rect.y, 60.0);
    object_free(p);
}

// Whether the object keeps its box and takes the text, or a new box is made.
struct RetypeCase {
    const char *name;
    const char *before;
    const char *typed;
    bool in_place;
    const char *held;  // the class held after
    // Read only when the class held after is "retypable"; the "int" rows fill this field and the
    // next with 0 and -1 just to complete the row.
    long value;        // of a "retypable" held after
    long taken_over;   // the old object's value its successor was handed, -1 when none
};

class RetypeTest : public EnterTest, public testing::WithParamInterface<RetypeCase> {};

TEST_P(RetypeTest, OnlyAClassThatTakesTextInPlaceKeepsItsBox)
{
    const RetypeCase &c = GetParam();
    _jpatcher *p = with_box(c.before);
    // Fetched before typing, since afterwards the box and its object may both be others.
    object *old_object = box(p)->box.object;
    constructions().clear();
    type(p, "obj-1", c.typed);
    ASSERT_NE(box(p), nullptr);
    EXPECT_EQ(held_class(p), gensym(c.held));
    EXPECT_EQ(text_of(p), c.typed);
    // Only the kept object is compared by address. For a replaced one a different address could
    // not be demanded, as the allocator may reuse the memory just freed.
    if (c.in_place) {
        EXPECT_EQ(box(p)->box.object, old_object) << "the object stays";
    }
    // Symbols are unique per name, so comparing pointers compares names; the cast below is valid
    // only for this class.
    if (gensym(c.held) == gensym("retypable")) {
        auto *x = reinterpret_cast<retypable *>(box(p)->box.object);
        EXPECT_EQ(x->value, c.value);
        EXPECT_EQ(x->taken_over, c.taken_over);
    }
    object_free(p);
}

// In ObjectDeclinesTheText the flag and the name both allow retyping, but noretype finds "fresh":
// a new object is made with 7 and takes over the old object's 1. In RetypeFlagSameName no
// constructor runs again, so the value becomes 5 and taken_over stays -1.
INSTANTIATE_TEST_SUITE_P(
    Classes, RetypeTest,
    testing::Values(RetypeCase{"RetypeFlagSameName", "retypable 1", "retypable 5", true, "retypable", 5, -1},
                    RetypeCase{"ObjectDeclinesTheText", "retypable 1", "retypable 7 fresh", false, "retypable", 7, 1},
                    RetypeCase{"RetypeFlagOtherName", "retypable 4", "int 2", false, "int", 0, -1},
                    RetypeCase{"NoRetypeFlagSameName", "int 1", "int 2", false, "int", 0, -1}),
    CaseName());

TEST_F(EnterTest, ASubpatcherTypedAgainAsOneKeepsItsContents)
{
    // Inner and outer box are both "obj-1": ids count within one patcher, so box(p) finds the
    // outer one.
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"p foo",
        "patching_rect":[0.0,0.0,50.0,22.0],
        "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"int 3","patching_rect":[0.0,0.0,40.0,22.0]}}]}}}]}})");
    // Held across the first entering to prove the same patcher stays. Once "int 1" has replaced
    // it, the pointer is not used again.
    auto *sub = reinterpret_cast<_jpatcher *>(box(p)->box.object);
    type(p, "obj-1", "p bar");
    ASSERT_EQ(box(p)->box.object, &sub->p_ob);
    EXPECT_EQ(linklist_getsize(sub->boxes), 1) << "the contents stay";
    EXPECT_EQ(text_of(p), "p bar");
    type(p, "obj-1", "int 1");
    EXPECT_EQ(held_class(p), gensym("int")) << "another class replaces it";
    object_free(p);
}

TEST_F(EnterTest, ATypedInterfaceClassBecomesThatBoxInPlace)
{
    _jpatcher *p = with_box("int 1");
    type(p, "obj-1", "uibox 2 @size 7");
    // Looked up as a plain t_jbox, because what stands there now is a uibox and not an object box.
    t_jbox *made = jpatcher_getboxfromid(p, gensym("obj-1"));
    ASSERT_NE(made, nullptr);
    ASSERT_STREQ(object_classname(made)->name, "uibox");
    // The class name was asserted first, which makes this cast valid. The 7 comes from "@size 7";
    // the plain argument 2 has no effect on it.
    EXPECT_EQ(reinterpret_cast<ui_box *>(made)->size, 7);
    EXPECT_EQ(made->patching_rect.x, 10.0);
    EXPECT_EQ(made->patching_rect.y, 20.0);
    // Still one box: the new one replaces the object box instead of joining it.
    EXPECT_EQ(linklist_getsize(p->boxes), 1);
    object_free(p);
}

TEST_F(EnterTest, AttributesTheUserChangedSurviveANewBox)
{
    // These attributes come with the box's dictionary, while the color below is set on the living
    // box; both kinds have to reach the successor.
    _jpatcher *p = with_box("int 1", R"("varname":"counter","hint":"counts","hidden":1)");
    t_jrgba fill{0.2, 0.3, 0.4, 1.0};
    object_attr_setcolor(box(p), gensym("bgcolor"), &fill);
    type(p, "obj-1", "int 2");
    t_jnewobj *x = box(p);
    ASSERT_NE(x, nullptr);
    // Starts at zero, so a color that cannot be read fails the comparison with 0.3.
    t_jrgba now{};
    object_attr_getcolor(x, gensym("bgcolor"), &now);
    EXPECT_EQ(now.green, 0.3);
    EXPECT_EQ(jbox_get_varname(&x->box), gensym("counter"));
    EXPECT_STREQ(jbox_get_hintstring(&x->box), "counts");
    EXPECT_EQ(x->box.hidden, 1);
    EXPECT_EQ(x->box.patching_rect.x, 10.0);
    object_free(p);
}

struct TextCase {
    const char *name;
    const char *prepend;  // the box's "boxprepend", or null
    const char *typed;
    const char *text;     // the new box's text
};

class TypedTextTest : public EnterTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TypedTextTest, ThePrependedWordAndSubstitutionsMakeTheText)
{
    const TextCase &c = GetParam();
    // Two atoms, the words "int" and 4, that stand in for a text whose first word is "four".
    atom replacement[2];
    atom_setsym(replacement, gensym("int"));
    atom_setlong(replacement + 1, 4);
    // The last argument 1 makes the replacement the box's own text. With 0, as for "answer" in
    // jnewobj_new_test.cpp, the box keeps the word that was typed.
    substitute_set(gensym("four"), 2, replacement, 1);
    _jpatcher *p = with_box("int 1");
    if (c.prepend)
        object_attr_setsym(box(p), gensym("boxprepend"), gensym(c.prepend));
    type(p, "obj-1", c.typed);
    EXPECT_EQ(text_of(p), c.text);
    object_free(p);
}

// PrependedThenSubstituted shows the order: "9" becomes "four 9", its first word now matches, and
// the whole text turns into "int 4" with the 9 dropped. Substituting first would find nothing to
// match in "9".
INSTANTIATE_TEST_SUITE_P(Texts, TypedTextTest,
                         testing::Values(TextCase{"Prepended", "w", "1 2", "w 1 2"},
                                         TextCase{"NotBeforeASubpatcher", "w", "p sub", "p sub"},
                                         TextCase{"SubstitutionReplacesAll", nullptr, "four 1 2", "int 4"},
                                         TextCase{"PrependedThenSubstituted", "four", "9", "int 4"}),
                         CaseName());

// Refused texts and boxes post an error and leave the box as it was.
struct RefusedCase {
    const char *name;
    std::string typed;
    const char *prepend;
    const char *error;
};

class RefusedTest : public EnterTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, TheBoxStaysAsItWas)
{
    const RefusedCase &c = GetParam();
    _jpatcher *p = with_box("int 1");
    t_jnewobj *x = box(p);
    if (c.prepend)
        object_attr_setsym(x, gensym("boxprepend"), gensym(c.prepend));
    // with_box has already made an "int"; clearing the log here means whatever is in it later came
    // from the refused text.
    constructions().clear();
    type(p, "obj-1", c.typed);
    EXPECT_EQ(box(p), x);
    EXPECT_EQ(text_of(p), "int 1");
    EXPECT_TRUE(constructions().empty());
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{c.error});
    object_free(p);
}

// Each row is one byte over the limit. LongFirstWord has 1024 letters. In LongPrependedText the
// word of 1020 passes by itself, but "www", a space and 1020 letters make 1024.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTest,
    testing::Values(RefusedCase{"LongFirstWord", std::string(1024, 'a') + " 1", nullptr,
                                "jnewobj_enter: first word longer than 1023 bytes"},
                    RefusedCase{"LongPrependedText", std::string(1020, 'b'), "www",
                                "jnewobj_enter: text longer than 1023 bytes"}),
    CaseName());

TEST_F(EnterTest, AFirstWordOfTheLongestLengthIsTaken)
{
    _jpatcher *p = with_box("int 1");
    // Exactly 1023 bytes, the other side of the limit in the cases above, both as first word and
    // as whole text.
    type(p, "obj-1", std::string(1023, 'a'));
    EXPECT_EQ(box(p)->box.bogus, 1) << "an unknown class, made as typed";
    EXPECT_EQ(text_of(p), std::string(1023, 'a'));
    object_free(p);
}

// The database and the object collections as far as entering reaches them: the words typed, in the
// order they come, and the texts kept as recent.
class TypedWords final : public interface_vorldb, public interface_objectcollection {
public:
    void object_typed(symbol *name) override { used.push_back(name->name); }
    // The brackets around the last symbol keep an empty one visible, as in "newobj int object []".
    void add_userhistory(symbol *history_class, symbol *name, symbol *kind, symbol *third) override
    {
        history.push_back(std::string(history_class->name) + " " + name->name + " " + kind->name + " [" +
                          third->name + "]");
    }
    void addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind, const char *text) override
    {
        recent.push_back(std::string(name_space->name) + " " + object_kind->name + " " + entry_kind->name + " [" +
                         text + "]");
    }
    std::vector<std::string> used;
    std::vector<std::string> history;
    std::vector<std::string> recent;
};

TEST_F(EnterTest, TheTypedWordIsCountedAndKeptInTheHistoryAndTheWholeTextAsRecent)
{
    TypedWords words;
    set_vorldb_interface(&words);
    set_objectcollection_interface(&words);
    _jpatcher *p = with_box("int 1");
    // Without a prepended word the typed and the entered text would be the same, and the checks
    // below could not tell which one was reported.
    object_attr_setsym(box(p), gensym("boxprepend"), gensym("pre"));
    type(p, "obj-1", "int 2");
    // Both interfaces point at a local object, so they are withdrawn before it goes out of scope;
    // a later entering would otherwise call into a dead one.
    set_vorldb_interface(nullptr);
    set_objectcollection_interface(nullptr);
    EXPECT_EQ(words.used, std::vector<std::string>{"int"}) << "the word as typed, before the prepended one";
    EXPECT_EQ(words.history, std::vector<std::string>{"newobj int object []"});
    EXPECT_EQ(words.recent, std::vector<std::string>{"box newobj recent [int 2]"}) << "as typed, not prepended";
    object_free(p);
}

TEST_F(EnterTest, ABoxTheDebuggerHoldsIsNotChanged)
{
    _jpatcher *p = with_box("int 1");
    t_jnewobj *x = box(p);
    // Puts a frame on the message stack with the box's object as its receiver, which is the state
    // a held message leaves.
    msg_stack_push(msg_stack_current(), x->box.object, gensym("int"), 0, nullptr);
    type(p, "obj-1", "int 2");
    // Emptied before the patcher is freed, so that no frame keeps pointing at the freed object.
    msg_stack_obliterate(msg_stack_current());
    EXPECT_EQ(box(p), x);
    EXPECT_EQ(text_of(p), "int 1");
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"object in use by debugger"});
    object_free(p);
}

// "pupdate" enters the text as typed, its placeholders standing for the patcher's arguments again; a box
// without such a text enters what its field holds.
TEST_F(EnterTest, PupdateEntersTheTextAsTyped)
{
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[]}})");
    atom twelve;
    atom_setlong(&twelve, 12);
    atom padded[10];
    short count = 0;
    argpad(1, &twelve, &count, padded);
    // The arguments must be on the patcher before the box is made, since "#1" is replaced by 12 at
    // that moment. For the same reason the patcher is loaded empty and the box added by a message.
    ASSERT_EQ(object_addattr_atoms(p, "arguments", _common_symbols->s_atom, 0, count, padded), 0);
    p->save_frozen_text = 1;
    _dictionary *d = keep(R"({"box":{"id":"obj-1","vorlclass":"newobj","text":"int #1","patching_rect":[0.0,0.0,40.0,22.0]}})");
    atom in;
    atom_setobj(&in, d);
    object_method_typed(p, _common_symbols->s_newobject, 1, &in, nullptr);
    ASSERT_NE(box(p), nullptr);
    ASSERT_EQ(text_of(p), "int 12");
    // Put in the field but not entered: a 99 below would mean that pupdate had read the field and
    // not the text with the placeholder.
    interface_textfield_settext(jbox_get_textfield(&box(p)->box), "int 99");
    object_method(box(p), _common_symbols->s_pupdate);
    ASSERT_EQ(held_class(p), gensym("int"));
    EXPECT_EQ(reinterpret_cast<int_object *>(box(p)->box.object)->value, 12) << "made again from the typed text";
    EXPECT_NE(object_attr_get(box(p), _common_symbols->s_frozen_text), nullptr);

    // This box was made without a placeholder text to return to, so the 6 in its field is what
    // pupdate enters.
    _jpatcher *plain = with_box("int 1");
    interface_textfield_settext(jbox_get_textfield(&box(plain)->box), "int 6");
    object_method(box(plain), _common_symbols->s_pupdate);
    EXPECT_EQ(reinterpret_cast<int_object *>(box(plain)->box.object)->value, 6);
    object_free(plain);
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
