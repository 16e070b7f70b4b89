// drawer_component.h: the sidebar drawer on the right of a patcher window frame, which shows the
// component of the active tool, and the 3-pixel divider beside it (or beside the file browser's bar)
// that the user drags to change the width of what it divides.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherFrameComponent;

// Told of a divider's drag: its start, each step with the width asked for, and its end with the bounds
// the target had when it began.
class DividerComponentListener {
public:
    virtual ~DividerComponentListener() = default;
    virtual void dividerBarDragStart(juce::Component *target) = 0;
    virtual void dividerBarDragged(juce::Component *target, int width, int height) = 0;
    virtual void dividerBarDragStop(juce::Component *target, juce::Rectangle<int> boundsAtStart) = 0;
};

class DividerComponent : public juce::Component {
public:
    // The side of the divider the target lies on: left of it (grows when dragged right) or right of it
    // (grows when dragged left).
    enum Side { targetOnLeft = 3, targetOnRight = 7 };
    static constexpr int kWidth = 3;

    DividerComponent(juce::Component *target, DividerComponentListener *listener, int side, int minimumWidth);

    // The width a drag that has moved dx pixels to the right asks for: never below the minimum, never
    // past the room the parent leaves beside the divider.
    int widthForDrag(int dx) const;

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    bool windowCountsAsActive() const;

    juce::Rectangle<int> boundsAtStart;
    juce::Component *target;
    DividerComponentListener *listener;
    int side;
    int minimumWidth;
};

// Holds the active tool's component (not owned) and fills itself with it.
class DrawerComponent : public juce::Component {
public:
    // Takes the width the frame's view's drawer controller answers, and the frame's height.
    explicit DrawerComponent(PatcherFrameComponent &frame);
    void setContentComponent(juce::Component *content);
    juce::Component *getContentComponent() const { return content.get(); }
    int getRememberedWidth() const { return rememberedWidth; }
    void setRememberedWidth(int width) { rememberedWidth = width; }
    object *getDrawerController() const { return drawercontroller; }
    void resized() override;

private:
    PatcherFrameComponent &frame;
    juce::WeakReference<juce::Component> content;
    object *drawercontroller;
    int rememberedWidth;
};

}  // namespace vorl::views
