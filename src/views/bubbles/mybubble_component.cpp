// mybubble_component.cpp: placing, outlining and painting bubbles, and showing, following and hiding a
// content bubble with its target.
#include "views/bubbles/mybubble_component.h"

#include "views/canvas/patcher_canvas.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Places a bubble beside a target in screen coordinates, builds its outline and paints it, and
// ties a content bubble's life to the component it describes. Both setPosition forms measure
// through marginedContentSize, choose a place on the display and end in updatePathAndBounds, which
// leaves the outline and content area in the bubble's own coordinates for paint. The content must
// therefore be measurable before a bubble is placed. A content bubble listens to its target and is
// placed again when that moves. Timer expiry, fading out and losing the target end in delete this,
// so it has to be allocated with new.
enum Side { below = 0, right = 1, above = 2, left = 3 };

// The side with the most room around the target: left, then right, then above, then below.
int roomiestSide(const juce::Rectangle<int> &target, const juce::Rectangle<int> &screen)
{
    const int roomLeft = target.getX() - screen.getX(), roomRight = screen.getRight() - target.getRight();
    const int roomAbove = target.getY() - screen.getY(), roomBelow = screen.getBottom() - target.getBottom();
    // The comparisons are strict, so a tie passes to a later test and four equal rooms give below.
    // On a 1000 by 800 screen, a 50 by 20 target at (100, 300) has 100 left, 850 right, 300 above
    // and 480 below, so right wins.
    if (roomLeft > roomRight && roomLeft > roomAbove && roomLeft > roomBelow)
        return left;
    if (roomRight > roomAbove && roomRight > roomBelow)
        return right;
    return roomAbove > roomBelow ? above : below;
}

}  // namespace

MyBubbleComponent::MyBubbleComponent()
{
    outlineColour = getLookAndFeel().findColour(juce::TooltipWindow::textColourId).withAlpha(0.4f);
    setAlwaysOnTop(true);
    setInterceptsMouseClicks(false, false);
}

// The values are only stored: a bubble already placed keeps its size until the next setPosition.
void MyBubbleComponent::setMargins(int horizontal, int vertical, int extra)
{
    horizontalMargin = horizontal;
    verticalMargin = vertical;
    extraHeight = extra;
}

void MyBubbleComponent::getMargins(int &horizontal, int &vertical) const
{
    horizontal = horizontalMargin;
    vertical = verticalMargin;
}

void MyBubbleComponent::setColours(juce::Colour top, juce::Colour bottom, juce::Colour outline)
{
    gradientTop = top;
    gradientBottom = bottom;
    outlineColour = outline;
    // From here on paint uses the gradient instead of looking up the theme's fill.
    useGradient = true;
}

// With the default margins of 16, a 50 by 16 content gives 66 by 32. The extra height is left out
// here and added by the callers that need the whole body.
juce::Rectangle<int> MyBubbleComponent::marginedContentSize()
{
    int w = 0, h = 0;
    getContentSize(w, h);
    w += horizontalMargin;
    h += verticalMargin;
    if (minimumWidth != 0 && w < minimumWidth)
        w = minimumWidth;
    return {w, h};
}

juce::Rectangle<int> MyBubbleComponent::screenAreaAt(juce::Point<int> p)
{
    // The user area leaves out the space taken by system bars; the bounds of all displays serve
    // when no display is found.
    if (const juce::Displays::Display *display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(p))
        return display->userArea;
    return juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
}

void MyBubbleComponent::setPosition(const juce::Rectangle<int> &target)
{
    // The (-1, -1) marks a placement by rectangle, which tells MyBubbleMessageComponent::setText
    // which form to repeat.
    point = {-1, -1};
    targetArea = target;
    const juce::Rectangle<int> size = marginedContentSize();
    const int w = size.getWidth(), h = size.getHeight();
    const int bodyHeight = h + extraHeight;
    const juce::Rectangle<int> screen = screenAreaAt(target.getCentre());
    int side = preferredSide != -1 ? preferredSide : roomiestSide(target, screen);
    const int cx = target.getCentreX(), cy = target.getCentreY();
    // Gives the content rectangle for a side and sets the arrow's tip, which lies arrowGap from
    // the target with the content 6 pixels further. For a target whose right edge is at 150 and a
    // gap of 10, the tip is at 160 and the content starts at 166.
    const auto place = [&](int s, juce::Point<int> &tip) {
        switch (s) {
        case below:
            tip = {cx, target.getBottom() + arrowGap};
            return juce::Rectangle<int>(cx - w / 2, tip.y + 6, w, h);
        case right:
            tip = {target.getRight() + arrowGap, cy};
            return juce::Rectangle<int>(tip.x + 6, cy - bodyHeight / 2, w, h);
        case above:
            tip = {cx, target.getY() - arrowGap};
            // The whole body height is taken off, so the extra part below the content also stays
            // clear of the tip.
            return juce::Rectangle<int>(cx - w / 2, tip.y - 6 - bodyHeight, w, h);
        default:
            tip = {target.getX() - arrowGap, cy};
            return juce::Rectangle<int>(tip.x - 6 - w, cy - bodyHeight / 2, w, h);
        }
    };
    juce::Point<int> tip;
    juce::Rectangle<int> content = place(side, tip);
    // The sides are numbered so that adding 2 modulo 4 gives the opposite one: right (1) becomes
    // left (3), above (2) becomes below (0). The second place is used without another test.
    if (!screen.contains(content))
        content = place((side + 2) % 4, tip);
    updatePathAndBounds(tip.x, tip.y, content);
}

