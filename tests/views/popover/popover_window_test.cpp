// Popovers in real windows under a window manager: a patcher view shown by "jpopupholder" beside a button
// of its owner window's right toolbar, found through the owner view's "gettoolbaritemscreenboundsandbar";
// hidden, its patcher's "defrect" holds its last bounds with border and arrow; it stays above its owner
// window (transient for it), follows it, comes back onto the screen on "vis" after being dragged off it,
// keeps its inner area when its border thins, and tells its animation listener of the growing's start and
// end even when it shows at full size at once.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "platform/x11_host_window.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "desktop/menus/toolbar.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/popover/jpopupholder.h"
#include "views/popover/popup_holder_component.h"
#include "views/support/canvas_fixture.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::JPopupHolderComponent;
using R = juce::Rectangle<int>;

// The animation listener's record: each message with whether it came with the hosted view.
std::vector<std::string> &heard()
{
    // The list is one for the whole test program, so lines of an earlier test or case would stay
    // in it. SetUp and each case of the growing test clear it, or a wait for two lines could end
    // on old ones.
    static std::vector<std::string> lines;
    return lines;
}

// The listener's methods are plain functions without access to the fixture, so open() leaves the
// view to expect here. It does so as its last step: a message sent while the view is still being
// made would be compared with the view before.
object *g_expected_view = nullptr;

// The object header is the first and only member, so the address of an object and of its listener
// are the same and the casts between them hold.
struct listener {
    object ob;
};

// A message that comes with another view is recorded with a question mark, so that the comparison
// of the whole list fails and shows which message it was.
void listener_started(listener *, object *view) { heard().push_back(view == g_expected_view ? "started" : "started?"); }
void listener_ended(listener *, object *view) { heard().push_back(view == g_expected_view ? "ended" : "ended?"); }

// The caller owns the listener. Tests keep it in animationListener, which TearDown frees if the
// test has not.
object *make_listener()
{
    // The class is registered under its name on the first call only; later listeners are allocated
    // from the same class.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("popoverlistener", nullptr, nullptr, sizeof(listener), nullptr, 0);
        class_addmethod(made, as_method(listener_started), "animationstarted", AT_DIRECT, 0);
        class_addmethod(made, as_method(listener_ended), "animationended", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Answers 0 for a component without a peer, that is, one not on the desktop. Two such components
// would compare equal, so a test checks that one handle is not 0 before it compares them.
unsigned long native(const juce::Component &c)
{
    const juce::ComponentPeer *peer = c.getPeer();
    return peer ? static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle())) : 0;
}

