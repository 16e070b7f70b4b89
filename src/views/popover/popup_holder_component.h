// popup_holder_component.h: the popover window: a borderless desktop window that holds a patcher view's
// canvas inside a rounded border, optionally with an arrow pointing at the toolbar button it belongs to.
// It places itself beside that button, keeps itself on the screen, follows its owner window, grows in and
// shrinks out through the desktop's animator (telling a listener when the growing starts and ends), can
// be dragged by its background, and, shown modally, hides itself on a click elsewhere.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

#include "views/popover/popover_placement.h"
#include "views/popover/window_follower.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::views {

class JPopupHolderComponent final : public juce::Component, public juce::ChangeListener {
public:
    explicit JPopupHolderComponent(object *hostedView);
    ~JPopupHolderComponent() override;

    // Holds the component as the canvas (visible, filling the inner area); the holder takes the canvas's
    // size grown by the insets. A null component only drops the one held.
    void setPatcherComponent(juce::Component *component);
    juce::Component *getPatcherComponent() const { return patcherComponent.getComponent(); }
    // The holder takes the smallest integer rectangle around the one given, grown by the insets.
    void setrect(const t_rect &rect);
    juce::BorderSize<int> getInsets() const;

    void vis(bool modal);
    void invis();
    // Where the popover is, or was when it last shrank out (the animator leaves it at a strip).
    juce::Rectangle<int> getRestingBounds() const { return boundsBeforeHiding.value_or(getBounds()); }
    bool isModalPopover() const { return modal; }
    void positionNearToolbarButton();
    void adjustBoundsToKeepOnScreen();
    void addWindowFollower();
    // Drops the follower while its target still exists (a window about to be moved on purpose).
    void dropWindowFollower();
    WindowFollower *getWindowFollower() const { return follower.get(); }
    void setupClickScreenComponent();
    juce::Component *getClickScreen() const { return clickScreen.get(); }
    // The button's screen bounds and its toolbar's position, from the owner view; both untouched when
    // there is no owner view, command or button.
    void getToolbarButtonRectAndBar(juce::Rectangle<int> &rect, long &bar) const;
    juce::Colour getBackgroundColor() const;
    juce::Path setupBorderPath() const;

    // The attributes.
    object *ownerView = nullptr;
    symbol *toolbarCommand = nullptr;
    object *animationListener = nullptr;
    bool followOwnerView = false;
    bool ignoreKeyPresses = false;
    bool positionInsideToolbar = false;
    bool canDragBackground = false;
    int toolbarOffset = 0;
    int animationTime = 0;
    int animationGrowPos = 5;
    void setDrawArrow(bool on);
    bool getDrawArrow() const { return drawArrow; }
    void setClickScreenShouldBlockMouse(bool on);
    bool getClickScreenShouldBlockMouse() const { return clickScreenShouldBlockMouse; }
    void setBorderThickness(float thickness);
    float getBorderThickness() const { return borderThickness; }
    void setBorderCornerSize(float size);
    float getBorderCornerSize() const { return borderCornerSize; }
    void setBorderColour(juce::Colour colour);
    juce::Colour getBorderColour() const { return borderColour; }
    void setFollowEdges(int mask);
    int getFollowEdges() const { return followEdges; }
    ArrowSide getArrowSide() const { return arrowSide; }
    juce::Point<int> getArrowPoint() const { return arrowPoint; }
    int getArrowSize() const { return arrowSize; }

    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void inputAttemptWhenModal() override;
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;

private:
    void animateVisible();
    void stopListeningToAnimator();
    void tellAnimationListener(const char *message);

    object *hostedView;
    std::unique_ptr<WindowFollower> follower;
    juce::Component::SafePointer<juce::Component> patcherComponent;
    juce::Component::SafePointer<juce::Component> contentComponent;
    std::unique_ptr<juce::Component> clickScreen;
    juce::Point<int> dragOrigin;
    bool drawArrow = false;
    juce::Point<int> arrowPoint;
    ArrowSide arrowSide = ArrowSide::top;
    int arrowSize = 16;
    bool modal = false;
    bool clickScreenShouldBlockMouse = false;
    bool animating = false;
    bool heardAnimationStart = false;
    bool hiding = false;
    // Where the holder was when it shrank out: the toolkit's animator leaves it at the strip it shrank to.
    std::optional<juce::Rectangle<int>> boundsBeforeHiding;
    juce::Colour borderColour{0xff555555};
    float borderThickness = 3.0f;
    float borderCornerSize = 10.0f;
    int followEdges = WindowFollower::followLeft;
};

}  // namespace vorl::views
