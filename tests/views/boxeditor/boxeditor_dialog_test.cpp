// boxeditor_dialog_test.cpp: the box editor dialog over a shown patcher on the program's own Xvfb: it
// opens beside the box, hands back the edited text after OK, and refuses without a view of the box or
// while dialogs are suppressed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "desktop/file_dialogs.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/windows/modal_editor_window.h"
#include "vorl/dialog.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

const char *const kOneBox =
    R"({"patcher": {"rect": [150.0, 120.0, 300.0, 220.0], "boxes": [)"
    R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
    R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}}]}})";

class BoxEditorDialog : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        patcher = lowload_jpatcher_frombuffer(kOneBox, static_cast<long>(std::strlen(kOneBox)));
        ASSERT_NE(patcher, nullptr);
        box = jpatcher_get_firstobject(patcher);
    }
    void TearDown() override
    {
        g_vorl_testing_dialogsuppress = 0;
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    // Runs the dialog; what to do in the editor runs once it is open. Messages may be handled while the
    // dialog is being made, before its window is modal, so the step looks again later until the window
    // is there, and is dropped when the call returns without opening one.
    long run(std::function<void(views::ModalEditorWindow &)> inEditor, char **result, long flags = 0)
    {
        auto waiting = std::make_shared<bool>(true);
        std::function<void()> step;
        step = [this, inEditor, waiting, &step] {
            if (!*waiting)
                return;
            auto *window = dynamic_cast<views::ModalEditorWindow *>(
                juce::ModalComponentManager::getInstance()->getModalComponent(0));
            if (!window) {
                juce::MessageManager::callAsync(step);
                return;
            }
            *waiting = false;
            openedAt = window->getPosition();
            inEditor(*window);
        };
        juce::MessageManager::callAsync(step);
        const long answer = jdialog_boxeditorwindow(box, nullptr, "Edit", "+ 1", flags, result);
        *waiting = false;
        return answer;
    }
    juce::Point<int> box_position() const
    {
        auto *view = jpatcher_get_firstview(patcher);
        auto *pc = static_cast<views::PatcherComponent *>(object_method(view, gensym("patchercomponent")));
        const juce::Component *boxView = pc->boxComponentFromBox(box);
        return boxView->getScreenPosition();
    }
    object *patcher = nullptr;
    object *box = nullptr;
    juce::Point<int> openedAt;
};

TEST_F(BoxEditorDialog, OpensBesideTheBoxAndHandsBackTheTextAfterOk)
{
    object_method(patcher, gensym("vis"));
    char *result = nullptr;
    EXPECT_EQ(run(
                  [](views::ModalEditorWindow &window) {
                      window.getEditorComponent().getEditor().setText("+ 2", false);
                      window.getEditorComponent().getOkButton().triggerClick();
                  },
                  &result),
              0);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "+ 2");
    sysmem_freeptr(result);
    EXPECT_EQ(openedAt, box_position() + juce::Point<int>(25, 25));
}

TEST_F(BoxEditorDialog, ReturnConfirmsWithTheLowFlagBit)
{
    object_method(patcher, gensym("vis"));
    char *result = nullptr;
    EXPECT_EQ(run(
                  [](views::ModalEditorWindow &window) {
                      window.getEditorComponent().getEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                  },
                  &result, 1),
              0);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "+ 1");
    sysmem_freeptr(result);
}

TEST_F(BoxEditorDialog, CancelNoViewAndSuppressedDialogsAnswerMinusOne)
{
    char *result = nullptr;
    EXPECT_EQ(run([](views::ModalEditorWindow &) {}, &result), -1) << "the patcher has no view";
    object_method(patcher, gensym("vis"));
    EXPECT_EQ(
        run([](views::ModalEditorWindow &window) { window.getEditorComponent().getCancelButton().triggerClick(); },
            &result),
        -1);
    EXPECT_EQ(result, nullptr);
    g_vorl_testing_dialogsuppress = 1;
    EXPECT_EQ(jdialog_boxeditorwindow(box, nullptr, "Edit", "+ 1", 0, &result), -1);
    EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace vorl::test
