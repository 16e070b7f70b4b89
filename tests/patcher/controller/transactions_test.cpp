// The controller's transactions and the undo manager's stacks: nesting, coalescing by name and time,
// cancelling with and without rollback, empty transactions, serial numbers and the dirty state, undo,
// redo and revert, and load bangs held to the outermost end.
#include <gtest/gtest.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"

namespace {

using vorl::test::UndoFixture;

class Transactions : public UndoFixture {};

TEST_F(Transactions, OnlyTheOutermostEndFilesAndAnEndWithNoneOpenAnswersMinusOne)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    // With nothing open, an end or a cancel must answer -1 and leave the nesting count alone. If
    // the count fell below zero, the begin that follows would not open a transaction properly.
    EXPECT_EQ(jpatchercontroller_endtransaction(c), -1);
    EXPECT_EQ(jpatchercontroller_canceltransaction(c, 1), -1);
    ASSERT_EQ(jpatchercontroller_begintransaction(c, "Move"), 0);
    ASSERT_EQ(jpatchercontroller_begintransaction(c, "Inner"), 0);
    // The move would file a command of its own outside a transaction. Here it becomes a step of
    // the open one, so the undo count stays 0 until the outer end.
    move(p, "obj-1", 100);
    EXPECT_EQ(jpatchercontroller_endtransaction(c), 0);
    EXPECT_EQ(jpatchercontroller_insidetransaction(c), 1) << "begin, begin, end stays open";
    EXPECT_EQ(undo_count(p), 0);
    EXPECT_EQ(jpatchercontroller_endtransaction(c), 0);
    EXPECT_EQ(jpatchercontroller_insidetransaction(c), 0);
    ASSERT_EQ(undo_count(p), 1);
    EXPECT_STREQ(newest(p)->name, "Move") << "the outermost begin names the command";
    EXPECT_EQ(jpatchercontroller_endtransaction(c), -1);
}

TEST_F(Transactions, ASecondTransactionJoinsTheFirstOnlyWhenAskedWithTheSameNameWithin200ms)
{
    struct Case {
        const char *what;
        bool coalesce;
        const char *second_name;
        double gap_ms;
        long entries;
    };
    // The gaps of 150 and 250 ms lie on either side of the 200 ms limit. Each of the last two
    // cases breaks just one of the other conditions, the name or the request to coalesce, and
    // keeps the gap short.
    const Case cases[] = {
        {"same name 150 ms apart", true, "Move", 150, 1},
        {"same name 250 ms apart", true, "Move", 250, 2},
        {"another name 150 ms apart", true, "Drag", 150, 2},
        {"not asked to coalesce", false, "Move", 150, 2},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        _jpatcher *p = patcher_with(1);
        object *c = controller(p);
        jpatchercontroller_begintransaction(c, "Move");
        move(p, "obj-1", 100);
        jpatchercontroller_endtransaction(c);
        advance(t.gap_ms);
        // The request must come before the begin, which is where it is decided whether the newest
        // command is reopened.
        if (t.coalesce)
            jpatchercontroller_coalesce_next_transaction(c);
        jpatchercontroller_begintransaction(c, t.second_name);
        move(p, "obj-1", 200);
        jpatchercontroller_endtransaction(c);
        EXPECT_EQ(undo_count(p), t.entries);
        // However many steps, undoing them all puts the box where it began.
        while (jpatchercontroller_undo(c) == 0) {
        }
        EXPECT_EQ(x_of(p, "obj-1"), 60);
    }
}

