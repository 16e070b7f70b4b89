// assistance_listener.cpp: when inlet and outlet assistance shows, where its bubble goes and how it
// looks, and its text in the clue window when bubbles are off.
#include "views/listeners/assistance_listener.h"

#include <algorithm>
#include <cstring>

#include "patcher/boxes/jbox_assist.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "views/box/boxcomponent.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/canvas/patcher_canvas.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Reads the live modifier state, not that of an event. In JUCE the command key is Cmd on macOS and
// Ctrl elsewhere.
bool commandHeld() { return juce::ModifierKeys::getCurrentModifiers().isCommandDown(); }

}  // namespace

AssistanceComponent::AssistanceComponent(PatcherCanvas &pc) : patcherComponent(pc)
{
    setInterceptsMouseClicks(false, false);
}

// The bubble is a desktop window that deletes itself after fading, so this holder has only a safe
// pointer to it and must start the fade here. With the preference off the text went to the clue
// window, which is cleared instead.
AssistanceComponent::~AssistanceComponent()
{
    if (MyBubbleMessageComponent *b = bubble.getComponent())
        b->fadeOutAndDelete();
    if (!views_settings().assistance)
        interface_clue_clear(nullptr, 1);
}

void AssistanceComponent::show()
{
    auto *box = dynamic_cast<BoxComponent *>(patcherComponent.getMouseNearComponent());
    const _HitTestResult part = patcherComponent.getMouseNearPart();
    // The mouse may have moved on during the delay, so the part is read afresh here and nothing
    // shows unless it is still an inlet or an outlet.
    if (!box || (part != HitTestInlet && part != HitTestOutlet))
        return;
    const bool outlet = part == HitTestOutlet;
    const long index = patcherComponent.getMouseNearIndex();
    auto *jbox = box->getBox();
    t_rect r{};
    jbox_get_patching_rect(jbox, &r);
    // Both corners are converted, rather than one corner and a size, so the screen rectangle
    // follows the canvas's own mapping.
    int left = 0, top = 0, right = 0, bottom = 0;
    patcherComponent.canvasToScreen(r.x, r.y, left, top);
    patcherComponent.canvasToScreen(r.x + r.width, r.y + r.height, right, bottom);
    const juce::Rectangle<int> target(left, top, right - left, bottom - top);
    t_rect io{};
    double extra = 0;
    jbox_ioplacement(jbox, 0, index, &io, &extra, outlet);
    juce::Point<int> point;
    // The placement is relative to the box, so the box's origin is added before conversion: a box
    // at x 100 with an inlet at 10, 8 wide, gives a canvas x of 114.
    patcherComponent.canvasToScreen(r.x + io.x + io.width / 2, r.y + io.y + io.height / 2, point.x, point.y);

    // The bubble stays clear of a cord being drawn to the box.
    int preference = 0;
    if (const auto &pending = patcherComponent.getPendingLines(); !pending.empty())
        if (PatchlineComponent *cord = patcherComponent.patchlineComponentFromLine(reinterpret_cast<object *>(pending.front().line))) {
            const juce::Rectangle<int> c = cord->getScreenBounds();
            // With the box's left edge at 200, a cord starting at 170 gives 1, one running from
            // 190 to 260 gives -1, and one from 185 to 195 leaves 0.
            if (c.getX() < target.getX() - 20)
                preference = 1;
            else if (c.getRight() > target.getX())
                preference = -1;
        }

    char text[512] = "";
    char cold = 0;
    // This must come before the colour is chosen, since it also fills in cold, which separates
    // cool inlets from hot ones. For an outlet cold is ignored.
    assist_getstring(jbox, outlet ? ASSIST_OUTLET : ASSIST_INLET, index, text, &cold);
    const juce::Colour ioColour = theme_colour(outlet ? "patcher_outlet" : cold ? "patcher_cool_inlet" : "patcher_hot_inlet");
    const juce::Colour background = theme_colour("assistance_background");

    MyBubbleMessageComponent *b = bubble.getComponent();
    if (!b) {
        b = new MyBubbleMessageComponent;
        bubble = b;
        b->addToDesktop(kBubbleWindowStyle);
        b->setAlwaysOnTop(true);
        b->setFadeTimes(0, 0);
    }
    // The margin grows with the view: 3 at normal zoom, 6 at double.
    b->setStrokeMargin(3.0f * static_cast<float>(patcherComponent.getZoomController()->getZoomFactor()));
    b->setShowArrow(false);
    b->setHorizontalPreference(preference);
    b->setTextColour(theme_colour("assistance_text"));
    b->setColours(background, background, background.darker(0.15f).withAlpha(1.0f));
    b->setRound(4.0);
    if (!b->getActivityIndicator())
        b->setActivityIndicator(std::make_unique<ActivityIndicator>(*b, juce::Colour(40, 40, 40), ioColour, true));
    // The bubble is still made and placed with the preference off, only marked as not painted, and
    // the words go to the clue window. Text up to the first ": " is dropped there: "signal: Left
    // Input" is written as "Left Input". Without that separator the whole text is used.
    if (!views_settings().assistance) {
        b->setPainted(false);
        const char *after = std::strstr(text, ": ");
        symbol *cls = object_classname(jbox_get_object(jbox));
        interface_clue_writetext(outlet ? 7 : cold ? 6 : 5, index, cls ? cls->name : "", after ? after + 2 : text);
    }
    b->showAt(point.x, point.y, target, juce::String::fromUTF8(text));
}

