// The box header: ids, rectangles, registration and notifications of boxes made in a patcher, the
// count of boxes, and a dictionary-constructor box made without its patcher.
#include <gtest/gtest.h>

#include <string>

#include "patcher/boxes/jbox.h"
#include "patcher/support/patcher_test_support.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_box_from;
using vorl::test::make_patcher;
using vorl::test::test_box;

// Each test gets one fresh patcher, and TearDown checks that freeing it brings the global box
// count back to where it stood before the patcher was made. A box that outlives its patcher
// therefore fails whichever test made it, so tests may leave their boxes for the patcher to free.
class BoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        // Read before the patcher is made, so that everything counted from here on has to be gone
        // again by TearDown.
        boxes_at_start = vorl::patcher::box_instances();
        patcher = make_patcher();
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override
    {
        // Must come before the comparison: boxes still in the patcher are counted until it is
        // freed.
        free_patcher(patcher);
        EXPECT_EQ(vorl::patcher::box_instances(), boxes_at_start) << "jbox_instances is back";
    }
    long boxes_at_start = 0;
    _jpatcher *patcher = nullptr;
};

TEST_F(BoxTest, IdsRunFromTheFirstOnAndATakenIdIsReplacedAndRecorded)
{
    // Having this dictionary in place is what makes replaced ids get recorded. The next test runs
    // without one and finds no record.
    patcher->namechanges = dictionary_new();
    test_box *a = make_box(patcher, "testbox");
    test_box *b = make_box(patcher, "testbox");
    // The id asked for already belongs to a. The counter has handed out 1 and 2 by now, so the
    // replacement is obj-3, while "mine" below is free and stays as written.
    test_box *c = make_box(patcher, "testbox", "@id obj-1");
    test_box *d = make_box(patcher, "testbox", "@id mine");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->box.id, gensym("obj-1"));
    EXPECT_EQ(b->box.id, gensym("obj-2"));
    EXPECT_EQ(c->box.id, gensym("obj-3")) << "obj-1 is taken";
    EXPECT_EQ(d->box.id, gensym("mine"));
    EXPECT_EQ(jpatcher_getnamechange(patcher, gensym("obj-1")), gensym("obj-3"));
    // A lookup that finds no record returns the name it was given, so getting "mine" back means
    // there is no entry for it.
    EXPECT_EQ(jpatcher_getnamechange(patcher, gensym("mine")), gensym("mine")) << "kept ids are not recorded";
    EXPECT_EQ(jpatcher_getboxfromid(patcher, gensym("obj-3")), &c->box);
    EXPECT_EQ(linklist_getindex(patcher->boxes, 0), d) << "the newest box heads the list";
    // The test made this dictionary, so it frees it and clears the pointer before TearDown frees
    // the patcher.
    object_free(patcher->namechanges);
    patcher->namechanges = nullptr;
}

TEST_F(BoxTest, WithoutAPasteRunningATakenIdIsReplacedWithoutARecord)
{
    test_box *a = make_box(patcher, "testbox", "@id here");
    // Both boxes ask for an id of their own, so the counter is still unused when the clash occurs
    // and the replacement is obj-1.
    test_box *b = make_box(patcher, "testbox", "@id here");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->box.id, gensym("obj-1"));
    EXPECT_EQ(jpatcher_getnamechange(patcher, gensym("here")), gensym("here"));
}

TEST_F(BoxTest, IdsCarryThePatchersPrefix)
{
    // Set before any box is made, because a box gets its id during construction. The prefix goes
    // between "obj-" and the number.
    object_attr_setsym(patcher, gensym("boxidprefix"), gensym("ui"));
    test_box *a = make_box(patcher, "testbox");
    test_box *b = make_box(patcher, "testbox");
    EXPECT_EQ(a->box.id, gensym("obj-ui-1"));
    EXPECT_EQ(b->box.id, gensym("obj-ui-2"));
}

