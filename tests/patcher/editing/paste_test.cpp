// Copy, cut, paste, duplicate and replace through the patcher controller over a fake system clipboard:
// where pasted boxes land, that cut and paste put boxes back, auto-connection of a duplicate, what undo
// of a paste-replace brings back, older text that speaks to other receivers refused, and revert to saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "files/json/json_text.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/edit_view.h"
#include "patcher/support/fake_clipboard.h"
#include "patcher/support/undo_fixture.h"
#include "platform/keys.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::edit_view;

// Test fixture that holds the fake clipboard for the whole of a test and remembers each view it
// links, because the views have to be unlinked again before the patchers go.
class Paste : public vorl::test::UndoFixture {
protected:
    // Unlinks the views first, while the base fixture still has its patchers, and then lets go of
    // shift. The key state is kept outside the fixture and the duplicate test ends with shift held
    // down, so without the reset the next test would start with the key pressed.
    void TearDown() override
    {
        for (edit_view *view : views_)
            vorl::test::unlink_edit_view(view);
        vorl::platform::virtual_key_changed(vorl::platform::virtual_key_shift, false);
        UndoFixture::TearDown();
    }

    // Links a view to the patcher and makes it the one its controller works with. Pasted boxes are
    // found through this view's selection, so a test that reads the selection must call this
    // before it pastes.
    edit_view *view_for(_jpatcher *p)
    {
        views_.push_back(vorl::test::link_edit_view(p));
        jpatchercontroller_setpatcherview(p->controller, &views_.back()->ob);
        return views_.back();
    }

    // Keeps the order of the ids and returns the atoms in one block, so data() can be handed over
    // directly as an argument list.
    static std::vector<atom> atoms(_jpatcher *p, const std::vector<const char *> &ids)
    {
        std::vector<atom> boxes;
        for (const char *id : ids)
            boxes.push_back(box_atom(p, id));
        return boxes;
    }

    // Boxes that were just pasted have ids the test does not know in advance. Paste and duplicate
    // leave exactly the new boxes selected, so the selection is how the tests get hold of them.
    static std::vector<t_jbox *> selected(edit_view *view)
    {
        std::vector<t_jbox *> boxes;
        for (const atom &a : *view->selectedboxes)
            boxes.push_back(static_cast<t_jbox *>(atom_getobj(&a)));
        return boxes;
    }

    static t_rect rect(t_jbox *box)
    {
        t_rect r{};
        jbox_get_patching_rect(box, &r);
        return r;
    }

    static long box_count(_jpatcher *p) { return static_cast<long>(jpatcher_listitems(p->boxes).size()); }

    vorl::test::FakeClipboard clipboard_;

private:
    std::vector<edit_view *> views_;
};

TEST_F(Paste, EachPasteOfACopyLandsFifteenFurtherFromTheCopiedCorner)
{
    _jpatcher *p = boxes_at({{"A", 100, 50, 40, 20}, {"B", 160, 90, 40, 20}}, {"A0>B0"});
    edit_view *view = view_for(p);
    std::vector<atom> boxes = atoms(p, {"A", "B"});
    ASSERT_EQ(jpatchercontroller_copyboxes(controller(p), 2, boxes.data(), 0), 0);
    // The copy is made once and pasted three times. The group's corner starts at (100, 50), so it
    // is expected at (115, 65), then (130, 80), then (145, 95).
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(jpatchercontroller_paste(controller(p)), 0);
        const std::vector<t_jbox *> pasted = selected(view);
        ASSERT_EQ(pasted.size(), 2u);
        // Starts above any coordinate used here, so the first box always lowers it. The minimum
        // over both boxes is the corner of the group, whichever box was selected first.
        double left = 1e9, top = 1e9;
        for (t_jbox *box : pasted) {
            left = std::min(left, rect(box).x);
            top = std::min(top, rect(box).y);
        }
        EXPECT_EQ(left, 100 + 15 * n);
        EXPECT_EQ(top, 50 + 15 * n);
        // The order of the selection is not fixed, so the copied cord is looked for in both
        // directions.
        EXPECT_TRUE(jpatcher_getpatchline(p, pasted[0], 0, pasted[1], 0) ||
                    jpatcher_getpatchline(p, pasted[1], 0, pasted[0], 0));
    }
    // Two original boxes and three pastes of two make eight. The copy itself adds no undo step,
    // which is why three steps are expected below.
    EXPECT_EQ(box_count(p), 8);
    // The growing distance must not remain behind in the patcher as an offset once the paste is
    // done.
    EXPECT_EQ(p->pasteoffset[0], 0.0);
    EXPECT_EQ(undo_count(p), 3);
}

