// A view's modes, selection, insertion and enablers: locking is the editor's alone, a second insertion
// without a mouse move is moved out of the way, a message inserted with a text with blanks is set to
// its atoms, presentation selects no cords, and the reference item keeps its text unless exactly one
// box is selected; the selection is counted once per event; shown boxes are tinged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "views/overlays/tinge_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_enablers.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/support/canvas_fixture.h"
#include "views/support/standin_boxes.h"
#include "views/support/view_settings.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;

// Adds helpers over the canvas fixture. x() only casts the fixture's view object to its struct, so
// that a test can read fields such as locked directly.
class PatcherviewModes : public Canvas {
protected:
    _patcherview *x() const { return reinterpret_cast<_patcherview *>(view); }
    // Walks the patcher's own list of objects, not the box components, so a count taken before and
    // after an insertion shows what the patcher gained.
    long boxes() const
    {
        long n = 0;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            ++n;
        return n;
    }
    // Replaces the selection: adding alone would keep what was selected before. With an empty list
    // the add call gets a count of 0, which leaves nothing selected.
    void selectBoxes(std::vector<int> which)
    {
        patcherview_deselectall(view);
        std::vector<atom> a(which.size());
        for (size_t i = 0; i < which.size(); ++i)
            atom_setobj(&a[i], box(which[i]));
        patcherview_addboxestoselection(view, static_cast<long>(a.size()), a.data());
    }
};

// The cases form a chain, each starting from the state the one before left: 0, then 1 once the
// editor locks. Only because the view is locked by then does the third case show that the runtime
// cannot unlock. Reordering them changes the expected values.
TEST_F(PatcherviewModes, LockingIsTheEditorsAlone)
{
    open({{20, 20, 60, 22}}, 300, 200);
    struct Case {
        const char *what;
        int flags;
        long asked;
        char expected;
    };
    for (const Case c : {Case{"runtime locks nothing", VORL_TARGET_RUNTIME, 1, 0},
                         Case{"the editor locks", VORL_TARGET_EDITOR, 1, 1},
                         Case{"runtime unlocks nothing", VORL_TARGET_RUNTIME, 0, 1},
                         Case{"the editor unlocks", VORL_TARGET_EDITOR, 0, 0}}) {
        // The exchange returns the flags it replaces; they go back right after the call, so only
        // the locking itself runs under the case's flags.
        const int before = vorl_target_flags_exchange(c.flags);
        patcherview_setlocked(view, c.asked);
        vorl_target_flags_exchange(before);
        EXPECT_EQ(x()->locked, c.expected) << c.what;
    }
}

// The call compares its point with that of the call before, so each check depends on the order.
// The same point again adds 0x20 (0x859 becomes 0x879), and one unit in x, 311 to 312, is enough
// to drop it.
TEST_F(PatcherviewModes, ASecondInsertionWithoutAMouseMoveIsMovedOutOfTheWay)
{
    using vorl::views::patcherview_insertionflags;
    const long first = patcherview_insertionflags(false, false, t_pt{311, 122});
    EXPECT_EQ(first, 0x859);
    EXPECT_EQ(patcherview_insertionflags(false, false, t_pt{311, 122}), 0x859 | 0x20);
    EXPECT_EQ(patcherview_insertionflags(false, false, t_pt{312, 122}), 0x859) << "after a move";
    // Shift is checked with this setting on, and the point differs in each call so that 0x20 stays
    // out: 0x859 with 0x400 is 0xC59.
    vorl::test::setViewSetting(&vorl::views::Settings::patching_mechanics_enabled, 1);
    EXPECT_EQ(patcherview_insertionflags(false, true, t_pt{5, 5}), 0x859 | 0x400) << "Shift connects";
    EXPECT_EQ(patcherview_insertionflags(true, true, t_pt{6, 5}), 0x859) << "not in presentation";
    vorl::test::setViewSetting(&vorl::views::Settings::patching_mechanics_enabled, 0);
}

// The test class under the name "message" logs the number of atoms it is set to and then the
// atoms. The text goes in as one symbol, so "3: set 1 2" shows it was split; unsplit it would
// count as 1.
TEST_F(PatcherviewModes, AnInsertedMessageIsSetToTheAtomsOfItsText)
{
    vorl::test::standin_box_class("message");
    open({{20, 20, 60, 22}}, 300, 200);
    struct Case {
        const char *text;
        const char *set;
    };
    for (const Case c : {Case{"set 1 2", "3: set 1 2"}, Case{"bang", "1: bang"}}) {
        // The log outlives a case; without clearing, the second would find two entries where one
        // is expected.
        vorl::test::standin_set_log().clear();
        const long before = boxes();
        atom a;
        atom_setsym(&a, gensym(c.text));
        patcherview_insertmessageat(view, 1, &a, t_pt{40, 80});
        EXPECT_EQ(boxes(), before + 1) << c.text;
        EXPECT_EQ(vorl::test::standin_set_log(), std::vector<std::string>{c.set}) << c.text;
    }
}

