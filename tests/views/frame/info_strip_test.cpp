// The info strip: shown or not by "toolbarcluemode" and the clue bar, a headline split at its first ": ",
// how long a cleared clue stays, a long text cut to two lines, the text colour moved away from a
// background as bright as it, the pointer over the headline and in "hide on mouse over", and the strip
// moving between the clue bar and the frame; the further assistance of inlets and outlets, and the
// headline's help menu of the class with the choice handed on (an annotated object naming the reference).
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "prefs/preferences/preferences.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/frame/bar_container.h"
#include "views/frame/frame_view.h"
#include "views/frame/info_strip.h"
#include "views/frame/menu_chooser.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/recording_help.h"
#include "views/support/contained_view.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;
using views::PatcherFrameInfoComponent;
using Strip = PatcherFrameInfoComponent;

// Drives the info strip of a real frame over a new view with no patcher loaded into it. Each test
// puts a clue up with activate, lets clear, the timer, the pointer or the clue bar act on it, and
// then reads the strip's state back. The strip starts floating on the frame, and showClueBar moves
// it into the bar. The "toolbarcluemode" preference and the theme colours lie outside the frame,
// so replacing the frame does not reset them.
class InfoStrip : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        // The base class has to be set up before the view is made. The preference is defined
        // before it is set, and mode 1 is the starting point: a floating strip shows its clues.
        BuiltinPatcherRun::SetUp();
        canvas.setSize(400, 300);
        view = frameview_new(canvas, gensym("patchereditor"), 0);
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 600, 400);
        views::define_toolbarcluemode_preference();
        preferences_setlong("toolbarcluemode", 1);
    }
    void TearDown() override
    {
        for (const auto &[name, colour] : savedColours)
            jcolor_setcolor(gensym(name.c_str()), &colour, nullptr);
        preferences_setlong("toolbarcluemode", 1);
        // The frame was built on a pointer to view->ob, so it goes before the view does. The
        // canvas is a member and outlives both.
        frame.reset();
        object_free(view);
        BuiltinPatcherRun::TearDown();
    }
    Strip &strip() { return frame->getInfoComponent(); }
    // Brings the strip into the clue bar without waiting for an animation:
    // cancelAllAnimations(true) puts whatever is moving at its final bounds, and layout(0) then
    // lays the frame out again, so bounds can be checked at once.
    void showClueBar()
    {
        frame->setClueBarVisible(true);
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        frame->layout(0);
    }
    // The theme colour for the test, put back at its end.
    void setColour(const char *name, juce::Colour colour)
    {
        t_jrgba before{}, off{};
        jcolor_getcolor(gensym(name), &before, &off);
        savedColours.emplace_back(name, before);
        const t_jrgba rgba{colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha()};
        jcolor_setcolor(gensym(name), &rgba, nullptr);
    }
    // Builds an event with no button or modifier key down, at a fixed height of 5 pixels; only x
    // differs between tests. Handlers are called with it directly, so the real pointer plays no
    // part. A small x such as 5 falls on the headline, which is drawn at the left.
    static juce::MouseEvent mouseAt(juce::Component &c, int x)
    {
        auto &source = *juce::Desktop::getInstance().getMouseSource(0);
        const juce::Point<float> at(static_cast<float>(x), 5.0f);
        return {source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at,
                juce::Time::getCurrentTime(), 1, false};
    }

    juce::Component canvas;
    frameview *view = nullptr;
    std::unique_ptr<PatcherFrameComponent> frame;
    std::vector<std::pair<std::string, t_jrgba>> savedColours;
};

