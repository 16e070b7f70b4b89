// A cord's badge is there while the cord has a wiretap or is disabled; it sits on the middle of the
// longest segment, is coloured by what the wiretap does, shows "x" for a disabled cord even in a locked
// view, and tells the clue bar what it stands for. The debugger's message label runs along the cord
// for 8 ms a unit (one to two seconds), rests at its target when it repeats, and goes at the end of a
// single run.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <utility>
#include <vector>

#include "cord_standins.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatchline_record.h"
#include "views/glue/interface_clue.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchline_badge_component.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchline_message_animation.h"
#include "views/patchline/watchpoint_display_component.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A wiretap that has seen the message "foo 1.5 2", as its "lastmessage" says.
long lastmessage(object *, void *, long *ac, atom **av)
{
    // Memory is allocated only when the caller brings none; a caller that passes its own atoms
    // must have room for three.
    if (!*ac || !*av)
        *av = static_cast<atom *>(sysmem_newptr(3 * static_cast<long>(sizeof(atom))));
    *ac = 3;
    atom_setsym(*av, gensym("foo"));
    atom_setfloat(*av + 1, 1.5);
    atom_setlong(*av + 2, 2);
    return 0;
}

// The class is made and registered on the first call only, while each call returns a new object.
// It has no fields of its own: its one attribute is answered by lastmessage().
object *newWiretap()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("test_wiretap", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addattr(made, static_cast<object *>(attribute_new("lastmessage", _common_symbols->s_atom, 0,
                                                                vorl::as_method(lastmessage), nullptr)));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

using vorl::test::Cords;
using vorl::views::PatchlineBadgeComponent;
using vorl::views::PatchlineComponent;
using vorl::views::PatchlineMessageAnimation;

// The clue messages the badges ask for.
class ClueSpy final : public interface_clue {
public:
    void writemessage(symbol *category, symbol *topic) override { written.emplace_back(category->name, topic->name); }
    std::vector<std::pair<std::string, std::string>> written;
};

// An event with no position, modifiers or pressure, one click and no drag. It suits handlers that
// care only about which component was entered, left or pressed.
juce::MouseEvent eventOn(juce::Component &c)
{
    const juce::Time now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &c, &c, now, {}, now, 1, false};
}

class PatchlineBadges : public Cords {
protected:
    // A cord of the given length straight down from one box to the other.
    object *verticalCord(double length)
    {
        // The upper box ends at y 40, so the lower one starts at 40 + length: a length of 100 puts
        // it at 140.
        open({{20, 20, 40, 20}, {20, 40 + length, 40, 20}}, 400, 600);
        return connect(0, 1);
    }
    // Gives the cord a wiretap (a stand-in object the cord frees with itself) with these flags and no id.
    void tap(object *line, long flags)
    {
        auto *x = reinterpret_cast<_jpatchline *>(line);
        // A wiretap already there is kept. A test can so put in its own first, or call this again
        // just to change the flags.
        if (!x->wiretap)
            x->wiretap = reinterpret_cast<object *>(dictionary_new());
        x->wiretap_id = static_cast<uint64_t>(-1);
        x->wiretap_flags = static_cast<uint64_t>(flags);
        // The fields are written straight into the cord's record, so the view has to be told by
        // hand.
        pc->linenotify_wiretapchanged(line);
    }
    // The colours are static, so they hold for every badge and stay set after the test. They lie
    // far enough apart that a tolerance of 12 can't take one for another.
    static void distinctColours()
    {
        PatchlineBadgeComponent::monitorColour = juce::Colour(255, 0, 0);
        PatchlineBadgeComponent::breakColour = juce::Colour(0, 0, 255);
        PatchlineBadgeComponent::postColour = juce::Colour(0, 160, 0);
        PatchlineBadgeComponent::disabledColour = juce::Colour(200, 200, 0);
    }
    static void expectColour(const juce::Image &image, int x, int y, juce::Colour expected, const char *what)
    {
        // A channel may be off by 12, which leaves room for blending at edges: 255 accepts 243 and
        // up. Alpha is only asked to be above zero, since a badge may be drawn faintly.
        const juce::Colour c = image.getPixelAt(x, y);
        EXPECT_GT(c.getAlpha(), 0) << what;
        EXPECT_NEAR(c.getRed(), expected.getRed(), 12) << what;
        EXPECT_NEAR(c.getGreen(), expected.getGreen(), 12) << what;
        EXPECT_NEAR(c.getBlue(), expected.getBlue(), 12) << what;
    }
};

