// The messages a patcher of the older text form sends to itself while it is read: cords with midpoints
// and colours, hidden boxes, the locked background colour, the holding box's settings and the end of a
// subpatcher's description.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/core/init.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/messages_support.h"
#include "support/kernel/atom_values.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

using vorl::test::MessagesFixture;
using OldFormTest = MessagesFixture;

// Returns null for no cord as well as for two or more, so a non-null result also shows that
// exactly one cord exists.
_jpatchline *only_cord(_jpatcher *p)
{
    const std::vector<void *> cords = jpatcher_listitems(p->lines);
    return cords.size() == 1 ? static_cast<_jpatchline *>(cords[0]) : nullptr;
}

// The expected midpoints are a flat list, x then y for each point, as the attribute returns them.
struct FastenCase {
    const char *message;
    std::vector<double> midpoints;
};

TEST_F(OldFormTest, FastenConnectsTheBoxesAndTakesWholeMidpointPairs)
{
    // Midpoints are taken in pairs, so a number left without a partner is dropped: 10 20 30 leaves
    // only 10 20. Fractions are cut off, not rounded, since 10.7 becomes 10 and not 11.
    const std::vector<FastenCase> cases = {
        {"fasten 0 0 1 0", {}},
        {"fasten 0 0 1 0 10", {}},
        {"fasten 0 0 1 0 10 20", {10, 20}},
        {"fasten 0 0 1 0 10 20 30", {10, 20}},
        {"fasten 0 0 1 0 10 20 30 40", {10, 20, 30, 40}},
        {"fasten 0 0 1 0 10.7 20.2", {10, 20}},
    };
    for (const FastenCase &c : cases) {
        // Each case needs its own patcher, because only_cord returns null as soon as a second cord
        // exists.
        _jpatcher *p = boxes({{"A", "fan b b"}, {"B", "fan b"}});
        t_jbox *first = static_cast<t_jbox *>(linklist_getindex(p->boxes, 0));
        t_jbox *second = static_cast<t_jbox *>(linklist_getindex(p->boxes, 1));
        send(p, c.message);
        _jpatchline *cord = only_cord(p);
        ASSERT_NE(cord, nullptr) << c.message;
        EXPECT_EQ(cord->box1, first) << c.message;
        EXPECT_EQ(cord->box2, second) << c.message;
        EXPECT_EQ(cord->outletnum, 0) << c.message;
        EXPECT_EQ(cord->inletnum, 0) << c.message;
        EXPECT_EQ(numbers(cord, "midpoints"), c.midpoints) << c.message;
        // The new cord must be remembered here, because a following lcolor names no cord and
        // colours the last one made.
        EXPECT_EQ(p->lastfastenline, &cord->ob) << c.message;
    }
}

TEST_F(OldFormTest, FastenThatMakesNoCordForgetsTheLastCord)
{
    _jpatcher *p = boxes({{"A", "fan b b"}, {"B", "fan b"}});
    send(p, "fasten 0 0 1 0");
    ASSERT_NE(p->lastfastenline, nullptr);
    // Index 7 lies beyond the two boxes, so no cord can be made. The failed message must also
    // clear lastfastenline, or later messages would still reach the first cord.
    send(p, "fasten 0 0 7 0 10 20");
    EXPECT_EQ(p->lastfastenline, nullptr) << "no box 7: the earlier cord must not take the midpoints";
    // The first cord is still there and still alone, and the 10 20 of the failed message has not
    // been written to it.
    EXPECT_TRUE(numbers(only_cord(p), "midpoints").empty());
    send(p, "lcolor 1");
    EXPECT_EQ(only_cord(p)->owncolor, 0) << "no cord was made, so nothing is coloured";
}

// The default colour belongs to a patcher that is built only inside the loop, so the table marks
// it with a negative alpha instead of holding its numbers.
struct ColourCase {
    long index;
    t_jrgba expected;  // alpha < 0: the patcher's default cord colour
};

