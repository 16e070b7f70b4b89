// Typing into boxes as one undoable step: a box that keeps its object gets its old text and width back
// on undo; a box the text turns into another box comes back with its cords; groups survive both; and
// the plain text change of scripting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/edit_view.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::field_text;
using vorl::test::UndoFixture;

// Fixture for typing tests. It tracks one linked view at a time in view_, so a test that calls
// chain() again must first unlink the view and clear the pointer.
class Typing : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        vorl::test::typed_boxes_up();
    }
    void TearDown() override
    {
        // The view is unlinked before the base class tears down. Tests that close their patcher
        // themselves set view_ to null, which keeps the view from being unlinked twice.
        if (view_)
            vorl::test::unlink_edit_view(view_);
        UndoFixture::TearDown();
    }

    // Message boxes "M1" (text "one") above "M2" (text "two") above "M3" (text "three"), joined in a
    // chain, a comment "C1" (text "two") beside them, and a view to hold groups.
    _jpatcher *chain()
    {
        // "M2" and "C1" hold the same text, so a test can run over both and expect "two" back from
        // either.
        _jpatcher *p = from_text(R"({"patcher":{"boxes":[
            {"box":{"id":"M1","vorlclass":"message","text":"one","patching_rect":[0,0,50,22]}},
            {"box":{"id":"M2","vorlclass":"message","text":"two","patching_rect":[0,100,50,22]}},
            {"box":{"id":"M3","vorlclass":"message","text":"three","patching_rect":[0,200,50,22]}},
            {"box":{"id":"C1","vorlclass":"comment","text":"two","patching_rect":[100,100,50,22]}}],
            "lines":[{"patchline":{"source":["M1",0],"destination":["M2",0]}},
                     {"patchline":{"source":["M2",0],"destination":["M3",0]}}]}})");
        view_ = vorl::test::link_edit_view(p);
        return p;
    }

    // Types as a user would: the edit is announced first, then the text is entered. Returns the
    // result of entering, which is 0 on success.
    static long type(_jpatcher *p, const char *id, const char *text, long fixwidth = 0)
    {
        jpatchercontroller_beginentertext(controller(p), box(p, id));
        return jpatchercontroller_entertext(controller(p), box(p, id), fixwidth, text);
    }

    // A missing box gives "(gone)", so a failed check reports the loss instead of reading through
    // a null pointer.
    static std::string text(_jpatcher *p, const char *id) { return box(p, id) ? field_text(box(p, id)) : "(gone)"; }

    // Looks only at a cord from the first outlet to the first inlet, the only kind chain() makes.
    static bool connected(_jpatcher *p, const char *from, const char *to)
    {
        return jpatcher_getpatchline(p, box(p, from), 0, box(p, to), 0) != nullptr;
    }

    // Number of boxes in the group that holds this box, itself included: a pair gives 2. A box
    // without a group gives 0, because the lookup then does not return 0. The returned array is
    // the caller's to free.
    static size_t group_size(_jpatcher *p, const char *id)
    {
        long count = 0;
        atom *boxes = nullptr;
        const long found = jboxgroup_boxes_forbox(box(p, id), &count, &boxes);
        sysmem_freeptr(boxes);
        return found == 0 ? static_cast<size_t>(count) : 0;
    }

    vorl::test::edit_view *view_ = nullptr;
};

TEST_F(Typing, ABoxThatKeepsItsObjectGetsItsOldTextAndWidthBack)
{
    for (const char *id : {"M2", "C1"}) {
        SCOPED_TRACE(id);
        _jpatcher *p = chain();
        // The pointer is kept to prove identity after the undo. The width is copied as a number,
        // since reading it later through the pointer would give the changed value.
        const t_jbox *typed = box(p, id);
        const double width = typed->patching_rect.width;
        ASSERT_EQ(type(p, id, "a much longer text than before", 1), 0);
        EXPECT_EQ(text(p, id), "a much longer text than before");
        // The new width is recorded as well, because redo must restore exactly this value and not
        // merely something wider than before.
        const double wider = box(p, id)->patching_rect.width;
        EXPECT_GT(wider, width);
        EXPECT_EQ(undo_count(p), 1);
        EXPECT_STREQ(newest(p)->name, "TYPING");
        jpatchercontroller_undo(controller(p));
        EXPECT_EQ(box(p, id), typed) << "the box stays through the edit and its undo";
        EXPECT_EQ(text(p, id), "two");
        EXPECT_EQ(box(p, id)->patching_rect.width, width);
        jpatchercontroller_redo(controller(p));
        EXPECT_EQ(text(p, id), "a much longer text than before");
        EXPECT_EQ(box(p, id)->patching_rect.width, wider);
        // The loop makes a second patcher with its own view, so this one is unlinked while its
        // patcher still exists, and the pointer is cleared for TearDown.
        vorl::test::unlink_edit_view(view_);
        view_ = nullptr;
        close_patcher(p);
    }
}

