// patchlinecomponent.h: the view of one patch cord on a patcher canvas. It keeps the cord's selection,
// paints the cord by asking it to paint itself, answers the canvas's hit tests through the cord's own,
// and owns what shows on the cord: the end handles while it is selected, its badge, the channel badge
// while the mouse is over a multichannel cord, the debugger's message animation and the bubble of the
// last message its watchpoint saw.
#pragma once

#include <memory>
#include <vector>

#include "views/canvas/selectable_component.h"

namespace vorl::views {

class PatchlineHandleComponent;
class PatchlineBadgeComponent;
class PatchlineInfoBadgeComponent;
class PatchlineMessageAnimation;
class WatchpointDisplayComponent;

class PatchlineComponent : public SelectableComponent {
public:
    static const juce::Identifier PROP_PATCHLINECOMPONENT;

    PatchlineComponent(PatcherCanvas &owner, object *line);
    // Takes itself out of its patcher component's table and deletes what it owns.
    ~PatchlineComponent() override;

    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    t_rect getTargetBoundsCanvasRelative() const override;
    object *getObject() override { return line; }
    symbol *getType() override;
    void selectionStatusChanged(bool selected) override;
    // Both drop the canvas's copy of the cord views' bounds.
    void moved() override;
    void resized() override;
    // The point hits when a square of 3.5 units (at least one pixel) around it meets the cord.
    bool hitTest(int x, int y) override;

    // Whether the cord crosses rect (pixels of the canvas component), with the segment hit.
    bool intersects(juce::Rectangle<int> rect, int *segment) const;
    // Takes the handle over from the cord it is on, so that a drag from it goes on when its cord is
    // replaced by this one.
    void movePatchlineHandleComponentToThisLine(PatchlineHandleComponent *handle);
    // Lights (or puts out) the outlet and the inlet the cord joins, on their box views.
    void hiliteConnectedInletAndOutlet(bool on);
    // The hovered look: the badge follows, and a multichannel cord shows its channel count.
    void setMouseIsOver(bool on);
    bool getMouseIsOver() const { return mouseOver; }
    // A cord with a wiretap or disabled has a badge; any other has none.
    void updateBadge();
    // Turns the debugger's state of the cord into the message animation.
    void updatePulsation();
    // Shows the watchpoint's last message in a bubble at the badge.
    void watchpointGotMessage();
    // Shows the channel badge anew.
    void showTemporaryBadge();
    // The two consecutive points of the cord farthest apart (the first such pair); all 0 with fewer
    // than two points.
    void getLongestSegmentCanvasRelative(double &x1, double &y1, double &x2, double &y2) const;

    PatcherCanvas &getPatcherComponent() const { return owner; }
    PatchlineBadgeComponent *getBadge() const { return badge.get(); }
    PatchlineInfoBadgeComponent *getInfoBadge() const { return infoBadge.get(); }
    PatchlineMessageAnimation *getMessageAnimation() const { return messageAnimation.get(); }
    WatchpointDisplayComponent *getWatchpointDisplay() const;
    const std::vector<std::unique_ptr<PatchlineHandleComponent>> &getHandles() const { return handles; }
    // Called by the message animation when it has run its course: it goes.
    void messageAnimationEnded();
    // The cord's badge and message animation hear of each change of the cord after it, as the toolkit's
    // change messages come. The broadcaster is made for the first listener: most cords never have one,
    // and making it costs an allocation a cord.
    void addChangeListener(juce::ChangeListener *listener);
    void removeChangeListener(juce::ChangeListener *listener);
    void sendChangeMessage();

    // The text of the cord's event-probe data: the last message that left its outlet since the cord
    // was connected (at most ten atoms, then " ..."), else "no data".
    static juce::String getProbeValues(PatchlineComponent *component);

private:
    PatcherCanvas &owner;
    object *line;
    bool mouseOver = false;
    // Before its listeners, which leave it as they go.
    std::unique_ptr<juce::ChangeBroadcaster> changes;
    std::vector<std::unique_ptr<PatchlineHandleComponent>> handles;
    std::unique_ptr<PatchlineBadgeComponent> badge;
    std::unique_ptr<PatchlineInfoBadgeComponent> infoBadge;
    juce::Component::SafePointer<juce::Component> watchpointDisplay;
    std::unique_ptr<PatchlineMessageAnimation> messageAnimation;
};

}  // namespace vorl::views