TEST_F(OldFormTest, LcolorColoursTheLastCord)
{
    // The palette entry is asked for rather than written out, so this row checks that lcolor 5 and
    // the palette function agree.
    t_jrgba palette_5{};
    set_jrgba_from_boxcolor_index(5, &palette_5);
    const std::vector<ColourCase> cases = {
        {1, {0.6667, 0.6667, 0.6667, 1.0}},
        {0, {0, 0, 0, -1}},
        {-4, {0, 0, 0, -1}},
        {5, palette_5},
    };
    for (const ColourCase &c : cases) {
        _jpatcher *p = boxes({{"A", "fan b b"}, {"B", "fan b"}});
        send(p, "fasten 0 0 1 0");
        send(p, "lcolor " + std::to_string(c.index));
        const t_jrgba want = c.expected.alpha < 0 ? p->default_plcolor : c.expected;
        EXPECT_EQ(numbers(only_cord(p), "patchlinecolor"),
                  (std::vector<double>{want.red, want.green, want.blue, want.alpha}))
            << "lcolor " << c.index;
        // Reading the colour alone cannot tell a cord with its own colour from one that follows
        // the patcher. Indexes 0 and -4 must leave owncolor at 0, while 1 and 5 set it.
        EXPECT_EQ(only_cord(p)->owncolor, c.expected.alpha < 0 ? 0 : 1) << "lcolor " << c.index;
    }
}

TEST_F(OldFormTest, LcolorWithoutACordDoesNothing)
{
    _jpatcher *p = boxes({{"A", "fan b"}});
    EXPECT_EQ(send(p, "lcolor 1"), 0);
    EXPECT_EQ(linklist_getsize(p->lines), 0);
}

TEST_F(OldFormTest, HiddenMakesWhatTheMessageMakesHiddenAndRestoresTheSwitch)
{
    _jpatcher *p = boxes({});
    // The words after "hidden" are a complete message of their own, carried out while the switch
    // is on. The second message is sent plain, to show that the switch no longer acts.
    send(p, "hidden newex 10 20 60 196617 fan b");
    send(p, "newex 10 60 60 196617 fan b");
    ASSERT_EQ(linklist_getsize(p->boxes), 2);
    auto *hidden = reinterpret_cast<t_jbox *>(linklist_getindex(p->boxes, 0));
    auto *shown = reinterpret_cast<t_jbox *>(linklist_getindex(p->boxes, 1));
    t_rect a{}, b{};
    jbox_get_patching_rect(hidden, &a);
    jbox_get_patching_rect(shown, &b);
    // The order of the boxes in the list is not relied on. The hidden box was placed at y 20 and
    // the other at y 60, so the smaller y tells which is which.
    if (a.y > b.y)
        std::swap(hidden, shown);
    EXPECT_EQ(jbox_get_hidden(hidden), 1);
    EXPECT_EQ(jbox_get_hidden(shown), 0);
    EXPECT_EQ(p->hidenext, 0);
}

struct BackgroundCase {
    const char *message;
    std::vector<double> colour;
};

TEST_F(OldFormTest, BrgbAndBrgbaSetTheLockedBackground)
{
    // brgb takes components from 0 to 255 and scales them, so 51 becomes 51 / 255 = 0.2. Absent
    // components count as 0, values outside the range are clipped (300 to 1, -5 to 0) and alpha is
    // 1. brgba takes its four fractions as they are.
    const std::vector<BackgroundCase> cases = {
        {"brgb 255 0 51", {1, 0, 0.2, 1}},
        {"brgb 51", {0.2, 0, 0, 1}},
        {"brgb", {0, 0, 0, 1}},
        {"brgb 300 -5 0", {1, 0, 0, 1}},
        {"brgba 0.5 0.25 0 0.5", {0.5, 0.25, 0, 0.5}},
    };
    for (const BackgroundCase &c : cases) {
        _jpatcher *p = boxes({});
        send(p, c.message);
        const std::vector<double> got = numbers(p, "locked_bgcolor");
        // The size is asserted because the loop below indexes four components. They are compared
        // with a tolerance, since the scaled values come from a division.
        ASSERT_EQ(got.size(), 4u) << c.message;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.colour[i], 1e-9) << c.message << " component " << i;
    }
}