// Runs each mode with and without the bar. A clue is refused in one case only, mode 0 with a
// floating strip; once the bar is up, even mode 0 shows it.
TEST_F(InfoStrip, ModeZeroWithoutTheClueBarShowsNothingAndTheBarShowsEveryClue)
{
    struct Case {
        long mode;
        bool clueBar, shown;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, false, true}, Case{0, true, true},
                         Case{1, true, true}, Case{2, true, true}}) {
        // A new frame per case starts again with a floating strip and no headline, so neither the
        // bar nor a clue is left from the case before. The new frame is built before the old one
        // is destroyed, so both briefly share the view.
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, 600, 400);
        // Set after the frame exists, so the strip has to follow a mode that changes during its
        // life.
        preferences_setlong("toolbarcluemode", c.mode);
        if (c.clueBar)
            showClueBar();
        strip().activate(0, 0, "Move Object", "");
        EXPECT_EQ(strip().isVisible(), c.shown) << c.mode << " " << c.clueBar;
        // Compares two truth values: in the refused case the headline must not have been stored
        // either, not merely kept out of sight.
        EXPECT_EQ(strip().getHeadline() == "Move Object", c.shown) << c.mode << " " << c.clueBar;
        if (c.clueBar) {
            EXPECT_FALSE(strip().isFloating());
            EXPECT_EQ(strip().getParentComponent(), frame->getBarContainer(PatcherFrameComponent::clueContainer).getBarComponent());
            EXPECT_EQ(strip().getBounds(), strip().getParentComponent()->getLocalBounds()) << "it fills the clue bar";
            EXPECT_EQ(strip().getWidth(), frame->getWidth());
            EXPECT_EQ(strip().getHeight(), 30);
        } else {
            EXPECT_TRUE(strip().isFloating());
        }
    }
}

// Only a colon followed by a space splits. "a: b: c" gives "a" and "b: c", as later separators
// stay in the text; "ratio:2" has no space, so headline and text both stay as given. A separator
// at the very start leaves an empty headline.
TEST_F(InfoStrip, AHeadlineIsSplitAtItsFirstColonAndSpaceAndThenTheTextGivenIsDropped)
{
    struct Case {
        const char *headline, *text, *shownHeadline, *shownText;
    };
    for (const Case c : {Case{"int: an integer", "dropped", "int", "an integer"},
                         Case{"a: b: c", "dropped", "a", "b: c"},
                         Case{"metro", "output bang", "metro", "output bang"},
                         Case{"ratio:2", "kept", "ratio:2", "kept"},
                         Case{": all text", "dropped", "", "all text"}}) {
        strip().activate(5, 0, c.headline, c.text);
        EXPECT_EQ(strip().getHeadline(), juce::String(c.shownHeadline)) << c.headline;
        EXPECT_EQ(strip().getText(), juce::String(c.shownText)) << c.headline;
    }
}

// Kinds 2 and 8 wait 3000 ms, the other kinds here 1500 ms. The floating pass has to come first,
// since the bar stays up once shown.
TEST_F(InfoStrip, AnnotationsStayThreeSecondsAfterAClearOthersOneAndAHalfAtOnceNone)
{
    for (const bool inBar : {false, true}) {
        if (inBar)
            showClueBar();
        for (const int kind : {0, 2, 5, 6, 7, 8}) {
            strip().activate(kind, 0, "poster", "text");
            strip().clear(kind, false);
            ASSERT_TRUE(strip().isTimerRunning()) << kind;
            EXPECT_EQ(strip().getTimerInterval(), kind == 2 || kind == 8 ? 3000 : 1500) << kind;
            EXPECT_TRUE(strip().isVisible()) << "still up until the time is over";
            // Calling the callback by hand stands for the wait running out, so the test does not
            // have to sleep for seconds.
            strip().timerCallback();
            EXPECT_FALSE(strip().isTimerRunning());
            EXPECT_EQ(strip().isVisible(), inBar) << "the bar keeps the strip, emptied";
            // The headline is checked only in the bar, where the strip stays visible and so must
            // be emptied. A floating strip is merely hidden and may keep its old words.
            EXPECT_TRUE(strip().getHeadline().isEmpty() || !inBar);
        }
        strip().activate(0, 0, "poster", "text");
        strip().clear(0, true);
        EXPECT_FALSE(strip().isTimerRunning());
        EXPECT_EQ(strip().isVisible(), inBar);
        // Equality with inBar checks both ways: in the bar the text is gone, while the hidden
        // floating strip still holds "text".
        EXPECT_EQ(strip().getText().isEmpty(), inBar) << "at once: the expiry runs now";
    }
}

