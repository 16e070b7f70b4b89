// Toolbars in a real window under a window manager, the mouse moved by the display: an unpinned bottom
// toolbar slides in 150 ms after the mouse comes within 4 pixels of the patcher area's bottom edge (never
// while the button is held) and out 400 ms after it leaves; Option on one pin pins or unpins all four by
// the clicked one's state; a press held 500 ms on a hold-for-menu item opens its menu and clicks nothing,
// a short one clicks; a draggable item leaves as a drag; a caption shows 500 ms after the mouse comes onto
// its item, the mouse moving into it keeps it, moving elsewhere closes it within 250 ms.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/tool_run.h"
#include "support/graphics/window_manager.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_pin.h"
#include "views/support/toolbar_fixture.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;
using views::PatcherToolbarItemComponent;

double now_ms() { return juce::Time::getMillisecondCounterHiRes(); }
// How early a delay may end. The toolkit's timer thread takes the time since it last woke off every
// timer when it wakes, a timer started a moment ago included, so a new timer may fire early by that
// much: on a loaded machine, where the thread waits longer for the message thread, tens of milliseconds
// (61 once under the address checker). A delay missing altogether still ends far below this.
constexpr double kTimerSlack = 100;
// Where the pointer waits between tests: clear of every test's window.
const juce::Point<int> kParked{0, 0};

// Runs xdotool with the arguments and waits for it.
bool xdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    return run_tool(std::move(args));
}

class ToolbarWindows : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        jwind_initclass();
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        // The display's pointer stays where the last test left it, often where this test's window is about
        // to open (near its bottom edge, which slides an unpinned toolbar in); its motion there would also
        // mix with the mouse events a test sends the window itself. It starts clear of the window.
        moveMouse(kParked);
    }
    void TearDown() override
    {
        // The toolkit keeps its mouse where the last event it was sent put it, over this window's items; the
        // next test's window opens in the same place, and the toolkit's first move there (a faked one, at
        // the kept point) would enter an item of it. The kept point goes where the display's pointer waits.
        auto *top = window ? reinterpret_cast<_jwind *>(window)->component : nullptr;
        if (juce::ComponentPeer *peer = top ? top->getPeer() : nullptr)
            send_mouse_through_peer(*peer, peer->globalToLocal(kParked.toFloat()), {}, juce::Time::currentTimeMillis());
        if (window)
            object_free(window);
        window = nullptr;
        frame.reset();
        openbox.reset();
        ToolbarTest::TearDown();
    }
    // An editor window (toolbar mode 2) at (100, 100) whose four edges show the definition.
    void show(std::initializer_list<const char *> entries)
    {
        definition(unique("bar"), entries);
        const symbol *bar = gensym(unique("bar").c_str());
        jtoolbargroup_new(gensym("patchereditor"), const_cast<symbol *>(bar), const_cast<symbol *>(bar),
                          const_cast<symbol *>(bar), const_cast<symbol *>(bar));
        makeFrame("patchereditor", 1);
        view->frame = frame.get();
        view->windowrect[0] = view->windowrect[1] = 100;
        atom a;
        atom_setobj(&a, view);
        window = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        ASSERT_NE(window, nullptr);
        object_method(window, gensym("vis"));
        activate();
        run_toolkit(200);
    }
    // Waits until the window counts as active and the items are enabled by it. Under load the window
    // manager may miss the window's focus: the window asks again.
    void activate()
    {
        const auto active = [&] { return toolbar(PatcherToolbarComponent::bottom).isWindowActive(); };
        auto *top = reinterpret_cast<_jwind *>(window)->component;
        ASSERT_TRUE(bring_to_front_until(*top, active))
            << "the window manager activates the window; shown " << top->isShowing();
        for (int position : {0, 1, 2, 3})
            toolbar(position).updateToolbar();
    }
    // Screen points: just inside the patcher area's bottom edge, and the canvas's middle.
    juce::Point<int> nearBottomEdge() const
    {
        const juce::Rectangle<int> r = frame->getBoundsForPatcherAndVisibleBars();
        return frame->localPointToGlobal(juce::Point<int>(r.getCentreX(), r.getBottom() - 3));
    }
    juce::Point<int> middle() const { return canvas.getScreenBounds().getCentre(); }
    // Moves the pointer as a user would (the display sends the window its motion).
    static void moveMouse(juce::Point<int> to)
    {
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(to.x), std::to_string(to.y)}));
    }
    // How long until the condition held, in milliseconds; -1 when it never did within five seconds.
    static double timeUntil(const std::function<bool()> &condition)
    {
        const double start = now_ms();
        while (now_ms() - start < 5000) {
            if (condition())
                return now_ms() - start;
            run_toolkit(2);
        }
        return -1;
    }

    std::optional<WindowManager> openbox;
    object *window = nullptr;
};