TEST_F(PatchlineBadges, ACordHasABadgeWhileTappedOrDisabled)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    EXPECT_EQ(cordView->getBadge(), nullptr);
    tap(line, 1);
    ASSERT_NE(cordView->getBadge(), nullptr);
    EXPECT_EQ(cordView->getBadge()->getParentComponent(), pc->getPatchingToolsLayer());
    // On the middle of the cord, 16 units across and 2 more for the shadow.
    const t_rect r = cordView->getBadge()->getTargetBoundsCanvasRelative();
    // The cord runs from y 40 to 140, so its middle is at 90, and half of the 16 units is taken
    // off each way. The shadow widens the rectangle without shifting its origin.
    EXPECT_DOUBLE_EQ(r.x, 29.5 - 8);
    EXPECT_DOUBLE_EQ(r.y, 90 - 8);
    EXPECT_DOUBLE_EQ(r.width, 18);
    auto *x = reinterpret_cast<_jpatchline *>(line);
    // The cord frees its wiretap with itself, so the pointer must be cleared here or the object
    // would be freed twice.
    object_free(x->wiretap);
    x->wiretap = nullptr;
    x->wiretap_flags = 0;
    pc->linenotify_wiretapchanged(line);
    EXPECT_EQ(cordView->getBadge(), nullptr);
    // Disabling alone brings the badge back: the wiretap is gone by now.
    object_attr_setlong(line, gensym("disabled"), 1);
    pc->linenotify_linechanged(line);
    EXPECT_NE(cordView->getBadge(), nullptr);
}

TEST_F(PatchlineBadges, TheBadgeIsColouredByWhatTheWiretapDoes)
{
    struct Case {
        long flags;
        juce::Colour disc, centre;
    };
    const juce::Colour red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0), yellow(200, 200, 0);
    // Monitor and break: a monitor disc with a break centre; break wins over print; monitor and print
    // post; nothing: the disabled colour.
    for (const Case c : {Case{3, red, blue}, Case{5, green, green}, Case{7, blue, blue}, Case{1, red, red},
                         Case{2, blue, blue}, Case{0, yellow, yellow}}) {
        // Each round opens a patcher of its own, so the fixture is torn down and set up again at
        // the end of the loop. The last SetUp() is matched by the framework's own TearDown().
        object *line = verticalCord(100);
        // Traced, the badge is opaque.
        object_attr_setlong(patcher, gensym("tracing"), 1);
        tap(line, c.flags);
        PatchlineBadgeComponent *badge = viewOf(line)->getBadge();
        ASSERT_NE(badge, nullptr);
        distinctColours();
        const juce::Image image = badge->createComponentSnapshot(badge->getLocalBounds());
        // The disc is 16 across: x 2 at half height is near its left edge, outside the centre
        // mark, and (8, 8) is its middle. Only flags 3 give the two different colours.
        expectColour(image, 2, 8, c.disc, "disc");
        expectColour(image, 8, 8, c.centre, "centre");
        TearDown();
        SetUp();
    }
}