TEST_F(BoxTest, FreeingABoxUnlinksItAndForgetsItsId)
{
    test_box *a = make_box(patcher, "testbox");
    ASSERT_EQ(jpatcher_getboxfromid(patcher, gensym("obj-1")), &a->box);
    // Freeing the box directly is enough: nothing here takes it off the patcher's list or out of
    // the id lookup by hand.
    object_free(a);
    EXPECT_EQ(linklist_getsize(patcher->boxes), 0);
    EXPECT_EQ(jpatcher_getboxfromid(patcher, gensym("obj-1")), nullptr);
    // The id obj-1 is unused again at this point, yet the new box gets obj-2, so the counter does
    // not go back to fill gaps.
    EXPECT_EQ(make_box(patcher, "testbox")->box.id, gensym("obj-2")) << "the counter only grows";
}

struct RectCase {
    const char *name;
    const char *attributes;
    // In the order x, y, width, height, as the test compares them.
    double expected[4];
};

class BoxRectTest : public BoxTest, public testing::WithParamInterface<RectCase> {};

TEST_P(BoxRectTest, ThePatchingRectangleComesFromTheDictionary)
{
    const RectCase &k = GetParam();
    test_box *x = make_box(patcher, "testbox", k.attributes);
    ASSERT_NE(x, nullptr);
    const t_rect &r = x->box.patching_rect;
    EXPECT_EQ(r.x, k.expected[0]);
    EXPECT_EQ(r.y, k.expected[1]);
    EXPECT_EQ(r.width, k.expected[2]);
    EXPECT_EQ(r.height, k.expected[3]);
}

// The second case gives both keys with different numbers, so the result shows which one was used:
// 5 6 70 80 comes from patching_rect. The third gives only an id and expects four zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxRectTest,
    testing::Values(RectCase{"RectStandsInForPatchingRect", "@rect 1 2 30 40", {1, 2, 30, 40}},
                    RectCase{"PatchingRectWins", "@rect 1 2 30 40 @patching_rect 5 6 70 80", {5, 6, 70, 80}},
                    RectCase{"NeitherLeavesItClear", "@id x", {0, 0, 0, 0}}),
    vorl::test::CaseName());

TEST_F(BoxTest, APresentationRectangleWithoutSizeIsNotApplied)
{
    // A zero width alone is enough to reject the whole rectangle, even with a height of 10: x
    // stays 0 instead of becoming 3. The second box differs only in its width of 20, and its
    // rectangle is taken.
    test_box *x = make_box(patcher, "testbox", "@presentation_rect 3 4 0 10");
    test_box *y = make_box(patcher, "testbox", "@presentation_rect 3 4 20 10");
    EXPECT_EQ(x->box.presentation_rect.x, 0);
    EXPECT_EQ(y->box.presentation_rect.x, 3);
    EXPECT_EQ(y->box.presentation_rect.width, 20);
}

// The keys a box applies may sit among many others in its dictionary, or in its class's prototype.
struct KeysCase {
    const char *name;
    int others;         // keys of no attribute before the applied ones
    bool in_prototype;  // the applied keys are the prototype's rather than the dictionary's
};

class BoxKeysTest : public BoxTest, public testing::WithParamInterface<KeysCase> {};