TEST_F(InfoStrip, ThreeLinesAreCutToTwoEndingInAnEllipsis)
{
    showClueBar();
    strip().activate(2, 0, "comment", "short");
    EXPECT_FALSE(strip().shownText().cut);
    // 26 characters repeated 20 times make 520, too many for two lines of the 600 pixel wide bar.
    const juce::String longText = juce::String::repeatedString("an annotation long enough ", 20);
    strip().activate(2, 0, "comment", longText);
    const Strip::ShownText shown = strip().shownText();
    EXPECT_TRUE(shown.cut);
    EXPECT_TRUE(shown.text.getText().endsWith(juce::String::fromUTF8("\u2026")));
    EXPECT_EQ(shown.text.getJustification(), juce::Justification::topLeft);
}

// The colour comes from "patcher_hot_inlet" for kind 5 and from "toolbar_enabled_off" for kinds 0
// and 2. If it is too near the background it is shifted: darker on a light background, brighter on
// a dark one.
TEST_F(InfoStrip, ATextColourAsBrightAsTheBackgroundMovesAwayFromItUnlessTheHeadlineIsHovered)
{
    showClueBar();
    // Light on white differs by 18 of 255 (232 against 250) and dark on black by 32 (48 against
    // 16); both count as too near. Dark on white differs by 202 and is left alone. The shift takes
    // light down to about 132 and dark up to about 136.
    const juce::Colour light(0xffe8e8e8), dark(0xff303030), white(0xfffafafa), black(0xff101010);
    struct Case {
        int kind;
        juce::Colour background, text, hotInlet, expected;
    };
    const std::vector<Case> cases = {
        {0, white, light, dark, light.darker(0.75f)},
        {0, white, dark, light, dark},
        {2, black, dark, light, dark.brighter(0.75f)},
        {5, white, dark, light, light.darker(0.75f)},
        {5, white, light, dark, dark},
    };
    for (const Case &c : cases) {
        setColour("toolbar_overlay_background", c.background);
        setColour("toolbar_enabled_off", c.text);
        setColour("patcher_hot_inlet", c.hotInlet);
        strip().activate(c.kind, 0, "metro", "text");
        EXPECT_EQ(strip().textPartColour().toString(), c.expected.toString()) << c.kind;
    }
    // The hot inlet colour is still dark from the last case, so a kind 5 clue would normally be
    // dark. Getting light, unshifted, shows that hovering changes both the colour chosen and
    // whether it is moved.
    setColour("toolbar_overlay_background", white);
    setColour("toolbar_enabled_off", light);
    strip().activate(5, 0, "metro", "text");
    strip().mouseEnter(mouseAt(strip(), 5));
    EXPECT_TRUE(strip().isHovering());
    EXPECT_EQ(strip().textPartColour().toString(), light.toString()) << "over the headline: the plain text colour";
}

TEST_F(InfoStrip, ThePointerOverTheHeadlineHoversAndLeavingStartsTheClear)
{
    showClueBar();
    strip().activate(0, 0, "metro", "text");
    // Starts the 1500 ms wait first, so that entering the headline has a running timer to stop.
    strip().clear(0, false);
    strip().mouseEnter(mouseAt(strip(), 5));
    EXPECT_TRUE(strip().isHovering());
    EXPECT_FALSE(strip().isTimerRunning()) << "the clue stays while the pointer is on it";
    // Two pixels from the right edge is inside the strip but past the short headline, so hovering
    // ends without the pointer leaving the strip.
    strip().mouseMove(mouseAt(strip(), strip().getWidth() - 2));
    EXPECT_FALSE(strip().isHovering());
    strip().mouseExit(mouseAt(strip(), 5));
    EXPECT_TRUE(strip().isTimerRunning());
    EXPECT_EQ(strip().getTimerInterval(), 1500);
}