TEST_F(ToolbarWindows, AnUnpinnedBottomToolbarSlidesIn150msAfterTheMouseComesNearAndOut400msAfterItLeaves)
{
    object_attr_setlong(patcher, gensym("bottomtoolbarpinned"), 2);
    show({"a", "b"});
    PatcherToolbarComponent &bottom = toolbar(PatcherToolbarComponent::bottom);
    ASSERT_EQ(frame->getToolbarMode(), 2);
    ASSERT_FALSE(bottom.isPinned());
    ASSERT_FALSE(bottom.isShown());
    moveMouse(middle());
    run_toolkit(100);

    // The motion reaches the window only once the toolkit runs again, so each time counts from its start.
    moveMouse(nearBottomEdge());
    const double in = timeUntil([&] { return bottom.isShown(); });
    EXPECT_GE(in, 150.0 - kTimerSlack);
    EXPECT_LT(in, 1500.0);
    EXPECT_TRUE(run_toolkit_until([&] { return !bottom.isAnimating(); }));
    EXPECT_EQ(bottom.getBounds(), bottom.getBoundsForDynamicLayout()) << "slid in over the canvas";
    EXPECT_EQ(bottom.getBottom(), frame->getBoundsForPatcherAndVisibleBars().getBottom());

    moveMouse(middle());
    const double out = timeUntil([&] { return !bottom.isShown(); });
    EXPECT_GE(out, 400.0 - kTimerSlack);
    EXPECT_LT(out, 2000.0);
    EXPECT_TRUE(run_toolkit_until([&] { return !bottom.isAnimating(); }));
    EXPECT_EQ(bottom.getY(), frame->getBoundsForPatcherAndVisibleBars().getBottom()) << "slid out of sight";
}

TEST_F(ToolbarWindows, WithTheLeftButtonHeldTheToolbarDoesNotSlideIn)
{
    object_attr_setlong(patcher, gensym("bottomtoolbarpinned"), 2);
    show({"a", "b"});
    PatcherToolbarComponent &bottom = toolbar(PatcherToolbarComponent::bottom);
    const juce::Point<int> from = middle(), to = nearBottomEdge();
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"}));
    run_toolkit(100);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(to.x), std::to_string(to.y)}));
    run_toolkit(600);
    EXPECT_FALSE(bottom.isShown());
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    run_toolkit(50);
}

TEST_F(ToolbarWindows, OptionOnOnePinPinsOrUnpinsAllFourByTheClickedOnesState)
{
    object_attr_setlong(patcher, gensym("lefttoolbarpinned"), 2);
    show({"a", "b"});
    views::PatcherToolbarPinComponent *pin = toolbar(PatcherToolbarComponent::left).getPin();
    ASSERT_NE(pin, nullptr);
    const auto click = [&](juce::ModifierKeys mods) {
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent e(source, {3.0f, 3.0f}, mods.withFlags(juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, pin, pin, juce::Time::getCurrentTime(),
                                 {3.0f, 3.0f}, juce::Time::getCurrentTime(), 1, false);
        pin->mouseDown(e);
    };
    click(juce::ModifierKeys(juce::ModifierKeys::altModifier));
    for (int edge : {0, 1, 2, 3})
        EXPECT_TRUE(toolbar(edge).isPinned()) << "the left one was unpinned: all pinned, edge " << edge;
    run_toolkit(400);
    click(juce::ModifierKeys(juce::ModifierKeys::altModifier));
    for (int edge : {0, 1, 2, 3})
        EXPECT_FALSE(toolbar(edge).isPinned()) << "all unpinned, edge " << edge;
    run_toolkit(400);
    click(juce::ModifierKeys());
    EXPECT_TRUE(toolbar(PatcherToolbarComponent::left).isPinned());
    EXPECT_FALSE(toolbar(PatcherToolbarComponent::top).isPinned()) << "without Option only its own";
}

TEST_F(ToolbarWindows, AHoldOf500msOpensTheMenuAndClicksNothingWhileAShortPressClicks)
{
    const std::string menuName = unique("menu");
    command(unique("default"), "Default");
    t_jmenu *menu = jmenu_new(gensym(menuName.c_str()), gensym("Menu"), nullptr, nullptr, nullptr, nullptr, nullptr,
                              gensym(unique("default").c_str()), 0, JMENU_FLAG_RUNDEFAULT, 0, nullptr);
    jmenu_add(menu, jcommand_lookup(gensym(unique("default").c_str())));
    show({menuName.c_str()});
    PatcherToolbarItemComponent *held = item(PatcherToolbarComponent::bottom, 0);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->isEnabled());
    struct Clicks : juce::Button::Listener {
        int count = 0;
        void buttonClicked(juce::Button *) override { ++count; }
    } clicks;
    held->addListener(&clicks);
    // Closes any menu that opens and notes that one did.
    struct Dismisser : juce::Timer {
        bool sawMenu = false;
        void timerCallback() override { sawMenu = juce::PopupMenu::dismissAllActiveMenus() || sawMenu; }
    } dismisser;
    dismisser.startTimer(30);

    juce::ComponentPeer *peer = held->getPeer();
    ASSERT_NE(peer, nullptr);
    const juce::Point<float> at = peer->getComponent().getLocalPoint(held, held->getLocalBounds().getCentre()).toFloat();
    const auto send = [&](juce::ModifierKeys mods) {
        send_mouse_through_peer(*peer, at, mods, juce::Time::currentTimeMillis());
    };
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);

    send(left);
    run_toolkit(50);
    send({});
    run_toolkit(100);
    EXPECT_EQ(clicks.count, 1) << "a short press clicks";
    EXPECT_FALSE(dismisser.sawMenu);

    activate();
    ASSERT_TRUE(held->isEnabled());
    send(left);
    EXPECT_TRUE(run_toolkit_until([&] { return dismisser.sawMenu; }, 5000)) << "the hold opened the menu";
    send({});
    run_toolkit(100);
    EXPECT_EQ(clicks.count, 1) << "the release after the hold clicks nothing";
    held->removeListener(&clicks);
}

