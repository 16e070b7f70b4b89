// A key mapping made in a patcher window through the display, under a window manager that gives the
// window the focus: in the "cut" patcher (a "param cutoff" from 0 to 10 at 2.5 into "print cut") the
// view's "keymap" command with the parameter's box selected makes it the learning focus, the key a
// learns a mapping of its key to the parameter, Escape ends mapping mode and the saved patcher holds the
// mapping; then a pressed twice toggles the parameter to its maximum and back, which the console shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/key_repeat.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "kernel/sched/eventcontext.h"
#include "parameters/api/parameter_api.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "support/graphics/tool_run.h"
#include "support/graphics/window_manager.h"
#include "support/patcher/controller_edits_table.h"
#include "support/parameters/param_patcher_run.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/save_fixture.h"
#include "support/platform/scratch_folder.h"
#include "support/views/patcher_window.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/support/canvas_fixture.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The patcher's own dictionary in its saved document.
_dictionary *top_of_document(_dictionary *document)
{
    _dictionary *inner = dictionary_at(document, "patcher");
    return inner ? inner : document;
}

class KeyMappingWindow : public ParamPatcherRun {
protected:
    void SetUp() override
    {
        ParamPatcherRun::SetUp();
        patcher_views_up();
        previous_ = set_jpatchercontroller_interface(controller_edits_table());
        global_eventnotifier_init();  // keys reach the mappings through it, as in the application
        folder.emplace("views-keymap");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        patcher = load("parameters/cut.vorlpat");
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        ASSERT_NE(view, nullptr);
        object_attr_setlong(view, gensym("locked"), 0);
        ASSERT_TRUE(desktop::report_key_repeats_as_presses());
        ASSERT_TRUE(focus_canvas(view)) << "the canvas has the focus";
        view->patchercomponent->keyStateChangedFromContentComponent(false);
        posted_since();
    }
    void TearDown() override
    {
        openbox.reset();
        folder.reset();
        set_jpatchercontroller_interface(previous_);
        ParamPatcherRun::TearDown();
    }
    static bool until(const std::function<bool()> &condition) { return within_five_seconds(condition); }
    static void press(const char *key)
    {
        ASSERT_TRUE(run_tool({"xdotool", "key", key}));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    }
    object *param_box() const
    {
        return reinterpret_cast<object *>(jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym("obj-1")));
    }

    interface_jpatchercontroller *previous_ = nullptr;
    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    object *patcher = nullptr;
    _patcherview *view = nullptr;
};

TEST_F(KeyMappingWindow, AKeyLearnedForTheSelectedParameterTogglesIt)
{
    ASSERT_EQ(parameter_api_getparamname(patcher, param_box()), gensym("cutoff"));
    atom a;
    atom_setobj(&a, param_box());
    view->patchercomponent->setSelectedBoxes(1, &a);
    atom result{};
    vorl::views::patcherview_command(view, gensym("keymap"), 0, nullptr, &result);
    symbol *mode = nullptr;
    ASSERT_TRUE(parameter_map_ismapping(patcher, &mode));
    EXPECT_EQ(mode, gensym("key"));
    press("a");
    EXPECT_TRUE(until([&] { return parameter_map_ismapped(patcher, gensym("key"), gensym("cutoff")) != 0; }))
        << "the key a learned for the focused parameter";
    press("Escape");
    EXPECT_FALSE(parameter_map_ismapping(patcher, nullptr)) << "Escape ends mapping mode";
    _dictionary *saved = dictionary_new();
    jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(patcher), saved);
    _dictionary *mapping = dictionary_at(dictionary_at(dictionary_at(top_of_document(saved), "parameter_map"), "key"), "cutoff");
    symbol *srcname = nullptr;
    ASSERT_NE(mapping, nullptr) << "the patcher saves its mapping";
    dictionary_getsym(mapping, gensym("srcname"), &srcname);
    EXPECT_EQ(srcname, gensym("0.modifiers.0.code.key")) << "the key at the position of a";
    double zaz = 0;
    dictionary_getfloat(mapping, gensym("zaz"), &zaz);
    EXPECT_EQ(zaz, 10) << "the parameter's range";
    object_free(saved);
    EXPECT_TRUE(posted_since().empty()) << "learning sets nothing";
    press("a");
    press("a");
    EXPECT_TRUE(until([] { return !console().empty() && console().size() >= 2; }));
    EXPECT_EQ(posted_since(), (std::vector<ConsoleLine>{posted("cut", "10."), posted("cut", "0.")}));
}

}  // namespace
}  // namespace vorl::test