void MyBubbleComponent::setPosition(int x, int y, const juce::Rectangle<int> &target)
{
    point = {x, y};
    targetArea = target;
    const juce::Rectangle<int> size = marginedContentSize();
    const int w = size.getWidth(), h = size.getHeight();
    // The display is the one holding the point, since a target can span more than one.
    const juce::Rectangle<int> screen = screenAreaAt(point);
    juce::Rectangle<int> content(0, 0, w, h);
    juce::Point<int> tip;
    const int above = target.getY() - h - 8, below = target.getBottom() + 8;
    if (centreOverTarget) {
        content.setX(target.getCentreX() - w / 2);
        if (below + h <= screen.getBottom()) {
            content.setY(below);
            tip = {x, y};
        } else {
            content.setY(above);
            tip = {x, target.getY()};
        }
        updatePathAndBounds(tip.x, tip.y, content);
        return;
    }
    const auto placeAbove = [&] {
        content.setY(above);
        tip.y = y - 5;
    };
    // A point in the target's upper half prefers the space above, if the content's top stays on
    // the screen.
    if (target.getCentreY() > y && above > screen.getY()) {
        placeAbove();
    } else if (y + h + 8 <= screen.getBottom()) {
        content.setY(below);
        tip.y = y + 5;
    } else {
        placeAbove();
    }
    // The content stands 15 pixels to the side of the point and the tip 5. With x at 100 and a
    // width of 80, the left place runs from 5 to 85 with the tip at 95.
    const bool fitsLeft = screen.getX() + w + 15 < x, fitsRight = x + 15 + w <= screen.getRight();
    // A point left of the target's centre prefers the left, unless the preference is 1. The right
    // comes next if it fits and is not ruled out by -1, and the left is the last resort even
    // without room.
    if (target.getCentreX() > x && fitsLeft && horizontalPreference != 1) {
        content.setX(x - w - 15);
        tip.x = x - 5;
    } else if (fitsRight && horizontalPreference != -1) {
        content.setX(x + 15);
        tip.x = x + 5;
    } else {
        content.setX(x - w - 15);
        tip.x = x - 5;
    }
    updatePathAndBounds(tip.x, tip.y, content);
}

void MyBubbleComponent::updatePathAndBounds(int tipX, int tipY, const juce::Rectangle<int> &content)
{
    contentArea = content;
    bubblePath.clear();
    // A negative extra height can shrink the body, but not below zero.
    const juce::Rectangle<float> body = content.withHeight(std::max(0, content.getHeight() + extraHeight)).toFloat();
    if (showArrow) {
        const juce::Rectangle<float> tip(static_cast<float>(tipX), static_cast<float>(tipY), 1.0f, 1.0f);
        // The area given to addBubble has to include the tip, so it is the union of the body and a
        // one-pixel square there.
        bubblePath.addBubble(body, body.isEmpty() ? tip : body.getUnion(tip), tip.getPosition(), cornerSize, 6.0f);
    } else {
        bubblePath.addRoundedRectangle(content.toFloat(), cornerSize);
    }
    // The bounds are rounded outwards and widened by the stroke margin, because the outline's
    // stroke reaches beyond the path and would be clipped.
    const juce::Rectangle<int> bounds =
        bubblePath.getBounds().getSmallestIntegerContainer().expanded(juce::roundToInt(strokeMargin));
    setBounds(bounds);
    // Path and content area move from screen to local coordinates. A content at (200, 100) without
    // an arrow and with a margin of 3 gives bounds from (197, 97), so the content starts at (3,
    // 3).
    bubblePath.applyTransform(juce::AffineTransform::translation(-bounds.toFloat().getPosition()));
    contentArea -= bounds.getPosition();
    // A new outline can have the same bounds as the old one, so the repaint is asked for
    // explicitly.
    repaint();
}

void MyBubbleComponent::paint(juce::Graphics &g)
{
    if (!painted)
        return;
    if (useGradient) {
        const juce::Rectangle<float> b = bubblePath.getBounds();
        g.setGradientFill(juce::ColourGradient(gradientTop, 0.0f, b.getY(), gradientBottom, 0.0f, b.getBottom(), false));
    } else {
        jcolor_getjucecolor(gensym("toolbar_background_active"), PatcherCanvas::s_assistance_bgcolor);
        g.setColour(PatcherCanvas::s_assistance_bgcolor);
    }
    g.fillPath(bubblePath);
    g.setColour(outlineColour);
    g.strokePath(bubblePath, juce::PathStrokeType(1.33f));
    // paintContent draws from (0, 0) of the content area; the clip lets it also reach the extra
    // height, which its height argument leaves out.
    g.setOrigin(contentArea.getPosition());
    g.reduceClipRegion(0, 0, contentArea.getWidth(), contentArea.getHeight() + extraHeight);
    paintContent(g, contentArea.getWidth(), contentArea.getHeight());
}

