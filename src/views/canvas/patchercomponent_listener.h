// patchercomponent_listener.h: the observers of a patcher component's mouse and editing gestures. A
// listener overrides what it follows; every operation does nothing by default. The component tells its
// listeners last added first.
#pragma once

namespace juce {
class Component;
}

namespace vorl::views {

class BoxComponent;
class PatcherCanvas;

class PatcherComponentListener {
public:
    virtual ~PatcherComponentListener() = default;
    // What the mouse is near: an outlet, an inlet, a cord of an unlocked or of a locked view.
    virtual void mouseEnterOutletArea(PatcherCanvas *) {}
    virtual void mouseExitOutletArea(PatcherCanvas *) {}
    virtual void mouseEnterInletArea(PatcherCanvas *) {}
    virtual void mouseExitInletArea(PatcherCanvas *) {}
    // A pending cord was started; the pending cords were given up or completed.
    virtual void mouseConnectBegin(PatcherCanvas *) {}
    virtual void mouseConnectEnd(PatcherCanvas *) {}
    virtual void mouseEnterBox(BoxComponent *) {}
    virtual void mouseExitBox(BoxComponent *) {}
    virtual void mouseDownOverBox(PatcherCanvas *) {}
    virtual void mouseUpOverBox(PatcherCanvas *) {}
    virtual void mouseEnterLine(PatcherCanvas *) {}
    virtual void mouseDownOverLine(PatcherCanvas *) {}
    virtual void mouseExitLine(PatcherCanvas *) {}
    virtual void mouseEnterLineLocked(PatcherCanvas *) {}
    virtual void mouseExitLineLocked(PatcherCanvas *) {}
    // Boxes being moved or sized: the start (byMouse false for the keys), each step, and the end.
    virtual void moveBoxBegin(PatcherCanvas *, bool /*byMouse*/) {}
    virtual void movedBox(PatcherCanvas *) {}
    virtual void moveBoxEnd(PatcherCanvas *) {}
    virtual void sizeBoxBegin(PatcherCanvas *, bool /*byMouse*/) {}
    virtual void sizedBox(PatcherCanvas *) {}
    virtual void sizeBoxEnd(PatcherCanvas *) {}
    // A cord view about to go.
    virtual void freeingLine(PatcherCanvas *, juce::Component * /*cordView*/) {}
    // Sizing the patcher's window rectangle on the canvas: the start, each step, the end.
    virtual void sizeOpenRectBegin(PatcherCanvas *) {}
    virtual void sizedOpenRect(PatcherCanvas *) {}
    virtual void sizeOpenRectEnd(PatcherCanvas *) {}
    // A watched cord passed a message; its view may be null.
    virtual void lineWatchpointGotMessage(PatcherCanvas *, juce::Component * /*cordView*/) {}
};

}  // namespace vorl::views