TEST_F(Paste, CutThenPastePutsTheBoxesBackAndUndoOfTheCutRestoresThem)
{
    _jpatcher *p = boxes_at({{"A", 100, 50, 40, 20}, {"Z", 300, 300, 40, 20}});
    edit_view *view = view_for(p);
    std::vector<atom> boxes = atoms(p, {"A"});
    // A cut takes A out and leaves only Z, so the paste that follows has a free place to fill.
    ASSERT_EQ(jpatchercontroller_cutboxes(controller(p), 1, boxes.data()), 0);
    EXPECT_EQ(box_count(p), 1);
    ASSERT_EQ(jpatchercontroller_paste(controller(p)), 0);
    ASSERT_EQ(selected(view).size(), 1u);
    // Unlike a paste after a copy, the first paste after a cut is not moved by 15: the box returns
    // to (100, 50).
    EXPECT_EQ(rect(selected(view)[0]).x, 100);
    EXPECT_EQ(rect(selected(view)[0]).y, 50);
    // The first undo takes the pasted box away, the second takes back the cut. A is then looked up
    // by its old id to show that the original was restored.
    ASSERT_EQ(jpatchercontroller_undo(controller(p)), 0);
    ASSERT_EQ(jpatchercontroller_undo(controller(p)), 0);
    ASSERT_NE(box(p, "A"), nullptr);
    EXPECT_EQ(x_of(p, "A"), 100);
}

TEST_F(Paste, CompressedCopiesPasteBack)
{
    _jpatcher *p = boxes_at({{"A", 100, 50, 40, 20}});
    view_for(p);
    atom a = box_atom(p, "A");
    // Copying no boxes is refused with -1, before anything is put on the clipboard that the rest
    // of the test relies on.
    EXPECT_EQ(jpatchercontroller_copyboxes(controller(p), 0, nullptr, 1), -1);
    ASSERT_EQ(jpatchercontroller_copyboxes_imp(controller(p), gensym("copycompressed"), 1, &a), 0);
    // Looks at the clipboard text itself. Without this check the paste below would also succeed if
    // the copy had been written as plain text.
    EXPECT_EQ(compression_istextcompressedjson(clipboard_.contents.c_str(), static_cast<long>(clipboard_.contents.size())),
              1);
    ASSERT_EQ(jpatchercontroller_paste(controller(p)), 0);
    EXPECT_EQ(box_count(p), 2);
}

