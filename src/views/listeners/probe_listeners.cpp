// probe_listeners.cpp: the signal probe's bubble with its pages of channels and its keys, and the
// event probe's bubble of the last message through a cord.
#include "views/listeners/probe_listeners.h"

#include <cmath>

#include "audiomidi/visualizers/visualizer_hooks.h"
#include "graphics/context/jgraphics_juce.h"
#include "kernel/inout/outlet.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "prefs/translation/translation.h"
#include "views/glue/listener_preferences.h"
#include "views/canvas/patcher_canvas.h"
#include "views/patchline/jpatchline_paint.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using audiomidi::VisualizerHooks;
using audiomidi::visualizer_hooks;

// Milliseconds, used in two ways: the signal probe repaints at this interval, about ten times a
// second, and the event probe waits this long before its bubble appears.
constexpr int kProbeInterval = 100;
constexpr int kFade = 250;
constexpr int kPerPage = 16;
const char *const kDownArrow = " (\xe2\x86\x93 ";

// A null view gives a null cord, so callers can test the cord alone.
_jpatchline *cordOf(PatchlineComponent *view) { return view ? reinterpret_cast<_jpatchline *>(view->getObject()) : nullptr; }

bool isSignalCord(_jpatchline *cord)
{
    static symbol *const signal = gensym("signal"), *const multichannelsignal = gensym("multichannelsignal");
    return jpatchline_istype(cord, signal) || jpatchline_istype(cord, multichannelsignal);
}

// In a locked view a hovered multichannel cord shows its channel count; one no longer hovered drops it.
void multichannelBadge(PatcherCanvas &pc, PatchlineComponent *view)
{
    // Called both on entering and on leaving a cord, which is why the hover state is looked at:
    // the first call puts the badge up and a later one, with the mouse gone, takes the hovered
    // state away.
    static symbol *const multichannelsignal = gensym("multichannelsignal");
    if (!view || !pc.getLocked() || !jpatchline_istype(cordOf(view), multichannelsignal) ||
        !cord::isMultichannelSignal(view->getObject()))
        return;
    if (!view->getInfoBadge())
        view->showTemporaryBadge();
    else if (!view->getMouseIsOver())
        view->setMouseIsOver(false);
}

juce::Point<int> mouseOnScreen() { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt(); }

}  // namespace

// Shared by all signal bubbles, so the visualizer chosen in one is kept for the next. The value -1
// means the preference has not been read yet.
int SignalBubbleComponent::m_visualizer = -1;

// rowHeight is worked out from font, so font has to be declared before it in the class.
SignalBubbleComponent::SignalBubbleComponent(int shownCount, int totalCount)
    : font(systemfontname(), 10.0f, juce::Font::plain),
      rowHeight(static_cast<int>(std::ceil(font.getHeight() + 2))),
      shown(shownCount),
      total(totalCount)
{
    static symbol *const visualizer_index = gensym("visualizer_index");
    if (m_visualizer == -1) {
        // The first visualizer, 0, stands when there is no preferences dictionary.
        long index = 0;
        if (_dictionary *prefs = simpleprefs_dictionary())
            dictionary_getlong(prefs, visualizer_index, &index);
        m_visualizer = static_cast<int>(index);
    }
    if (const VisualizerHooks *hooks = visualizer_hooks("__visualizers_list__"); hooks && hooks->count)
        visualizerCount = hooks->count();
}

void SignalBubbleComponent::getContentSize(int &width, int &height)
{
    width = contentWidth;
    // One row for each channel shown and one for the visualizer's name, plus two for the paging
    // lines when there are more channels than rows. With 16 of 40 shown that is 19 rows. The count
    // must agree with the lines textLines() returns, or text falls outside the bubble.
    height = rowHeight * (shown + 1) + (shown < total ? 2 * rowHeight : 0);
}

// Tells the visualizer hooks which channels are on view. It has to be called again whenever the
// page or the visualizer changes, as keyPressed() does.
void SignalBubbleComponent::activate() const
{
    if (const VisualizerHooks *hooks = visualizer_hooks("visualizers_activate"); hooks && hooks->activate)
        hooks->activate(nullptr, m_visualizer, first, channelsOnPage());
}