TEST_F(OldFormTest, SmallSettingsOfTheReadPatcher)
{
    _jpatcher *p = boxes({{"A", "fan b"}, {"B", "fan b"}});
    auto *first = static_cast<t_jbox *>(linklist_getindex(p->boxes, 0));
    // B is put in lastnewbox by hand before the messages are sent. The effect of noclick is then
    // looked for on B, and that of background on the box at index 0.
    p->lastnewbox = reinterpret_cast<object *>(box(p, "B"));
    p->linecount = 3;
    send(p, "background");
    send(p, "noclick");
    send(p, "setbglock 1");
    EXPECT_EQ(send(p, "origin 5 5"), 0);
    EXPECT_EQ(jbox_get_background(first), 1);
    EXPECT_EQ(object_attr_getlong(box(p, "B"), gensym("ignoreclick")), 1);
    EXPECT_EQ(p->bglocked, 1);
    // The method hands its number back in a pointer-sized result, so it is cast to long before the
    // comparison with the 3 stored above.
    EXPECT_EQ(reinterpret_cast<long>(object_method(p, gensym("getlinecount"))), 3);
}

TEST_F(OldFormTest, OffsetAndBorderReachOnlyAHoldingBoxWithThoseAttributes)
{
    _jpatcher *p = boxes({});
    EXPECT_EQ(send(p, "offset 3 4"), 0) << "no holding box";
    EXPECT_EQ(send(p, "border 1"), 0);
}

TEST_F(OldFormTest, PopEndsTheDescriptionOfAnOldFormSubpatcher)
{
    symbol *const pound_P = _common_symbols->s_pound_P;
    // The binding is saved before the patcher is made, because making it replaces the binding and
    // pop must put back exactly this value.
    void *const before = pound_P->thing;
    std::vector<atom> rect = {vorl::test::long_atom(10), vorl::test::long_atom(10), vorl::test::long_atom(200),
                              vorl::test::long_atom(200)};
    // Four plain numbers as arguments, with no dictionary, make a patcher that binds itself and
    // waits in the importing state for its description.
    auto *p = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), static_cast<long>(rect.size()), rect.data()));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pound_P->thing, p) << "the old form stays bound until its pop";
    EXPECT_EQ(p->importing, 1);
    send(p, "pop");
    EXPECT_EQ(pound_P->thing, before);
    EXPECT_EQ(p->importing, 0);
    EXPECT_EQ(p->savedpatcherbinding, nullptr);
    EXPECT_EQ(p->legacyfont->number, -1);
    object_free(p);
}

// holding_back names the one obstacle set up for the case, and shown is the visviews count
// expected after the pop.
struct PopShowCase {
    const char *message;
    const char *holding_back;  // "", "switch", "inhibit" or "host"
    int shown;
};

TEST_F(OldFormTest, PopShowsThePatcherOnlyWhenNothingHoldsSubpatchersBack)
{
    // Only an argument of 1 asks for showing; a bare pop acts like pop 0. The last three rows
    // repeat pop 1 with a single obstacle each, so each obstacle is shown to be enough alone.
    const std::vector<PopShowCase> cases = {
        {"pop", "", 0},       {"pop 0", "", 0},         {"pop 1", "", 1},
        {"pop 1", "switch", 0}, {"pop 1", "inhibit", 0}, {"pop 1", "host", 0},
    };
    for (const PopShowCase &c : cases) {
        std::vector<atom> rect = {vorl::test::long_atom(10), vorl::test::long_atom(10), vorl::test::long_atom(200),
                                  vorl::test::long_atom(200)};
        auto *p = reinterpret_cast<_jpatcher *>(
            object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), static_cast<long>(rect.size()), rect.data()));
        ASSERT_NE(p, nullptr);
        const std::string why = c.holding_back;
        jpatcher_setdontshowsubpatcher(why == "switch");
        gensym("##inhibit_subpatcher_vis##")->thing = why == "inhibit" ? p : nullptr;
        // The exchange returns the earlier flags, which are put back straight after the message so
        // that the rest of the case runs under the usual ones.
        const int flags = why == "host" ? vorl_target_flags_exchange(VORL_TARGET_HOSTED | VORL_TARGET_HOSTDRIVEN) : 0;
        send(p, c.message);
        if (why == "host")
            vorl_target_flags_exchange(flags);
        // The switch and the symbol's binding outlive the patcher, so both are cleared here,
        // before p is freed and the symbol could be left pointing at it.
        jpatcher_setdontshowsubpatcher(0);
        gensym("##inhibit_subpatcher_vis##")->thing = nullptr;
        EXPECT_EQ(p->visviews, c.shown) << c.message << " held back by " << why;
        object_free(p);
    }
}

}  // namespace