TEST_F(PatchlineBadges, ALockedUntracedViewShowsOnlyTheBadgesOfDisabledCords)
{
    object *line = verticalCord(100);
    tap(line, 1);
    object_attr_setlong(this->view, gensym("locked"), 1);
    // The badge still exists in the locked view and merely paints nothing, so the test has to look
    // at pixels and not at getBadge().
    PatchlineBadgeComponent *badge = viewOf(line)->getBadge();
    distinctColours();
    const juce::Image tapped = badge->createComponentSnapshot(badge->getLocalBounds());
    EXPECT_EQ(tapped.getPixelAt(8, 8).getAlpha(), 0);
    object_attr_setlong(line, gensym("disabled"), 1);
    pc->linenotify_linechanged(line);
    distinctColours();
    const juce::Image disabled = badge->createComponentSnapshot(badge->getLocalBounds());
    // Untraced, the break-coloured disc is faint; the white "x" across its middle adds red to the blue.
    const juce::Colour disc = disabled.getPixelAt(2, 8);
    EXPECT_GT(disc.getAlpha(), 0);
    EXPECT_GT(disc.getBlue(), disc.getRed() + 40);
    int white = 0;
    // The 9 by 9 pixels around the middle are searched for red well above the disc's. One is
    // enough, since the strokes of the "x" depend on the font.
    for (int y = 4; y < 13; ++y)
        for (int x = 4; x < 13; ++x)
            white += disabled.getPixelAt(x, y).getRed() > disc.getRed() + 40;
    EXPECT_GT(white, 0);
}

TEST_F(PatchlineBadges, TheChannelBadgeShowsTheCountInWhiteOnTheCordsColourUnlessHiddenWhenLocked)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    // The cord is neither tapped nor disabled, so this badge comes from the call alone and is
    // asked for by getInfoBadge(), not getBadge().
    cordView->showTemporaryBadge();
    auto *badge = cordView->getInfoBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParentComponent(), pc->getPatchingToolsLayer());
    const juce::Image shown = badge->createComponentSnapshot(badge->getLocalBounds());
    // The body is the cord's paint colour a little darker (and darker still over the badge's shadow).
    const juce::Colour body = vorl::views::cord::paintColour(line).darker(0.2f);
    int white = 0, bodyColoured = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const juce::Colour p = shown.getPixelAt(x, y);
            // White must be nearly opaque as well as bright, so that faint edge pixels aren't
            // taken for the text.
            white += p.getAlpha() > 200 && p.getBrightness() > 0.95f;
            // The three channel differences are added up, and a total of 40 still counts as the
            // body's colour.
            bodyColoured += std::abs(p.getRed() - body.getRed()) + std::abs(p.getGreen() - body.getGreen()) +
                                std::abs(p.getBlue() - body.getBlue()) <= 40;
        }
    EXPECT_GT(white, 0);
    // More body than white shows that the white is writing on a coloured badge and not the badge
    // itself.
    EXPECT_GT(bodyColoured, white);
    // Both conditions are set, the cord hidden and the view locked; the same badge then paints
    // nothing at its middle.
    jpatchline_set_hidden(line, 1);
    object_attr_setlong(this->view, gensym("locked"), 1);
    const juce::Image hidden = badge->createComponentSnapshot(badge->getLocalBounds());
    EXPECT_EQ(hidden.getPixelAt(8, 8).getAlpha(), 0);
}

TEST_F(PatchlineBadges, TheBadgeTellsTheClueBarWhatItStandsFor)
{
    ClueSpy spy;
    set_clue_interface(&spy);
    object *line = verticalCord(100);
    const std::pair<long, const char *> cases[] = {
        {3, "monitor_break"}, {5, "print"}, {1, "monitor"}, {2, "break_disabled"}, {0, "disabled"}};
    for (const auto &[flags, topic] : cases) {
        // One cord serves all cases, since a repeated tap() only changes the flags and tells the
        // view.
        tap(line, flags);
        PatchlineBadgeComponent *badge = viewOf(line)->getBadge();
        badge->mouseEnter(eventOn(*badge));
        ASSERT_FALSE(spy.written.empty());
        // Only the newest entry is compared, right after the enter, so whatever an exit may write
        // doesn't matter.
        EXPECT_EQ(spy.written.back(), std::make_pair(std::string("patchline_badge"), std::string(topic))) << flags;
        badge->mouseExit(eventOn(*badge));
    }
    set_clue_interface(nullptr);
}