// Mode 2 makes way for what lies under a floating strip. In the clue bar the strip covers nothing,
// so the same mouseEnter leaves both it and its headline in place.
TEST_F(InfoStrip, HideOnMouseOverClearsAFloatingStripAtOnceButNotTheBar)
{
    preferences_setlong("toolbarcluemode", 2);
    strip().activate(0, 0, "metro", "text");
    ASSERT_TRUE(strip().isVisible());
    strip().mouseEnter(mouseAt(strip(), 5));
    EXPECT_FALSE(strip().isVisible());
    showClueBar();
    strip().activate(0, 0, "metro", "text");
    strip().mouseEnter(mouseAt(strip(), 5));
    EXPECT_TRUE(strip().isVisible());
    EXPECT_EQ(strip().getHeadline(), "metro");
}

// The strip ends at the transport item's left edge and takes its top and height from that item,
// not from the edit item. The edit item ends at 10 + 30 = 40, so with the 15 pixel gap the strip
// may start no further left than 55, leaving 445 pixels up to 500.
TEST_F(InfoStrip, AFloatingStripLiesBetweenTheEditAndTransportItemsAndStaysWithoutThem)
{
    juce::Component edit, transport;
    frame->addAndMakeVisible(edit);
    frame->addAndMakeVisible(transport);
    edit.setBounds(10, 370, 30, 24);
    transport.setBounds(500, 372, 30, 22);
    strip().activate(0, 0, "metro", "");
    const juce::Rectangle<int> unplaced = strip().getBounds();
    strip().setToolbarItemLocator([&](symbol *command) -> juce::Component * {
        return command == gensym("edit") ? &edit : command == gensym("transport") ? &transport : nullptr;
    });
    strip().activate(0, 0, "metro", "");
    const juce::Rectangle<int> placed = strip().getBounds();
    EXPECT_EQ(placed.getRight(), 500) << "it ends where the transport item begins";
    EXPECT_EQ(placed.getY(), 372);
    EXPECT_EQ(placed.getHeight(), 22);
    EXPECT_GT(placed.getX(), 55) << "a short clue needs less than the room";
    strip().activate(0, 0, "metro", juce::String::repeatedString("wide ", 200));
    EXPECT_EQ(strip().getX(), 55) << "a wide clue stops 15 pixels right of the edit item";
    strip().setToolbarItemLocator([&](symbol *command) { return command == gensym("edit") ? &edit : nullptr; });
    // Puts the strip back where it was before any item was known; if activate then placed it, the
    // bounds would differ.
    strip().setBounds(unplaced);
    strip().activate(0, 0, "metro", "");
    EXPECT_EQ(strip().getBounds(), unplaced) << "without the transport item it is not moved";
    // The locator refers to the two local components, so it is dropped before they go out of
    // scope; the frame and its strip live on until TearDown.
    strip().setToolbarItemLocator({});
    frame->removeChildComponent(&edit);
    frame->removeChildComponent(&transport);
}

// Reads single pixels from a snapshot. The locator is needed first because a floating strip is
// given its place only when both toolbar items are found.
TEST_F(InfoStrip, InTheClueBarTheBackgroundFillsTheStripFloatingItIsAPill)
{
    setColour("toolbar_overlay_background", juce::Colour(0xff204060));
    juce::Component edit, transport;
    frame->addAndMakeVisible(edit);
    frame->addAndMakeVisible(transport);
    edit.setBounds(10, 370, 30, 24);
    transport.setBounds(500, 372, 30, 22);
    strip().setToolbarItemLocator([&](symbol *command) -> juce::Component * {
        return command == gensym("edit") ? &edit : command == gensym("transport") ? &transport : nullptr;
    });
    strip().activate(0, 0, "metro", "");
    const juce::Image pill = strip().createComponentSnapshot(strip().getLocalBounds());
    EXPECT_EQ(pill.getPixelAt(0, 0).getAlpha(), 0) << "a rounded corner";
    // Eight pixels in from the right at half height is inside the rounded end, so the plain
    // background colour is expected there.
    EXPECT_EQ(pill.getPixelAt(pill.getWidth() - 8, pill.getHeight() / 2), juce::Colour(0xff204060));
    strip().setToolbarItemLocator({});
    frame->removeChildComponent(&edit);
    frame->removeChildComponent(&transport);

    showClueBar();
    strip().activate(0, 0, "metro", "");
    const juce::Image bar = strip().createComponentSnapshot(strip().getLocalBounds());
    EXPECT_EQ(bar.getPixelAt(0, 0), juce::Colour(0xff204060)) << "the whole bar";
    EXPECT_EQ(bar.getPixelAt(bar.getWidth() - 1, bar.getHeight() - 1), juce::Colour(0xff204060));
}

