// The exported accessors: each reads or sets its attribute by name and answers as the attribute does
// (0, or null, when the object lacks it), the several-value getters write their out value only on
// success, and the few that go beyond an attribute (rectangles by view, hint texts, the load-safe box,
// the outlets-disabled flag) keep their own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/patcher_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_patcher;
using vorl::test::test_box;

// Matches a whole posted line exactly, among all lines kept since the double was last cleared.
// Clear it first when the line must come from one particular call.
bool posted(const std::string &text)
{
    for (const auto &line : vorl::test::core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

// Turn the structs into vectors so that one EXPECT_EQ compares every field and prints them all on
// failure. The comparison is exact, with no tolerance.
std::vector<double> values(const t_rect &r) { return {r.x, r.y, r.width, r.height}; }
std::vector<double> values(const t_jrgba &c) { return {c.red, c.green, c.blue, c.alpha}; }

// Each test starts with one patcher holding one "testbox" at 10 20 30 40. Several tests count on
// these numbers and on there being exactly one box.
class AccessorTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = make_patcher();
        // An ASSERT ends SetUp at once, so the null pointer is not followed on the next lines.
        ASSERT_NE(patcher, nullptr);
        p = &patcher->p_ob;
        box = make_box(patcher, "testbox", "@patching_rect 10 20 30 40");
        ASSERT_NE(box, nullptr);
        jbox = &box->box;
    }
    // Boxes belong to their patcher and go with it; tests free only the extra patchers, cords and
    // dictionaries they make.
    void TearDown() override { free_patcher(patcher); }

    _jpatcher *patcher = nullptr;
    object *p = nullptr;
    test_box *box = nullptr;
    t_jbox *jbox = nullptr;
};

TEST_F(AccessorTest, PatcherAccessorsReadAndSetTheirAttributes)
{
    EXPECT_EQ(jpatcher_is_patcher(p), 1);
    EXPECT_EQ(jpatcher_is_patcher(&jbox->b_ob), 0);
    EXPECT_EQ(jpatcher_is_patcher(nullptr), 0);

    EXPECT_EQ(jpatcher_set_locked(p, 1), 0);
    // Set to 1 but read back as -1: with no view open, every bit of the lock is set. A test for
    // "locked" must therefore compare with 0, not with 1.
    EXPECT_EQ(jpatcher_get_locked(p), -1) << "without views a set lock is all bits";
    EXPECT_EQ(patcher->locked, -1) << "through the attribute, into the patcher";
    EXPECT_EQ(jpatcher_set_presentation(p, 1), 0);
    EXPECT_EQ(jpatcher_get_presentation(p), -1);
    EXPECT_EQ(jpatcher_set_title(p, gensym("mixer")), 0);
    EXPECT_EQ(jpatcher_get_title(p), gensym("mixer"));

    t_rect defrect{1, 2, 300, 400};
    EXPECT_EQ(jpatcher_set_defrect(p, &defrect), 0);
    t_rect read{};
    EXPECT_EQ(jpatcher_get_defrect(p, &read), 0);
    EXPECT_EQ(values(read), values(defrect));

    // The one box is the fixture's. Adding another makes two and puts the new one at the head of
    // the list, so firstobject is the newest and lastobject the oldest.
    EXPECT_EQ(jpatcher_get_count(p), 1);
    test_box *newer = make_box(patcher, "testbox");
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(jpatcher_get_count(p), 2);
    EXPECT_EQ(jpatcher_get_firstobject(p), &newer->box.b_ob) << "the head of the list is the newest box";
    EXPECT_EQ(jpatcher_get_lastobject(p), &jbox->b_ob);
    EXPECT_EQ(jpatcher_get_firstline(p), nullptr);
    EXPECT_EQ(jpatcher_get_firstview(p), nullptr);
    EXPECT_EQ(jpatcher_get_controller(p), patcher->controller);
    // Writes through the generic attribute call, not an accessor, to show that the attribute
    // itself refuses the change.
    object_attr_setlong(p, gensym("count"), 5);
    EXPECT_EQ(jpatcher_get_count(p), 2) << "the structure is read-only";

    EXPECT_EQ(jpatcher_get_toppatcher(p), p) << "a patcher without parent is its own top";
    EXPECT_EQ(jpatcher_get_parentpatcher(p), nullptr);
    EXPECT_EQ(jpatcher_get_box(p), nullptr) << "a top-level patcher has no box";
    EXPECT_EQ(jpatcher_get_currentfileversion(), 1);
}

