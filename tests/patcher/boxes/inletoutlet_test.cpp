// The "inlet" and "outlet" boxes of subpatchers: messages pass through them, the holding box orders
// their inlets and outlets by x and follows moves and deletions, they assist and save, a double click
// reveals the holding box, and the older text form gives their square and the comment the reader left.
// The subpatchers hold and feed boxes of the test classes of test_boxes.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/test_boxes.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;

// Most tests start with load_iolets, which fills top, holder and sub. The helpers below read those
// members and mean nothing before it has run.
class InletOutletBoxes : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        // The base class goes first, as the test box classes need a running kernel. Both must be
        // done before a patcher that uses those classes is loaded.
        PatcherRun::SetUp();
        vorl::test::test_boxes_up();
    }

    // Finds a box by its scripting name, so the tests do not depend on the order of boxes in the
    // fixture.
    static t_jbox *box_named(object *patcher, const char *varname)
    {
        return jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym(varname));
    }

    // The "iolets" fixture: the holding box and its subpatcher.
    void load_iolets()
    {
        // The results go into members and the function returns nothing, because the ASSERT macros
        // of gtest work only in a void function.
        top = load("patcher/inletoutlet/iolets.vorlpat");
        ASSERT_NE(top, nullptr);
        holder = box_named(top, "holder");
        ASSERT_NE(holder, nullptr);
        // The subpatcher is the object inside the holding box, so it can be reached only once the
        // holder has been found.
        sub = jbox_getobject(holder);
        ASSERT_NE(sub, nullptr);
    }

    // What the inlet (outlet) box made on its patcher.
    void *made_by(const char *varname, const char *attribute = "inlet")
    {
        // A missing box gives null and not a crash, so the failure appears in the comparison.
        // Outlet boxes need "outlet" passed as the attribute, since the default asks for "inlet".
        t_jbox *box = box_named(sub, varname);
        return box ? object_attr_getobj(box, gensym(attribute)) : nullptr;
    }

    long index_of(const char *varname)
    {
        // The method's result comes back in a pointer-sized value that holds the number itself, so
        // it is cast and never followed.
        return reinterpret_cast<long>(object_method(box_named(sub, varname), gensym("getindex")));
    }

    // The holding box's inlets are those of the named boxes in that order, and each box shows its number.
    void expect_inlets_in_order(const std::vector<const char *> &boxes)
    {
        // Checked first and fatally, so that an extra inlet cannot go unnoticed and the loop never
        // asks beyond the last one.
        ASSERT_EQ(jbox_numinlets(holder), static_cast<long>(boxes.size()));
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(jbox_getinlet(holder, static_cast<long>(i)), made_by(boxes[i])) << boxes[i];
            // Inlets of the holding box are counted from 0, but the number a box shows starts at
            // 1, so the box behind inlet 0 answers 1.
            EXPECT_EQ(index_of(boxes[i]), static_cast<long>(i + 1)) << boxes[i];
        }
    }

    // Each cord leaving the holding box as (outlet number, box it reaches), by outlet number.
    std::vector<std::tuple<long, t_jbox *>> cords_from_holder()
    {
        std::vector<std::tuple<long, t_jbox *>> found;
        // Walks all cords of the outer patcher and keeps those whose source is the holder. box1 is
        // the end a cord leaves from and box2 the one it reaches.
        for (object *line = jpatcher_get_firstline(top); line; line = jpatchline_get_nextline(line))
            if (jpatchline_get_box1(line) == holder)
                found.emplace_back(jpatchline_get_outletnum(line), jpatchline_get_box2(line));
        // Sorted so that the comparison does not depend on the order in which the patcher keeps
        // its cords. Tuples compare by outlet number first.
        std::sort(found.begin(), found.end());
        return found;
    }

    object *top = nullptr;
    t_jbox *holder = nullptr;
    object *sub = nullptr;
};

TEST_F(InletOutletBoxes, TheHoldingBoxOrdersInletsByXAndFollowsAMove)
{
    load_iolets();
    expect_inlets_in_order({"in20", "in100", "in200"});
    // Dragging the rightmost box to the far left renumbers all three.
    jbox_setrect(box_named(sub, "in200"), gensym("patching_rect"), 5.0, 10.0, 30.0, 30.0);
    // The box moved to x 5 goes from number 3 to 1, and the others shift from 1 to 2 and from 2 to
    // 3, although neither of them was touched.
    expect_inlets_in_order({"in200", "in20", "in100"});
}