TEST_F(PatchlineBadges, EnteringAndPressingTheBadgeHoverAndSelectItsCord)
{
    object *line = verticalCord(100);
    tap(line, 1);
    PatchlineComponent *cordView = viewOf(line);
    PatchlineBadgeComponent *badge = cordView->getBadge();
    // The badge is a component of its own in the tools layer, so the cord's view hears of the
    // mouse over it only if the badge passes that on.
    badge->mouseEnter(eventOn(*badge));
    EXPECT_TRUE(cordView->getMouseIsOver());
    badge->mouseExit(eventOn(*badge));
    EXPECT_FALSE(cordView->getMouseIsOver());
    badge->mouseDown(eventOn(*badge));
    EXPECT_TRUE(cordView->isSelected());
}

TEST_F(PatchlineBadges, AWatchpointMessageNeedsABadge)
{
    object *line = verticalCord(100);
    PatchlineComponent *cordView = viewOf(line);
    // An untapped cord has no badge for the bubble to point at, so none is made.
    cordView->watchpointGotMessage();
    EXPECT_EQ(cordView->getWatchpointDisplay(), nullptr);
    // A wiretap that has seen no message shows no bubble.
    tap(line, 1);
    cordView->watchpointGotMessage();
    ASSERT_NE(cordView->getWatchpointDisplay(), nullptr);
    // The display is created now that there is a badge, but is kept off the desktop for want of a
    // message to show.
    EXPECT_FALSE(cordView->getWatchpointDisplay()->isOnDesktop());
}

TEST_F(PatchlineBadges, TheWatchpointBubbleShowsTheLastMessageAtTheBadge)
{
    object *line = verticalCord(100);
    // Set before tap(), which would otherwise fill the empty place with a dictionary that has no
    // message to tell.
    reinterpret_cast<_jpatchline *>(line)->wiretap = newWiretap();
    tap(line, 1);
    PatchlineComponent *cordView = viewOf(line);
    cordView->watchpointGotMessage();
    vorl::views::WatchpointDisplayComponent *bubble = cordView->getWatchpointDisplay();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isOnDesktop());
    // The three atoms of lastmessage() joined by spaces: a symbol, a float and an integer.
    EXPECT_EQ(bubble->getText(), "foo 1.5 2");
    // A second message uses the same bubble.
    cordView->watchpointGotMessage();
    EXPECT_EQ(cordView->getWatchpointDisplay(), bubble);
    // The cord goes while its bubble is still up, so the test also covers taking the bubble down.
    // Neither line nor cordView may be used after this.
    object_free(line);
}

class MessageAnimations : public PatchlineBadges {
protected:
    // State 2 runs the whole cord once, 3 repeats around the middle, 1 repeats as far as the
    // badge, and 0 sends a label of state 1 on to the end. The result is null when the cord has no
    // label.
    PatchlineMessageAnimation *pulsate(object *line, char state)
    {
        reinterpret_cast<_jpatchline *>(line)->pulsation = state;
        pc->linenotify_pulsate(line);
        return viewOf(line)->getMessageAnimation();
    }
    // A run of 250 ms is over.
    static void afterARun() { juce::Thread::sleep(270); }
};

TEST_F(MessageAnimations, ACompleteLineRunTakesEightMillisecondsAUnitWithinOneAndTwoSeconds)
{
    // 100 units would take 800 ms and are raised to 1000; 200 take 1600; 400 would take 3200 and
    // are cut to 2000.
    for (const auto &[length, ms] : {std::pair{100.0, 1000u}, std::pair{200.0, 1600u}, std::pair{400.0, 2000u}}) {
        object *line = verticalCord(length);
        PatchlineMessageAnimation *animation = pulsate(line, 2);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getDuration(), ms) << length;
        // The cord's own attribute must give the same time as the label, so that both agree on
        // when the run ends.
        EXPECT_DOUBLE_EQ(object_attr_getfloat(line, gensym("pulsationtime")), ms);
        EXPECT_FLOAT_EQ(animation->getTarget(), static_cast<float>(length));
        EXPECT_FALSE(animation->getRepeat());
        TearDown();
        SetUp();
    }
}

