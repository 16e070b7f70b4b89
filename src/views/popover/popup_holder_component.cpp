// popup_holder_component.cpp: the popover window's layout, placement, showing and hiding, following,
// dragging and its click screen; painting is in popup_holder_paint.cpp.
#include "views/popover/popup_holder_component.h"

#include <utility>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/devices/globalmouse.h"
#include "views/glue/ui_event_scope.h"
#include "views/popover/native_stay_above.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// A patcher view answers its canvas directly and its other components through an out pointer.
juce::Component *answeredComponent(object *view, const char *message)
{
    // The cast is unchecked, so the message must be one that answers a juce::Component pointer. A
    // null view or one without the method gives null.
    symbol *name = gensym(message);
    return view && zgetfn(view, name) ? static_cast<juce::Component *>(object_method(view, name)) : nullptr;
}

juce::Component *askedComponent(object *view, const char *message)
{
    symbol *name = gensym(message);
    // Starting from null makes a view that leaves the pointer unwritten count as having no such
    // component.
    juce::Component *component = nullptr;
    if (view && zgetfn(view, name))
        object_method(view, name, &component);
    return component;
}

// This animator is shared by the whole desktop, so its change messages can concern other
// components' animations.
juce::ComponentAnimator &animator() { return juce::Desktop::getInstance().getAnimator(); }

}  // namespace

// Holding the canvas also gives the holder its first size. The holder listens to the content
// component's mouse as well, so presses and drags there reach mouseDown and mouseDrag.
JPopupHolderComponent::JPopupHolderComponent(object *view) : hostedView(view)
{
    setPatcherComponent(answeredComponent(view, "patchercomponent"));
    setWantsKeyboardFocus(false);
    contentComponent = askedComponent(view, "patchercontentcomponent");
    if (contentComponent)
        contentComponent->addMouseListener(this, false);
}

// The desktop's animator outlives the holder, so both the listening and a running animation end
// here. The content component may already be gone, which its safe pointer shows as null.
JPopupHolderComponent::~JPopupHolderComponent()
{
    stopListeningToAnimator();
    animator().cancelAnimation(this, false);
    follower.reset();
    if (contentComponent)
        contentComponent->removeMouseListener(this);
    if (isCurrentlyModal(false))
        exitModalState(0);
}

void JPopupHolderComponent::setPatcherComponent(juce::Component *component)
{
    // The old canvas is detached only while it is still a child here; another parent may have
    // taken it since.
    if (patcherComponent && patcherComponent->getParentComponent() == this)
        removeChildComponent(patcherComponent);
    patcherComponent = component;
    if (!component)
        return;
    // The canvas's own bounds set the holder's size, so they are read before resized() can lay the
    // canvas out again. A canvas of 300 by 200 with a border of 3 makes a holder of 306 by 206.
    const juce::Rectangle<int> canvas = component->getBounds();
    addAndMakeVisible(component, 0);
    setBounds(getInsets().addedTo(canvas));
}

void JPopupHolderComponent::setrect(const t_rect &r)
{
    // A rectangle at 10.5, 20 of 100 by 50 becomes 10, 20 of 101 by 50, and with insets of 3 the
    // holder gets 7, 17 and 107 by 56.
    setBounds(getInsets().addedTo(juce::Rectangle<double>(r.x, r.y, r.width, r.height).getSmallestIntegerContainer()));
}

juce::BorderSize<int> JPopupHolderComponent::getInsets() const
{
    return popoverInsets(borderThickness, drawArrow, arrowSide, arrowSize);
}

void JPopupHolderComponent::resized()
{
    // Canvas and click screen share the same inner area, so the click screen covers the canvas
    // exactly.
    const juce::Rectangle<int> inner = getInsets().subtractedFrom(getLocalBounds());
    if (patcherComponent && patcherComponent->getParentComponent() == this)
        patcherComponent->setBounds(inner);
    if (clickScreen)
        clickScreen->setBounds(inner);
}

void JPopupHolderComponent::mouseDown(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    dragOrigin = getPosition();
}

void JPopupHolderComponent::mouseDrag(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Screen positions are used because the holder moves under the mouse, which would shift
    // positions relative to it. From an origin of 100, 100, a drag from 150, 120 to 170, 125 gives
    // 120, 105.
    if (canDragBackground)
        setTopLeftPosition(dragOrigin + (e.getScreenPosition() - e.getMouseDownScreenPosition()));
}

juce::Colour JPopupHolderComponent::getBackgroundColor() const
{
    object *patcher = hostedView ? patcherview_get_patcher(hostedView) : nullptr;
    t_jrgba colour{};
    // Half-transparent black stands in when there is no patcher or reading its colour returns an
    // error.
    if (!patcher || jpatcher_get_bgcolor(patcher, &colour) != 0)
        return juce::Colours::black.withAlpha(0.5f);
    return juce_color_from_jrgba(&colour);
}