MyBubbleContentComponent::~MyBubbleContentComponent()
{
    // The target can outlive the bubble and must not keep a listener that is gone.
    if (targetComponent)
        targetComponent->removeComponentListener(this);
}

void MyBubbleContentComponent::setFadeTimes(int in, int out)
{
    fadeInTime = in;
    fadeOutTime = out;
}

void MyBubbleContentComponent::fadeIn()
{
    if (fadeInTime > 0)
        juce::Desktop::getInstance().getAnimator().fadeIn(this, fadeInTime);
    else
        setVisible(true);
}

bool MyBubbleContentComponent::targetIsVisibleOnScreen(juce::Component &target, bool hadTarget)
{
    const juce::Rectangle<int> r = target.getScreenBounds();
    bool self = false, children = false;
    getInterceptsMouseClicks(self, children);
    // The bubble stops taking hits during the test so that findComponentAt looks through it to
    // what lies underneath; the former settings are put back afterwards.
    setInterceptsMouseClicks(false, false);
    bool coversItself = false, sameWindow = true;
    // The right and bottom edges of a rectangle lie outside it, so those corners are moved in by
    // one pixel.
    for (const juce::Point<int> corner : {r.getTopLeft(), r.getTopRight() - juce::Point<int>(1, 0),
                                          r.getBottomLeft() - juce::Point<int>(0, 1), r.getBottomRight() - juce::Point<int>(1, 1)}) {
        juce::Component *top = juce::Desktop::getInstance().findComponentAt(corner);
        coversItself = coversItself || top == this;
        sameWindow = sameWindow && top && top->getTopLevelComponent() == target.getTopLevelComponent();
    }
    setInterceptsMouseClicks(self, children);
    return (hadTarget && coversItself) || sameWindow;
}

bool MyBubbleContentComponent::showContentAt(juce::Component *target)
{
    // The same target again only revives the bubble: a running fade is cancelled and the display
    // time starts over. The result is false because nothing was newly shown.
    if (target && target == targetComponent) {
        juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
        fadeIn();
        if (displayTime > 0)
            startTimer(displayTime);
        return false;
    }
    const bool hadTarget = targetComponent != nullptr;
    if (targetComponent)
        targetComponent->removeComponentListener(this);
    targetComponent = target;
    if (!target)
        return false;
    setPosition(target->getScreenBounds());
    target->addComponentListener(this);
    // A bubble held back here stays attached to its target and follows it, but is not faded in and
    // starts no timer.
    if (!juce::Process::isForegroundProcess() || !targetIsVisibleOnScreen(*target, hadTarget))
        return false;
    fadeIn();
    if (displayTime > 0 && !mouseOver)
        startTimer(displayTime);
    return true;
}

// The object is gone on return, even while the fade still plays, so a caller must not touch it
// afterwards.
void MyBubbleContentComponent::fadeOutAndDelete()
{
    stopTimer();
    if (fadeOutTime > 0)
        juce::Desktop::getInstance().getAnimator().fadeOut(this, fadeOutTime);
    delete this;
}

void MyBubbleContentComponent::mouseEnter(const juce::MouseEvent &)
{
    mouseOver = true;
    stopTimer();
}

void MyBubbleContentComponent::mouseExit(const juce::MouseEvent &)
{
    mouseOver = false;
    // Leaving the bubble grants the full display time again, not what was left of it.
    if (displayTime > 0)
        startTimer(displayTime);
}

void MyBubbleContentComponent::timerCallback() { fadeOutAndDelete(); }

void MyBubbleContentComponent::componentMovedOrResized(juce::Component &c, bool, bool)
{
    setPosition(c.getScreenBounds());
}

void MyBubbleContentComponent::targetGone()
{
    if (targetComponent)
        targetComponent->removeComponentListener(this);
    // The pointer is cleared before the delete so that the destructor does not remove the listener
    // a second time. The bubble goes at once, without fading.
    targetComponent = nullptr;
    delete this;
}

void MyBubbleContentComponent::componentBeingDeleted(juce::Component &) { targetGone(); }

void MyBubbleContentComponent::componentVisibilityChanged(juce::Component &c)
{
    if (!c.isVisible())
        targetGone();
}

void MyBubbleContentComponent::componentParentHierarchyChanged(juce::Component &c)
{
    // isShowing also takes in the parents, so a target goes out of sight here even when its own
    // visible flag is still set.
    if (!c.isShowing())
        targetGone();
}

}  // namespace vorl::views