// SetUp puts up the owner window, open() makes the popover without showing it, and show() and
// hide() may then alternate on it. A test that opens more than one popover frees the view and its
// patcher before the next open(), which overwrites both pointers.
class Popovers : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        jpopupholder_initclass();
        jmenu_init();
        // The window manager works in the scratch folder, so the folder comes first and TearDown
        // resets them the other way round. Both are there before the owner window opens, so that
        // the window is managed from its start.
        folder.emplace("popover");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        heard().clear();
        // The owner's right toolbar holds the popover's button.
        static const bool defined = [] {
            // Commands, toolbars and groups are registered by name for the whole program while
            // SetUp runs for each test, so the static initializer does it once.
            jcommand_new(gensym("popoverbutton"), gensym("Palette"), _common_symbols->s_owner, nullptr, nullptr,
                         nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                         nullptr, 0, nullptr);
            atom entry;
            atom_setsym(&entry, gensym("popoverbutton"));
            jtoolbar_new(gensym("popovertest_right"), 1, &entry);
            // The toolbar takes the fourth place of the group, the right side. Counted from 0 that
            // is the 3 which the owner view answers for the button's toolbar.
            jtoolbargroup_new(gensym("popovertest"), nullptr, nullptr, nullptr, gensym("popovertest_right"));
            return true;
        }();
        (void)defined;
        const std::string json = R"({"patcher": {"rect": [200.0, 150.0, 400.0, 300.0], "toolbarid": "popovertest",)"
                                 R"( "boxes": []}})";
        // The "toolbarid" of the patcher names the group registered above; this is what brings the
        // button into the window.
        ownerPatcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(ownerPatcher, nullptr);
        object_method(ownerPatcher, gensym("vis"));
        // The view is borrowed: it goes when ownerPatcher is freed, and so must not be freed or
        // used after that.
        ownerView = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(ownerPatcher));
        ASSERT_NE(ownerView, nullptr);
        ASSERT_NE(ownerView->framecomponent, nullptr);
        button = ownerView->framecomponent->getToolbarItemForCommand(gensym("popoverbutton"));
        ASSERT_NE(button, nullptr) << "the owner's right toolbar shows the button";
        // Placement reads the button's screen bounds, which mean something only once the window
        // and the button are both on the screen.
        ASSERT_TRUE(run_toolkit_until([&] { return button->isShowing() && ownerWindow()->isShowing(); }, 5000));
    }
    void TearDown() override
    {
        // Each pointer is set to null before its object is freed, and a test that freed one early
        // left null behind, so nothing is freed twice. The popover goes before the owner window it
        // is attached to, and the listener last.
        if (popoverView)
            object_free(std::exchange(popoverView, nullptr));
        if (popoverPatcher)
            object_free(std::exchange(popoverPatcher, nullptr));
        if (ownerPatcher)
            object_free(std::exchange(ownerPatcher, nullptr));
        if (animationListener)
            object_free(std::exchange(animationListener, nullptr));
        // The message loop runs once more while the window manager is still there, so that the
        // closing of the windows is handled before it goes.
        run_toolkit(50);
        openbox.reset();
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    // The cast holds because the owner's view sits in a top-level window, whose holder is a
    // _jwind. The pointer is good only while ownerPatcher lives.
    juce::Component *ownerWindow() const { return reinterpret_cast<_jwind *>(ownerView->holder)->component; }
    // A 120 × 80 patcher shown in a popover with the attributes (the owner view and the button's command
    // added), as a palette opens one.
    void open(const std::vector<std::pair<const char *, std::vector<double>>> &attributes)
    {
        // An ASSERT that fails in here leaves only this helper, not the test that called it.
        const std::string json = R"({"patcher": {"rect": [0.0, 0.0, 120.0, 80.0], "boxes": []}})";
        popoverPatcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(popoverPatcher, nullptr);
        _dictionary *d = dictionary_new();
        // The entry is borrowed, so that freeing the dictionary below leaves the owner view alive.
        dictionary_appendobject_flags(d, gensym("ownerview"), &ownerView->ob, DICTIONARY_ENTRY_BORROWED);
        dictionary_appendsym(d, gensym("toolbarcmd"), gensym("popoverbutton"));
        for (const auto &[name, values] : attributes) {
            // Each attribute goes in as a list of floats, even a switch or a single number:
            // {"toolbaroffset", {3}} becomes one atom holding 3.0.
            std::vector<atom> atoms(values.size());
            for (size_t i = 0; i < values.size(); ++i)
                atom_setfloat(&atoms[i], values[i]);
            dictionary_appendatoms(d, gensym(name), static_cast<long>(atoms.size()), atoms.data());
        }
        // The arguments go by position: the patcher to show, the class of the holder to put it in,
        // and the holder's attributes.
        atom args[3];
        atom_setobj(args, popoverPatcher);
        atom_setsym(args + 1, gensym("jpopupholder"));
        atom_setobj(args + 2, d);
        popoverView = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 3, args);
        // The dictionary is needed only while the view and its holder are made; later changes go
        // to the holder as attributes.
        object_free(d);
        ASSERT_NE(popoverView, nullptr);
        holder = reinterpret_cast<_patcherview *>(popoverView)->holder;
        ASSERT_NE(holder, nullptr);
        // popover() casts the holder without a check, so its class is made sure of here.
        ASSERT_EQ(object_classname(holder), gensym("jpopupholder"));
        g_expected_view = popoverView;
    }
    // Usable only between open() and the freeing of popoverView: the holder pointer is not cleared
    // when a test frees the view.
    JPopupHolderComponent &popover() const { return *reinterpret_cast<_jpopupholder *>(holder)->component; }
    void show()
    {
        // The message loop has to run before the window is showing. An animation may still be
        // under way when this returns, so tests that need the final bounds wait for it as well.
        object_method(popoverView, gensym("vis"));
        ASSERT_TRUE(run_toolkit_until([&] { return popover().isShowing(); }, 5000));
    }
    // Only the view is hidden. It and its patcher live on, so the patcher's "defrect" can be read
    // and the popover shown again.
    void hide() { patcherview_set_visible(popoverView, 0); }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    object *ownerPatcher = nullptr;
    _patcherview *ownerView = nullptr;
    views::PatcherToolbarItemComponent *button = nullptr;
    object *popoverPatcher = nullptr;
    object *popoverView = nullptr;
    object *holder = nullptr;
    object *animationListener = nullptr;
};

