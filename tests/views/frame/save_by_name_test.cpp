// The save-by-name strip with a recording owner: Escape right after opening shows "Save cancelled" for a
// second and fades, telling the owner of the lost focus, the disappearance and the clean-up but never of
// a save; after a save the link is offered only for two or more items and a click on it closes the strip;
// with the pointer on the strip at closing time it stays until the pointer leaves; the strip lies over the
// toolbar row from the command's item, never past the frame's right edge, and keeps its bounds without
// the item; an owner still held when another comes, or when the frame goes, is let go once; a Return
// queued behind an Escape saves nothing.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/frame_view.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/save_by_name.h"
#include "views/support/contained_view.h"
#include "views/support/menu_models.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/widgets/clearable_text_editor.h"
#include "views/widgets/underlined_button.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;
using views::SaveByNameComponent;

// The owner: answers with its fields and records every message, in order, "savebynamereturnkey" and
// "savebynamefocuslost" with the text after a colon.
struct recordingowner {
    // First in the struct, so that the owner's address is also its object's: makeOwner casts what
    // object_alloc returns, and the tests hand &o->ob to the frame.
    object ob;
    // The number of items the owner claims; from 2 up the strip offers its link after a save.
    int64_t count;
    symbol *command;
    // Not owned. makeOwner points it at the fixture's list, and a test with two owners may give
    // one a list of its own to tell their messages apart.
    std::vector<std::string> *heard;
};

void owner_getcount(recordingowner *x, int64_t *count)
{
    x->heard->push_back("getcount");
    *count = x->count;
}
void owner_gettext(recordingowner *x, const char **text)
{
    x->heard->push_back("gettext");
    *text = "proposed name";
}
// The command and the two strings below are answered without a record, so checks on counts or on
// the last message don't depend on how often the strip asks for them.
void owner_getcmd(recordingowner *x, symbol **command) { *command = x->command; }
const char *owner_description(recordingowner *) { return "Name the Thing"; }
const char *owner_success(recordingowner *) { return "Thing Saved"; }
// The text is joined to the name, so one string comparison checks both that the message came and
// what it carried, as in "savebynamereturnkey:my name".
void owner_returnkey(recordingowner *x, const char *text)
{
    x->heard->push_back(std::string("savebynamereturnkey:") + text);
}
void owner_focuslost(recordingowner *x, const char *text)
{
    x->heard->push_back(std::string("savebynamefocuslost:") + text);
}
void owner_disappeartime(recordingowner *x, long) { x->heard->push_back("disappeartime"); }
void owner_editclicked(recordingowner *x) { x->heard->push_back("editclicked"); }
void owner_cleanup(recordingowner *x) { x->heard->push_back("cleanup"); }

// The class is made and registered on the first call only; the static keeps it for the owners of
// all later tests in the process.
vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("savebynametestowner", nullptr, nullptr, sizeof(recordingowner), nullptr, 0);
        class_addmethod(made, as_method(owner_getcount), "getcount", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_gettext), "gettext", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_getcmd), "getcmd", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_description), "savebynamedescriptionstring", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_success), "savebynamesuccessstring", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_returnkey), "savebynamereturnkey", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_focuslost), "savebynamefocuslost", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_disappeartime), "disappeartime", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_editclicked), "editclicked", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_cleanup), "cleanup", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

long count_of(const std::vector<std::string> &heard, const std::string &message)
{
    return std::count(heard.begin(), heard.end(), message);
}