TEST_F(Transactions, ACancelPutsTheStackBackAndRollbackTakesBackTheMoves)
{
    for (const long rollback : {1L, 0L}) {
        SCOPED_TRACE(rollback ? "rollback" : "no rollback");
        _jpatcher *p = patcher_with(2);
        object *c = controller(p);
        move(p, "obj-1", 500);
        // Taken after the first move, which stays in the history. The cancel must bring the serial
        // back to this value, or the patcher would seem to have changed since.
        const int64_t serial = jpatchercontroller_topserialnumber(c);
        jpatchercontroller_begintransaction(c, "Move");
        move(p, "obj-1", 100);
        move(p, "obj-2", 200);
        EXPECT_EQ(jpatchercontroller_canceltransaction(c, rollback), 0);
        // With rollback obj-1 returns to 500, where it was when the transaction began, and not to
        // its first place at 60. Without it the boxes stay where they were moved, but no command
        // records those moves.
        EXPECT_EQ(x_of(p, "obj-1"), rollback ? 500 : 100);
        EXPECT_EQ(x_of(p, "obj-2"), rollback ? 120 : 200);
        EXPECT_EQ(undo_count(p), 1);
        EXPECT_EQ(jpatchercontroller_topserialnumber(c), serial);
        EXPECT_EQ(jpatchercontroller_insidetransaction(c), 0);
    }
}

// A transaction that reopened the newest command and is then cancelled leaves that command as it was
// filed: the earlier step stays in the history and, with rollback, in the patcher.
TEST_F(Transactions, CancellingAReopenedCommandKeepsItsEarlierStep)
{
    for (const long rollback : {1L, 0L}) {
        SCOPED_TRACE(rollback ? "rollback" : "no rollback");
        _jpatcher *p = patcher_with(1);
        object *c = controller(p);
        jpatchercontroller_begintransaction(c, "Move");
        move(p, "obj-1", 100);
        jpatchercontroller_endtransaction(c);
        const int64_t serial = jpatchercontroller_topserialnumber(c);
        advance(50);
        jpatchercontroller_coalesce_next_transaction(c);
        // Begins 50 ms later with the same name and on request, so it reopens the filed command
        // instead of starting a new one. A cancel that simply dropped the open command would lose
        // the move to 100 with it.
        jpatchercontroller_begintransaction(c, "Move");
        move(p, "obj-1", 200);
        jpatchercontroller_canceltransaction(c, rollback);
        EXPECT_EQ(x_of(p, "obj-1"), rollback ? 100 : 200);
        ASSERT_EQ(undo_count(p), 1);
        EXPECT_EQ(jpatchercontroller_topserialnumber(c), serial);
        // The undo sets the recorded position outright, so it reaches 60 from 100 and also from
        // the 200 that a cancel without rollback leaves behind.
        EXPECT_EQ(jpatchercontroller_undo(c), 0);
        EXPECT_EQ(x_of(p, "obj-1"), 60);
        EXPECT_EQ(jpatchercontroller_redo(c), 0);
        // The redo stops at 100: the cancelled step to 200 is no longer part of the command.
        EXPECT_EQ(x_of(p, "obj-1"), 100);
    }
}

TEST_F(Transactions, AnEmptyTransactionLeavesNoEntrySerialDirtyChangeOrLog)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    // Brings the log up to date before anything is measured, so that whatever the second pass does
    // can come only from the empty transaction.
    pass();
    const int64_t serial = jpatchercontroller_topserialnumber(c);
    const bool dirty = jpatchercontroller_isdirty(c);
    jpatchercontroller_begintransaction(c, "Nothing");
    jpatchercontroller_endtransaction(c);
    pass();
    EXPECT_EQ(undo_count(p), 0);
    EXPECT_EQ(jpatchercontroller_topserialnumber(c), serial);
    EXPECT_EQ(jpatchercontroller_isdirty(c), dirty);
    EXPECT_TRUE(logs().empty());
}

