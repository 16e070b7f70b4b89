// mybubble_component.h: bubbles, the small floating windows with a rounded outline that show a short
// text next to what it is about (a cord's watchpoint message, for one). A bubble places itself beside
// its target on the side with the most room inside the screen, and a content bubble follows its
// target component, fades in and out, and can delete itself a while after it was shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// A bubble's desktop window: a passing window that takes neither clicks nor keys.
inline constexpr int kBubbleWindowStyle = juce::ComponentPeer::windowIsTemporary |
                                          juce::ComponentPeer::windowIgnoresMouseClicks |
                                          juce::ComponentPeer::windowIgnoresKeyPresses;

class MyBubbleComponent : public juce::Component {
public:
    MyBubbleComponent();

    // The content's size in pixels, and painting it at the content area's origin.
    virtual void getContentSize(int &width, int &height) = 0;
    virtual void paintContent(juce::Graphics &g, int width, int height) = 0;

    // Places the bubble beside the target (screen coordinates).
    void setPosition(const juce::Rectangle<int> &target);
    // Places the bubble near the point (x, y) that lies in or on the target, above or below the target and
    // to one side of the point, by the horizontal preference (screen coordinates).
    void setPosition(int x, int y, const juce::Rectangle<int> &target);
    // Builds the outline around the content rectangle and sets the bounds (screen coordinates).
    void updatePathAndBounds(int tipX, int tipY, const juce::Rectangle<int> &content);
    void paint(juce::Graphics &g) override;

    const juce::Rectangle<int> &getTargetArea() const { return targetArea; }
    const juce::Rectangle<int> &getContentArea() const { return contentArea; }
    // The point the bubble was last placed near; (-1, -1) when it was placed by a rectangle.
    juce::Point<int> getPlacementPoint() const { return point; }

    // Margins added to the content, the last one below the content area only.
    void setMargins(int horizontal, int vertical, int extra);
    void getMargins(int &horizontal, int &vertical) const;
    void setMinimumWidth(int width) { minimumWidth = width; }
    void setRound(double size) { cornerSize = static_cast<float>(size); }
    void setShowArrow(bool show) { showArrow = show; }
    void setArrowGap(int gap) { arrowGap = gap; }
    void setStrokeMargin(float margin) { strokeMargin = margin; }
    // A bubble that does not paint still takes its place.
    void setPainted(bool p) { painted = p; }
    bool isPainted() const { return painted; }
    // Placement beside a point: 0 either side, 1 the right when it fits, -1 never the right.
    void setHorizontalPreference(int preference) { horizontalPreference = preference; }
    // Beside a point, the content centred over the target, below it when it fits, else above.
    void setCentreOverTarget(bool centre) { centreOverTarget = centre; }
    // A vertical gradient from top to bottom and the outline colour, in place of the theme's fill.
    void setColours(juce::Colour top, juce::Colour bottom, juce::Colour outline);

private:
    // The content's size with the margins, at least the minimum width.
    juce::Rectangle<int> marginedContentSize();
    // The user area of the display holding the point.
    static juce::Rectangle<int> screenAreaAt(juce::Point<int> p);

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
    int horizontalPreference = 0;
    bool showArrow = false;
    juce::Colour gradientTop, gradientBottom, outlineColour;
    bool useGradient = false;
    bool centreOverTarget = false;
    juce::Point<int> point{-1, -1};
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
    int getFadeInTime() const { return fadeInTime; }
    int getFadeOutTime() const { return fadeOutTime; }
    // Fades in over the fade-in time, or shows at once without one.
    void fadeIn();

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
    bool targetIsVisibleOnScreen(juce::Component &target, bool hadTarget);

    int fadeInTime = 0, fadeOutTime = 0;
    int displayTime = 0;
    bool mouseOver = false;
    juce::Component *targetComponent = nullptr;
};

}  // namespace vorl::views
