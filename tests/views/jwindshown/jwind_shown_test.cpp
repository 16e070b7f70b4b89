// jwind_shown_test.cpp: window objects with real toolkit windows on the program's own Xvfb, over a fake
// owner (shown_windows.h): the cascade of new windows, windows brought back onto the display, the old "window"
// sub-commands' flags applied in one recreation, size limits and the rectangle they set, the window
// state written back, style changes batched into one recreation and the native window kinds they give,
// the background's opacity, the represented file, and the patcher area's size limits while resizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xatom.h>

#include "platform/x11_library.h"
#include "platform/x11_window_style.h"
#include "prefs/interface/interface_themes_impl.h"
#include "prefs/preferences/preferences.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "views/jwindshown/shown_windows.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::VorlTopLevelWindow;

// The slots step by 25 pixels each way from (25, 47) past the user area's corner: window 0 gets
// (25, 47), window 1 gets (50, 72), and window 6, the seventh, is back at (25, 47). Asking for (0,
// 0) is what makes a window take part in the cascade.
TEST_F(ShownWindows, NewWindowsCascadeOverSixSlots)
{
    // The slots count from the corner of the user area, so the expected places hold wherever that
    // area starts on the display.
    const juce::Point<int> area = user_area().getPosition();
    std::vector<_jwind *> windows;
    for (int i = 0; i < 7; ++i)
        windows.push_back(window_at(0, 0));
    EXPECT_EQ(content_position(windows[0]), area + juce::Point<int>(25, 47));
    EXPECT_EQ(content_position(windows[1]), area + juce::Point<int>(50, 72));
    EXPECT_EQ(content_position(windows[6]), area + juce::Point<int>(25, 47));
    // A window moved by hand gives its slot to the next new one.
    windows[2]->component->setTopLeftPosition(400, 300);
    // Window 2 held the slot at 25 + 2 × 25 = 75 and 47 + 2 × 25 = 97. With it moved off, that
    // slot is taken ahead of the one that follows window 6.
    EXPECT_EQ(content_position(window_at(0, 0)), area + juce::Point<int>(75, 97));
}

// Both windows are shown with "vis", back first, so the one shown last has to be the top window.
TEST_F(ShownWindows, TheWindowListFollowsTheWindowsOrder)
{
    _jwind *back = window_at(100, 100);
    _jwind *front = window_at(200, 200);
    object_method(back, gensym("vis"));
    object_method(front, gensym("vis"));
    std::vector<object *> listed;
    // The list is walked by index from 0 to the count less one; the index equal to the count must
    // give null rather than wrap or fail.
    for (long i = 0; i < jwind_getcount(); ++i)
        listed.push_back(jwind_getat(i));
    EXPECT_NE(std::find(listed.begin(), listed.end(), &back->ob), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), &front->ob), listed.end());
    EXPECT_EQ(jwind_getat(jwind_getcount()), nullptr);
    EXPECT_EQ(jwind_gettopwindow(), &front->ob);
    // Next leads towards the back and prev towards the front, and each gives null at its end of
    // the order.
    EXPECT_EQ(jwind_getnext(&front->ob), &back->ob);
    EXPECT_EQ(jwind_getnext(&back->ob), nullptr);
    EXPECT_EQ(jwind_getprev(&back->ob), &front->ob);
    EXPECT_EQ(jwind_getprev(&front->ob), nullptr);
}