TEST_F(Popovers, BesideARightToolbarItOpensRightOfItsButtonAndLeftInsideTheToolbar)
{
    // With a button spanning x 500 to 530, the popover starts at 533 with its arrow on the left in
    // the first case, and ends at 497 with its arrow on the right in the second.
    for (double inside : {0.0, 1.0}) {
        SCOPED_TRACE(inside);
        open({{"positioninsidetoolbar", {inside}}, {"toolbaroffset", {3}}, {"drawarrow", {1}}});
        const R b = button->getScreenBounds();
        // The popover has its place as soon as it is made. The bounds are taken before it shows,
        // so that the check after show() catches a showing that moves it.
        const R p = popover().getBounds();
        if (inside == 0.0) {
            EXPECT_EQ(p.getX(), b.getRight() + 3);
            EXPECT_EQ(popover().getArrowSide(), views::ArrowSide::left);
            EXPECT_EQ(popover().getArrowPoint(), juce::Point<int>(b.getRight(), b.getCentreY()));
        } else {
            EXPECT_EQ(p.getRight(), b.getX() - 3) << "the grown width given back only across the arrow";
            EXPECT_EQ(popover().getArrowSide(), views::ArrowSide::right);
            EXPECT_EQ(popover().getArrowPoint(), juce::Point<int>(b.getX(), b.getCentreY()));
        }
        show();
        EXPECT_EQ(popover().getScreenBounds(), p) << "shown where it was placed";
        // The view goes before the patcher it shows, and both before the next case opens its own.
        object_free(std::exchange(popoverView, nullptr));
        object_free(std::exchange(popoverPatcher, nullptr));
    }
}

TEST_F(Popovers, AfterInvisThePatchersDefrectHoldsTheLastBoundsBorderAndArrowIncluded)
{
    open({{"drawarrow", {1}}, {"borderthickness", {2}}});
    show();
    // The move makes the last bounds differ from the computed placement, so a "defrect" that
    // merely repeated the placement would fail.
    popover().setTopLeftPosition(popover().getPosition() + juce::Point<int>(7, 9));
    const R last = popover().getBounds();
    const R canvas = popover().getPatcherComponent()->getScreenBounds();
    // Two borders of 2 and 16 for the arrow: a canvas 120 wide gives a popover 140 wide.
    ASSERT_EQ(last.getWidth(), canvas.getWidth() + 2 * 2 + 16) << "the arrow's room lies on its side";
    hide();
    EXPECT_FALSE(popover().isShowing());
    t_rect defrect{};
    ASSERT_EQ(jpatcher_get_defrect(popoverPatcher, &defrect), 0);
    EXPECT_EQ(R(static_cast<int>(defrect.x), static_cast<int>(defrect.y), static_cast<int>(defrect.width),
                static_cast<int>(defrect.height)),
              last);
}

TEST_F(Popovers, KeptAboveItsOwnerWindowItIsTransientForItAndFollowsIt)
{
    open({{"followownerview", {1}}});
    show();
    // The handles are read after show(), since a component has a native window only while it is on
    // the desktop.
    const unsigned long owner = native(*ownerWindow());
    ASSERT_NE(owner, 0u);
    EXPECT_EQ(platform::x11_transient_for(native(popover())), owner);
    const R before = popover().getBounds(), window = ownerWindow()->getBounds();
    ownerWindow()->setTopLeftPosition(window.getPosition() + juce::Point<int>(40, 25));
    // Only the left edge is followed by default: the popover keeps its height on the screen.
    const juce::Point<int> followed = before.getPosition() + juce::Point<int>(40, 0);
    // The follower reacts to the owner's move through the message loop, so the new position is
    // waited for and not read at once.
    EXPECT_TRUE(run_toolkit_until([&] { return popover().getPosition() == followed; }, 5000));
    hide();
    // Hiding takes away the follower too, so a hidden popover no longer moves with its owner.
    EXPECT_EQ(popover().getWindowFollower(), nullptr);
    EXPECT_FALSE(popover().isOnDesktop());
}

