// sizing_listener.h: snapping of boxes while they are moved or sized. Each step snaps the boxes to the
// edges and centres of nearby boxes, to nearly straight cords and to the grid, draws alignment guides
// where a snap took hold, and reports the change ("Δx: 3 Δy: 0") in a bubble beside the boxes or in
// the clue window; sizing the patcher's window rectangle is reported the same way.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/bubbles/layout_bubble.h"
#include "views/overlays/alignment_guide_component.h"
#include "views/canvas/patchercomponent_listener.h"
#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

// Flags of snapBoxes: the edges snapped, and whether the boxes move whole.
enum SnapFlags { SnapLeft = 1, SnapTop = 2, SnapRight = 4, SnapBottom = 8, SnapMove = 16 };

class SizingPatcherComponentListener : public PatcherComponentListener, public juce::Timer {
public:
    explicit SizingPatcherComponentListener(PatcherCanvas &owner) : patcherComponent(owner) {}
    ~SizingPatcherComponentListener() override;

    void moveBoxBegin(PatcherCanvas *, bool mouse) override { begin(mouse); }
    void sizeBoxBegin(PatcherCanvas *, bool mouse) override { begin(mouse); }
    void movedBox(PatcherCanvas *pc) override;
    void sizedBox(PatcherCanvas *pc) override;
    void moveBoxEnd(PatcherCanvas *) override { end(); }
    void sizeBoxEnd(PatcherCanvas *) override { end(); }
    void sizeOpenRectBegin(PatcherCanvas *) override;
    void sizedOpenRect(PatcherCanvas *pc) override;
    void sizeOpenRectEnd(PatcherCanvas *) override;
    // The guides of a keyboard move fade.
    void timerCallback() override;

    // Snaps the boxes (the reference leading) by the flags; applied only to a mouse gesture.
    void snapBoxes(long count, atom *boxes, t_jbox *reference, int flags);
    // The canvas rectangle the window-size feedback points at: the last 100 units of each side.
    static t_rect openRectTarget(double width, double height);

    MyBubbleMessageComponent *getBubble() const { return bubble.getComponent(); }
    juce::Component *getVerticalGuide() const { return verticalGuide.get(); }
    juce::Component *getHorizontalGuide() const { return horizontalGuide.get(); }
    // How long the guides of a keyboard move stay.
    static constexpr int kGuideDelay = 950;

private:
    void begin(bool byMouse);
    void end();
    void fadeGuides();
    // The moved boxes as a list in gesture order.
    std::vector<atom> movedBoxes() const;
    // The rectangle enclosing the boxes listed (not empty).
    t_rect spanOf(std::vector<atom> &list) const;
    void feedback(const char *text, const t_rect &span, long count, const char *one, const char *several);

    PatcherCanvas &patcherComponent;
    LayoutBubble bubble;
    bool byMouse = false;
    std::unique_ptr<AlignmentGuideComponent> verticalGuide, horizontalGuide;
};

}  // namespace vorl::views
