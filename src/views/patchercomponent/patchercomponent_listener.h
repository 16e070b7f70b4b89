// patchercomponent_listener.h: the observers of a patcher component's mouse and editing gestures. A
// listener overrides what it follows; every operation does nothing by default. The component tells its
// listeners last added first.
#pragma once

namespace juce {
class Component;
}

namespace vorl::views {

class BoxComponent;
class PatcherComponent;

class PatcherComponentListener {
public:
    virtual ~PatcherComponentListener() = default;
    // What the mouse is near: an outlet, an inlet, a cord of an unlocked or of a locked view.
    virtual void mouseEnterOutletArea(PatcherComponent *) {}
    virtual void mouseExitOutletArea(PatcherComponent *) {}
    virtual void mouseEnterInletArea(PatcherComponent *) {}
    virtual void mouseExitInletArea(PatcherComponent *) {}
    // A pending cord was started; the pending cords were given up or completed.
    virtual void mouseConnectBegin(PatcherComponent *) {}
    virtual void mouseConnectEnd(PatcherComponent *) {}
    virtual void mouseEnterBox(BoxComponent *) {}
    virtual void mouseExitBox(BoxComponent *) {}
    virtual void mouseDownOverBox(PatcherComponent *) {}
    virtual void mouseUpOverBox(PatcherComponent *) {}
    virtual void mouseEnterLine(PatcherComponent *) {}
    virtual void mouseDownOverLine(PatcherComponent *) {}
    virtual void mouseExitLine(PatcherComponent *) {}
    virtual void mouseEnterLineLocked(PatcherComponent *) {}
    virtual void mouseExitLineLocked(PatcherComponent *) {}
    // Boxes being moved or sized: the start (byMouse false for the keys), each step, and the end.
    virtual void moveBoxBegin(PatcherComponent *, bool /*byMouse*/) {}
    virtual void movedBox(PatcherComponent *) {}
    virtual void moveBoxEnd(PatcherComponent *) {}
    virtual void sizeBoxBegin(PatcherComponent *, bool /*byMouse*/) {}
    virtual void sizedBox(PatcherComponent *) {}
    virtual void sizeBoxEnd(PatcherComponent *) {}
    // A cord view about to go.
    virtual void freeingLine(PatcherComponent *, juce::Component * /*cordView*/) {}
    // Sizing the patcher's window rectangle on the canvas: the start, each step, the end.
    virtual void sizeOpenRectBegin(PatcherComponent *) {}
    virtual void sizedOpenRect(PatcherComponent *) {}
    virtual void sizeOpenRectEnd(PatcherComponent *) {}
    // A watched cord passed a message; its view may be null.
    virtual void lineWatchpointGotMessage(PatcherComponent *, juce::Component * /*cordView*/) {}
};

}  // namespace vorl::views