class SaveByName : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jmenu_init();
        // Command and toolbar are found by name, and symbols outlast a test, so each test adds its
        // own name: in AReturnQueuedBehindAnEscapeSavesNothing the toolbar is
        // "savethingbar_AReturnQueuedBehindAnEscapeSavesNothing".
        const std::string suffix = std::string("_") + testing::UnitTest::GetInstance()->current_test_info()->name();
        command = gensym(("savething" + suffix).c_str());
        owner_command(command->name, "Save Thing");
        toolbarid = "savethingbar" + suffix;
    }
    void TearDown() override
    {
        // The order matters. window points at the frame and must be used before the frame goes;
        // the frame on its way out sends its held owner a last "cleanup", so the owners are freed
        // after it; the view goes after the frame built on it.
        if (window)
            window->removeFromDesktop();
        frame.reset();
        for (recordingowner *o : owners)
            object_free(o);
        if (view)
            object_free(view);
        BuiltinPatcherRun::TearDown();
    }
    // A frame of that width whose bottom toolbar holds the entries; "savething" stands for the command.
    PatcherFrameComponent &makeFrame(int width, std::initializer_list<const char *> entries)
    {
        std::vector<atom> names(entries.size());
        size_t i = 0;
        for (const char *entry : entries)
            atom_setsym(&names[i++], std::string(entry) == "savething" ? command : gensym(entry));
        jtoolbar_new(gensym(toolbarid.c_str()), static_cast<long>(names.size()), names.data());
        canvas.setSize(width, 300);
        view = frameview_new(canvas, gensym(toolbarid.c_str()), 0);
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setBounds(0, 0, width, 400);
        frame->layout(0);
        return *frame;
    }
    // The frame alone in a window of its own, so that its field can take the keyboard; the display's
    // pointer waits away from it, so that none of its late events moves the test's pointer.
    void showOnDesktop()
    {
        // Right and bottom edges lie just outside a rectangle, so one pixel is taken off each: on
        // a single 1920 by 1080 display the pointer goes to (1919, 1079).
        const juce::Rectangle<int> screens = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
        juce::Desktop::setMousePosition(screens.getBottomRight() - juce::Point<int>(1, 1));
        window = frame.get();
        frame->setTopLeftPosition(40, 40);
        frame->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        frame->setVisible(true);
        run_toolkit(100);
    }
    // The owner stays alive until TearDown even after the strip has let it go, so a test may still
    // compare its address. Without a command of its own it takes the fixture's, the one
    // "savething" puts in the toolbar.
    recordingowner *makeOwner(int64_t count, symbol *ownerCommand = nullptr)
    {
        auto *o = static_cast<recordingowner *>(object_alloc(owner_class()));
        o->count = count;
        o->command = ownerCommand ? ownerCommand : command;
        o->heard = &heard;
        owners.push_back(o);
        return o;
    }
    // The strip lives in the frame, so this may be called only between makeFrame and the frame's
    // reset.
    SaveByNameComponent &strip() const { return frame->getSaveByName(); }
    juce::TextEditor &field() const { return *strip().getField().getEditor(); }
    // Hands the key straight to the editor, which needs neither a window nor the keyboard focus.
    // The editor posts Escape and Return as messages instead of acting on them at once, so
    // run_toolkit must follow before their effect can be checked.
    void press(int key) { field().keyPressed(juce::KeyPress(key)); }
    // A move with no button held, at x, y in the component's own coordinates; the point may lie
    // outside it, which is how a test says that the pointer has left.
    static juce::MouseEvent mouseAt(juce::Component &c, int x, int y)
    {
        auto &source = *juce::Desktop::getInstance().getMouseSource(0);
        const juce::Point<float> at(static_cast<float>(x), static_cast<float>(y));
        return {source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at,
                juce::Time::getCurrentTime(), 1, false};
    }

    symbol *command = nullptr;
    std::string toolbarid;
    juce::Component canvas;
    // Owned here and freed in TearDown, or by a test that makes several frames; it must outlive
    // the frame.
    frameview *view = nullptr;
    std::unique_ptr<PatcherFrameComponent> frame;
    // The frame once it is on the desktop, otherwise null; not owned.
    juce::Component *window = nullptr;
    std::vector<recordingowner *> owners;
    std::vector<std::string> heard;
};

