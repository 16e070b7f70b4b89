// The patcher's "dirty" attribute: read from the editing histories of the patcher and its embedded
// subpatchers, deaf to values set from outside, cleared by a save of the patcher that holds the edits,
// and announced to the views of every patcher a save touches.
#include <gtest/gtest.h>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

using vorl::test::undo_view;
using vorl::test::UndoFixture;

// The inner box is also called "obj-1": ids are looked up within one patcher, so the top and the
// subpatcher can each have one. Only "obj-2" carries a patcher.
constexpr const char *with_subpatcher = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"p sub","patching_rect":[60,80,50,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}}]}}}]}})";

class PatcherDirty : public UndoFixture {
protected:
    static long dirty(_jpatcher *p) { return object_attr_getlong(p, _common_symbols->s_dirty); }
    // Returns whatever object the box holds, cast unchecked, so it fits only boxes known to hold a
    // patcher.
    static _jpatcher *subpatcher(_jpatcher *p, const char *id)
    {
        return reinterpret_cast<_jpatcher *>(jbox_get_object(box(p, id)));
    }
};

TEST_F(PatcherDirty, FollowsTheHistoryAndIgnoresValuesSetFromOutside)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    EXPECT_EQ(dirty(p), 0) << "a new patcher";
    // The set reports success even though the value is discarded, so a result of 0 does not mean
    // the flag changed.
    EXPECT_EQ(object_attr_setlong(p, _common_symbols->s_dirty, 1), 0) << "accepted";
    object_method(p, _common_symbols->s_dirty);
    EXPECT_EQ(dirty(p), 0) << "but nothing changes";
    move(p, "obj-1", 100);
    EXPECT_EQ(dirty(p), 1);
    EXPECT_EQ(object_attr_setlong(p, _common_symbols->s_dirty, 0), 0);
    EXPECT_EQ(dirty(p), 1) << "only a save or the history clears it";
    jpatchercontroller_undo(c);
    EXPECT_EQ(dirty(p), 0) << "undone back to the saved state";
    jpatchercontroller_redo(c);
    EXPECT_EQ(dirty(p), 1);
    // The message marks the current place in the history as saved, without removing the edit from
    // it. The undo that follows therefore moves away from the saved state and makes the patcher
    // dirty, whereas the earlier undo moved back to it and made it clean.
    object_method(p, gensym("clean"));
    EXPECT_EQ(dirty(p), 0);
    jpatchercontroller_undo(c);
    EXPECT_EQ(dirty(p), 1) << "undone past the save";
}

TEST_F(PatcherDirty, AnEditInsideAnEmbeddedSubpatcherMarksTheTopAndItsSaveClearsBoth)
{
    _jpatcher *top = from_text(with_subpatcher);
    ASSERT_NE(top, nullptr);
    _jpatcher *sub = subpatcher(top, "obj-2");
    ASSERT_NE(sub, nullptr);
    // Checked before the pointer is used further, because the cast in the helper would accept any
    // object.
    ASSERT_EQ(object_classname(&sub->p_ob), _common_symbols->s_jpatcher);
    undo_view *top_view = view_of(top);
    undo_view *sub_view = view_of(sub);
    move(sub, "obj-1", 100);
    EXPECT_EQ(dirty(sub), 1);
    EXPECT_EQ(dirty(top), 1) << "the top is saved with the subpatcher in it";
    EXPECT_GT(top_view->dirties, 0) << "the edit's end climbs to the patcher with the file";
    // Zeroed after the edit, so the counts checked below can only come from the save.
    top_view->dirties = sub_view->dirties = 0;
    // Sent to the top alone; the subpatcher is cleared because it is saved within it.
    object_method(top, gensym("clean"));
    EXPECT_EQ(dirty(top), 0);
    EXPECT_EQ(dirty(sub), 0);
    EXPECT_GT(top_view->dirties, 0);
    EXPECT_GT(sub_view->dirties, 0) << "the subpatcher's window drops its mark too";
}

// Subpatchers between and after runs of boxes that hold none, and side by side.
constexpr const char *among_boxes = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"poster","patching_rect":[60,40,50,22]}},
{"box":{"id":"obj-3","vorlclass":"newobj","text":"p first","patching_rect":[60,80,50,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}}]}}},
{"box":{"id":"obj-4","vorlclass":"newobj","text":"p second","patching_rect":[60,120,50,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}}]}}},
{"box":{"id":"obj-5","vorlclass":"newobj","text":"poster","patching_rect":[60,160,50,22]}},
{"box":{"id":"obj-6","vorlclass":"newobj","text":"poster","patching_rect":[60,200,50,22]}},
{"box":{"id":"obj-7","vorlclass":"newobj","text":"p last","patching_rect":[60,240,50,22],
 "patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster","patching_rect":[60,10,50,22]}}]}}}]}})";

// The three ids cover different places: "obj-3" follows two plain boxes, "obj-4" follows another
// subpatcher directly, and "obj-7" ends the list after two more plain boxes. A search that stopped
// early or skipped a neighbour would miss one of them.
TEST_F(PatcherDirty, AnEditInAnySubpatcherAmongOtherBoxesMarksTheTop)
{
    for (const char *id : {"obj-3", "obj-4", "obj-7"}) {
        // Loaded afresh for each id, so the top starts clean and no edit from an earlier round can
        // mark it.
        _jpatcher *top = from_text(among_boxes);
        ASSERT_NE(top, nullptr);
        _jpatcher *sub = subpatcher(top, id);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(dirty(top), 0) << id;
        move(sub, "obj-1", 100);
        EXPECT_EQ(dirty(top), 1) << "edited inside " << id;
        object_method(top, gensym("clean"));
        EXPECT_EQ(dirty(sub), 0) << "the save reaches " << id;
    }
}

// The edit stays in the history throughout, so each 0 below comes from the field just changed and
// not from a lost edit.
TEST_F(PatcherDirty, APatcherThatCannotBeSavedOrBelongsToACollectiveIsNeverDirty)
{
    _jpatcher *p = patcher_with(1);
    move(p, "obj-1", 100);
    ASSERT_EQ(dirty(p), 1);
    p->cansave = 0;
    EXPECT_EQ(dirty(p), 0);
    // Restored first, so that the next 0 is owed to the collective alone.
    p->cansave = 1;
    // The test needs just a non-null pointer here, and the patcher's own object serves.
    p->collective = &p->p_ob;
    EXPECT_EQ(dirty(p), 0);
    p->collective = nullptr;
}

}  // namespace