TEST_F(Popovers, DraggedOffTheScreenItComesBackOnTheNextVis)
{
    open({{"candragbackground", {1}}});
    show();
    const juce::Rectangle<int> screen =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(popover().getBounds().getCentre())->userArea;
    // A drag by the background that leaves 15 px on the screen.
    const juce::Point<float> from(10, 10);
    // The distance that puts the left edge 15 px inside the screen's right edge: with that edge at
    // 1000 and the popover at x 300, dx is 685 and the popover lands at 985.
    const float dx = static_cast<float>(screen.getRight() - 15 - popover().getX());
    juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    // Positions are relative to the popover. Both events carry the same mouse-down position, so
    // the second reads as a drag by dx from the first.
    const auto event = [&](juce::Point<float> at) {
        return juce::MouseEvent(source, at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &popover(), &popover(),
                                juce::Time::getCurrentTime(), from, juce::Time::getCurrentTime(), 1, false);
    };
    // The press has to come before the drag, as it does with a real mouse, for the drag to have a
    // start.
    popover().mouseDown(event(from));
    popover().mouseDrag(event(from + juce::Point<float>(dx, 0)));
    ASSERT_EQ(popover().getX(), screen.getRight() - 15);
    hide();
    show();
    EXPECT_EQ(popover().getRight(), screen.getRight()) << "back against the screen's right edge";
    // The popover has to overlap the screen by more than its outermost 20 px, not just touch it.
    EXPECT_TRUE(popover().getBounds().reduced(20).intersects(screen));
}

TEST_F(Popovers, ABorderThinnedFrom3To1ShrinksTheHolderBy2PerSideAndKeepsTheInnerArea)
{
    open({});
    show();
    // No attributes were given, so this is the default border, the 3 from which the thinning
    // starts.
    ASSERT_EQ(popover().getBorderThickness(), 3.0f);
    const R before = popover().getBounds(), inner = popover().getPatcherComponent()->getScreenBounds();
    object_attr_setfloat(holder, gensym("borderthickness"), 1.0);
    // The border loses 3 - 1 = 2 on each side, so the popover's corner moves by (2, 2) and its
    // width and height shrink by 4. The canvas keeps its place on the screen because the window
    // moves in around it.
    EXPECT_EQ(popover().getBounds(), before.reduced(2));
    EXPECT_EQ(popover().getPatcherComponent()->getScreenBounds(), inner);
    atom none;
    // The count is 0, so the atom needs no value.
    EXPECT_EQ(object_attr_setvalueof(holder, gensym("borderthickness"), 0, &none), -1) << "no value is refused";
}

TEST_F(Popovers, GrowPosition5ShowsFullSizeAtOnceAndTheListenerStillHearsStartAndEnd)
{
    struct Case {
        double growpos;
        bool fullAtOnce;
    };
    for (const Case c : {Case{5, true}, Case{1, false}}) {
        SCOPED_TRACE(c.growpos);
        animationListener = make_listener();
        // Cleared before each opening, because hiding the popover of the case before may have
        // added lines of its own.
        heard().clear();
        open({{"animationtime", {150}}, {"animationgrowpos", {c.growpos}}});
        // The listener has to be in place before "vis", which begins the growing it is to hear
        // about.
        object_attr_setobj(holder, gensym("animationlistener"), animationListener);
        // Taken before "vis", while the popover has its full placed size and no animation has
        // touched it.
        const R full = popover().getBounds();
        // Sent directly and not through show(), which runs the message loop: the growing could
        // then be past its first step of height 1 before the bounds are looked at.
        object_method(popoverView, gensym("vis"));
        if (c.fullAtOnce)
            EXPECT_EQ(popover().getBounds(), full);
        else
            EXPECT_EQ(popover().getBounds(), full.withHeight(1)) << "grows from its top edge";
        EXPECT_TRUE(run_toolkit_until([] { return heard().size() >= 2; }, 5000));
        // The whole list is compared, so the order, a repeated message and a message with the
        // wrong view are all caught.
        EXPECT_EQ(heard(), (std::vector<std::string>{"started", "ended"}));
        // The window system may still report a size of the growing after its last step: the window
        // settles at its full size soon after.
        EXPECT_TRUE(run_toolkit_until([&] { return popover().getBounds() == full; }, 5000))
            << popover().getBounds().toString() << " against " << full.toString();
        hide();
        object_free(std::exchange(popoverView, nullptr));
        object_free(std::exchange(popoverPatcher, nullptr));
        object_free(std::exchange(animationListener, nullptr));
    }
}