TEST_F(Paste, DuplicatingOneBoxWithShiftAndPatchingMechanicsConnectsIt)
{
    // Both conditions are needed for the cord: the preference must be on and shift must be held.
    // The second and third cases each take one of them away.
    struct Case {
        long mechanics;
        bool shift;
        bool connected;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
    for (const Case &c : cases) {
        _jpatcher *p = boxes_at({{"A", 100, 50, 40, 20}});
        edit_view *view = view_for(p);
        prefs_.patchingmechanics = c.mechanics;
        vorl::platform::virtual_key_changed(vorl::platform::virtual_key_shift, c.shift);
        vorl::test::select_boxes(view, {box(p, "A")});
        atom a = box_atom(p, "A");
        // Duplicating must leave the user's clipboard as it was, so its text is compared before
        // and after.
        const std::string before = clipboard_.contents;
        ASSERT_EQ(jpatchercontroller_duplicateboxes(controller(p), 1, &a), 0);
        ASSERT_EQ(selected(view).size(), 1u);
        t_jbox *copy = selected(view)[0];
        // The duplicate lands 15 to the right of the original, 100 + 15 = 115, as a first paste of
        // a copy does.
        EXPECT_EQ(rect(copy).x, 115);
        EXPECT_EQ(jpatcher_getpatchline(p, box(p, "A"), 0, copy, 0) != nullptr, c.connected)
            << c.mechanics << c.shift;
        EXPECT_EQ(clipboard_.contents, before);
    }
}

TEST_F(Paste, UndoOfPasteReplaceBringsBackTheBoxesTheirCordsAndTheirGroup)
{
    // B has a cord on each side and shares a group with A, so a replacement touches all three
    // things that undo has to bring back. The cord into inlet 1 of C shows that the inlet number
    // survives too.
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}, {"C", 0, 200, 40, 20}}, {"A0>B0", "B0>C1"});
    view_for(p);
    std::vector<atom> ab = atoms(p, {"A", "B"});
    ASSERT_EQ(jpatchercontroller_jboxgroup_create(controller(p), 2, ab.data()), 0);
    clipboard_.taken_by_other(
        R"({ "boxes" : [ { "box" : { "vorlclass" : "newobj", "text" : "io.a", "patching_rect" : [ 0, 0, 60, 20 ] } } ] })");
    atom b = box_atom(p, "B");
    ASSERT_EQ(jpatchercontroller_pastereplaceboxes_imp(controller(p), gensym("pastereplace"), 1, &b), 0);
    // The box is still found under the id B after the replacement, and its width tells which one
    // it is: 60 for the pasted box, 40 for the original.
    EXPECT_EQ(rect(box(p, "B")).width, 60);
    ASSERT_EQ(jpatchercontroller_undo(controller(p)), 0);
    ASSERT_NE(box(p, "B"), nullptr);
    EXPECT_EQ(rect(box(p, "B")).width, 40);
    EXPECT_NE(jpatcher_getpatchline(p, box(p, "A"), 0, box(p, "B"), 0), nullptr);
    EXPECT_NE(jpatcher_getpatchline(p, box(p, "B"), 0, box(p, "C"), 1), nullptr);
    long count = 0;
    atom *members = nullptr;
    // Hands back a newly allocated array of the group's members, here A and B, which the caller
    // has to free.
    ASSERT_EQ(jboxgroup_boxes_forbox(box(p, "B"), &count, &members), 0);
    EXPECT_EQ(count, 2);
    sysmem_freeptr(members);
    ASSERT_EQ(jpatchercontroller_redo(controller(p)), 0);
    EXPECT_EQ(rect(box(p, "B")).width, 60);
}

TEST_F(Paste, OlderTextIsPastedOnlyWhenItSpeaksToThePatcherAlone)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}});
    view_for(p);
    // The first line alone would be accepted, as the second half of the test shows. The extra
    // message to another receiver makes the whole text refused, so not even the box is created.
    clipboard_.taken_by_other("#P newex 20 20 50 196617 io.a;\r; vorl quit;\r");
    EXPECT_EQ(jpatchercontroller_paste(controller(p)), -1);
    EXPECT_EQ(box_count(p), 1);
    clipboard_.taken_by_other("#P newex 20 20 50 196617 io.a;\r");
    EXPECT_EQ(jpatchercontroller_paste(controller(p)), 0);
    EXPECT_EQ(box_count(p), 2);
}