TEST_F(InletOutletBoxes, OutletsAreOrderedByXAndCarryMessagesOut)
{
    load_iolets();
    ASSERT_EQ(jbox_numoutlets(holder), 2);
    EXPECT_EQ(jbox_getoutlet(holder, 0), made_by("out50", "outlet"));
    EXPECT_EQ(jbox_getoutlet(holder, 1), made_by("out150", "outlet"));
    // The message goes to the inlet on the holder, as if a cord had brought it there. It passes
    // through the subpatcher and leaves by an outlet: from in20 it ends at the box "left", from
    // in200 at "right". The console order follows the two calls.
    object_method(made_by("in20"), gensym("bang"));
    object_method(made_by("in200"), gensym("bang"));
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("poster", "left: bang"), posted("poster", "right: bang")}));
}

TEST_F(InletOutletBoxes, DeletingAnOutletBoxRemovesTheHoldersOutletAndItsCords)
{
    load_iolets();
    t_jbox *left_print = box_named(top, "left");
    t_jbox *right_print = box_named(top, "right");
    // The state before the deletion, asserted so that the change seen afterwards is known to come
    // from it.
    ASSERT_EQ(cords_from_holder(), (std::vector<std::tuple<long, t_jbox *>>{{0, left_print}, {1, right_print}}));

    // Deletes through the subpatcher's own message, with the box as its argument, so the patcher
    // does all the clean-up that the checks look at.
    object_method(sub, gensym("deleteobj"), box_named(sub, "out50"));

    ASSERT_EQ(jbox_numoutlets(holder), 1);
    EXPECT_EQ(jbox_getoutlet(holder, 0), made_by("out150", "outlet"));
    // The cord to "left" is gone with its outlet. The one to "right" survives and now leaves from
    // outlet 0 instead of 1.
    EXPECT_EQ(cords_from_holder(), (std::vector<std::tuple<long, t_jbox *>>{{0, right_print}}));
    EXPECT_EQ(index_of("out150"), 1);
    // Shows that the renumbered cord still carries messages and is not merely listed.
    object_method(made_by("in200"), gensym("bang"));
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("poster", "right: bang")});
}

TEST_F(InletOutletBoxes, AssistanceIsTheQuotedCommentOrTheClassText)
{
    load_iolets();
    // Only in20 has a comment among these three, and it is given back in quotes. The other two
    // fall back to the text of their class, which differs for inlets and outlets.
    const struct {
        const char *box;
        const char *expected;
    } cases[] = {
        {"in20", "\"freq\""},
        {"in100", "Outputs Incoming Messages to Patcher"},
        {"out50", "Sends Messages Out Patcher's Outlet"},
    };
    for (const auto &c : cases) {
        // Filled afresh for each case, so a box that writes nothing fails with "unchanged" and
        // cannot pass on the text of the case before.
        char text[512] = "unchanged";
        object_method(box_named(sub, c.box), gensym("assist"), nullptr, reinterpret_cast<void *>(1), nullptr, text);
        EXPECT_STREQ(text, c.expected) << c.box;
    }
    // The quotes belong to the assistance text only. The attribute holds the bare word.
    EXPECT_EQ(object_attr_getsym(box_named(sub, "in20"), gensym("comment")), gensym("freq"));
}

TEST_F(InletOutletBoxes, SavingWritesTheCommentAndTheCurrentIndex)
{
    load_iolets();
    // Inlets and outlets are numbered separately: in200 is the third inlet, and out150 is the
    // second outlet, not the fifth box.
    const struct {
        const char *box;
        const char *comment;
        long index;
    } cases[] = {{"in20", "freq", 1}, {"in200", "", 3}, {"out150", "", 2}};
    for (const auto &c : cases) {
        _dictionary *d = dictionary_new();
        object_method(box_named(sub, c.box), gensym("jsave"), d);
        // Null marks a missing entry, printed as "(none)", and so keeps it apart from an empty
        // comment, which must still be written.
        const char *comment = nullptr;
        EXPECT_EQ(dictionary_getstring(d, gensym("comment"), &comment), 0) << c.box;
        EXPECT_STREQ(comment ? comment : "(none)", c.comment) << c.box;
        // Starts at -1 because 0 is a real answer, given by a box whose patcher has no holder.
        long index = -1;
        EXPECT_EQ(dictionary_getlong(d, gensym("index"), &index), 0) << c.box;
        EXPECT_EQ(index, c.index) << c.box;
        object_free(d);
    }
}