TEST_P(BoxKeysTest, TheKeysOfTheDictionaryOrThePrototypeAreAppliedAmongAnyNumberOfOthers)
{
    const KeysCase &k = GetParam();
    _dictionary *d = dictionary_new();
    // The fillers go into the dictionary in every case, also when the applied keys go into the
    // prototype. In the dictionary cases they stand before the applied keys, so those have to be
    // found behind them.
    for (int i = 0; i < k.others; ++i)
        dictionary_appendlong(d, gensym(("other_" + std::to_string(i)).c_str()), i);
    // The prototype belongs to the class, not to one box, so whatever is added to it here also
    // reaches boxes made later.
    _dictionary *prototype = dictionary_prototypefromclass(class_getifloaded(_common_symbols->s_box, gensym("testbox")));
    ASSERT_NE(prototype, nullptr);
    _dictionary *holder = k.in_prototype ? prototype : d;
    dictionary_appendlong(holder, _common_symbols->s_hidden, 1);
    dictionary_appendlong(holder, _common_symbols->s_background, 1);
    dictionary_appendsym(holder, _common_symbols->s_hint, gensym("a hint"));
    test_box *x = make_box_from(patcher, "testbox", d);
    // Runs before the first check on x, so that a failing assertion cannot leave the keys behind
    // for other tests that use testbox.
    for (symbol *key : {_common_symbols->s_hidden, _common_symbols->s_background, _common_symbols->s_hint})
        dictionary_deleteentry(prototype, key);
    // The box is inspected only after its dictionary is freed, so the checks see what the box
    // itself holds.
    object_free(d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->box.hidden, 1) << "applied by the dictionary pass";
    EXPECT_EQ(x->box.background, 1) << "applied only where the class has the attribute";
    EXPECT_STREQ(jbox_get_hintstring(&x->box), "a hint");
    // A second box of the same class shows that the clean-up worked: with the keys still in the
    // prototype it would come out hidden.
    test_box *plain = make_box(patcher, "testbox", "@id plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->box.hidden, 0) << "the prototype holds the keys no longer";
}

// The filler counts step across sixteen one at a time. With the three applied keys added, the
// dictionary passed in holds 18, 19 and 20 entries for 15, 16 and 17 fillers. In the prototype
// cases it holds the fillers alone.
INSTANTIATE_TEST_SUITE_P(Cases, BoxKeysTest,
                         testing::Values(KeysCase{"Alone", 0, false}, KeysCase{"AmongFifteen", 15, false},
                                         KeysCase{"AmongSixteen", 16, false}, KeysCase{"AmongSeventeen", 17, false},
                                         KeysCase{"AmongForty", 40, false}, KeysCase{"InThePrototype", 0, true},
                                         KeysCase{"InThePrototypeBesideThirteen", 13, true},
                                         KeysCase{"InThePrototypeBesideSixteen", 16, true},
                                         KeysCase{"InThePrototypeBesideTwenty", 20, true}),
                         vorl::test::CaseName());

struct RegistrationCase {
    // Serves both as the class name handed to make_box and as the label of the case.
    const char *name;
    bool registered;
};

class BoxRegistrationTest : public BoxTest, public testing::WithParamInterface<RegistrationCase> {};

TEST_P(BoxRegistrationTest, OnlyBoxesOfOtherClassesAreRegisteredInBox)
{
    test_box *x = make_box(patcher, GetParam().name);
    ASSERT_NE(x, nullptr);
    symbol *ns = nullptr;
    symbol *name = nullptr;
    // A result of 0 means the pointer was found, and only then is the namespace compared. The name
    // the box is registered under is fetched but plays no part.
    const bool registered = object_findregisteredbyptr(&ns, &name, &x->box.b_ob) == 0 && ns == gensym("box");
    EXPECT_EQ(registered, GetParam().registered);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxRegistrationTest,
                         testing::Values(RegistrationCase{"newobj", false}, RegistrationCase{"message", false},
                                         RegistrationCase{"comment", false}, RegistrationCase{"testbox", true},
                                         RegistrationCase{"testobjbox", true}),
                         vorl::test::CaseName());

TEST_F(BoxTest, ABoxMadeWhileThePatcherIsHiddenDefersItsSizingAndKeepsItsTextSizes)
{
    test_box *x = make_box(patcher, "testbox", "@fixwidth 1 @linecount 3 @presentation_linecount 2");
    // Both flags are expected together: putting off the sizing does not keep the box from becoming
    // ready.
    EXPECT_TRUE(x->box.boxstate & JBOX_STATE_DEFERSIZING);
    EXPECT_TRUE(x->box.boxstate & JBOX_STATE_READY);
    object *info = nullptr;
    ASSERT_EQ(object_obex_lookup(x, gensym("boxtextinfo"), &info), 0);
    // What the lookup returns is not used as an object but read as a row of 64-bit integers:
    // fixwidth, linecount, presentation_linecount. The attributes above give 1, 3 and 2, all
    // different, so swapped entries would show.
    const auto *sizes = reinterpret_cast<const int64_t *>(info);
    EXPECT_EQ(sizes[0], 1);
    EXPECT_EQ(sizes[1], 3);
    EXPECT_EQ(sizes[2], 2);
}

TEST_F(BoxTest, TheHeaderTakesItsDefaultsFromTheFlagsAndThePatcher)
{
    test_box *x = make_box(patcher, "testbox");
    EXPECT_EQ(x->box.patcher, &patcher->p_ob);
    EXPECT_EQ(x->box.drawfirstin, 1);
    EXPECT_EQ(x->box.drawframe, 1);
    EXPECT_EQ(x->box.useimagebuffer, 1);
    EXPECT_EQ(x->box.color.alpha, 1);
    EXPECT_EQ(x->box.fontname, patcher->fontname);
    EXPECT_EQ(x->box.varname, gensym(""));
    EXPECT_EQ(jbox_getobject(&x->box), &x->box.b_ob);
    EXPECT_EQ(jbox_getclassname(&x->box), gensym("testbox"));
    // The box can be looked up in its own obex, and what comes back has to be the address of its
    // header.
    object *self = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_B, &self);
    EXPECT_EQ(self, &x->box.b_ob);
    // This symbol is global and refers to the box made last, so the check holds only while no
    // other box has been made after x.
    EXPECT_EQ(_common_symbols->s_g_vorl_newest_box->thing, x);
    // Reads an attribute of the attribute: "jboxattr" is a mark on patching_rect itself, not a
    // part of the rectangle's value.
    EXPECT_EQ(object_attr_attr_getlong(x, gensym("patching_rect"), gensym("jboxattr")), 1);
}