juce::StringArray SignalBubbleComponent::textLines() const
{
    juce::StringArray lines;
    if (shown < total) {
        // Channels are counted from 0 inside and from 1 on screen, so the first page of 40 reads
        // "1 - 16 of 40".
        lines.add(juce::String::formatted(str_tr("%d - %d of %d"), first + 1, first + channelsOnPage(), total));
        lines.add(str_tr("Press Space for More"));
    }
    juce::String name;
    if (const VisualizerHooks *hooks = visualizer_hooks("visualizers_getname"); hooks && hooks->getname) {
        char buffer[512] = "";
        hooks->getname(nullptr, m_visualizer, buffer, sizeof buffer);
        name = juce::String::fromUTF8(buffer);
        if (visualizerCount >= 2) {
            char other[512] = "";
            // The name after the arrow is the one the down key would choose; the remainder wraps
            // it, so with three visualizers the last, 2, offers 0.
            hooks->getname(nullptr, (m_visualizer + 1) % visualizerCount, other, sizeof other);
            name += juce::String::fromUTF8(kDownArrow) + juce::String::fromUTF8(other) + ")";
        }
    }
    // Added even when empty, so the number of lines stays what getContentSize() allowed for.
    lines.add(name);
    return lines;
}

void SignalBubbleComponent::paintContent(juce::Graphics &g, int, int)
{
    const VisualizerHooks *hooks = visualizer_hooks("visualizers_paintchannels");
    if (!hooks || !hooks->paintchannels)
        return;
    juce::Colour audio = juce::Colours::black, text = PatcherCanvas::s_assistance_textcolor;
    jcolor_getjucecolor(gensym("audiocolor"), audio);
    jcolor_getjucecolor(gensym("vorlwindow_posttext"), text);
    // The colour found is stored back, and the next paint starts from it before looking the theme
    // colour up.
    PatcherCanvas::s_assistance_textcolor = text;
    int hm = 0, vm = 0;
    getMargins(hm, vm);
    g.setOrigin(hm / 2, vm / 2);
    int w = 0, h = 0;
    getContentSize(w, h);
    const t_jrgba a = jrgba_from_juce_color(audio), t = jrgba_from_juce_color(text);
    const double audioColour[] = {a.red, a.green, a.blue, a.alpha}, textColour[] = {t.red, t.green, t.blue, t.alpha};
    // The context wraps g only for the hook's drawing and is destroyed before the text is drawn.
    // If it can't be made, the text still appears.
    if (t_jgraphics *jg = jgraphics_create_internal(g, {}, w, h)) {
        hooks->paintchannels(jg, first, channelsOnPage(), audioColour, textColour, w, h, rowHeight, m_visualizer);
        jgraphics_destroy(jg);
    }
    g.setFont(font);
    const juce::StringArray lines = textLines();
    for (int i = 0; i < lines.size(); ++i) {
        const bool pageLine = shown < total && i == 0;
        g.setColour(pageLine ? text : text.withAlpha(0.8f));
        // Text rows follow the channel rows: with 16 shown they are rows 16, 17 and 18. Using
        // shown rather than the channels on the current page keeps them in place on a short last
        // page.
        const int row = shown + i;
        g.drawSingleLineText(lines[i], 0, juce::roundToInt(font.getAscent() + rowHeight * row + font.getDescent()));
    }
}

bool SignalBubbleComponent::keyPressed(const juce::KeyPress &key, juce::Component *)
{
    static symbol *const visualizer_index = gensym("visualizer_index");
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::rightKey) {
        // With 40 channels in pages of 16 the first channel goes 0, 16, 32 and back to 0. With
        // everything on one page the key is still consumed but moves nothing.
        if (shown < total) {
            first += shown;
            if (first >= total)
                first = 0;
        }
    } else if (code == juce::KeyPress::leftKey) {
        if (shown < total) {
            first -= shown;
            // Going back from the start lands on a full page ending at the last channel: with 40
            // channels and 16 rows, first becomes 24, so channels 25 to 40 show.
            if (first < 0)
                first = total - shown;
        }
    } else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey) {
        const int was = m_visualizer;
        // The choice wraps both ways: with three visualizers, up from 0 gives 2 and down from 2
        // gives 0.
        if (code == juce::KeyPress::upKey)
            m_visualizer = visualizerCount != 0 && was < 1 ? static_cast<int>(visualizerCount) - 1 : was - 1;
        else
            m_visualizer = visualizerCount != 0 && was + 1 >= visualizerCount ? 0 : was + 1;
        // Stored under the key the constructor reads, so the choice can be picked up again when
        // m_visualizer is still -1.
        if (_dictionary *prefs = simpleprefs_dictionary())
            dictionary_appendlong(prefs, visualizer_index, m_visualizer);
    } else {
        // Returning false lets keys that mean nothing here go on to the component that has the
        // focus.
        return false;
    }
    repaint();
    activate();
    return true;
}

