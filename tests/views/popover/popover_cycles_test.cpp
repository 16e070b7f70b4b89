// Popovers opened and closed many times from one message, the message loop not running between (a patch
// opening and closing one in a loop): the display's events about their windows wait in the toolkit's X
// queue, and every window destroyed searches that queue for its own, so left there they make each later
// close slower than the one before. Once the loop runs, the application's watch on the queue hands them
// to the toolkit: the queue, the windows and the desktop's components are back where they started.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "desktop/queued_events.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/popover/jpopupholder.h"
#include "views/support/canvas_fixture.h"
#include "views/support/contained_view.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class PopoverCycles : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        jpopupholder_initclass();
        // The application's own window, always there while it runs.
        window.setBounds(40, 40, 200, 120);
        window.addToDesktop(0);
        window.setVisible(true);
        ASSERT_TRUE(run_toolkit_until([&] { return window.isShowing(); }, 5000));
        run_toolkit(100);
        vorl::desktop::watch_queued_events();
    }
    void TearDown() override
    {
        vorl::desktop::unwatch_queued_events();
        window.removeFromDesktop();
        run_toolkit(50);
        BuiltinPatcherRun::TearDown();
    }
    // The events the toolkit's connection has read and not handled.
    static int waiting()
    {
        ::Display *display = juce::XWindowSystem::getInstance()->getDisplay();
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
    }
    // A palette's patcher shown in a popover, pictured, and freed with the popover.
    static void openAndClose()
    {
        const std::string json = R"({"patcher": {"rect": [200.0, 200.0, 240.0, 160.0], "boxes": []}})";
        object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(patcher, nullptr);
        _dictionary *d = dictionary_sprintf("@animationtime 0 @borderthickness 1");
        atom args[3];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, gensym("jpopupholder"));
        atom_setobj(args + 2, d);
        object *view = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, 3, args);
        object_free(d);
        ASSERT_NE(view, nullptr);
        object_method(view, _common_symbols->s_vis);
        object_free(patcher);
    }

    juce::Component window;
};

TEST_F(PopoverCycles, TwentyOpenedAndClosedInOneMessageLeaveNoEventWindowOrComponentBehind)
{
    ASSERT_TRUE(run_toolkit_until([] { return waiting() == 0; }, 5000));
    const int peers = juce::ComponentPeer::getNumPeers();
    const int components = juce::Desktop::getInstance().getNumComponents();
    for (int i = 0; i < 20; ++i)
        openAndClose();
    ASSERT_GT(waiting(), 20) << "the display's events about the windows wait unhandled";
    EXPECT_TRUE(run_toolkit_until([] { return waiting() == 0; }, 5000)) << waiting() << " still wait";
    EXPECT_EQ(juce::ComponentPeer::getNumPeers(), peers);
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), components);
}

}  // namespace
}  // namespace vorl::test