TEST_F(Transactions, SerialsOnlyGrowAndANewEditClearsRedo)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    move(p, "obj-1", 100);
    move(p, "obj-1", 200);
    // The number of the second move. Both moves are undone below, yet the next edit must get a
    // higher number and not reuse one of theirs. Since dirtiness is judged by comparing serials, a
    // reused number could make a different state pass for the saved one.
    const int64_t highest = jpatchercontroller_topserialnumber(c);
    EXPECT_EQ(jpatchercontroller_undo(c), 0);
    EXPECT_EQ(jpatchercontroller_undo(c), 0);
    EXPECT_EQ(jpatchercontroller_undo(c), -1) << "nothing left to undo";
    EXPECT_EQ(redo_count(p), 2);
    move(p, "obj-1", 300);
    EXPECT_EQ(redo_count(p), 0);
    EXPECT_EQ(jpatchercontroller_redo(c), -1);
    EXPECT_GT(jpatchercontroller_topserialnumber(c), highest);
    const int64_t newer = jpatchercontroller_topserialnumber(c);
    jpatchercontroller_undo(c);
    move(p, "obj-1", 400);
    EXPECT_GT(jpatchercontroller_topserialnumber(c), newer);
}

TEST_F(Transactions, ThePatcherIsDirtyExactlyWhileItsSerialDiffersFromTheSavedOne)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    move(p, "obj-1", 100);
    jpatchercontroller_saved(c);
    pass();
    EXPECT_FALSE(jpatchercontroller_isdirty(c));
    // Three commands after the save, so exactly three undos bring the serial back to the saved one
    // and make the patcher clean.
    for (double x : {200.0, 300.0, 400.0})
        move(p, "obj-1", x);
    pass();
    EXPECT_TRUE(jpatchercontroller_isdirty(c));
    EXPECT_EQ(logs().size(), 1u);
    for (int i = 0; i < 3; ++i)
        jpatchercontroller_undo(c);
    EXPECT_FALSE(jpatchercontroller_isdirty(c));
    EXPECT_EQ(logs().size(), 1u) << "the log goes at the next pass";
    pass();
    EXPECT_TRUE(logs().empty());
    // Takes back the move that was part of the save. The serial now differs from the saved one in
    // the other direction, which counts as dirty just the same.
    jpatchercontroller_undo(c);
    EXPECT_TRUE(jpatchercontroller_isdirty(c)) << "undone past the save";
}

TEST_F(Transactions, RevertUndoesToTheSavedStateAndForgetsRedo)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    move(p, "obj-1", 100);
    jpatchercontroller_saved(c);
    move(p, "obj-1", 200);
    move(p, "obj-1", 300);
    // Leaves one command on each side: the move to 200 is still unsaved, and the move to 300 waits
    // to be redone. The revert has to undo the first and forget the second.
    jpatchercontroller_undo(c);
    jpatchercontroller_revertchanges(c);
    EXPECT_EQ(x_of(p, "obj-1"), 100);
    EXPECT_FALSE(jpatchercontroller_isdirty(c));
    // The command that remains is the move to 100 made before the save. A revert stops there and
    // does not empty the history.
    EXPECT_EQ(undo_count(p), 1);
    EXPECT_EQ(redo_count(p), 0);
}

TEST_F(Transactions, UndoTellsTheViewAndEmptiesItsSelectionFirst)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    vorl::test::undo_view *view = view_of(p);
    move(p, "obj-1", 100);
    jpatchercontroller_setpatcherview(c, &view->ob);
    // Any entry will do here, as the test only checks that the list is emptied.
    view->selectedlines->push_back(box_atom(p, "obj-1"));
    const long begins = view->begins;
    ASSERT_EQ(jpatchercontroller_undo(c), 0);
    EXPECT_EQ(view->begins, begins + 1);
    // Each begin told to the view must be matched by an end, or the view would be left waiting in
    // the middle of an update.
    EXPECT_EQ(view->ends, view->begins);
    EXPECT_TRUE(view->selectedlines->empty());
    ASSERT_EQ(view->selectedboxes->size(), 1u) << "the undone box is selected again";
    EXPECT_EQ(atom_getobj(view->selectedboxes->data()), box(p, "obj-1"));
}