TEST_F(ToolbarWindows, ADraggableItemLeavesAsADragOfItsEntryAndItsReleaseClicksNothing)
{
    command(unique("dragged"), "Dragged", PatcherToolbarItemComponent::draggableFlag);
    show({unique("dragged").c_str()});
    PatcherToolbarItemComponent *dragged = item(PatcherToolbarComponent::bottom, 0);
    ASSERT_NE(dragged, nullptr);
    ASSERT_TRUE(dragged->isEnabled());
    struct Clicks : juce::Button::Listener {
        int count = 0;
        void buttonClicked(juce::Button *) override { ++count; }
    } clicks;
    dragged->addListener(&clicks);
    juce::ComponentPeer *peer = dragged->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto at = [&](juce::Point<int> local) { return peer->getComponent().getLocalPoint(dragged, local).toFloat(); };
    const auto send = [&](juce::Point<float> where, juce::ModifierKeys mods) {
        send_mouse_through_peer(*peer, where, mods, juce::Time::currentTimeMillis());
        run_toolkit(20);
    };
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    const juce::Point<int> centre = dragged->getLocalBounds().getCentre();
    send(at(centre), left);
    send(at(centre.translated(0, -40)), left);
    auto &container = toolbar(PatcherToolbarComponent::bottom);
    ASSERT_TRUE(container.isDragAndDropActive()) << "the drag began";
    EXPECT_EQ(container.getCurrentDragDescription().toString(), juce::String(jdrag_tostring(jdrag_current())));
    // Past the application's windows the item goes on as its entry's text; a drag of anything else stops.
    juce::String text;
    const juce::var description = container.getCurrentDragDescription();
    EXPECT_TRUE(container.shouldDropTextWhenDraggedExternally({description, dragged, {}}, text));
    EXPECT_EQ(text, description.toString());
    juce::Component other;
    juce::String none;
    EXPECT_FALSE(container.shouldDropTextWhenDraggedExternally({description, &other, {}}, none));
    EXPECT_TRUE(none.isEmpty());
    send(at(centre.translated(0, -40)), {});
    run_toolkit(200);
    EXPECT_EQ(clicks.count, 0) << "a release away from the icon clicks nothing";
    dragged->removeListener(&clicks);
}

TEST_F(ToolbarWindows, MovingIntoTheCaptionKeepsItWhileMovingElsewhereClosesItWithin250ms)
{
    command(unique("cmd"), "Caption of the item");
    show({unique("cmd").c_str()});
    PatcherToolbarItemComponent *named = item(PatcherToolbarComponent::bottom, 0);
    ASSERT_NE(named, nullptr);
    moveMouse(middle());
    run_toolkit(100);
    moveMouse(named->getScreenBounds().getCentre());
    const double shown = timeUntil([&] { return named->getCaption() && named->getCaption()->isVisible(); });
    EXPECT_GE(shown, 500.0 - kTimerSlack) << "a first caption shows after 500 ms";
    ASSERT_NE(named->getCaption(), nullptr);
    moveMouse(named->getCaption()->getScreenBounds().getCentre());
    run_toolkit(700);
    ASSERT_NE(named->getCaption(), nullptr) << "the mouse over the caption keeps it";
    EXPECT_TRUE(named->getCaption()->isOnDesktop());
    EXPECT_TRUE(named->getCaption()->getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsTemporary);

    moveMouse(middle());
    const double closed = timeUntil([&] { return named->getCaption() == nullptr; });
    EXPECT_GE(closed, 0.0);
    EXPECT_LE(closed, 400.0) << "closed at the next 250 ms poll";
}

}  // namespace
}  // namespace vorl::test