TEST_F(Paste, AMissingFileChangesNothingAndAFoundOneLandsAtThePointAsOneStep)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}});
    edit_view *view = view_for(p);
    // A failed paste must leave no trace: no box, no undo step and no offset that would shift a
    // later paste.
    EXPECT_EQ(jpatchercontroller_pastefileat(controller(p), "no-such-patcher.vorlpat", 30, 40), -1);
    EXPECT_EQ(box_count(p), 1);
    EXPECT_EQ(undo_count(p), 0);
    EXPECT_EQ(p->pasteoffset[0], 0.0);
    EXPECT_EQ(p->pasteoffset[1], 0.0);

    const std::string full = full_path("two.vorlpat");
    {
        // Writes a patcher file to paste from. The text returned for the dictionary belongs to the
        // caller and is freed with sysmem_freeptr, the dictionary with object_free.
        _jpatcher *source = boxes_at({{"X", 10, 10, 40, 20}, {"Y", 60, 60, 40, 20}}, {"X0>Y0"});
        std::FILE *f = std::fopen(full.c_str(), "w");
        ASSERT_NE(f, nullptr);
        _dictionary *d = dictionary_new();
        jpatcher_appendtodictionary(source, d);
        char *text = nullptr;
        long length = 0;
        dictionary_getvaluetext(d, &length, &text);
        std::fwrite(text, 1, static_cast<size_t>(length), f);
        std::fclose(f);
        sysmem_freeptr(text);
        object_free(d);
    }
    short folder = 0;
    char name[VORL_PATH_CHARS] = {};
    // Splits the full path into the folder number and the bare file name, the form the paste below
    // takes.
    ASSERT_EQ(path_frompathname(full.c_str(), &folder, name), 0);
    // The same file is pasted twice at the same point, first as loose boxes and then as a group.
    // The flag is also the expected answer of the group check.
    for (long as_group : {0L, 1L}) {
        SCOPED_TRACE(as_group);
        ASSERT_EQ(jpatchercontroller_dopastefileat(controller(p), name, as_group, 1, folder, 200, 300), 0);
        const std::vector<t_jbox *> pasted = selected(view);
        ASSERT_EQ(pasted.size(), 2u);
        // The corner of the pasted boxes goes to the point: X moves from (10, 10) to (200, 300)
        // and Y, 50 further each way, to (250, 350).
        EXPECT_EQ(std::min(rect(pasted[0]).x, rect(pasted[1]).x), 200);
        EXPECT_EQ(std::min(rect(pasted[0]).y, rect(pasted[1]).y), 300);
        EXPECT_EQ(jboxgroup_boxisgrouped(pasted[0]), as_group);
    }
    EXPECT_EQ(undo_count(p), 2);
    EXPECT_EQ(p->pasteoffset[0], 0.0);
}

// Revert is one edit: the saved boxes come back where the file has them (not gathered at the corner a
// paste at a point gives them), and undo brings the unsaved edits back.
TEST_F(Paste, RevertToSavedPutsTheSavedBoxesBackAsOneUndoableEdit)
{
    // Sorted, because reverting makes the boxes anew and their order in the patcher's list is not
    // what is tested.
    const auto box_xs = [](_jpatcher *p) {
        std::vector<double> xs;
        for (void *b : jpatcher_listitems(p->boxes))
            xs.push_back(rect(static_cast<t_jbox *>(b)).x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    _jpatcher *p = saved_patcher_with(2, "revert.vorlpat");
    ASSERT_NE(p, nullptr);
    view_for(p);
    move(p, "obj-1", 300);
    move(p, "obj-2", 400);
    // Counted after the moves, so the check below asks for exactly one more step however many the
    // moves took.
    const long edits = undo_count(p);

    object_method(controller(p), gensym("reverttosaved"));
    EXPECT_EQ(box_xs(p), (std::vector<double>{60, 120}));
    EXPECT_EQ(undo_count(p), edits + 1);
    EXPECT_STREQ(newest(p)->name, "REVERTTOSAVED");

    // A single undo must bring both moved boxes back to their unsaved places.
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(box_xs(p), (std::vector<double>{300, 400}));
}

}  // namespace