TEST_F(BoxTest, ADictionaryConstructorWithoutAPatcherFailsAndFreesTheBox)
{
    _dictionary *d = dictionary_sprintf("@rect 1 2 3 4");
    // The constructor receives its dictionary as a single object atom. The same atom serves both
    // calls below, since it refers to d and sees entries added later.
    atom a;
    atom_setobj(&a, d);
    const long before = vorl::patcher::box_instances();
    EXPECT_EQ(vorl::test::testdictbox_new(gensym("testdictbox"), 1, &a), nullptr);
    // The failed construction must not leave a box in the count, nor, as the next check shows, in
    // the list of a patcher it was never given.
    EXPECT_EQ(vorl::patcher::box_instances(), before);
    EXPECT_EQ(linklist_getsize(patcher->boxes), 0);
    // This entry is the only difference from the failing call, so it alone decides whether a box
    // is made. The width of 3 checked below comes from "@rect 1 2 3 4".
    dictionary_appendobject(d, _common_symbols->s_pound_P, &patcher->p_ob);
    auto *x = static_cast<test_box *>(vorl::test::testdictbox_new(gensym("testdictbox"), 1, &a));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->box.patcher, &patcher->p_ob);
    EXPECT_EQ(x->box.patching_rect.width, 3);
    dictionary_chuckentry(d, _common_symbols->s_pound_P);  // the dictionary would free what it holds
    object_free(d);
}

TEST_F(BoxTest, AnythingButAPatcherInPlaceOfThePatcherMakesNoBox)
{
    _dictionary *d = dictionary_sprintf("@rect 1 2 3 4");
    _dictionary *other = dictionary_new();
    // From here on d holds the other dictionary and frees it along with itself, which is why only
    // d is freed at the end.
    dictionary_appendobject(d, _common_symbols->s_pound_P, &other->ob);
    atom a;
    atom_setobj(&a, d);
    const long before = vorl::patcher::box_instances();
    EXPECT_EQ(vorl::test::testdictbox_new(gensym("testdictbox"), 1, &a), nullptr);
    // The second way to make a box passes the patcher as the first atom and the dictionary as the
    // second. A dictionary in the patcher's place has to be refused here too.
    atom av[2];
    atom_setobj(av, other);
    atom_setobj(av + 1, d);
    EXPECT_EQ(object_new_typed(_common_symbols->s_box, gensym("testbox"), 2, av), nullptr);
    EXPECT_EQ(vorl::patcher::box_instances(), before);
    object_free(d);
}