TEST_F(ShownWindows, AWindowWhoseTitleBarIsAboveTheDisplayComesBackUnlessItsOwnerInhibitsIt)
{
    // The same move is made twice, and just the owner's inhibit flag differs between the two
    // rounds.
    for (const char inhibit : {0, 1}) {
        _jwind *w = window_at(300, 300);
        owner_of(w)->inhibit = inhibit;
        // At y = -400 the 100 pixel high content and the title bar over it are both above the
        // display.
        w->component->setTopLeftPosition(300, -400);
        object_method(w, gensym("moveifoffdisplay"));
        // With the flag set the window stays at (300, -400); without it, it lands 100 pixels right
        // of and below the user area's corner.
        EXPECT_EQ(w->component->getPosition(),
                  inhibit ? juce::Point<int>(300, -400) : user_area().getPosition() + juce::Point<int>(100, 100))
            << int(inhibit);
    }
    // A title bar that shows 50 pixels is enough.
    _jwind *w = window_at(300, 300);
    // The left edge sits 50 pixels short of the user area's right side, so the rest of the window
    // hangs off the display, and the position must come back unchanged.
    w->component->setTopLeftPosition(user_area().getRight() - 50, 300);
    object_method(w, gensym("moveifoffdisplay"));
    EXPECT_EQ(w->component->getPosition(), juce::Point<int>(user_area().getRight() - 50, 300));
}

// While recreation is disabled, the style setters leave the count alone and the change waits.
// Enabling it again spends what waits in a single recreation, however many setters ran.
TEST_F(ShownWindows, StyleChangesWhileRecreationsAreOffRecreateOnceWhenTheyComeBack)
{
    _jwind *w = window_at(300, 300);
    VorlTopLevelWindow &window = *w->component;
    // Counts are compared with this starting value, as making the window may already have
    // recreated it.
    const int before = window.recreationCount();
    window.setRecreateDisabled(true);
    window.setFloating(true);
    window.setHasZoom(false);
    window.setHasMinimise(false);
    EXPECT_EQ(window.recreationCount(), before);
    window.setRecreateDisabled(false);
    EXPECT_EQ(window.recreationCount() - before, 1);
    // The owner hears of the batch once too, through its recreate_invis method.
    EXPECT_EQ(owner_of(w)->recreations, 1);
    // Enabling recreation a second time must not repeat the batch: the first call used up the
    // pending change.
    window.setRecreateDisabled(false);
    EXPECT_EQ(window.recreationCount() - before, 1) << "nothing waits any more";
    // The window is floating already, so setting the same value again is not a style change.
    window.setFloating(true);
    EXPECT_EQ(window.recreationCount() - before, 1) << "no change, no recreation";
}

// The native window's kind for the style wishes, kept through recreations.
struct KindCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and hold no
    // spaces.
    const char *name;
    bool floating, hud, plain;
    // The kind expected when it is read back from the native window, after our own recreation and
    // again after the toolkit's.
    platform::X11WindowStyle kind;
};

class NativeKinds : public ShownWindows, public ::testing::WithParamInterface<KindCase> {};

// The kind is written on the native window, so it is lost with that window and has to be written
// again on each new one. The test checks it after both ways a window gets a new native window.
TEST_P(NativeKinds, FollowTheStyleWishesThroughRecreations)
{
    const KindCase &c = GetParam();
    _jwind *w = window_at(300, 300);
    VorlTopLevelWindow &window = *w->component;
    // The three wishes are set as one batch, so the native window is never built for a half-set
    // mixture of them.
    window.setRecreateDisabled(true);
    window.setFloating(c.floating);
    window.setHud(c.hud);
    window.setPlainBorder(c.plain);
    window.setRecreateDisabled(false);
    EXPECT_EQ(platform::x11_get_window_style(native_window(w)), c.kind);
    EXPECT_EQ((window.styleFlags() & views::kStyleFloating) != 0, c.floating);
    EXPECT_EQ((window.styleFlags() & views::kStyleHud) != 0, c.hud);
    // The plain wish shows as the absence of the toolkit's title bar flag, which is why this
    // comparison is with zero while the two above are not.
    EXPECT_EQ((window.styleFlags() & juce::ComponentPeer::windowHasTitleBar) == 0, c.plain);
    // The toolkit, on its own connection, makes a new native window of its own accord (here for
    // always-on-top): ours sets the kind again.
    const unsigned long first = native_window(w);
    window.setAlwaysOnTop(true);
    // A changed id proves that the toolkit did replace the native window; without this check, the
    // next line could pass on the old one.
    EXPECT_NE(native_window(w), first);
    EXPECT_EQ(platform::x11_get_window_style(native_window(w)), c.kind);
}