void JPopupHolderComponent::setDrawArrow(bool on)
{
    drawArrow = on;
    repaint();
}

void JPopupHolderComponent::setClickScreenShouldBlockMouse(bool on)
{
    clickScreenShouldBlockMouse = on;
    setupClickScreenComponent();
}

// The inner area stays where it is: the holder grows or shrinks around it by the change.
void JPopupHolderComponent::setBorderThickness(float thickness)
{
    if (thickness == borderThickness)
        return;
    // Going from 3 to 5 gives d = -2, so the origin moves out by 2 and each dimension grows by 4.
    const int d = static_cast<int>(borderThickness - thickness);
    borderThickness = thickness;
    const juce::Rectangle<int> b = getBounds();
    setBounds(b.getX() + d, b.getY() + d, b.getWidth() - 2 * d, b.getHeight() - 2 * d);
    // The insets can change while the bounds do not: from 3 to 3.6, d is 0 but the rounded inset
    // becomes 4. The toolkit would not call resized() for unchanged bounds.
    resized();
    repaint();
}

void JPopupHolderComponent::setBorderCornerSize(float size)
{
    borderCornerSize = size;
    repaint();
}

void JPopupHolderComponent::setBorderColour(juce::Colour colour)
{
    borderColour = colour;
    repaint();
}

void JPopupHolderComponent::setFollowEdges(int mask)
{
    // The mask is kept for followers made later and also handed to the one now running.
    followEdges = mask;
    if (follower)
        follower->setEdges(mask);
}

void JPopupHolderComponent::getToolbarButtonRectAndBar(juce::Rectangle<int> &rect, long &bar) const
{
    static symbol *const ask = gensym("gettoolbaritemscreenboundsandbar");
    if (!ownerView || !toolbarCommand || !zgetfn(ownerView, ask))
        return;
    // Starting from zero, an answer without a size leaves rect as the caller set it; an empty rect
    // then tells keepOnScreen that there is no button to avoid.
    t_rect r{};
    object_method(ownerView, ask, toolbarCommand, &r, &bar);
    if (r.width > 0 && r.height > 0)
        rect = juce::Rectangle<double>(r.x, r.y, r.width, r.height).getSmallestIntegerContainer();
}

void JPopupHolderComponent::positionNearToolbarButton()
{
    if (!toolbarCommand)
        return;
    PopoverPlacementRequest request;
    // Without an owner view this stays zero, which turns off the limit to the view's ends in the
    // placement.
    t_rect view{};
    if (ownerView)
        patcherview_get_rect(ownerView, &view);
    request.ownerView = juce::Rectangle<double>(view.x, view.y, view.width, view.height).toNearestInt();
    long bar = barBottom;
    getToolbarButtonRectAndBar(request.button, bar);
    request.bar = static_cast<int>(bar);
    request.size = {getWidth(), getHeight()};
    request.drawArrow = drawArrow;
    request.arrowSize = arrowSize;
    request.offset = toolbarOffset;
    request.insideToolbar = positionInsideToolbar;
    const PopoverPlacement placed = placeNearToolbarButton(request);
    // The arrow's side must be stored before setBounds, since resized() works out the insets from
    // it.
    arrowSide = placed.arrowSide;
    arrowPoint = placed.arrowTip;
    setBounds(placed.bounds);
}

void JPopupHolderComponent::adjustBoundsToKeepOnScreen()
{
    // The toolkit gives the nearest display for a point outside them all, so a popover wholly off
    // the screen is still brought back. Null means that there is no display.
    const auto *display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(getBounds().getCentre());
    if (!display)
        return;
    juce::Rectangle<int> button;
    long bar = barBottom;
    getToolbarButtonRectAndBar(button, bar);
    setBounds(keepOnScreen(getBounds(), display->userArea, button));
}

void JPopupHolderComponent::addWindowFollower()
{
    if (!ownerView || !followOwnerView)
        return;
    juce::Component *shown = askedComponent(ownerView, "getcomponent");
    juce::Component *target = shown ? shown->getTopLevelComponent() : nullptr;
    if (!target)
        return;
    // Showing again with the same owner window keeps the running follower; a different window gets
    // a new one, which replaces the old.
    if (follower && follower->getTarget() == target)
        return;
    follower = std::make_unique<WindowFollower>(*this, *target, followEdges);
}

void JPopupHolderComponent::dropWindowFollower()
{
    if (follower && follower->getTarget())
        follower.reset();
}

