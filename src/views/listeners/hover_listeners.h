// hover_listeners.h: the looks of what the mouse is over in a patcher component: the inlet or outlet
// under the mouse (or under a cord being drawn) lights with the cords joined to it, and a cord hovered
// in an unlocked view takes its hovered look and, over a segment between two corners, a resize cursor.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/canvas/patchercomponent_listener.h"

namespace vorl::views {

class BoxIOComponentListener : public PatcherComponentListener {
public:
    void mouseEnterOutletArea(PatcherCanvas *pc) override { enter(pc, true); }
    void mouseEnterInletArea(PatcherCanvas *pc) override { enter(pc, false); }
    void mouseExitOutletArea(PatcherCanvas *pc) override { exit(pc, true); }
    void mouseExitInletArea(PatcherCanvas *pc) override { exit(pc, false); }

private:
    static void enter(PatcherCanvas *pc, bool outlet);
    static void exit(PatcherCanvas *pc, bool outlet);
};

class PatchlinePatcherComponentListener : public PatcherComponentListener {
public:
    void mouseEnterOutletArea(PatcherCanvas *) override { handleMouseExitLine(); }
    void mouseEnterInletArea(PatcherCanvas *) override { handleMouseExitLine(); }
    void mouseEnterBox(BoxComponent *) override { handleMouseExitLine(); }
    void mouseEnterLine(PatcherCanvas *pc) override;
    void mouseExitLine(PatcherCanvas *pc) override;
    void freeingLine(PatcherCanvas *pc, juce::Component *cordView) override;
    // The held cord loses its hovered look and the canvas its cursor.
    void handleMouseExitLine();

    juce::Component *getHeldLine() const { return held.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> held;
    PatcherCanvas *owner = nullptr;
};

}  // namespace vorl::views