TEST_F(AccessorTest, MissingAttributesAndNullObjectsGiveZeroAndErrors)
{
    // A box lacks the patcher's "dirty", rectangle, grid and file path: getters give nothing, setters -1.
    object *not_a_patcher = &jbox->b_ob;
    // A getter that returns its value directly cannot report an error: 0 may mean "not dirty" or
    // "no such attribute". Setters do tell the two apart, by returning -1.
    EXPECT_EQ(jpatcher_get_dirty(not_a_patcher), 0);
    EXPECT_EQ(jpatcher_set_dirty(not_a_patcher, 1), -1);
    EXPECT_EQ(jpatcher_get_filepath(not_a_patcher), nullptr);

    // The sevens match no rectangle in this test, so any partial write to the out value would
    // show.
    const t_rect untouched{7, 7, 7, 7};
    t_rect out = untouched;
    EXPECT_EQ(jpatcher_get_rect(not_a_patcher, &out), -1);
    EXPECT_EQ(values(out), values(untouched)) << "the out value is written only on success";
    double x = 5, y = 6;
    EXPECT_EQ(jpatcher_get_gridsize(not_a_patcher, &x, &y), -1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    // Null is accepted on both sides: a null object gives 0, null or -1 by the kind of accessor,
    // and a null rectangle gives -1 even when the object is valid.
    EXPECT_EQ(jpatcher_get_locked(nullptr), 0);
    EXPECT_EQ(jpatcher_get_title(nullptr), nullptr);
    EXPECT_EQ(jpatcher_set_locked(nullptr, 1), -1);
    EXPECT_EQ(jpatcher_get_defrect(nullptr, &out), -1);
    EXPECT_EQ(jpatcher_get_defrect(p, nullptr), -1);
    t_rect rect{1, 2, 3, 4};
    EXPECT_EQ(jpatcher_set_defrect(nullptr, &rect), -1);
    EXPECT_EQ(jpatcher_set_defrect(p, nullptr), -1);
    EXPECT_EQ(jbox_get_patching_rect(nullptr, &out), -1);
    t_jrgba colour{};
    // The colour getter goes by the number of values, not by the attribute's meaning. A rectangle
    // has four and is read as a colour, while a position has two and is refused.
    EXPECT_EQ(object_attr_getcolor(jbox, gensym("color"), nullptr), -1);
    EXPECT_EQ(object_attr_getcolor(jbox, gensym("patching_rect"), &colour), 0) << "four values make a colour";
    EXPECT_EQ(object_attr_getcolor(jbox, gensym("patching_position"), &colour), -1) << "two values do not";
}

TEST_F(AccessorTest, OutletsDisabledAndPrototypeNameAreFieldsWrittenWithoutNotice)
{
    jpatcher_set_outletsdisabled(p, 1);
    EXPECT_EQ(patcher->outletsdisabled, 1);
    EXPECT_EQ(jpatcher_get_outletsdisabled(p), 1);
    // The flag is a plain field of the patcher struct, so the setter must check what it is given:
    // written blindly, it would land in some unrelated field of the box.
    jpatcher_set_outletsdisabled(&jbox->b_ob, 1);  // not a patcher: nothing happens
    EXPECT_EQ(jpatcher_get_outletsdisabled(nullptr), 0);

    jbox_set_prototypename(jbox, gensym("proto"));
    EXPECT_EQ(jbox->prototypename, gensym("proto"));
    EXPECT_EQ(jbox_get_prototypename(jbox), gensym("proto"));
}

TEST_F(AccessorTest, TheLoadSafeBoxFallsBackToTheStoredBox)
{
    // A top-level patcher has no box of its own, so the first answer is null. Only then does the
    // entry stored under "###box###" count.
    EXPECT_EQ(jpatcher_get_box_loadsafe(p), nullptr);
    object_obex_store(p, gensym("###box###"), &jbox->b_ob);
    EXPECT_EQ(jpatcher_get_box_loadsafe(p), &jbox->b_ob);
    // The entry is cleared before TearDown, so the patcher is not freed while its obex still
    // points at one of its own boxes.
    object_obex_store(p, gensym("###box###"), nullptr);
    EXPECT_EQ(jpatcher_get_box_loadsafe(nullptr), nullptr);
}

TEST_F(AccessorTest, TheRectangleOfAViewIsPresentationOnlyWhenBoxAndViewAre)
{
    object_attr_setchar(jbox, gensym("presentation"), 1);
    // The presentation rectangle starts at x 100 and the patching one at x 10, so x alone tells
    // which of the two was read.
    t_rect presentation_rect{100, 200, 30, 40};
    ASSERT_EQ(jbox_set_presentation_rect(jbox, &presentation_rect), 0);
    // Any object with a "presentation" attribute serves as the view; another patcher does.
    _jpatcher *view_patcher = make_patcher();
    object *view = &view_patcher->p_ob;
    struct Case {
        const char *name;
        char box_presentation;
        bool with_view;
        char view_presentation;
        double expected_x;
    };
    // One row where both conditions hold and three where one is missing. Only the first gives 100;
    // a null view counts as not being in presentation, and so gives 10.
    const Case cases[] = {
        {"both in presentation", 1, true, 1, 100},
        {"view not in presentation", 1, true, 0, 10},
        {"no view", 1, false, 0, 10},
        {"box not in presentation", 0, true, 1, 10},
    };
    for (const Case &c : cases) {
        object_attr_setchar(jbox, gensym("presentation"), c.box_presentation);
        // Set anew for each row, also for the row without a view, so no row depends on the state
        // left by the one before.
        jpatcher_set_presentation(view, c.view_presentation);
        t_rect read{};
        EXPECT_EQ(jbox_get_rect_for_view(jbox, c.with_view ? view : nullptr, &read), 0) << c.name;
        EXPECT_EQ(read.x, c.expected_x) << c.name;
    }

    // Setting decides by the view alone: a box out of presentation gets its presentation rectangle set.
    object_attr_setchar(jbox, gensym("presentation"), 0);
    // The box is now out of presentation and the view in it. Reading would give the patching
    // rectangle, as the last row above shows, yet setting writes the presentation one.
    jpatcher_set_presentation(view, 1);
    t_rect moved{500, 600, 30, 40};
    EXPECT_EQ(jbox_set_rect_for_view(jbox, view, &moved), 0);
    EXPECT_EQ(values(jbox->presentation_rect), values(moved));
    EXPECT_EQ(jbox->patching_rect.x, 10) << "the patching rectangle stays";
    // This patcher was made by the test, and TearDown knows only the fixture's.
    free_patcher(view_patcher);
}

TEST_F(AccessorTest, SettingBothRectanglesStopsAtTheFirstError)
{
    // One call writes both rectangles, so each is read back on its own. The same holds for the
    // position and the size below.
    t_rect rect{1, 2, 50, 60};
    EXPECT_EQ(jbox_set_rect(jbox, &rect), 0);
    t_rect read{};
    ASSERT_EQ(jbox_get_presentation_rect(jbox, &read), 0);
    EXPECT_EQ(values(read), values(rect));
    ASSERT_EQ(jbox_get_patching_rect(jbox, &read), 0);
    EXPECT_EQ(values(read), values(rect));

    // The coordinates differ, and x is checked in patching and y in presentation, so between them
    // the checks touch both views and both axes.
    t_pt position{70, 80};
    EXPECT_EQ(jbox_set_position(jbox, &position), 0);
    t_pt at{};
    ASSERT_EQ(jbox_get_patching_position(jbox, &at), 0);
    EXPECT_EQ(at.x, 70);
    ASSERT_EQ(jbox_get_presentation_position(jbox, &at), 0);
    EXPECT_EQ(at.y, 80);
    t_size size{90, 100};
    EXPECT_EQ(jbox_set_size(jbox, &size), 0);
    t_size sized{};
    ASSERT_EQ(jbox_get_patching_size(jbox, &sized), 0);
    EXPECT_EQ(sized.width, 90);
    ASSERT_EQ(jbox_get_presentation_size(jbox, &sized), 0);
    EXPECT_EQ(sized.height, 100);

    // A patcher has neither rectangle: the first setting fails and nothing more is tried.
    EXPECT_EQ(jbox_set_rect(reinterpret_cast<t_jbox *>(p), &rect), -1);
    // A null box and a null rectangle are both refused with -1, before either rectangle is set.
    EXPECT_EQ(jbox_set_rect(nullptr, &rect), -1);
    EXPECT_EQ(jbox_set_rect(jbox, nullptr), -1);
}

TEST_F(AccessorTest, BoxAccessorsReadAndSetTheirAttributes)
{
    // These values are exact in binary, so the exact comparison below holds even if the colour
    // passes through a narrower float on the way.
    t_jrgba colour{0.25, 0.5, 0.75, 1};
    EXPECT_EQ(jbox_set_color(jbox, &colour), 0);
    t_jrgba read{};
    EXPECT_EQ(jbox_get_color(jbox, &read), 0);
    EXPECT_EQ(values(read), values(colour));
    EXPECT_EQ(jbox_set_hidden(jbox, 1), 0);
    EXPECT_EQ(jbox_get_hidden(jbox), 1);
    // Setter and getter answer a missing attribute differently: the setter reports -1, the getter
    // just gives 0.
    EXPECT_EQ(jbox_set_fontsize(jbox, 18.5), -1) << "the test box class has no font attributes";
    EXPECT_EQ(jbox_get_fontsize(jbox), 0);
    EXPECT_EQ(jbox_set_varname(jbox, gensym("knob")), 0);
    EXPECT_EQ(jbox_get_varname(jbox), gensym("knob"));
    EXPECT_EQ(jbox_set_background(jbox, 1), 0);
    EXPECT_EQ(jbox_get_background(jbox), 1);
    EXPECT_EQ(jbox_get_patcher(jbox), p);
    EXPECT_EQ(jbox_get_object(jbox), jbox_getobject(jbox));
    EXPECT_EQ(jbox_get_vorlclass(jbox), gensym("testbox"));
    EXPECT_EQ(jbox_get_drawfirstin(jbox), 1) << "the test box class draws its first inlet";
    EXPECT_EQ(jbox_get_outline(jbox), 0) << "no such attribute";
    EXPECT_EQ(jbox_set_outline(jbox, 1), -1);

    // The new box becomes the head of the list, so its next is the fixture's box, and that box's
    // previous is the new one.
    test_box *second = make_box(patcher, "testbox");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(jbox_get_nextobject(&second->box), &jbox->b_ob) << "boxes are listed newest first";
    EXPECT_EQ(jbox_get_prevobject(jbox), &second->box.b_ob);
}

TEST_F(AccessorTest, AnObjectBoxLendsTheAttributesItLacksFromItsObject)
{
    // Only a box of the class "newobj" lends its object's attributes. The fixture's "testbox"
    // serves below as the contrast.
    test_box *object_box = make_box(patcher, "newobj");
    ASSERT_NE(object_box, nullptr);
    // The held object: anything with attributes the box lacks; a patcher has "fontname".
    _jpatcher *held = make_patcher();
    // Put straight into the field, without the box's usual making of an object, so the test stays
    // the owner of the held patcher.
    object_box->box.object = &held->p_ob;
    EXPECT_EQ(jbox_set_fontname(&object_box->box, gensym("Arial")), 0);
    EXPECT_EQ(held->fontname, gensym("Arial")) << "set on the held object";
    EXPECT_EQ(jbox_get_fontname(&object_box->box), gensym("Arial"));
    // The box's own attributes come first: hidden exists on the box, so the held object is not
    // asked.
    EXPECT_EQ(jbox_set_hidden(&object_box->box, 1), 0);
    EXPECT_EQ(object_box->box.hidden, 1) << "an attribute the box has stays the box's";
    EXPECT_EQ(jbox_set_fontname(jbox, gensym("Arial")), -1) << "any other box lends nothing";
    // Detached before the held patcher is freed, or the box would keep a pointer to freed memory
    // when TearDown frees it.
    object_box->box.object = nullptr;
    free_patcher(held);
}

TEST_F(AccessorTest, HintAndAnnotationTextsAreNeverNullAndStoredDirectly)
{
    // A box that was never given a text answers "" and not null, so callers can use the result as
    // a string without checking it.
    EXPECT_STREQ(jbox_get_hintstring(jbox), "");
    EXPECT_STREQ(jbox_get_annotation(jbox), "");
    const std::string hint = "turns the volume";
    jbox_set_hintstring(jbox, hint.c_str());
    jbox_set_annotation(jbox, "a note");
    EXPECT_STREQ(jbox_get_hintstring(jbox), "turns the volume");
    // Compares addresses, not text: the box must not keep a pointer to the caller's string, which
    // dies at the end of the test.
    EXPECT_NE(jbox_get_hintstring(jbox), hint.c_str()) << "the box keeps its own copy";
    EXPECT_EQ(jbox_get_hint(jbox), gensym("turns the volume")) << "the attribute shows the text";
    EXPECT_STREQ(jbox_get_annotation(jbox), "a note");
    // Setting an empty text brings back the same answer as a box that never had one.
    jbox_set_hintstring(jbox, "");
    EXPECT_STREQ(jbox_get_hintstring(jbox), "");
}

TEST_F(AccessorTest, HintTrackingIsNoLongerSupported)
{
    // Cleared before each part, so a line found afterwards was posted by that call and not by an
    // earlier one. The second clear also gives the "silent" check its meaning.
    vorl::test::core_double().clear();
    EXPECT_EQ(jbox_get_hinttrack(jbox), 0);
    EXPECT_TRUE(posted("jbox_get_hintrack: no longer supported"));
    vorl::test::core_double().clear();
    EXPECT_EQ(jbox_set_hinttrack(jbox, 0), 0);
    EXPECT_FALSE(posted("jbox_set_hintrack: no longer supported")) << "a false flag is silent";
    // Asking to switch tracking on is refused with -1 and posts a line, while switching it off
    // succeeds because nothing has to be done.
    EXPECT_EQ(jbox_set_hinttrack(jbox, 1), -1);
    EXPECT_TRUE(posted("jbox_set_hintrack: no longer supported"));
}

TEST_F(AccessorTest, CordAccessorsReadAndSetTheCordsAttributes)
{
    test_box *to = make_box(patcher, "testbox", "@patching_rect 10 200 30 40");
    ASSERT_NE(to, nullptr);
    // The cord's constructor takes five atoms in a fixed order: patcher, source box, outlet,
    // destination box, inlet. The checks on box1, box2, outletnum and inletnum below read the same
    // four ends back.
    atom av[5];
    atom_setobj(av, patcher);
    atom_setobj(av + 1, jbox);
    atom_setlong(av + 2, 0);
    atom_setobj(av + 3, &to->box);
    atom_setlong(av + 4, 0);
    auto *line = reinterpret_cast<object *>(jpatchline_new(gensym("jpatchline"), 5, av));
    ASSERT_NE(line, nullptr);

    EXPECT_EQ(jpatchline_get_box1(line), jbox);
    EXPECT_EQ(jpatchline_get_box2(line), &to->box);
    EXPECT_EQ(jpatchline_get_outletnum(line), 0);
    EXPECT_EQ(jpatchline_get_inletnum(line), 0);
    EXPECT_EQ(jpatchline_get_nummidpoints(line), 0);
    // The start values of -1 lie outside both boxes, so the bounds fail if nothing is written. The
    // cord leaves the box whose left edge is at 10 and enters the one whose top is at 200; the
    // exact points are left open.
    double x = -1, y = -1;
    EXPECT_EQ(jpatchline_get_startpoint(line, &x, &y), 0);
    EXPECT_GE(x, 10);
    double y_only = -1;
    EXPECT_EQ(jpatchline_get_endpoint(line, nullptr, &y_only), 0) << "either out pointer may be null";
    EXPECT_GE(y_only, 200);
    EXPECT_EQ(jpatchline_get_startpoint(nullptr, &x, &y), -1);

    t_jrgba colour{0.1, 0.2, 0.3, 0.4};
    EXPECT_EQ(jpatchline_set_color(line, &colour), 0);
    t_jrgba read{};
    EXPECT_EQ(jpatchline_get_color(line, &read), 0);
    EXPECT_EQ(values(read), values(colour));
    _dictionary *d = dictionary_new();
    // The cord writes itself into the dictionary as it would when saved. The dictionary belongs to
    // the test, which frees it below.
    object_method(line, gensym("appendtodictionary"), d);
    EXPECT_EQ(dictionary_hasentry(d, gensym("color")), 1) << "a colour of its own is saved";
    object_free(d);

    EXPECT_EQ(jpatchline_set_hidden(line, 1), 0);
    EXPECT_EQ(jpatchline_get_hidden(line), 1);
    EXPECT_EQ(jpatchline_set_straightthresh(line, 7.5), 0);
    EXPECT_EQ(jpatchline_get_straightthresh(line), 7.5);
    EXPECT_EQ(jpatchline_set_straightend(line, 1), 0);
    EXPECT_EQ(jpatchline_get_straightend(line), 1);
    EXPECT_EQ(jpatchline_get_wiretap(line), nullptr);
    // The cord was made here directly, so it is freed here, while both of its boxes still exist.
    object_free(line);
}

TEST(Accessors, ColourHelpersAndPalette)
{
    struct Case {
        long count;
        long expected;
    };
    // Three values are too few and leave the colour alone. Four are enough, and a fifth is
    // ignored: alpha comes from the fourth atom, 0.1 * 4, and not from the last.
    for (const Case &c : {Case{3, -1}, Case{4, 0}, Case{5, 0}}) {
        std::vector<atom> atoms(static_cast<size_t>(c.count));
        for (long i = 0; i < c.count; ++i)
            atom_setfloat(&atoms[static_cast<size_t>(i)], 0.1 * static_cast<double>(i + 1));
        // Nines are no colour the loop produces, so an untouched field can be told from a written
        // one when the call fails.
        t_jrgba colour{9, 9, 9, 9};
        EXPECT_EQ(jrgba_attr_set(&colour, c.count, atoms.data()), c.expected) << c.count;
        EXPECT_EQ(colour.red, c.expected == 0 ? 0.1 : 9) << c.count;
        EXPECT_EQ(colour.alpha, c.expected == 0 ? 0.4 : 9) << c.count;
    }
    EXPECT_EQ(jrgba_attr_set(nullptr, 4, nullptr), -1);
    // These three indexes all give opaque white, so white is also the answer for an index without
    // a colour of its own, such as 17.
    for (long index : {0L, 1L, 17L}) {
        t_jrgba colour{};
        set_jrgba_from_boxcolor_index(index, &colour);
        EXPECT_EQ(values(colour), (std::vector<double>{1, 1, 1, 1})) << index;
    }
    t_jrgba yellow{};
    set_jrgba_from_boxcolor_index(6, &yellow);
    // The palette's bytes are divided by 255, so the expected values are written as the same
    // divisions to compare equal exactly.
    EXPECT_EQ(values(yellow), (std::vector<double>{1, 227 / 255.0, 23 / 255.0, 1}));
}

TEST(Accessors, MouseEventsAnswerTheirFields)
{
    // The initialiser is positional, so its order has to follow the struct's fields. Neighbouring
    // fields have different values, so an accessor that reads the wrong one gives a wrong number.
    const t_mouseevent_ext e{2, 3, {4, 5}, 6, 0.5, 0.25, 0.125, 0.1, 0.2, {700, 800}, {1, 2, 3, 4}};
    EXPECT_EQ(mouseevent_gettype(&e), 2);
    EXPECT_EQ(mouseevent_getindex(&e), 3);
    EXPECT_EQ(mouseevent_getposition(&e).y, 5);
    EXPECT_EQ(mouseevent_getmodifiers(&e), 6);
    EXPECT_EQ(mouseevent_getpressure(&e), 0.5);
    EXPECT_EQ(mouseevent_getorientation(&e), 0.25);
    EXPECT_EQ(mouseevent_getrotation(&e), 0.125);
    EXPECT_EQ(mouseevent_gettiltX(&e), 0.1);
    EXPECT_EQ(mouseevent_gettiltY(&e), 0.2);
    EXPECT_EQ(mouseevent_getscreenposition(&e).x, 700);
    EXPECT_EQ(values(mouseevent_getcontactrect(&e)), (std::vector<double>{1, 2, 3, 4}));
}

}  // namespace