TEST_F(InfoStrip, HidingTheClueBarPutsTheStripBackOnTheFrameHiddenUntilTheNextClue)
{
    showClueBar();
    strip().activate(0, 0, "metro", "text");
    frame->setClueBarVisible(false);
    // Unlike showClueBar, no layout call follows, so the strip has to be back on the frame without
    // one.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
    EXPECT_EQ(strip().getParentComponent(), frame.get());
    EXPECT_TRUE(strip().isFloating());
    EXPECT_FALSE(strip().isVisible()) << "no empty pill where the bar was";
    strip().activate(0, 0, "metro", "text");
    EXPECT_TRUE(strip().isVisible());
    showClueBar();
    EXPECT_FALSE(strip().isFloating());
    EXPECT_TRUE(strip().isVisible());
}

// Uses the bar, where a cleared strip stays visible and shows it by its empty headline. The first
// press must leave "typing" alone, as clearing belongs to the end of a menu and not to the press.
TEST_F(InfoStrip, AnEmptyHeadlineOpensNoMenuAndAMenuLeavesTheStripCleared)
{
    showClueBar();
    strip().activate(0, 0, "", "typing");
    strip().mouseDown(mouseAt(strip(), 2));
    EXPECT_EQ(strip().getText(), "typing") << "no menu, nothing cleared";
    strip().activate(5, 0, "metro", "text");
    strip().mouseDown(mouseAt(strip(), 2));
    EXPECT_FALSE(strip().isMenuOpen());
    EXPECT_TRUE(strip().getHeadline().isEmpty()) << "after the menu the strip clears at once";
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// Kinds 5 and 6 ask with outlet 0 and kind 7 with outlet 1, passing the index on; other kinds do
// not ask. Asking is not enough for the link: index 1 of "metro" and the "line" outlet are asked
// about, yet get none.
TEST_F(InfoStrip, InletsAndOutletsAskForMoreAssistanceWhichAddsTheMoreLink)
{
    RecordingHelp help;
    struct Case {
        int64_t kind, index;
        const char *headline;
        bool asked;
        long outlet;
        bool more;
    };
    const Case cases[] = {
        {5, 0, "metro", true, 0, true},  {6, 0, "metro", true, 0, true},  {7, 0, "metro", true, 1, true},
        {5, 1, "metro", true, 0, false}, {7, 0, "line", true, 1, false},  {2, 0, "metro", false, 0, false},
        {0, 0, "metro", false, 0, false}, {8, 0, "metro", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.index) + " " + c.headline);
        // Emptied for each case, so the comparison below also proves that one activate asks
        // exactly once.
        help.assistanceAsked.clear();
        strip().activate(c.kind, c.index, c.headline, "Some help");
        if (c.asked)
            EXPECT_EQ(help.assistanceAsked, (std::vector<std::pair<long, long>>{{c.outlet, c.index}}));
        else
            EXPECT_TRUE(help.assistanceAsked.empty());
        EXPECT_EQ(strip().hasMoreAssistance(), c.more);
        const juce::String shown = strip().shownText().text.getText();
        EXPECT_EQ(shown.contains(juce::String::fromUTF8("(More\u2026)")), c.more) << shown;
    }
}