void JPopupHolderComponent::vis(bool asModal)
{
    // Clearing this lets the next invis() act again.
    hiding = false;
    // A shrinking that still runs stops; the animator left the holder at the strip it shrank to.
    animator().cancelAnimation(this, false);
    // The exchange empties the stored bounds, so they are restored once and cannot override a
    // later placement. Hiding first keeps the full-size window from showing before it grows.
    if (auto bounds = std::exchange(boundsBeforeHiding, std::nullopt)) {
        setVisible(false);
        setBounds(*bounds);
    }
    addWindowFollower();
    adjustBoundsToKeepOnScreen();
    if (vorl::graphics::window_system_present()) {
        // The native window exists only from here on, and setNativeWindowToStayAbove does nothing
        // without one. Its target comes from the follower, so addWindowFollower() has to run
        // earlier; without a follower the window is tied to none.
        addToDesktop(ignoreKeyPresses ? juce::ComponentPeer::windowIgnoresKeyPresses : 0);
        setNativeWindowToStayAbove(*this, follower ? follower->getTarget() : nullptr);
    }
    if (animationTime > 0)
        animateVisible();
    else
        setVisible(true);
    if (getWantsKeyboardFocus())
        grabKeyboardFocus();
    modal = asModal;
    // Modal state takes the keyboard focus, has no callback and does not delete the holder when it
    // ends.
    if (modal)
        enterModalState(true, nullptr, false);
}

void JPopupHolderComponent::animateVisible()
{
    const juce::Rectangle<int> bounds = getBounds();
    // The strip is set before the window becomes visible, so the full size does not flash up
    // first. A position outside 0 to 3 gives the full bounds, and then nothing grows.
    setBounds(growStrip(bounds, animationGrowPos));
    setVisible(true);
    // Showing again while still listening neither registers twice nor has the start told a second
    // time.
    if (!animating) {
        animator().addChangeListener(this);
        animating = true;
        heardAnimationStart = false;
    }
    // The holder itself is animated, not a snapshot; the speeds 3.0 and 0.0 make it start fast and
    // slow down to a stop.
    animator().animateComponent(this, bounds, 1.0f, animationTime, false, 3.0, 0.0);
}

void JPopupHolderComponent::invis()
{
    if (hiding)
        return;
    hiding = true;
    // The listening ends before the shrinking starts, so the animation listener hears nothing of
    // the shrinking.
    stopListeningToAnimator();
    if (hostedView)
        patcherview_set_visible(hostedView, 0);
    follower.reset();
    if (animationTime > 0 && isVisible() && isOnDesktop()) {
        // The animator shrinks a snapshot and hides the holder at once, which is why the window
        // can leave the desktop below while the shrinking still runs. The snapshot needs the
        // native window, so this comes before removeFromDesktop().
        boundsBeforeHiding = getBounds();
        animator().animateComponent(this, growStrip(getBounds(), animationGrowPos), 1.0f, animationTime, true, 3.0,
                                    0.0);
    } else {
        setVisible(false);
    }
    // This needs the native window, so it must run before the holder leaves the desktop.
    setNativeWindowToStayAbove(*this, nullptr);
    removeFromDesktop();
}

void JPopupHolderComponent::inputAttemptWhenModal()
{
    UiEventScope scope(UiEventKind::mouse);
    if (!modal)
        return;
    // The modal state ends before the hiding, so a hidden popover does not go on blocking input to
    // the other windows.
    exitModalState(0);
    modal = false;
    invis();
}

void JPopupHolderComponent::stopListeningToAnimator()
{
    // The flag makes repeated calls harmless: the destructor, invis() and the change callback may
    // each come here.
    if (!animating)
        return;
    animator().removeChangeListener(this);
    animating = false;
}

void JPopupHolderComponent::tellAnimationListener(const char *message)
{
    // The listener gets the hosted view as its argument, which tells it whose popover is meant.
    if (animationListener)
        object_method(animationListener, gensym(message), hostedView);
}

// The animator tells of every change to its set of animations, coalesced: a growing too short to be seen
// running is still told as started before it is told as ended.
void JPopupHolderComponent::changeListenerCallback(juce::ChangeBroadcaster *source)
{
    UiEventScope scope(UiEventKind::async);
    // A message can arrive after the listening has ended, and is then dropped.
    if (source != &animator() || !animating)
        return;
    if (!heardAnimationStart) {
        heardAnimationStart = true;
        tellAnimationListener("animationstarted");
    }
    // The holder is still growing, so this message was about its start or about another component;
    // the end comes with a later one.
    if (animator().isAnimating(this))
        return;
    // Listening ends before the listener is told, so a listener that shows the popover again from
    // this message gets a new registration that is not removed afterwards.
    stopListeningToAnimator();
    tellAnimationListener("animationended");
}

void JPopupHolderComponent::setupClickScreenComponent()
{
    // The click screen is made only when blocking is first wanted, on top of the canvas. Its mouse
    // events go to the holder, so a press on it can drag the popover.
    if (!clickScreen && clickScreenShouldBlockMouse) {
        clickScreen = std::make_unique<juce::Component>();
        addAndMakeVisible(*clickScreen);
        clickScreen->addMouseListener(this, false);
    }
    if (clickScreen)
        clickScreen->setInterceptsMouseClicks(clickScreenShouldBlockMouse, false);
    // A new click screen has no size until this lays it over the inner area.
    resized();
}

}  // namespace vorl::views
