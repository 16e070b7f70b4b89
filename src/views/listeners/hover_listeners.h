// hover_listeners.h: the looks of what the mouse is over in a patcher component: the inlet or outlet
// under the mouse (or under a cord being drawn) lights with the cords joined to it, and a cord hovered
// in an unlocked view takes its hovered look and, over a segment between two corners, a resize cursor.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/patchercomponent/patchercomponent_listener.h"

namespace vorl::views {

class BoxIOComponentListener : public PatcherComponentListener {
public:
    void mouseEnterOutletArea(PatcherComponent *pc) override { enter(pc, true); }
    void mouseEnterInletArea(PatcherComponent *pc) override { enter(pc, false); }
    void mouseExitOutletArea(PatcherComponent *pc) override { exit(pc, true); }
    void mouseExitInletArea(PatcherComponent *pc) override { exit(pc, false); }

private:
    static void enter(PatcherComponent *pc, bool outlet);
    static void exit(PatcherComponent *pc, bool outlet);
};

class PatchlinePatcherComponentListener : public PatcherComponentListener {
public:
    void mouseEnterOutletArea(PatcherComponent *) override { handleMouseExitLine(); }
    void mouseEnterInletArea(PatcherComponent *) override { handleMouseExitLine(); }
    void mouseEnterBox(BoxComponent *) override { handleMouseExitLine(); }
    void mouseEnterLine(PatcherComponent *pc) override;
    void mouseExitLine(PatcherComponent *pc) override;
    void freeingLine(PatcherComponent *pc, juce::Component *cordView) override;
    // The held cord loses its hovered look and the canvas its cursor.
    void handleMouseExitLine();

    juce::Component *getHeldLine() const { return held.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> held;
    PatcherComponent *owner = nullptr;
};

}  // namespace vorl::views
