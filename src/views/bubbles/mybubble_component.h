// mybubble_component.h: bubbles, the small floating windows with a rounded outline that show a short
// text next to what it is about (a cord's watchpoint message, for one). A bubble places itself beside
// its target on the side with the most room inside the screen, and a content bubble follows its
// target component, fades in and out, and can delete itself a while after it was shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class MyBubbleComponent : public juce::Component {
public:
    MyBubbleComponent();

    // The content's size in pixels, and painting it at the content area's origin.
    virtual void getContentSize(int &width, int &height) = 0;
    virtual void paintContent(juce::Graphics &g, int width, int height) = 0;

    // Places the bubble beside the target (screen coordinates).
    void setPosition(const juce::Rectangle<int> &target);
    // Builds the outline around the content rectangle and sets the bounds (screen coordinates).
    void updatePathAndBounds(int tipX, int tipY, const juce::Rectangle<int> &content);
    void paint(juce::Graphics &g) override;

    const juce::Rectangle<int> &getTargetArea() const { return targetArea; }
    const juce::Rectangle<int> &getContentArea() const { return contentArea; }

private:
    juce::Path bubblePath;
    juce::Rectangle<int> contentArea;
    juce::Rectangle<int> targetArea;
    float cornerSize = 3.0f;
    int horizontalMargin = 16, verticalMargin = 16;
    int arrowGap = 10;
    float strokeMargin = 3.0f;
    int extraHeight = 0;
    int minimumWidth = 0;
    bool painted = true;
    bool showArrow = false;
    juce::Colour outlineColour;
    int preferredSide = -1;
};

class MyBubbleContentComponent : public MyBubbleComponent, public juce::ComponentListener, public juce::Timer {
public:
    ~MyBubbleContentComponent() override;

    void setFadeTimes(int fadeIn, int fadeOut);
    // How long the bubble stays after it was shown before it deletes itself; 0 keeps it.
    void setDisplayTime(int ms) { displayTime = ms; }
    // Shows the bubble beside the target component: true when it became visible, which it does only for
    // an application in front and a target not covered by another window.
    bool showContentAt(juce::Component *target);
    // Fades out and deletes the bubble (the fading image stays with the toolkit's animator).
    void fadeOutAndDelete();

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void timerCallback() override;

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;
    void componentBeingDeleted(juce::Component &c) override;
    void componentVisibilityChanged(juce::Component &c) override;
    void componentParentHierarchyChanged(juce::Component &c) override;
    // The bubble goes with its target.
    void targetGone();
    void fadeIn();
    bool targetIsVisibleOnScreen(juce::Component &target, bool hadTarget);

    int fadeInTime = 0, fadeOutTime = 0;
    int displayTime = 0;
    bool mouseOver = false;
    juce::Component *targetComponent = nullptr;
};

}  // namespace vorl::views