TEST_F(SaveByName, EscapeRightAfterOpeningShowsSaveCancelledForASecondThenFades)
{
    makeFrame(600, {"savething"});
    showOnDesktop();
    frame->showSaveByName(&makeOwner(1)->ob);
    ASSERT_TRUE(run_toolkit_until([&] { return field().hasKeyboardFocus(false); }, 5000)) << "the field takes the keys";
    EXPECT_TRUE(strip().isVisible());
    EXPECT_EQ(strip().getParentComponent(), frame.get());
    EXPECT_EQ(field().getText(), "proposed name");
    EXPECT_EQ(field().getHighlightedRegion().getLength(), field().getTotalNumChars()) << "all of it selected";
    EXPECT_EQ(strip().phaseText(), "Name the Thing");

    // Timed from before the key: the second starts no earlier, however late a loaded machine lets the
    // wait below see the strip finished.
    const juce::uint32 cancelledAt = juce::Time::getMillisecondCounter();
    // Through the window's peer, so the key takes the route of a real one to the focused field,
    // unlike press().
    frame->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(run_toolkit_until([&] { return strip().isFinished(); }, 5000));
    EXPECT_TRUE(strip().wasCancelled());
    EXPECT_EQ(strip().phaseText(), "Save cancelled");
    EXPECT_EQ(strip().getTimerInterval(), 1000);
    EXPECT_TRUE(strip().isVisible());
    EXPECT_FALSE(strip().getField().isVisible());
    EXPECT_FALSE(strip().getLink().isVisible());

    ASSERT_TRUE(run_toolkit_until([&] { return !strip().isVisible(); }, 10000));
    // The 100 ms below the timer's 1000 leave room for coarse timing.
    EXPECT_GE(juce::Time::getMillisecondCounter() - cancelledAt, 900u) << "the cancel shows for a second";
    EXPECT_TRUE(juce::Desktop::getInstance().getAnimator().isAnimating()) << "a picture of it fades out";
    EXPECT_EQ(strip().getOwner(), nullptr);
    run_toolkit(50);
    // The focus may be lost more than once on the way out, so only a minimum is asked; the
    // disappearance and the clean-up must come exactly once, the clean-up last.
    EXPECT_GE(count_of(heard, "savebynamefocuslost:proposed name"), 1);
    EXPECT_EQ(count_of(heard, "disappeartime"), 1);
    EXPECT_EQ(count_of(heard, "cleanup"), 1);
    EXPECT_EQ(heard.back(), "cleanup");
    // rfind from position 0 can match only at the start, so this asks that no message begins with
    // the save's name, whatever text follows.
    for (const std::string &message : heard)
        EXPECT_EQ(message.rfind("savebynamereturnkey", 0), std::string::npos) << message;
}

TEST_F(SaveByName, AfterASaveOneItemShowsOnlyTheSuccessTextAndThreeAlsoTheLinkWhoseClickCloses)
{
    makeFrame(600, {"savething"});
    // Both rounds use one frame and strip, so the second also shows that the finished state of the
    // first is cleared on reopening.
    for (const int64_t count : {1, 3}) {
        heard.clear();
        frame->showSaveByName(&makeOwner(count)->ob);
        EXPECT_EQ(strip().getCount(), count);
        field().setText("my name", false);
        press(juce::KeyPress::returnKey);
        run_toolkit();
        EXPECT_EQ(count_of(heard, "savebynamereturnkey:my name"), 1) << count;
        EXPECT_TRUE(strip().isFinished());
        EXPECT_FALSE(strip().wasCancelled());
        EXPECT_EQ(strip().phaseText(), "Thing Saved");
        EXPECT_EQ(strip().getTimerInterval(), 3000);
        EXPECT_FALSE(strip().getField().isVisible());
        EXPECT_EQ(strip().getLink().isVisible(), count >= 2) << count;
        EXPECT_EQ(count_of(heard, "disappeartime"), 1);
        if (count < 2) {
            // Called by hand to close the strip without waiting out the three seconds.
            strip().timerCallback();
            EXPECT_FALSE(strip().isVisible());
            EXPECT_EQ(heard.back(), "cleanup");
            continue;
        }
        // Whole-number division: for a width of 310, c is 103, which puts the link at x 153 with a
        // width of 189.
        const int c = SaveByNameComponent::kWidth / 3;
        EXPECT_EQ(strip().getLink().getBounds(),
                  juce::Rectangle<int>(c + 50, 6, SaveByNameComponent::kWidth - c - 18, strip().getHeight() - 12));
        EXPECT_EQ(strip().getLink().getButtonText(), "View in Browser");
        EXPECT_TRUE(strip().getLink().findColour(juce::HyperlinkButton::textColourId).isOpaque())
            << "the link is drawn in the theme's own colour";
        // The click is posted as a message, so the owner hears of it only in the run below.
        strip().getLink().triggerClick();
        run_toolkit();
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(heard[heard.size() - 2], "editclicked");
        EXPECT_EQ(heard.back(), "cleanup");
        EXPECT_FALSE(strip().isVisible());
        EXPECT_FALSE(strip().isTimerRunning());
    }
}

