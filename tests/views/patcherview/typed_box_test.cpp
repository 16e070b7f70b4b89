// A box made on the canvas and typed into, as a user first does it: the making and the typing are two
// steps of the history, each named, and undoing both brings the patcher back to its saved state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "views/box/boxcomponent.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield_component.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"

namespace {

using vorl::test::Canvas;

class TypedBox : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({}, 400, 300);
        controller = jpatcher_get_controller(patcher);
    }
    // A double click's new box at the point, typed into and entered with Return.
    t_jbox *typeNewBox(t_pt at, const char *text)
    {
        t_jbox *made = patcherview_inserttextobj_autocomplete(view, 0, nullptr, at, 1);
        vorl::views::BoxComponent *shown = made ? pc->boxComponentFromBox(&made->b_ob) : nullptr;
        if (!shown || !shown->isEditing())
            return nullptr;
        shown->insertText(text);
        juce::TextEditor *editor = shown->getTextfield()->getEditor();
        if (!editor)
            return nullptr;
        editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        return reinterpret_cast<t_jbox *>(jpatcher_get_lastobject(patcher));
    }
    // The names of the undo stack's commands, newest first, and the newest serial number.
    std::vector<std::string> undoNames() const
    {
        std::vector<std::string> names;
        _linklist *stack = reinterpret_cast<_jpatchercontroller *>(controller)->undomanager->undostack;
        for (long i = 0; i < linklist_getsize(stack); ++i)
            names.emplace_back(static_cast<_undoable_command *>(linklist_getindex(stack, i))->name);
        return names;
    }
    std::string lastText() const
    {
        object *last = jpatcher_get_lastobject(patcher);
        return last ? interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(last))) : "";
    }

    object *controller = nullptr;
};

TEST_F(TypedBox, MakingAndTypingAreTwoStepsAndUndoingBothLeavesThePatcherSaved)
{
    ASSERT_NE(typeNewBox({40, 40}, "+ 1"), nullptr);
    EXPECT_EQ(undoNames(), (std::vector<std::string>{"Typing", "Insert Object"}));
    EXPECT_EQ(jpatchercontroller_topserialnumber(controller), 2);
    EXPECT_TRUE(jpatchercontroller_isdirty(controller));

    const struct {
        long (*step)(object *);
        const char *what;
        long boxes;
        const char *text;
        bool dirty;
    } steps[] = {
        {jpatchercontroller_undo, "undo the typing", 1, "", true},
        {jpatchercontroller_undo, "undo the making", 0, "", false},
        {jpatchercontroller_redo, "redo the making", 1, "", true},
        {jpatchercontroller_redo, "redo the typing", 1, "+ 1", true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.step(controller), 0);
        EXPECT_EQ(boxCount(), s.boxes);
        EXPECT_EQ(lastText(), s.text);
        EXPECT_EQ(jpatchercontroller_isdirty(controller), s.dirty);
    }
}

}  // namespace