// Shown with "autodismiss", a click elsewhere ends the modal state and hides the popover and its view,
// whose patcher keeps the popover's place.
TEST_F(Popovers, AnAutodismissingPopoverIsModalAndHidesOnAnInputElsewhere)
{
    open({{"autodismiss", {1}}});
    show();
    // With false the popover counts as modal even if another modal component lies in front of it.
    EXPECT_TRUE(popover().isCurrentlyModal(false));
    EXPECT_TRUE(popover().isModalPopover());
    const R last = popover().getBounds();
    // The toolkit calls this on a modal component when a component it blocks gets a click, so the
    // call takes the place of a click elsewhere.
    popover().inputAttemptWhenModal();
    EXPECT_FALSE(popover().isCurrentlyModal(false));
    EXPECT_FALSE(popover().isOnDesktop());
    EXPECT_EQ(object_attr_getlong(popoverView, gensym("visible")), 0) << "the hosted view hid with it";
    t_rect defrect{};
    jpatcher_get_defrect(popoverPatcher, &defrect);
    EXPECT_EQ(defrect.x, last.getX());
    EXPECT_EQ(defrect.width, last.getWidth());
    // The dismissal ended the modal state, so showing has to enter it anew and cannot rely on what
    // the first showing did.
    show();
    EXPECT_TRUE(popover().isCurrentlyModal(false)) << "shown again, modal again";
}

// The border path runs around the canvas and out to the arrow's tip, which points at the button.
TEST_F(Popovers, TheBorderPathReachesTheArrowsTipAtTheButton)
{
    open({{"drawarrow", {1}}, {"toolbaroffset", {4}}});
    show();
    const juce::Path path = popover().setupBorderPath();
    // The arrow's point is in screen coordinates and the path in the popover's own, so the point
    // is converted first. With the offset of 4 the tip lies to the left of the popover's body.
    const juce::Point<float> tip = popover().getLocalPoint(nullptr, popover().getArrowPoint()).toFloat();
    EXPECT_FLOAT_EQ(path.getBounds().getX(), tip.x) << "the tip is the path's leftmost point";
    EXPECT_EQ(popover().getArrowPoint().x, button->getScreenBounds().getRight());
    const R canvas = popover().getPatcherComponent()->getBounds();
    // The arrow is on the left, so on the right and at the bottom the path ends at the edges of
    // the canvas.
    EXPECT_FLOAT_EQ(path.getBounds().getRight(), static_cast<float>(canvas.getRight()));
    EXPECT_FLOAT_EQ(path.getBounds().getBottom(), static_cast<float>(canvas.getBottom()));
}

// The owner view answers the button's screen bounds and toolbar; nothing for a command without an item.
TEST_F(Popovers, TheOwnerViewAnswersTheButtonsBoundsAndToolbarOrAZeroRectangle)
{
    static symbol *const ask = gensym("gettoolbaritemscreenboundsandbar");
    // The rectangle starts with values other than 0 and then holds the button's bounds, so the
    // zeros after the second call can only have been written by that call.
    t_rect r{1, 1, 1, 1};
    long bar = -1;
    object_method(&ownerView->ob, ask, gensym("popoverbutton"), &r, &bar);
    EXPECT_EQ(R(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)),
              button->getScreenBounds());
    EXPECT_EQ(bar, 3) << "the right toolbar";
    // Set back from 3, so that -1 afterwards shows the second call did not write it.
    bar = -1;
    object_method(&ownerView->ob, ask, gensym("nosuchpopovercommand"), &r, &bar);
    EXPECT_EQ(r.width, 0.0);
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(bar, -1) << "left untouched";
}