TEST_F(SaveByName, AReturnQueuedBehindAnEscapeSavesNothing)
{
    makeFrame(600, {"savething"});
    frame->showSaveByName(&makeOwner(3)->ob);
    // Both keys are posted before the toolkit runs, so the Escape is handled first and the Return
    // reaches a strip already finished. The owner has three items because a save would then have
    // shown the link.
    press(juce::KeyPress::escapeKey);
    press(juce::KeyPress::returnKey);
    run_toolkit();
    EXPECT_TRUE(strip().wasCancelled());
    EXPECT_EQ(strip().phaseText(), "Save cancelled");
    EXPECT_EQ(strip().getTimerInterval(), 1000);
    EXPECT_FALSE(strip().getLink().isVisible());
    EXPECT_EQ(count_of(heard, "savebynamereturnkey:proposed name"), 0);
    EXPECT_EQ(count_of(heard, "disappeartime"), 1);
}

TEST_F(SaveByName, WithThePointerOnTheStripAtClosingTimeItStaysUntilThePointerLeavesIt)
{
    makeFrame(600, {"savething"});
    frame->showSaveByName(&makeOwner(1)->ob);
    press(juce::KeyPress::returnKey);
    run_toolkit();
    ASSERT_TRUE(strip().isFinished());
    strip().mouseEnter(mouseAt(strip(), 20, 10));
    // The time is up while the pointer is inside: the strip only notes that it must close on the
    // exit.
    strip().timerCallback();
    EXPECT_TRUE(strip().isVisible());
    EXPECT_TRUE(strip().closesOnMouseExit());
    EXPECT_EQ(count_of(heard, "cleanup"), 0);

    // Onto the field's place is still on the strip.
    strip().mouseExit(mouseAt(strip(), strip().getWidth() / 2, 10));
    EXPECT_TRUE(strip().isVisible());
    EXPECT_TRUE(strip().isMouseInside());
    // Five pixels past the right edge is a true exit, and the noted closing happens in this call,
    // without another timer round.
    strip().mouseExit(mouseAt(strip(), strip().getWidth() + 5, 10));
    EXPECT_FALSE(strip().isVisible()) << "gone at once";
    EXPECT_FALSE(strip().isMouseInside());
    EXPECT_EQ(count_of(heard, "cleanup"), 1);
    EXPECT_EQ(strip().getOwner(), nullptr);
}

TEST_F(SaveByName, ThePointerMovingFromTheStripOntoItsLinkStaysOnTheStripUntilItLeavesBoth)
{
    makeFrame(600, {"savething"});
    showOnDesktop();
    frame->showSaveByName(&makeOwner(3)->ob);
    press(juce::KeyPress::returnKey);
    ASSERT_TRUE(run_toolkit_until([&] { return strip().getLink().isVisible(); }, 5000));
    juce::ComponentPeer &peer = *frame->getPeer();
    juce::int64 time = juce::Time::currentTimeMillis();
    // Each event is stamped 20 ms after the last, so the toolkit sees a pointer moving forward in
    // time; the run lets enter and exit arrive before the next step.
    const auto moveTo = [&](juce::Point<int> inFrame) {
        send_mouse_through_peer(peer, inFrame.toFloat(), {}, time += 20);
        run_toolkit();
    };
    const juce::Rectangle<int> linkInFrame =
        frame->getLocalArea(&strip().getLink(), strip().getLink().getLocalBounds());
    moveTo(strip().getBounds().getTopLeft() + juce::Point<int>(5, 5));
    ASSERT_TRUE(strip().isMouseInside());
    // The toolkit sends a component an exit when the pointer goes onto a child that takes the
    // mouse, so the strip has to tell this exit from a real one.
    moveTo(linkInFrame.getCentre());
    EXPECT_TRUE(strip().isMouseInside()) << "the link is part of the strip";
    strip().timerCallback();
    EXPECT_TRUE(strip().closesOnMouseExit());
    EXPECT_TRUE(strip().isVisible());
    moveTo({strip().getX() + 5, strip().getY() - 40});
    EXPECT_FALSE(strip().isMouseInside());
    EXPECT_FALSE(strip().isVisible());
    EXPECT_EQ(heard.back(), "cleanup");
    EXPECT_EQ(count_of(heard, "editclicked"), 0);
}