TEST_F(InfoStrip, TheHeadlinesMenuIsTheClassesAndItsChoiceGoesOn)
{
    // The menu stays up only for a focused window, which takes a window manager.
    ScratchFolder folder("views");
    WindowManager openbox(folder.path());
    ASSERT_TRUE(openbox.ready());
    RecordingHelp help;
    help.items = {{1, "Help"}, {2, "Reference"}};
    frame->setVisible(true);
    frame->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    frame->toFront(true);
    // A menu closes at once, unchosen, while the toolkit does not yet count the application as the
    // foreground one (it learns so from the focus events, which a loaded machine delivers late).
    // A focus the window had before the toolkit listened is never told: now and then another window
    // takes it and the frame takes it back.
    juce::Component other;
    other.setBounds(700, 500, 40, 40);
    int waited = 0;
    // Polled until the application is in front. On the 25th poll the other window takes the focus,
    // on the 50th the frame takes it back, and so on every 50 polls. The counter lies outside the
    // loop below, so a later try carries on in the same rhythm.
    const auto inFront = [&] {
        if (juce::Process::isForegroundProcess())
            return true;
        if (++waited % 50 == 25) {
            other.addToDesktop(0);
            other.setVisible(true);
            other.toFront(true);
        } else if (waited % 50 == 0) {
            other.removeFromDesktop();
            frame->toFront(true);
        }
        return false;
    };
    // A menu that closed unchosen leaves no result, and then the whole step is repeated, up to
    // three times. The clue is put up again each time because the strip clears after a menu.
    for (int tries = 0; tries < 3 && help.results.empty(); ++tries) {
        ASSERT_TRUE(run_toolkit_until(inFront));
        strip().activate(5, 0, "metro: Starts the clock", "");
        // Has to exist before mouseDown, which returns only when the menu is over; its timer fires
        // inside the menu's loop. Leaving the loop body stops it, so each try gets a new one.
        ChooseFirstItem choose;
        strip().mouseDown(mouseAt(strip(), 5));
    }
    ASSERT_FALSE(help.menus.empty());
    // The last menu is looked at, since failed tries may have recorded earlier ones; a result is
    // recorded only for a choice, so there must be exactly one.
    EXPECT_EQ(help.menus.back().name_space, gensym("box")) << "a view without a patcher";
    EXPECT_EQ(help.menus.back().header, gensym("metro"));
    EXPECT_EQ(help.menus.back().refname, gensym("metro"));
    EXPECT_EQ(help.menus.back().withhelp, 1);
    ASSERT_EQ(help.results.size(), 1u);
    EXPECT_EQ(help.results[0].menu, help.lastMenu);
    EXPECT_EQ(help.results[0].classname, gensym("metro"));
    EXPECT_EQ(help.results[0].helpname, gensym("metro"));
    EXPECT_EQ(help.results[0].refname, gensym("metro"));
    // The item's own id from the list above, not its position, which would be 0.
    EXPECT_EQ(help.results[0].item, 1) << "\"Help\"";
    EXPECT_FALSE(strip().isMenuOpen());
    EXPECT_FALSE(strip().isVisible()) << "the strip cleared after the menu";
    // The frame belongs to the fixture and outlives the local window manager, so it leaves the
    // desktop while that still runs.
    frame->removeFromDesktop();
}

TEST_F(InfoStrip, AnAnnotatedObjectsReferencePageNamesTheMenusReferenceAndHelp)
{
    RecordingHelp help;
    help.items.clear();  // no menu: nothing pops up
    object *annotated = object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr);
    ASSERT_NE(annotated, nullptr);
    // Stored on the view's object, the one the frame was built on, which is where the strip can
    // find it. The menu's header stays the headline, but its reference name now comes from the
    // annotated object.
    object_obex_storeflags(&view->ob, gensym("##annotating##"), annotated, 1);
    strip().activate(2, 0, "metro", "An annotation");
    strip().showMenu();
    // Taken off the view before it is freed, so that the view is not left with a pointer to a dead
    // object.
    object_obex_chuck(&view->ob, gensym("##annotating##"));
    object_free(annotated);
    ASSERT_EQ(help.menus.size(), 1u);
    EXPECT_EQ(help.menus[0].header, gensym("metro"));
    EXPECT_EQ(help.menus[0].refname, gensym("annotated.page"));
    EXPECT_TRUE(help.results.empty()) << "without a menu nothing is chosen";

    strip().activate(2, 0, "", "An annotation");
    strip().showMenu();
    // Still the one menu from before: with an empty headline showMenu does not even ask for a menu
    // to be filled.
    EXPECT_EQ(help.menus.size(), 1u) << "an empty headline opens no menu";
}

}  // namespace
}  // namespace vorl::test