AssistancePatcherComponentListener::~AssistancePatcherComponentListener()
{
    stopTimer();
    if (BoxComponent *box = watchedBox.getComponent())
        box->removeMouseListener(this);
}

// Outlets pass a window of 1000 and inlets 2000. After an entry at 5000 ms, coming to an outlet of
// the same box at 5800 waits 200 ms, while coming at 6200 waits 750. With the command key held
// nothing is recorded, so the last box and time stay as they were.
void AssistancePatcherComponentListener::enterArea(PatcherCanvas *pc, uint32_t window)
{
    if (commandHeld())
        return;
    const auto *box = dynamic_cast<const BoxComponent *>(pc->getMouseNearComponent());
    const uint32_t t = now();
    int delay = 750;
    if (!views_settings().assistance)
        delay = 0;
    else if (box == lastBox && t < lastTime + window)
        delay = 200;
    pending = pc;
    // This pointer is only compared with later boxes and never followed, so it may outlive the box
    // view.
    lastBox = box;
    lastTime = t;
    // A delay of 0 shows at once: the toolkit's timer would wait for the next pass of the loop.
    if (delay == 0)
        timerCallback();
    else
        startTimer(delay);
}

// The timer is left alone: if it still fires, it finds nothing pending and just stops itself.
// Clearing pending also lets mouseMove show annotations again.
void AssistancePatcherComponentListener::exitArea()
{
    pending = nullptr;
    assistance.reset();
    interface_clue_clear(nullptr, 0);
}

void AssistancePatcherComponentListener::mouseConnectBegin(PatcherCanvas *)
{
    connecting = true;
    assistance.reset();
}

void AssistancePatcherComponentListener::mouseConnectEnd(PatcherCanvas *)
{
    connecting = false;
    assistance.reset();
}

void AssistancePatcherComponentListener::mouseEnterBox(BoxComponent *box)
{
    // One box at a time is listened to, so the previous one is let go first, if it still exists.
    if (BoxComponent *previous = watchedBox.getComponent())
        previous->removeMouseListener(this);
    watchedBox = box;
    if (box)
        box->addMouseListener(this, true);
}

void AssistancePatcherComponentListener::mouseExitBox(BoxComponent *box)
{
    if (!box)
        return;
    box->removeMouseListener(this);
    // If another box has been entered already, its watch is kept; only the box being left is
    // forgotten.
    if (watchedBox.getComponent() == box)
        watchedBox = nullptr;
    box->clearAnnotation();
}

void AssistancePatcherComponentListener::mouseMove(const juce::MouseEvent &event)
{
    // Over an inlet or an outlet (an area pending) the assistance speaks instead of the annotation.
    BoxComponent *box = watchedBox.getComponent();
    if (pending || !box)
        return;
    // Near the edges the inlets, outlets and handles have the say.
    constexpr int inset = 8;
    // A box 100 wide and 22 high responds for x from 8 to 91 and y from 8 to 13. A box of 16 or
    // less in either direction has no such middle and never shows its annotation from here.
    const int w = std::max(box->getWidth(), 2 * inset), h = std::max(box->getHeight(), 2 * inset);
    // The event can come from a child of the box, so its position is converted to the box's own
    // coordinates.
    const juce::Point<int> p = event.getEventRelativeTo(box).getPosition();
    if (p.x >= inset && p.x < w - inset && p.y >= inset && p.y < h - inset)
        box->showAnnotation();
}

// Works as a one-shot: the timer is stopped after its first call. pending stays set until the area
// is left, which keeps mouseMove quiet while the bubble shows.
void AssistancePatcherComponentListener::timerCallback()
{
    if (pending)
        makeAssistanceComponent(pending);
    stopTimer();
}

void AssistancePatcherComponentListener::makeAssistanceComponent(PatcherCanvas *pc)
{
    if (!pc || pc->getPresentation()) {
        assistance.reset();
        return;
    }
    // The assignment destroys the old holder before show() runs, so its clearing of the clue
    // window cannot wipe the text of the new one.
    assistance = std::make_unique<AssistanceComponent>(*pc);
    pc->addChildComponent(*assistance);
    assistance->show();
}

}  // namespace vorl::views