TEST_F(Typing, ABoxTheTextReplacesComesBackWithItsCordsInOneUndo)
{
    _jpatcher *p = chain();
    ASSERT_EQ(type(p, "M2", "swap 2"), 0);
    // Guards the premise of the test: the step must begin by removing the old box. If the text
    // were merely changed in place, the cord checks below would pass without testing a
    // replacement.
    auto *first = static_cast<_invocation *>(linklist_getindex(newest(p)->dolist, 0));
    ASSERT_EQ(first->selector, _common_symbols->s_removeobjects) << "the text made another box of the same id";
    EXPECT_TRUE(connected(p, "M1", "M2"));
    EXPECT_EQ(undo_count(p), 1);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(text(p, "M2"), "two");
    EXPECT_TRUE(connected(p, "M1", "M2"));
    EXPECT_TRUE(connected(p, "M2", "M3"));
    jpatchercontroller_redo(controller(p));
    EXPECT_EQ(text(p, "M2"), "swap 2");
    EXPECT_TRUE(connected(p, "M2", "M3"));
}

TEST_F(Typing, AGroupedBoxStaysGroupedThroughTheEditAndItsUndo)
{
    // "retyped" changes the text of the box in place, while a text starting with "swap" replaces
    // the box, as in the test above. Group membership has to survive both paths.
    for (const char *typed : {"retyped", "swap it"}) {
        SCOPED_TRACE(typed);
        _jpatcher *p = chain();
        // The group is made from box atoms, and the count passed below must match the two members
        // here.
        std::vector<atom> members = {box_atom(p, "M1"), box_atom(p, "M2")};
        ASSERT_EQ(jpatchercontroller_jboxgroup_create(controller(p), 2, members.data()), 0);
        type(p, "M2", typed);
        EXPECT_EQ(group_size(p, "M2"), 2u);
        jpatchercontroller_undo(controller(p));
        EXPECT_EQ(text(p, "M2"), "two");
        EXPECT_EQ(group_size(p, "M2"), 2u);
        jpatchercontroller_redo(controller(p));
        EXPECT_EQ(group_size(p, "M2"), 2u);
        vorl::test::unlink_edit_view(view_);
        view_ = nullptr;
        close_patcher(p);
    }
}

TEST_F(Typing, WithoutATextWhatTheFieldHoldsIsEntered)
{
    _jpatcher *p = chain();
    // The edit is announced while the field still holds "three". Were it announced after the field
    // is set to "held", the old text would already be gone and undo could not bring it back.
    jpatchercontroller_beginentertext(controller(p), box(p, "M3"));
    object_method(box(p, "M3"), _common_symbols->s_settext, "held");
    // A null text means the field's present content is entered, here "held".
    ASSERT_EQ(jpatchercontroller_entertext(controller(p), box(p, "M3"), 0, nullptr), 0);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(text(p, "M3"), "three");
    jpatchercontroller_redo(controller(p));
    EXPECT_EQ(text(p, "M3"), "held");
}

TEST_F(Typing, EnteringWithoutTheFieldAnnouncingTheEditStillUndoes)
{
    _jpatcher *p = chain();
    // There is no beginentertext call here, so entering must find the old text by itself for the
    // undo to restore "one".
    ASSERT_EQ(jpatchercontroller_entertext(controller(p), box(p, "M1"), 0, "unannounced"), 0);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(text(p, "M1"), "one");
}

TEST_F(Typing, MissingBoxOrAtomsAreRefused)
{
    _jpatcher *p = chain();
    // The atoms are the box, the fixed width flag and the text. The first two calls pass all
    // three, so the unknown box name is the only reason for refusal.
    atom args[3];
    atom_setsym(args, gensym("nosuchbox"));
    atom_setlong(args + 1, 0);
    atom_setsym(args + 2, gensym("x"));
    EXPECT_EQ(jpatchercontroller_entertext_imp(controller(p), nullptr, 3, args), -1);
    EXPECT_EQ(jpatchercontroller_settext_imp(controller(p), nullptr, 3, args), -1);
    // Now the box is valid and only the count is too small: entering is refused with one atom,
    // setting a text with two.
    args[0] = box_atom(p, "M1");
    EXPECT_EQ(jpatchercontroller_entertext_imp(controller(p), nullptr, 1, args), -1);
    EXPECT_EQ(jpatchercontroller_settext_imp(controller(p), nullptr, 2, args), -1);
    EXPECT_EQ(undo_count(p), 0);
}

TEST_F(Typing, SettingATextInsideATransactionUndoesWithTheBoxsOwnText)
{
    _jpatcher *p = chain();
    atom args[4];
    args[0] = box_atom(p, "M1");
    atom_setlong(args + 1, 0);
    atom_setsym(args + 2, gensym("set 5"));
    atom_setlong(args + 3, 1);
    jpatchercontroller_begintransaction(controller(p), "script");
    ASSERT_EQ(jpatchercontroller_settext_imp(controller(p), nullptr, 4, args), 0);
    jpatchercontroller_endtransaction(controller(p));
    EXPECT_EQ(text(p, "M1"), "set 5");
    // The text is also checked as atoms: "set 5" parses to two, and the undo must bring the count
    // back to the one atom of "one" as well as the visible text.
    EXPECT_EQ(box(p, "M1")->text->count, 2);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(text(p, "M1"), "one");
    EXPECT_EQ(box(p, "M1")->text->count, 1);
}

}  // namespace
