// Keys typed on a patcher window's canvas through the display, under a window manager that gives the
// window the focus (whether a key is still down is known only to a focused window): a held arrow moves
// the selected box once for its press and once for each repeat, each move an undoable step, and the key
// objects hear the key go down once and come up once; a letter held over an empty selection is reported
// the same way.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/key_repeat.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/tool_run.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/patcher_window.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

const char kKeysPatcher[] =
    R"({"patcher": {"rect": [150.0, 120.0, 300.0, 220.0], "boxes": [)"
    R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
    R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}}]}})";

class CanvasKeysWindow : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        folder.emplace("views");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        patcher = lowload_jpatcher_frombuffer(kKeysPatcher, static_cast<long>(sizeof kKeysPatcher - 1));
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        ASSERT_NE(view, nullptr);
        object_attr_setlong(view, gensym("locked"), 0);
        auto *window = window_of(view);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->getPeer(), nullptr);
        // As the application does when it starts the toolkit.
        ASSERT_TRUE(desktop::report_key_repeats_as_presses());
        ASSERT_TRUE(focus_canvas(view)) << "the canvas has the focus";
        // What earlier presses left held (no key is down yet) goes first.
        view->patchercomponent->keyStateChangedFromContentComponent(false);
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        openbox.reset();
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    static bool until(const std::function<bool()> &condition) { return within_five_seconds(condition); }
    // The key held down long enough for the display to repeat it (after its usual 660 ms), then let go.
    static void hold(const char *key)
    {
        ASSERT_TRUE(run_tool({"xdotool", "keydown", key}));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1500);
        ASSERT_TRUE(run_tool({"xdotool", "keyup", key}));
    }
    object *box() const { return jpatcher_get_firstobject(patcher); }
    double boxX() const
    {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box()), &r);
        return r.x;
    }
    long undoSteps() const
    {
        auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
        return static_cast<long>(linklist_getsize(c->undomanager->undostack));
    }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    object *patcher = nullptr;
    _patcherview *view = nullptr;
};

TEST_F(CanvasKeysWindow, AHeldKeyIsReportedDownOnceAndUpOnceAndAHeldArrowMovesOncePerRepeat)
{
    struct Case {
        const char *name;
        const char *key;
        bool selected;
    };
    const Case cases[] = {
        {"an arrow over the selected box", "Right", true},
        {"a letter over no selection", "q", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        atom a;
        atom_setobj(&a, box());
        view->patchercomponent->setSelectedBoxes(c.selected ? 1 : 0, c.selected ? &a : nullptr);
        const double x = boxX();
        const long steps = undoSteps();
        notices().clear();
        KeyFeedRecorder feed;
        hold(c.key);
        EXPECT_TRUE(until([] { return notices_of("keyup") > 0; })) << "the release was reported";
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
        EXPECT_EQ(notice_messages(), (std::vector<std::string>{"key", "keyup"}));
        // One unit and one undoable step for the press and for each repeat.
        const double moved = boxX() - x;
        EXPECT_EQ(undoSteps() - steps, static_cast<long>(moved));
        if (c.selected)
            EXPECT_GE(moved, 2) << "the held arrow repeated";
        else
            EXPECT_EQ(moved, 0);
    }
}

}  // namespace
}  // namespace vorl::test