TEST_F(PatcherviewModes, ObjectsInsertedByNameBecomeObjectBoxesUnlessTheyAreInterfaceBoxes)
{
    open({{20, 20, 60, 22}}, 300, 200);
    const long before = boxes();
    atom a[2];
    atom_setsym(a, gensym("+"));
    atom_setlong(a + 1, 5);
    patcherview_insertobjectat(view, 2, a, t_pt{40.4, 80.6});
    // Stops the test here if no box was made, since the last object would then be the box from
    // open.
    ASSERT_EQ(boxes(), before + 1);
    t_jbox *made = reinterpret_cast<t_jbox *>(jpatcher_get_lastobject(patcher));
    EXPECT_EQ(object_classname(made), _common_symbols->s_newobj);
    EXPECT_EQ(pc->getCurrentEditBox(), pc->boxComponentFromBox(&made->b_ob)) << "typed into";
    // Ends the typing so that the last check can be met only by the second insertion. The count of
    // before + 2 also shows that the first box outlives the end of its typing.
    patcherview_endeditbox(view);
    atom_setsym(a, _common_symbols->s_newobj);
    // A count of 1 passes the name alone; the 5 still in a[1] is not part of this insertion.
    patcherview_insertobjectat(view, 1, a, t_pt{40, 140});
    EXPECT_EQ(boxes(), before + 2);
    EXPECT_NE(pc->getCurrentEditBox(), nullptr) << "an empty object box opens for typing";
}

// The same call with the same cord is made in both modes. The second, which selects it, shows that
// the first was refused because of presentation and not because of a bad atom.
TEST_F(PatcherviewModes, PresentationSelectsNoCords)
{
    openJson(R"({"patcher": {"boxes": [
        {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
                 "patching_rect": [20, 20, 60, 22]}},
        {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
                 "patching_rect": [20, 100, 60, 22]}}],
        "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}]}})",
             300, 200);
    object *line = jpatcher_get_firstline(patcher);
    ASSERT_NE(line, nullptr);
    atom a;
    atom_setobj(&a, line);
    patcherview_setpresentation(view, 1);
    patcherview_addlinestoselection(view, 1, &a);
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 0);
    patcherview_setpresentation(view, 0);
    patcherview_addlinestoselection(view, 1, &a);
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 1);
    // Deselecting all has to empty the cords' selection as well as the boxes'.
    patcherview_deselectall(view);
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 0);
}

// No value means the item is left as it is, while a string is the text to show: "Open + Reference"
// takes its "+" from the one selected box.
TEST_F(PatcherviewModes, TheReferenceItemNamesTheOneSelectedBox)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    symbol *reference = gensym("reference");
    selectBoxes({0, 1});
    EXPECT_EQ(vorl::views::patcherview_referenceitem_text(x(), reference, "Reference"), std::nullopt)
        << "two boxes: the item keeps its text";
    // Leaving the text alone does not disable the item: with two boxes selected the enabler still
    // answers 1.
    EXPECT_EQ(patcherview_referenceitem_enable(view, reference, "Reference"), 1);
    selectBoxes({0});
    EXPECT_EQ(vorl::views::patcherview_referenceitem_text(x(), reference, "Reference"), "Open + Reference");
    // Emptied first, so that box 0 from the check before cannot give the item a name.
    selectBoxes({});
    pc->beginEditBox(box(1), nullptr);
    EXPECT_EQ(vorl::views::patcherview_referenceitem_text(x(), reference, "Reference"), "Reference")
        << "while typing the item reads the base text";
}

// Between begin and end the first count is kept, so a selection changed within the event, here
// from 2 boxes to 1, is not seen until the next one.
TEST_F(PatcherviewModes, TheSelectionIsCountedOncePerEvent)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    selectBoxes({0, 1});
    eventcontext_begin(2, 256, 0, nullptr);
    EXPECT_EQ(vorl::views::patcherview_selectedboxcount(x()), 2);
    selectBoxes({0});
    EXPECT_EQ(vorl::views::patcherview_selectedboxcount(x()), 2) << "the same event keeps its summary";
    eventcontext_end();
    // Begun with the same arguments as the first, so it is the new event itself that brings a new
    // count.
    eventcontext_begin(2, 256, 0, nullptr);
    EXPECT_EQ(vorl::views::patcherview_selectedboxcount(x()), 1) << "the next event counts again";
    eventcontext_end();
    EXPECT_EQ(vorl::views::patcherview_selectedboxcount(x()), 1);
}


// Setting the long to 1 is how the object reports that it has shown itself, which leaves its box
// without a tinge.
void handles_tinge(object *, atom *, long *handled) { *handled = 1; }

TEST_F(PatcherviewModes, ShownBoxesAreTingedUnlessTheirObjectsShowThemselves)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    atom boxes[2];
    atom_setobj(boxes, box(0));
    atom_setobj(boxes + 1, box(1));
    void *kept = patcherview_showboxes(view, 2, boxes, nullptr, false, false, true, true);
    EXPECT_NE(kept, nullptr);
    // One call makes one tinge for both of its boxes.
    EXPECT_EQ(pc->getTinges().size(), 1u);
    EXPECT_EQ(patcherview_showboxes(view, 2, boxes, nullptr, false, false, true, false), nullptr)
        << "a tinge not kept is not handed out";
    // A count of 0 gives null even though the tinge is asked to be kept.
    EXPECT_EQ(patcherview_showboxes(view, 0, boxes, nullptr, false, false, true, true), nullptr);
    const size_t before = pc->getTinges().size();
    // Added to the object inside the box, and only now, because box 0 has to be tinged in the
    // calls above. Box 0 is then passed alone, so the null result is due to its handler.
    object_addmethod(jbox_get_object(reinterpret_cast<t_jbox *>(box(0))), vorl::as_method(handles_tinge),
                     "tingeaction", AT_DIRECT, 0);
    EXPECT_EQ(patcherview_showboxes(view, 1, boxes, nullptr, false, false, true, true), nullptr)
        << "an object that shows itself leaves nothing to tinge";
    EXPECT_EQ(pc->getTinges().size(), before);
}

}  // namespace