// Ends the probe while the cord's view can still be used, since mouseExitLine() sends messages to
// the cord through current. Afterwards no pointer to the freed view may remain.
void CordProbeListener::freeingLine(PatcherCanvas *pc, juce::Component *cordView)
{
    if (cordView && cordView == current) {
        mouseExitLine(pc);
        current = nullptr;
    }
}

SignalProbePatcherComponentListener::~SignalProbePatcherComponentListener()
{
    stopTimer();
    dropBubble();
}

void SignalProbePatcherComponentListener::dropBubble()
{
    if (!bubble)
        return;
    // The component that had the focus may have been deleted in the meantime, and then there is
    // nothing to detach from.
    if (juce::Component *focus = keyFocus.getComponent())
        focus->removeKeyListener(bubble.get());
    keyFocus = nullptr;
    juce::Desktop::getInstance().getAnimator().fadeOut(bubble.get(), bubble->getFadeOutTime());
    bubble.reset();
}

void SignalProbePatcherComponentListener::mouseEnterLine(PatcherCanvas *pc)
{
    static symbol *const startprobe = gensym("startprobe"), *const getprobevalue = gensym("getprobevalue");
    auto *view = dynamic_cast<PatchlineComponent *>(pc->getMouseNearComponent());
    _jpatchline *cord = cordOf(view);
    if (!cord)
        return;
    multichannelBadge(*pc, view);
    // Other cords get no bubble from this listener. The result starts at -1, and only if
    // startprobe changes it is a value fetched and the cord remembered, which lets mouseExitLine()
    // send the matching endprobe.
    if (!isSignalCord(cord)) {
        probeStarted = true;
        long result = -1;
        object_method(cord, startprobe, &result);
        if (result != -1) {
            double value = 0;
            void *data = nullptr;
            object_method(cord, getprobevalue, reinterpret_cast<void *>(result), &value, &data);
            // The data handed back is owned by the caller and not needed here, so it is freed at
            // once.
            sysmem_freeptr(data);
            current = view;
        }
        return;
    }
    if (!views_settings().probe_enable)
        return;
    // Stays 0 if startprobe writes nothing, and then no bubble is made.
    long channels = 0;
    object_method(cord, startprobe, &channels);
    if (channels <= 0)
        return;
    current = view;
    dropBubble();
    // A cord of 40 channels gets 16 rows and paging; one of 2 gets 2 rows and none, since shown
    // equals total.
    bubble = std::make_unique<SignalBubbleComponent>(static_cast<int>(std::min<long>(channels, kPerPage)),
                                                     static_cast<int>(channels));
    bubble->activate();
    bubble->setFadeTimes(kFade, kFade);
    bubble->setRound(6.0);
    bubble->setMargins(7, 7, 0);
    bubble->setMinimumWidth(90);
    bubble->addToDesktop(kBubbleWindowStyle);
    const juce::Point<int> m = mouseOnScreen();
    // An 8 by 8 square centred on the mouse serves as the target to point at: with the mouse at
    // 300, 200 it runs from 296, 196 to 304, 204.
    bubble->setPosition(m.x, m.y, {m.x - 4, m.y - 4, 8, 8});
    bubble->fadeIn();
    // The bubble takes no keys itself: it listens to whoever has them.
    juce::Component *focus = juce::Component::getCurrentlyFocusedComponent();
    // With no focused component the canvas is listened to instead. Whichever is used is
    // remembered, so dropBubble() detaches from the same one even if the focus moves later.
    if (!focus)
        focus = pc;
    focus->addKeyListener(bubble.get());
    keyFocus = focus;
    startTimer(kProbeInterval);
}

void SignalProbePatcherComponentListener::mouseExitLine(PatcherCanvas *pc)
{
    static symbol *const exitprobe = gensym("exitprobe"), *const endprobe = gensym("endprobe");
    stopTimer();
    // With probing turned off the cord gets exitprobe and says through changed whether its look
    // needs repainting.
    if (!views_settings().probe_enable && current) {
        long changed = 0;
        object_method(cordOf(current), exitprobe, &changed);
        if (changed)
            current->repaint();
    }
    if (bubble || probeStarted) {
        if (current)
            object_method(cordOf(current), endprobe);
        dropBubble();
    }
    multichannelBadge(*pc, dynamic_cast<PatchlineComponent *>(pc->getMouseNearComponent()));
    // Cleared last, because the messages above are sent to the cord through it.
    current = nullptr;
}