// A patcher's dictionary hands its controller the value of its "undo" entry: the history comes back.
TEST_F(Transactions, APatcherLoadedWithItsHistoryCanUndoIt)
{
    // The box is given at x = 200, the state after the command, and its undo call holds the 60
    // from before. Loading must take the history over without running it, and one undo then moves
    // the box.
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[200,10,50,22]}}],
"undo":{"savedserialnumber":0,"undostack":[{"name":"Move","serialnumber":1,
 "do_invocations":[{"message":"setattr","arguments":["patching_rect",-1,4,200.0,10.0,50.0,22.0,
   {"type":"jbox","id":"obj-1"}]}],
 "undo_invocations":[{"message":"setattr","arguments":["patching_rect",-1,4,60.0,10.0,50.0,22.0,
   {"type":"jbox","id":"obj-1"}]}]}]}}})");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(undo_count(p), 1);
    EXPECT_STREQ(newest(p)->name, "Move");
    ASSERT_EQ(jpatchercontroller_undo(controller(p)), 0);
    EXPECT_EQ(x_of(p, "obj-1"), 60);
}

// A class whose objects count their load bangs.
struct banged {
    // The object header comes first, as the kernel handles each instance through it. The object
    // has no state of its own: the count is kept in bangs().
    object ob;
};

long &bangs()
{
    // One count for all objects of the class, so a bang is still counted after its object has been
    // freed. The test sets it to 0 for each case.
    static long count = 0;
    return count;
}

vorlclass *banged_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bangcounter", vorl::as_method(+[](symbol *, long, atom *) -> void * {
                                        // Calls banged_class() from inside its own initialiser's
                                        // text, but runs only when an object is made. By then the
                                        // static is set. A call during the initialisation would
                                        // enter it a second time.
                                        return object_alloc(banged_class());
                                    }),
                                    nullptr, sizeof(banged), nullptr, AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(+[](banged *) { ++bangs(); }), "loadbang", 0);
        // Registered among the boxes, so that the text "bangcounter" in a new box can find the
        // class. This is why the test calls banged_class() before it makes any.
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

TEST_F(Transactions, LoadBangsOfNewBoxesWaitForTheOutermostEndAndSkipFreedBoxes)
{
    ASSERT_NE(banged_class(), nullptr);
    struct Case {
        const char *what;
        long loadbangonpaste;
        bool free_one;
        long expected;
    };
    const Case cases[] = {
        {"both boxes live", 1, false, 2},
        {"one freed before the end", 1, true, 1},
        {"the preference off", 0, false, 0},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        // Set before the boxes are made and queued. Each case sets it afresh, so the last one,
        // with 0, expects no bangs from two live boxes.
        prefs_.loadbangonpaste = t.loadbangonpaste;
        _jpatcher *p = patcher_with(0);
        object *c = controller(p);
        bangs() = 0;
        jpatchercontroller_begintransaction(c, "Paste");
        jpatchercontroller_begintransaction(c, "Inner");
        // The queue is filled from the boxes logged since this call, so they must be made after it
        // and queued before the logging ends.
        jpatcher_beginlognewobjects(p);
        t_jbox *made[2] = {};
        for (t_jbox *&b : made)
            b = newobject_sprintf(p, "@vorlclass newobj @text bangcounter");
        jpatchercontroller_queueloadbangfornewobjects(c);
        jpatcher_endlognewobjects(p);
        ASSERT_NE(made[1], nullptr);
        // The box is freed while its load bang is still queued. The outermost end must notice that
        // and send only the other one, so one bang is expected instead of two.
        if (t.free_one)
            object_free(made[1]);
        // Ends only the inner transaction. The boxes may still lack the rest of the paste at this
        // point, so the bangs must wait for the outer end.
        jpatchercontroller_endtransaction(c);
        EXPECT_EQ(bangs(), 0) << "not before the outermost end";
        jpatchercontroller_endtransaction(c);
        EXPECT_EQ(bangs(), t.expected);
    }
}

}  // namespace