INSTANTIATE_TEST_SUITE_P(ShownWindows, NativeKinds,
                         ::testing::Values(KindCase{"Normal", false, false, false, {false, false, false}},
                                           KindCase{"Floating", true, false, false, {true, true, false}},
                                           KindCase{"Hud", false, true, false, {true, false, true}},
                                           KindCase{"Plain", false, false, true, {false, false, false}}),
                         [](const ::testing::TestParamInfo<KindCase> &p) { return p.param.name; });

// Whether the native window's state list, as the window manager reads it, holds that state.
bool has_state(unsigned long window, const char *state)
{
    // The state is read from the X server through the program's own connection, so what counts is
    // what is on the window and not what the toolkit believes.
    const platform::X11Library *x11 = platform::x11_library();
    Display *d = platform::x11_connection();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Reads up to 64 items from the start of the list, without deleting it. A window that has no
    // such property still gives Success but no data, so both are checked, and the answer is then
    // false.
    if (x11->getWindowProperty(d, window, x11->internAtom(d, "_NET_WM_STATE", False), 0, 64, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) != Success || !data)
        return false;
    // Xlib hands over items of format 32 as an array of longs, even where a long has 64 bits, so
    // the items must not be read as 32-bit integers.
    const auto *items = reinterpret_cast<const unsigned long *>(data);
    const bool found = std::count(items, items + count, x11->internAtom(d, state, False)) > 0;
    // The buffer was allocated by Xlib and goes back through Xlib's own free, after the search has
    // finished with it.
    x11->free(data);
    return found;
}