// A running label hears of its cord's changes as the change messages come: a longer cord is run to its
// new end.
TEST_F(MessageAnimations, ALabelRunningAlongACordThatChangesRunsToItsNewEnd)
{
    object *line = verticalCord(100);
    PatchlineMessageAnimation *animation = pulsate(line, 2);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getTarget(), 100);
    t_rect r{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box(1)), &r);
    // Lowering the second box by 100 stretches the cord from 100 to 200 units.
    r.y += 100;
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(1)), &r);
    pc->linenotify_linechanged(line);
    // The label hears of the change by a message, so the loop has to run. 20 ms is far less than
    // the run's second, so the label is still on its way.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    // It must be the same label, redirected and not replaced; the pointer is only used again once
    // that is known.
    ASSERT_EQ(viewOf(line)->getMessageAnimation(), animation);
    EXPECT_FLOAT_EQ(animation->getTarget(), 200);
}

TEST_F(MessageAnimations, APendingLabelRestsAtFiftyFivePercentAndStartsAgain)
{
    object *line = verticalCord(200);
    PatchlineMessageAnimation *animation = pulsate(line, 3);
    ASSERT_NE(animation, nullptr);
    // The run goes from 45 to 55 percent of the cord: 90 to 110 of 200 units.
    EXPECT_FLOAT_EQ(animation->getStart(), 90);
    EXPECT_FLOAT_EQ(animation->getTarget(), 110);
    afterARun();
    // Sleeping blocks this thread, so no timer message is handled meanwhile and the calls made
    // here are the only steps the label takes. The first finds the run over and rests at the
    // target, the second starts again.
    animation->timerCallback();
    EXPECT_TRUE(animation->getHolding());
    EXPECT_FLOAT_EQ(animation->getCurrent(), 110);
    animation->timerCallback();
    EXPECT_FALSE(animation->getHolding());
    EXPECT_FLOAT_EQ(animation->getCurrent(), 90);
}

TEST_F(MessageAnimations, AContinuedRunGoesOnFromTheBadgeToTheEndAndEnds)
{
    object *line = verticalCord(200);
    // The tap gives the cord a badge on its middle, at 100 of 200 units, which is where the first
    // run ends.
    tap(line, 2);
    PatchlineMessageAnimation *animation = pulsate(line, 1);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getStart(), 0);
    EXPECT_NEAR(animation->getTarget(), 100, 0.5);
    EXPECT_TRUE(animation->getRepeat());
    // State 0 takes over the label already there: it starts where the badge is, goes to the cord's
    // end and no longer repeats.
    EXPECT_EQ(pulsate(line, 0), animation);
    EXPECT_NEAR(animation->getStart(), 100, 0.5);
    EXPECT_FLOAT_EQ(animation->getTarget(), 200);
    EXPECT_FALSE(animation->getRepeat());
    afterARun();
    animation->timerCallback();
    // The finished label is removed by its own timer call, so the view is asked and the old
    // pointer is left alone.
    EXPECT_EQ(viewOf(line)->getMessageAnimation(), nullptr);
}

TEST_F(MessageAnimations, ACordFreedWhileItsLabelRunsTakesTheLabelAlong)
{
    object *line = verticalCord(100);
    ASSERT_NE(pulsate(line, 3), nullptr);
    object_free(line);
    EXPECT_TRUE(pc->getPatchlineComponents().isEmpty());
    // The label's parent is the tools layer, not the cord's view, so the layer is checked apart
    // from the list of views.
    EXPECT_EQ(pc->getPatchingToolsLayer()->getNumChildComponents(), 0);
}

}  // namespace