TEST_F(SaveByName, TheStripCoversTheRowFromTheItemsRightEdgeAndNeverPassesTheFramesRightEdge)
{
    struct Case {
        int frameWidth;
        std::initializer_list<const char *> entries;
        bool atTheEdge;
    };
    // At a frame width of 220 the 310 wide strip cannot start at the item: held to the right edge,
    // it begins at x -90.
    for (const Case &c : {Case{600, {"savething"}, false}, Case{600, {"a", "b", "savething"}, false},
                          Case{220, {"a", "b", "c", "savething"}, true}}) {
        makeFrame(c.frameWidth, c.entries);
        frame->showSaveByName(&makeOwner(1)->ob);
        const views::PatcherToolbarItemComponent *item = frame->getToolbarItemForCommand(command);
        ASSERT_NE(item, nullptr);
        const juce::Rectangle<int> itemInFrame = frame->getLocalArea(nullptr, item->getScreenBounds());
        const juce::Rectangle<int> bounds = strip().getBounds();
        EXPECT_EQ(bounds.getWidth(), 310);
        EXPECT_EQ(bounds.getHeight(), item->getHeight());
        EXPECT_EQ(bounds.getBottom(), frame->getHeight()) << "over the bottom toolbar row";
        if (c.atTheEdge) {
            EXPECT_EQ(bounds.getRight(), c.frameWidth) << "it ends at the frame's edge";
            EXPECT_LT(bounds.getX(), itemInFrame.getRight()) << "and may cover the button";
        } else {
            EXPECT_EQ(bounds.getX(), itemInFrame.getRight());
        }
        // The field starts at a third of the width, 310 / 3 = 103, and ends 18 before the right
        // edge: 103 + 189 = 292.
        EXPECT_EQ(strip().getField().getBounds(),
                  juce::Rectangle<int>(103, 6, 310 - 103 - 18, bounds.getHeight() - 12));
        // The frame goes before the view it shows; the null keeps TearDown from freeing the view a
        // second time should the next round stop before making one.
        frame.reset();
        object_free(view);
        view = nullptr;
    }
    // A frame narrowed while the field is up takes the strip with its edge.
    makeFrame(600, {"savething"});
    frame->showSaveByName(&makeOwner(1)->ob);
    frame->setSize(250, 400);
    EXPECT_EQ(strip().getRight(), 250);
}

TEST_F(SaveByName, WithoutAToolbarItemForTheOwnersCommandTheStripKeepsItsBounds)
{
    makeFrame(600, {"a", "b"});
    const juce::Rectangle<int> before(5, 6, 70, 20);
    strip().setBounds(before);
    frame->showSaveByName(&makeOwner(1, gensym("nosuchcommand"))->ob);
    EXPECT_TRUE(strip().isVisible());
    EXPECT_EQ(strip().getBounds(), before);
    frame->setSize(300, 400);
    EXPECT_EQ(strip().getBounds(), before);
}

TEST_F(SaveByName, AnOwnerStillHeldIsLetGoOnceWhenAnotherComesOrTheFrameGoes)
{
    makeFrame(600, {"savething"});
    recordingowner *first = makeOwner(1);
    std::vector<std::string> firstHeard;
    // Redirected before the strip sees the owner, so firstHeard gets all its messages. The list
    // ends with the test body, before TearDown, so the strip must have let this owner go by then.
    first->heard = &firstHeard;
    frame->showSaveByName(&first->ob);
    press(juce::KeyPress::returnKey);
    run_toolkit();
    ASSERT_EQ(strip().getOwner(), &first->ob) << "held through the closing time";
    frame->showSaveByName(&makeOwner(3)->ob);
    EXPECT_EQ(count_of(firstHeard, "cleanup"), 1);
    EXPECT_EQ(strip().getCount(), 3);
    EXPECT_FALSE(strip().isFinished());
    frame->showSaveByName(strip().getOwner());
    EXPECT_EQ(count_of(heard, "cleanup"), 0) << "the same owner again is kept";
    frame.reset();
    EXPECT_EQ(count_of(heard, "cleanup"), 1);
    EXPECT_EQ(count_of(firstHeard, "cleanup"), 1);
}

}  // namespace
}  // namespace vorl::test
