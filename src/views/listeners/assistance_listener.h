// assistance_listener.h: inlet and outlet assistance. A moment after the mouse comes to an inlet or an
// outlet of a box in an unlocked view, a bubble beside it tells what the inlet or outlet is for (or,
// with the preference "assistance" off, the clue window does at once).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

#include "views/bubbles/mybubble_message_component.h"
#include "views/canvas/patchercomponent_listener.h"
#include "vorl/systime.h"

namespace vorl::views {

// The bubble's holder: an invisible child of the patcher component that takes no clicks and owns the
// bubble's lifetime.
class AssistanceComponent : public juce::Component {
public:
    explicit AssistanceComponent(PatcherCanvas &pc);
    ~AssistanceComponent() override;
    // Shows the text of the inlet or outlet the mouse is near, in the bubble or the clue window.
    void show();
    MyBubbleMessageComponent *getBubble() const { return bubble.getComponent(); }

private:
    PatcherCanvas &patcherComponent;
    juce::Component::SafePointer<MyBubbleMessageComponent> bubble;
};

class AssistancePatcherComponentListener : public PatcherComponentListener, public juce::Timer, public juce::MouseListener {
public:
    ~AssistancePatcherComponentListener() override;

    void mouseEnterOutletArea(PatcherCanvas *pc) override { enterArea(pc, 1000); }
    void mouseEnterInletArea(PatcherCanvas *pc) override { enterArea(pc, 2000); }
    void mouseExitOutletArea(PatcherCanvas *) override { exitArea(); }
    void mouseExitInletArea(PatcherCanvas *) override { exitArea(); }
    void mouseConnectBegin(PatcherCanvas *) override;
    void mouseConnectEnd(PatcherCanvas *) override;
    // While the mouse is over a box view (and its children), its moves well inside the box show the
    // box's annotation in the clue window.
    void mouseEnterBox(BoxComponent *box) override;
    void mouseExitBox(BoxComponent *box) override;
    void mouseMove(const juce::MouseEvent &event) override;
    void timerCallback() override;
    // Replaces the assistance shown with one for the part of pc the mouse is near; none in presentation.
    void makeAssistanceComponent(PatcherCanvas *pc);

    AssistanceComponent *getAssistanceComponent() const { return assistance.get(); }
    bool isConnecting() const { return connecting; }
    // The millisecond clock the delays are measured with (the system's by default).
    void setClock(uint32_t (*clock)()) { now = clock; }

private:
    // The delay before assistance shows: 200 ms for the same box within window ms of the last area
    // entry, else 750 ms; none with the preference off.
    void enterArea(PatcherCanvas *pc, uint32_t window);
    void exitArea();

    std::unique_ptr<AssistanceComponent> assistance;
    bool connecting = false;
    PatcherCanvas *pending = nullptr;
    const BoxComponent *lastBox = nullptr;
    uint32_t lastTime = 0;
    // The box view this listens to the mouse of.
    juce::Component::SafePointer<BoxComponent> watchedBox;
    uint32_t (*now)() = systime_ms;
};

}  // namespace vorl::views