// The above state has two sources, the "topmost" message and the floating style. Taking back the
// first must not remove what the second still asks for.
TEST_F(ShownWindows, TopmostKeepsTheWindowAboveTheOthersAndTheToolkitsOwnStatesStay)
{
    _jwind *w = window_at(300, 300);
    // The message's argument travels as a pointer-sized value, so the number is cast to a pointer
    // and not passed by address.
    object_method(w, gensym("topmost"), reinterpret_cast<void *>(1L));
    EXPECT_TRUE(has_state(native_window(w), "_NET_WM_STATE_ABOVE"));
    EXPECT_FALSE(platform::x11_get_window_style(native_window(w)).above) << "still a window of its own kind";
    object_method(w, gensym("topmost"), reinterpret_cast<void *>(0L));
    EXPECT_FALSE(has_state(native_window(w), "_NET_WM_STATE_ABOVE"));

    // A floating window is above the others whatever "topmost" says, and says so once.
    _jwind *f = window_at(320, 320);
    // This window has the state from its style before "topmost" is sent, so switching "topmost" on
    // and off again must leave it in place.
    f->component->setFloating(true);
    object_method(f, gensym("topmost"), reinterpret_cast<void *>(1L));
    object_method(f, gensym("topmost"), reinterpret_cast<void *>(0L));
    EXPECT_TRUE(has_state(native_window(f), "_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(platform::x11_get_window_style(native_window(f)).above);

    // Writing the kind keeps the states something else wrote on the window.
    const platform::X11Library *x11 = platform::x11_library();
    Display *d = platform::x11_connection();
    const unsigned long pager = x11->internAtom(d, "_NET_WM_STATE_SKIP_PAGER", False);
    // Replacing the property leaves the pager state as the sole entry, so finding it after the
    // next calls means that writing the style kept it. Format 32 data is passed as longs, hence
    // the unsigned long behind the pointer.
    x11->changeProperty(d, native_window(w), x11->internAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pager), 1);
    // A style with nothing set is the case where the list could most easily be wiped whole.
    platform::x11_set_window_style(native_window(w), {false, false, false});
    EXPECT_TRUE(has_state(native_window(w), "_NET_WM_STATE_SKIP_PAGER"));
    // Now the style adds a state of its own, which must join the pager state and not take its
    // place.
    platform::x11_set_window_style(native_window(w), {true, true, false});
    EXPECT_TRUE(has_state(native_window(w), "_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_TRUE(has_state(native_window(w), "_NET_WM_STATE_ABOVE"));
}

// The owner's alpha is 0.5 throughout. Only the window with a title bar and no transparent flag is
// forced to 1.0; either a plain border or the flag lets 0.5 through.
TEST_F(ShownWindows, ATitledWindowIsOpaqueUnlessItsOwnerAsksAndAPlainOneKeepsItsAlpha)
{
    const struct {
        bool plain;
        char transparent;
        float alpha;
    } cases[] = {{false, 0, 1.0f}, {false, 1, 0.5f}, {true, 0, 0.5f}, {true, 1, 0.5f}};
    for (const auto &c : cases) {
        _jwind *w = window_at(300, 300);
        owner_of(w)->bgcolor[0] = 0.2;
        owner_of(w)->bgcolor[3] = 0.5;
        owner_of(w)->transparent = c.transparent;
        w->component->setPlainBorder(c.plain);
        // Colours keep 8 bits for each channel, so 0.5 comes back as about 0.498 or 0.502, and the
        // comparison needs the tolerance.
        EXPECT_NEAR(w->component->getOwnerBackgroundColor().getFloatAlpha(), c.alpha, 0.01)
            << c.plain << " " << int(c.transparent);
        // Red is 0.2 × 255 = 51 in every case, so forcing the alpha leaves the colour itself
        // alone.
        EXPECT_EQ(w->component->getOwnerBackgroundColor().getRed(), 51);
    }
}

// The toolkit draws the title bar here, so the window paints it: the whole bar, with the name written
// on it (a window that painted nothing left a black bar with no name on it).
TEST_F(ShownWindows, ATitledWindowPaintsItsTitleBarWithItsName)
{
    _jwind *w = window_at(300, 300);
    w->component->setName("hello");
    ASSERT_GT(w->component->getTitleBarHeight(), 0);
    const juce::Rectangle<int> bar = w->component->getTitleBarArea();
    // The snapshot covers just the bar and renders the component into an image, so the test does
    // not depend on what the display shows.
    const juce::Image shot = w->component->createComponentSnapshot(bar, false);
    // A pixel near the corner stands for the bar's ground colour, away from the name.
    const float ground = shot.getPixelAt(2, 2).getBrightness();
    int opaque = 0, text = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x) {
            const juce::Colour c = shot.getPixelAt(x, y);
            opaque += c.getAlpha() == 255;
            // Counts pixels whose brightness, on a scale from 0 to 1, differs from the ground by
            // more than 0.3 either way, so light text on dark and dark on light both count.
            text += std::abs(c.getBrightness() - ground) > 0.3f;
        }
    EXPECT_EQ(opaque, shot.getWidth() * shot.getHeight()) << "the whole bar is painted";
    EXPECT_GT(text, 20) << "the name is written on it";
}

// An override, an empty path and a path that ends in a slash, and so names no file, all give an
// empty represented file.
TEST_F(ShownWindows, TheRepresentedFileIsTheWholePathUnlessTheTitleIsOverridden)
{
    // Longer than the 2,048 bytes path names are otherwise formed in: kept whole.
    const std::string longPath = "/tmp/" + std::string(3000, 'd') + "/patch.vorlpat";
    const struct {
        std::string path;
        long titleoverride;
        std::string represented;
    } cases[] = {{"/tmp/x/patch.vorlpat", 0, "/tmp/x/patch.vorlpat"},
                 {"/tmp/x/patch.vorlpat", 1, ""},
                 {longPath, 0, longPath},
                 {"", 0, ""},
                 {"/tmp/x/", 0, ""}};
    for (const auto &c : cases) {
        _jwind *w = window_at(300, 300);
        owner_of(w)->filepath = gensym(c.path.c_str());
        owner_of(w)->titleoverride = c.titleoverride;
        w->component->updateTitle();
        // The message prints the path's length instead of the path, which for the long case is
        // 3,019 characters.
        EXPECT_EQ(w->component->getRepresentedFile(), c.represented) << c.path.size() << " " << c.titleoverride;
    }
}

TEST_F(ShownWindows, TheTitleBarTakesTheThemesTintOnlyWhileColortitlebarIsOn)
{
    // The themes and the preference are shared by the whole program, so both are put back at the
    // end for the tests that follow.
    interface_themes *before = set_themes_interface(&vorl::prefs::themes_interface());
    const juce::Colour inactive = views::theme_colour("toolbar_background_inactive");
    // A transparent colour could not be told from a missing theme entry, so the comparison below
    // would prove nothing.
    ASSERT_FALSE(inactive.isTransparent());
    for (const long on : {0L, 1L}) {
        _jwind *w = window_at(300, 300);
        ASSERT_EQ(preferences_setlong("colortitlebar", on), 0);
        w->component->updateBackgroundColor();
        // With the preference off there is no tint at all, an empty optional, rather than a
        // default colour.
        EXPECT_EQ(w->component->getTitleBarTint().has_value(), on != 0);
        if (on) {
            EXPECT_EQ(*w->component->getTitleBarTint(), inactive) << "the window is not the active one";
        }
    }
    preferences_setlong("colortitlebar", 0);
    set_themes_interface(before);
}

// A resize's bounds as the toolkit's resizable border hands them over: the window's new bounds, with the
// edges it drags.
struct ResizeCase {
    const char *name;
    // Both rectangles here are content bounds, as x, y, width and height; the test converts them
    // to and from window bounds, so the title bar and borders do not enter the numbers.
    juce::Rectangle<int> wanted;
    bool top, left, bottom, right;
    juce::Rectangle<int> got;
};

class PatcherAreaLimits : public ShownWindows, public ::testing::WithParamInterface<ResizeCase> {};

// Size limits hold for the content, not for the window around it, and when a limit cuts a resize
// short, the edge opposite the dragged one must stay put.
TEST_P(PatcherAreaLimits, HoldTheEdgesBeingDragged)
{
    const ResizeCase &c = GetParam();
    _jwind *w = window_at(300, 300, true);
    VorlTopLevelWindow &window = *w->component;
    object_method(w, gensym("vis"));
    // The content starts with its left edge at 300, top at 300, right at 700 and bottom at 600,
    // which the cases' expected results are worked out from.
    window.setBounds(window.getBoundsForContentComponentBounds({300, 300, 400, 300}));
    window.getBoundsConstrainer().setSizeLimits(200, 100, 600, 32768);
    const juce::Rectangle<int> content = window.getContentBoundsForWindowBounds(window.getBounds());
    ASSERT_EQ(content, juce::Rectangle<int>(300, 300, 400, 300));
    // The four flags name the dragged edges; with none set the change counts as a move.
    window.getBoundsConstrainer().setBoundsForComponent(&window, window.getBoundsForContentComponentBounds(c.wanted),
                                                        c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(window.getContentBoundsForWindowBounds(window.getBounds()), c.got);
}

// Dragging the left edge to 550 leaves a width of 150, below 200, so the edge stops at 700 - 200 =
// 500. For the top edge it is 600 - 100 = 500. On the right, a width of 900 is cut to 600. The
// move passes as given, although 100 × 30 is under the minimum and x is negative.
INSTANTIATE_TEST_SUITE_P(
    ShownWindows, PatcherAreaLimits,
    ::testing::Values(
        ResizeCase{"LeftEdgeStopsAtTheMinimumWidth", {550, 300, 150, 300}, false, true, false, false, {500, 300, 200, 300}},
        ResizeCase{"LeftEdgeWithinTheLimits", {350, 300, 350, 300}, false, true, false, false, {350, 300, 350, 300}},
        ResizeCase{"RightEdgeStopsAtTheMaximumWidth", {300, 300, 900, 300}, false, false, false, true, {300, 300, 600, 300}},
        ResizeCase{"TopEdgeStopsAtTheMinimumHeight", {300, 550, 400, 50}, true, false, false, false, {300, 500, 400, 100}},
        ResizeCase{"BottomEdgeStopsAtTheMinimumHeight", {300, 300, 400, 20}, false, false, true, false, {300, 300, 400, 100}},
        ResizeCase{"AMoveIsFree", {-50, 20, 100, 30}, false, false, false, false, {-50, 20, 100, 30}}),
    [](const ::testing::TestParamInfo<ResizeCase> &p) { return p.param.name; });

// The same through the window's own resizable border, driven by the mouse at its native window.
TEST_F(ShownWindows, DraggingTheLeftEdgeStopsAtTheMinimumWidthAndTheRightEdgeStays)
{
    _jwind *w = window_at(300, 300, true);
    VorlTopLevelWindow &window = *w->component;
    object_method(w, gensym("vis"));
    window.getBoundsConstrainer().setSizeLimits(200, 100, 32768, 32768);
    const juce::Rectangle<int> before = window.getContentBoundsForWindowBounds(window.getBounds());
    juce::ComponentPeer *peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    // Halfway down the side, the press lands on the left edge and not on a corner, which would
    // resize the height as well.
    const float y = static_cast<float>(window.getHeight()) / 2;
    const auto mouse = [&](juce::Point<float> at, juce::ModifierKeys buttons) {
        send_mouse_through_peer(*peer, at, buttons, juce::Time::currentTimeMillis());
    };
    const juce::ModifierKeys none;
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    // A hover, a press one pixel inside the edge, two drags to the right and a release. The second
    // drag goes 400 pixels from the press, well past the point where the minimum width is reached.
    mouse({1.0f, y}, none);
    mouse({1.0f, y}, left);
    mouse({101.0f, y}, left);
    mouse({401.0f, y}, left);
    mouse({401.0f, y}, none);
    const juce::Rectangle<int> after = window.getContentBoundsForWindowBounds(window.getBounds());
    EXPECT_EQ(after.getWidth(), 200);
    // An unchanged right edge tells a stopped resize from a window pushed along by the mouse.
    EXPECT_EQ(after.getRight(), before.getRight());
    EXPECT_EQ(after.getY(), before.getY());
    EXPECT_EQ(after.getHeight(), before.getHeight());
}

// A plain toolkit constrainer with the same limits gives the reference result, and the window's
// own constrainer must match it when there is no patcher frame.
TEST_F(ShownWindows, WithoutAFrameTheToolkitsLimitsApplyToTheWindow)
{
    _jwind *w = window_at(300, 300);
    VorlTopLevelWindow &window = *w->component;
    const juce::Rectangle<int> start = window.getBounds();
    juce::ComponentBoundsConstrainer toolkits;
    toolkits.setSizeLimits(200, 100, 600, 32768);
    toolkits.setBoundsForComponent(&window, {400, 300, 100, 50}, false, true, false, false);
    const juce::Rectangle<int> wanted = window.getBounds();
    // Both constrainers have to start from the same bounds, as the result depends on where the
    // window was.
    window.setBounds(start);
    window.getBoundsConstrainer().setSizeLimits(200, 100, 600, 32768);
    window.getBoundsConstrainer().setBoundsForComponent(&window, {400, 300, 100, 50}, false, true, false, false);
    EXPECT_EQ(window.getBounds(), wanted);
    // The request was for a width of 100, so a larger result shows that the limits were applied,
    // and not ignored by both constrainers alike.
    EXPECT_GT(window.getWidth(), 100);
}

TEST_F(ShownWindows, FlagsQueuedUntilExecRecreateTheWindowOnce)
{
    _jwind *w = window_at(300, 300);
    const int before = w->component->recreationCount();
    window(w, {"flags", "nogrow", "nozoom", "noclose"});
    // The flags are only queued at this point; the attribute keeps its old value until "exec".
    EXPECT_EQ(object_attr_getlong(w, gensym("hasgrow")), 1);
    window(w, {"exec"});
    EXPECT_EQ(object_attr_getlong(w, gensym("hasgrow")), 0);
    EXPECT_EQ(object_attr_getlong(w, gensym("haszoom")), 0);
    EXPECT_EQ(object_attr_getlong(w, gensym("hasclose")), 0);
    // The flags also switch off the owner's two scroll bars, which window_at had set to 1.
    EXPECT_EQ(owner_of(w)->hashorizscroll, 0);
    EXPECT_EQ(owner_of(w)->hasvertscroll, 0);
    EXPECT_EQ(w->component->recreationCount() - before, 1);
    EXPECT_EQ(owner_of(w)->recreations, 1);
}

// The limits given, or the defaults they replace.
struct ConstrainCase {
    // The numbers after the word, in the order minimum width, minimum height, maximum width,
    // maximum height; the list may stop early.
    std::vector<long> given;
    std::array<int, 4> limits;
};

class Constrain : public ShownWindows, public ::testing::WithParamInterface<ConstrainCase> {};

// Unlike "flags" and "size", "constrain" needs no "exec": the limits are read right after the
// message.
TEST_P(Constrain, SetsTheSizeLimits)
{
    _jwind *w = window_at(300, 300);
    window(w, {"constrain"}, GetParam().given);
    const juce::ComponentBoundsConstrainer &c = w->component->getBoundsConstrainer();
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array<int, 4>{c.getMinimumWidth(), c.getMinimumHeight(), c.getMaximumWidth(), c.getMaximumHeight()}),
              GetParam().limits);
}

// A minimum of 3 is raised to 5 and a maximum of 100000 cut to 32768. Values left out take the
// defaults 50, 50, 32768 and 32768, so a lone 120 changes just the minimum width.
INSTANTIATE_TEST_SUITE_P(ShownWindows, Constrain,
                         ::testing::Values(ConstrainCase{{3, 3, 100000, 100000}, {5, 5, 32768, 32768}},
                                           ConstrainCase{{}, {50, 50, 32768, 32768}},
                                           ConstrainCase{{120}, {120, 50, 32768, 32768}}));

// The sub-command takes left, top, right and bottom, while the owner keeps a width and height: 400
// - 100 = 300 and 300 - 100 = 200.
TEST_F(ShownWindows, SizeThenExecSetsTheOwnersRectangleAndKeepsItWhereItIs)
{
    _jwind *w = window_at(300, 300);
    window(w, {"size"}, {100, 100, 400, 300});
    window(w, {"exec"});
    const shownowner *o = owner_of(w);
    EXPECT_EQ((std::vector<double>(o->rect, o->rect + 4)), (std::vector<double>{100, 100, 300, 200}));
    // The inhibit flag is set along with the rectangle, which keeps the window from being brought
    // back onto the display.
    EXPECT_EQ(o->inhibit, 1);
}

TEST_F(ShownWindows, TheWindowStateIsWrittenAsTheSubcommands)
{
    _jwind *w = window_at(300, 300);
    // The rectangle is kept as x, y, width and height but written as edges: 10 + 200 = 210 and 20
    // + 100 = 120 in the "size" line below.
    owner_of(w)->rect[0] = 10;
    owner_of(w)->rect[1] = 20;
    owner_of(w)->rect[2] = 200;
    owner_of(w)->rect[3] = 100;
    binbuf *b = binbuf_new();
    // The symbol passed last is put in front of each line that is written.
    object_method(w, gensym("savewindow"), b, gensym("#P"));
    long size = 0;
    char **text = nullptr;
    binbuf_totext(b, &text, &size);
    // The string is built from the returned size, so it does not rely on a terminating zero.
    EXPECT_EQ(std::string(*text, static_cast<size_t>(size)),
              "#P window flags grow close zoom nofloat menu minimize;\r#P window constrain 50 50 32768 32768;\r"
              "#P window size 10 20 210 120;\r#P window title;\r#P window exec;\r");
    // The text is a handle that the caller owns, and it is released apart from the binbuf.
    sysmem_freehandle(text);
    object_free(b);
}

}  // namespace
}  // namespace vorl::test