void SignalProbePatcherComponentListener::timerCallback()
{
    // The preference is checked at each tick, so turning the probe off freezes an open bubble
    // without closing it.
    if (views_settings().probe_enable && bubble)
        bubble->repaint();
}

EventProbePatcherComponentListener::~EventProbePatcherComponentListener()
{
    stopTimer();
    if (MyBubbleMessageComponent *b = bubble.getComponent())
        b->fadeOutAndDelete();
}

// Takes only cords that carry messages, in patchers whose class namespace is "box"; signal cords
// are left to the signal probe. Nothing happens while g_outlet_cache is zero.
void EventProbePatcherComponentListener::mouseEnterLine(PatcherCanvas *pc)
{
    static symbol *const box = gensym("box"), *const plq_matrix = gensym("plq_matrix"),
                         *const classnamespace = gensym("classnamespace");
    if (!g_outlet_cache.load(std::memory_order_relaxed))
        return;
    auto *view = dynamic_cast<PatchlineComponent *>(pc->getMouseNearComponent());
    _jpatchline *cord = cordOf(view);
    if (!cord || object_attr_getsym(pc->getPatcher(), classnamespace) != box || jpatchline_issignaltype(cord) || jpatchline_istype(cord, plq_matrix))
        return;
    // A repeated entry for the same cord with no exit between refreshes the bubble at once. A new
    // cord first waits out the timer, so passing quickly over cords does not raise bubbles.
    if (view == current) {
        timerCallback();
        return;
    }
    current = view;
    startTimer(kProbeInterval);
}

void EventProbePatcherComponentListener::timerCallback()
{
    static symbol *const eventprobe_start = gensym("eventprobe_start");
    if (!cordOf(current))
        return;
    // One showing for each start of the timer; later messages reach the bubble through
    // lineWatchpointGotMessage().
    stopTimer();
    const juce::String text = PatchlineComponent::getProbeValues(current);
    object_method(cordOf(current), eventprobe_start);
    // A bubble shown before for this cord gives way to the new one.
    if (MyBubbleMessageComponent *old = bubble.getComponent())
        old->fadeOutAndDelete();
    auto *b = new MyBubbleMessageComponent;
    // The member is a safe pointer and the bubble deletes itself through fadeOutAndDelete(), so it
    // must not be deleted directly.
    bubble = b;
    b->setFadeTimes(kFade, kFade);
    b->setRound(6.0);
    b->setMargins(7, 7, 0);
    b->setMinimumWidth(20);
    b->addToDesktop(kBubbleWindowStyle);
    const juce::Point<int> m = mouseOnScreen();
    lastTarget = {m.x - 4, m.y - 4, 8, 8};
    b->showAt(lastTarget, text);
    postWithOption(text);
}

// Changes the text of the open bubble in place. Messages through other cords are ignored, and an
// empty reading leaves the last text standing.
void EventProbePatcherComponentListener::lineWatchpointGotMessage(PatcherCanvas *, juce::Component *cordView)
{
    MyBubbleMessageComponent *b = bubble.getComponent();
    if (!b || !cordView || cordView != current)
        return;
    const juce::String text = PatchlineComponent::getProbeValues(current);
    if (text.isEmpty())
        return;
    b->setText(text);
    postWithOption(text);
}

// With Alt held the text is also posted to the console on behalf of the object the cord comes
// from, or of its box when that holds no object. It relies on current being set.
void EventProbePatcherComponentListener::postWithOption(const juce::String &text) const
{
    if (!juce::ModifierKeys::getCurrentModifiers().isAltDown())
        return;
    t_jbox *source = jpatchline_get_box1(reinterpret_cast<object *>(cordOf(current)));
    if (!source)
        return;
    object *obj = jbox_get_object(source);
    // The text goes in as an argument, not as the format, so a percent sign in a message is
    // printed as it is.
    object_post(obj ? obj : reinterpret_cast<object *>(source), "%s", text.toRawUTF8());
}

void EventProbePatcherComponentListener::mouseExitLine(PatcherCanvas *)
{
    static symbol *const eventprobe_stop = gensym("eventprobe_stop");
    stopTimer();
    // The cord is told to stop before current is cleared, since afterwards it could no longer be
    // reached.
    if (_jpatchline *cord = cordOf(current))
        object_method(cord, eventprobe_stop);
    if (MyBubbleMessageComponent *b = bubble.getComponent())
        b->fadeOutAndDelete();
    // The bubble lives on while it fades, so the safe pointer would still find it. Clearing it
    // here keeps late messages from changing its text and the next showing from fading it twice.
    bubble = nullptr;
    current = nullptr;
}

}  // namespace vorl::views