TEST_F(BoxTest, ATextBoxParsesItsTextAndOwnsATextField)
{
    _dictionary *d = dictionary_sprintf("@vorlclass newobj @textjustification 2 @fontsize 16");
    dictionary_appendstring(d, gensym("text"), "metro 100");
    test_box *x = vorl::test::make_box_from(patcher, "testtextbox", d);
    object_free(d);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->box.text, nullptr);
    // The text is kept as parsed atoms: "metro 100" gives two, a symbol and a number.
    EXPECT_EQ(x->box.text->count, 2);
    // This is 1 with "@vorlclass newobj" in the dictionary; the next test, without that key,
    // expects 0.
    EXPECT_EQ(x->box.objecttext, 1);
    EXPECT_EQ(x->box.textjustification, 2);
    EXPECT_EQ(x->box.fontsize, 16);
    ASSERT_NE(x->box.textfield, nullptr);
    EXPECT_EQ(object_classname(x->box.textfield), gensym("textfield"));
    EXPECT_EQ(object_attr_getlong(x->box.textfield, gensym("ready")), 1) << "jbox_ready marks it ready";
    // Cleared right before the free, so that the log holds only what this one call frees.
    vorl::test::freed_log().clear();
    object_free(x);
    // The order matters: the box is logged first, under its id, and its text field after it.
    const std::vector<std::string> expected = {"obj-1", "textfield"};
    EXPECT_EQ(vorl::test::freed_log(), expected) << "the text field goes with its box";
}

TEST_F(BoxTest, TextInTheTextFieldSubDictionaryIsTaken)
{
    _dictionary *field = dictionary_new();
    dictionary_appendstring(field, gensym("text"), "a b c");
    _dictionary *d = dictionary_new();
    // The outer dictionary takes over the inner one, so freeing d is enough.
    dictionary_appenddictionary(d, gensym("textfield"), &field->ob);
    test_box *x = vorl::test::make_box_from(patcher, "testtextbox", d);
    object_free(d);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->box.text->count, 3);
    EXPECT_EQ(x->box.objecttext, 0);
}

// A view double that records the box notifications it is sent.
struct recording_view {
    object ob;
};

// The log lives outside the view and for the whole run, so a test has to clear it before use.
std::vector<std::string> &view_log()
{
    static std::vector<std::string> log;
    return log;
}

// The first atom names the notification. Messages with fewer than two atoms are ignored.
void recording_view_boxnotify(recording_view *, symbol *, long argc, atom *argv)
{
    if (argc >= 2)
        view_log().push_back(atom_getsym(argv)->name);
}

TEST_F(BoxTest, ViewsAreToldOfNewAndFreedBoxesAndNamesAreKeptInStep)
{
    // Made once, on the first run of the test. The class has no constructor, so its instances come
    // from object_alloc.
    static vorlclass *const view_class = [] {
        vorlclass *c = class_new("testview", nullptr, nullptr, sizeof(recording_view), nullptr, 0);
        class_addmethod(c, vorl::as_method(recording_view_boxnotify), "boxnotify", AT_VARARGS, 0);
        return c;
    }();
    view_log().clear();
    auto *view = static_cast<object *>(object_alloc(view_class));
    linklist_append(patcher->views, view);
    test_box *x = make_box(patcher, "testbox", "@varname knob");
    EXPECT_EQ(x->box.varname, gensym("knob"));
    object *named = nullptr;
    EXPECT_EQ(hashtab_lookup(patcher->namedboxes, gensym("knob"), &named), 0);
    EXPECT_EQ(named, &x->box.b_ob);
    object_free(x);
    EXPECT_NE(hashtab_lookup(patcher->namedboxes, gensym("knob"), &named), 0) << "a freed box leaves the table";
    // The name is announced while the box is still being made, hence before "newobject".
    const std::vector<std::string> expected = {"varname_set", "newobject", "free"};
    EXPECT_EQ(view_log(), expected);
    // Takes the view off the patcher's list without freeing it. This has to come before the free
    // below, or the patcher would be left with a pointer to a dead view.
    linklist_chuckobject(patcher->views, view);
    object_free(view);
}

TEST_F(BoxTest, MakingAndFreeingManyBoxesLeavesTheCountWhereItWas)
{
    const long before = vorl::patcher::box_instances();
    std::vector<test_box *> boxes;
    for (int i = 0; i < 50; ++i)
        boxes.push_back(make_box(patcher, i % 2 ? "testbox" : "testobjbox", "@rect 0 0 40 20"));
    EXPECT_EQ(vorl::patcher::box_instances(), before + 50);
    // Freed by hand while the patcher still exists, so the count has to drop with each box and not
    // only when the patcher goes. The boxes go in the order they were made, the reverse of their
    // order in the patcher's list.
    for (test_box *x : boxes)
        object_free(x);
    EXPECT_EQ(vorl::patcher::box_instances(), before);
}

}  // namespace
