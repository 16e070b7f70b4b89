// probe_listeners.h: probes on patch cords under the mouse. Over a signal cord a signal bubble shows
// the cord's channels, a page of 16 at a time, drawn by the audio engine's visualizers when it has
// them; over another cord the cord's value probe runs. Over a message cord, after 100 ms, a bubble
// shows the last message that passed, and each new one as it passes (posted to the console too while
// Option is held).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/bubbles/mybubble_message_component.h"
#include "views/canvas/patchercomponent_listener.h"
#include "vorl/object.h"

namespace vorl::views {

class PatchlineComponent;

class SignalBubbleComponent : public MyBubbleContentComponent, public juce::KeyListener {
public:
    SignalBubbleComponent(int shown, int total);
    void getContentSize(int &width, int &height) override;
    void paintContent(juce::Graphics &g, int width, int height) override;
    // Space and Right page on, Left back, Up and Down choose the visualizer; other keys are not used.
    bool keyPressed(const juce::KeyPress &key, juce::Component *origin) override;

    // The text rows under the channels: the page and its hint when there are several, then the name.
    juce::StringArray textLines() const;
    int getFirst() const { return first; }
    // The channels on the page: shown, or fewer on the last page.
    int channelsOnPage() const { return std::min(shown, total - first); }
    // Tells the engine's visualizer which channels show.
    void activate() const;

    // The visualizer chosen, shared by every signal bubble and kept in the preferences.
    static int m_visualizer;

private:
    juce::Font font;
    int contentWidth = 100;
    int rowHeight;
    int shown, total, first = 0;
    long visualizerCount = 0;
};

// The listener behind both probes' entry into a cord in a locked view and a cord view's going.
class CordProbeListener : public PatcherComponentListener, public juce::Timer {
public:
    void mouseEnterLineLocked(PatcherCanvas *pc) override { mouseEnterLine(pc); }
    void mouseExitLineLocked(PatcherCanvas *pc) override { mouseExitLine(pc); }
    void freeingLine(PatcherCanvas *pc, juce::Component *cordView) override;
    PatchlineComponent *getCurrentLine() const { return current; }

protected:
    PatchlineComponent *current = nullptr;
};

class SignalProbePatcherComponentListener : public CordProbeListener {
public:
    ~SignalProbePatcherComponentListener() override;
    void mouseEnterLine(PatcherCanvas *pc) override;
    void mouseExitLine(PatcherCanvas *pc) override;
    // The bubble paints again every 100 ms, so the visualizers follow the signal.
    void timerCallback() override;
    SignalBubbleComponent *getBubble() const { return bubble.get(); }

private:
    void dropBubble();

    std::unique_ptr<SignalBubbleComponent> bubble;
    bool probeStarted = false;
    juce::Component::SafePointer<juce::Component> keyFocus;
};

class EventProbePatcherComponentListener : public CordProbeListener {
public:
    ~EventProbePatcherComponentListener() override;
    // Only patchers of the class namespace "box" have event probes.
    void mouseEnterLine(PatcherCanvas *pc) override;
    void mouseExitLine(PatcherCanvas *pc) override;
    // Shows the cord's last message.
    void timerCallback() override;
    void lineWatchpointGotMessage(PatcherCanvas *pc, juce::Component *cordView) override;
    MyBubbleMessageComponent *getBubble() const { return bubble.getComponent(); }

private:
    void postWithOption(const juce::String &text) const;

    juce::Component::SafePointer<MyBubbleMessageComponent> bubble;
    juce::Rectangle<int> lastTarget;
};

}  // namespace vorl::views