TEST_F(Popovers, IgnoringKeyPressesIsTheWindowsStyleAndTheClickScreenBlocksOnlyWhileAskedTo)
{
    for (double ignore : {0.0, 1.0}) {
        SCOPED_TRACE(ignore);
        open({{"ignorekeypresses", {ignore}}, {"clickscreenshouldblockmouse", {ignore}}});
        show();
        // The style flags belong to the native window, so they are read after show(), when there
        // is one.
        const int flags = popover().getPeer()->getStyleFlags();
        EXPECT_EQ((flags & juce::ComponentPeer::windowIgnoresKeyPresses) != 0, ignore != 0.0);
        EXPECT_EQ(flags & juce::ComponentPeer::windowHasTitleBar, 0);
        if (ignore != 0.0) {
            juce::Component *screen = popover().getClickScreen();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->getBounds(), popover().getPatcherComponent()->getBounds());
            // The topmost child at the point is answered, so this proves that the click screen
            // lies over the canvas.
            EXPECT_EQ(popover().getComponentAt(screen->getBounds().getCentre()), screen) << "on top, catching clicks";
            // Switching the attribute off does not take the click screen away, as its bounds are
            // still read below; it only stops being found at the point, so clicks reach what lies
            // under it.
            object_attr_setlong(holder, gensym("clickscreenshouldblockmouse"), 0);
            EXPECT_NE(popover().getComponentAt(screen->getBounds().getCentre()), screen);
        } else {
            EXPECT_EQ(popover().getClickScreen(), nullptr);
        }
        hide();
        object_free(std::exchange(popoverView, nullptr));
        object_free(std::exchange(popoverPatcher, nullptr));
    }
}

// An owner view or listener that goes is forgotten: the popover shows again without calling it.
TEST_F(Popovers, AnOwnerViewAndListenerThatGoAreForgotten)
{
    animationListener = make_listener();
    // Following the owner and animating make the popover use both the owner view and the listener
    // when it shows.
    open({{"followownerview", {1}}, {"animationtime", {20}}});
    object_attr_setobj(holder, gensym("animationlistener"), animationListener);
    // One full showing and hiding while both are alive, so that the popover has really been
    // attached to them before they go.
    show();
    hide();
    // ownerView and button go with the patcher and must not be used from here on. The exchange
    // leaves null for TearDown.
    object_free(std::exchange(ownerPatcher, nullptr));
    object_free(std::exchange(animationListener, nullptr));
    EXPECT_EQ(object_attr_getobj(holder, gensym("ownerview")), nullptr);
    EXPECT_EQ(object_attr_getobj(holder, gensym("animationlistener")), nullptr);
    show();
    EXPECT_EQ(popover().getWindowFollower(), nullptr);
    // The animation is run to its end, since that is when the listener would be told again.
    EXPECT_TRUE(run_toolkit_until([&] { return !juce::Desktop::getInstance().getAnimator().isAnimating(&popover()); }, 5000));
}

TEST_F(Popovers, AfterShrinkingOutItShowsAgainAtItsPlace)
{
    open({{"animationtime", {60}}, {"animationgrowpos", {0}}});
    show();
    const auto settled = [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating(&popover()); };
    // show() returns while the popover may still be growing; bounds taken then would be those of a
    // step on the way.
    ASSERT_TRUE(run_toolkit_until(settled, 5000));
    const R shown = popover().getBounds();
    hide();
    // Hiding returns while the shrinking still runs, so its end is waited for before the width is
    // looked at.
    ASSERT_TRUE(run_toolkit_until(settled, 5000));
    ASSERT_EQ(popover().getWidth(), 1) << "the animator leaves it at the strip it shrank to";
    // The current bounds are now the strip, so the place to show at has to come from what was kept
    // before the shrinking.
    show();
    ASSERT_TRUE(run_toolkit_until(settled, 5000));
    EXPECT_EQ(popover().getBounds(), shown) << "not the strip it shrank to";
}

}  // namespace
}  // namespace vorl::test