TEST_F(InletOutletBoxes, WithoutAHoldingBoxThePatcherStillHasTheInletAndOutletAndTheIndexIsZero)
{
    object *alone = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(alone, nullptr);
    t_jbox *in = box_named(alone, "in");
    t_jbox *out = box_named(alone, "out");
    // The inlet made by the box is expected at 1 and the outlet at 0, so the two lookups use
    // different positions.
    EXPECT_EQ(inlet_nth(alone, 1), object_attr_getobj(in, gensym("inlet")));
    EXPECT_EQ(static_cast<void *>(outlet_nth(alone, 0)), object_attr_getobj(out, gensym("outlet")));
    // Numbers start at 1 when a box holds the patcher, so 0 can stand for having no holder.
    for (t_jbox *box : {in, out})
        EXPECT_EQ(reinterpret_cast<long>(object_method(box, gensym("getindex"))), 0);
}

TEST_F(InletOutletBoxes, ADoubleClickRevealsTheHoldingBoxAndDoesNothingWithoutOne)
{
    load_iolets();
    object *alone = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(alone, nullptr);
    using MouseDoubleClick = void (*)(object *, object *, t_pt, long);
    // The method is fetched and called through its exact type because t_pt is a struct passed by
    // value, which does not fit the pointer-sized arguments of object_method.
    const auto double_click = [](t_jbox *box) {
        method m = zgetfn(&box->b_ob, gensym("mousedoubleclick"));
        ASSERT_NE(m, nullptr);
        vorl::as_fn<MouseDoubleClick>(m)(&box->b_ob, nullptr, t_pt{5, 5}, 0);
    };
    // Forgets anything revealed so far, so the list compared below holds only what the four calls
    // add.
    vorl::test::core_double().clear();
    double_click(box_named(sub, "in20"));
    object_method(box_named(sub, "out150"), gensym("dblclick"));
    double_click(box_named(alone, "in"));
    object_method(box_named(alone, "out"), gensym("dblclick"));
    // Four calls, two entries: the mouse method and "dblclick" each reveal the holder once, and
    // the two boxes of the unheld patcher add nothing.
    EXPECT_EQ(vorl::test::core_double().revealed(), (std::vector<object *>{&holder->b_ob, &holder->b_ob}));
    // The label is an attribute of the method's own entry in the class, not of the box, so the
    // entry is looked up as an object.
    object *entry = class_getmethod_object(object_class(box_named(sub, "in20")), gensym("dblclick"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(object_attr_getsym(entry, gensym("label")), gensym("Open Parent"));
}

// "inlet x y size" of the older form, after the reader met "comlet" text or not.
TEST_F(InletOutletBoxes, TheOlderFormGivesTheSquareAndTheCommentTheReaderLeft)
{
    object *p = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(p, nullptr);
    // Sends the older message with x 30, y 40 and size 15, then compares the first object before
    // and after. If it is the same, no box was made and null is returned, so an old box is never
    // taken for the new one.
    const auto make = [&](const char *message) {
        atom args[3];
        atom_setlong(args, 30);
        atom_setlong(args + 1, 40);
        atom_setlong(args + 2, 15);
        // The patcher puts a new box first.
        object *before = jpatcher_get_firstobject(p);
        object_method_typed(p, gensym(message), 3, args, nullptr);
        object *made = jpatcher_get_firstobject(p);
        return made == before ? nullptr : reinterpret_cast<t_jbox *>(made);
    };
    atom comment[2];
    atom_setsym(comment, gensym("left"));
    atom_setlong(comment + 1, 2);
    // Leaves a comment with the reader for the next box made. The symbol and the number are joined
    // by a space, so it reads "left 2".
    typedmess(g_vorl_qnewobj.load(), gensym("comlet"), 2, comment);
    const struct {
        const char *message;
        t_jbox *box;
        const char *comment;  // null: none given
    } cases[] = {{"inlet", make("inlet"), "left 2"}, {"outlet", make("outlet"), nullptr}};
    // Both boxes already exist here. The braced list above runs its initializers from left to
    // right, so the inlet was made first and took the waiting comment, and the outlet found none.
    // Swapping the two entries would swap the results.
    for (const auto &c : cases) {
        ASSERT_NE(c.box, nullptr) << c.message;
        EXPECT_EQ(object_classname(c.box), gensym(c.message));
        t_rect r{};
        jbox_get_patching_rect(c.box, &r);
        // The single size 15 serves as both width and height.
        EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}), (std::vector<double>{30, 40, 15, 15}))
            << c.message;
        char text[512] = "";
        object_method(c.box, gensym("assist"), nullptr, reinterpret_cast<void *>(1), nullptr, text);
        // A given comment must come back in quotes. Without one, the text of the outlet class
        // shows that the comment was used up by the first box.
        if (c.comment)
            EXPECT_EQ(std::string(text), std::string("\"") + c.comment + "\"") << c.message;
        else
            EXPECT_STREQ(text, "Sends Messages Out Patcher's Outlet") << "the comment went to the first box";
    }
}

}  // namespace
