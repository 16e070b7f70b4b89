// patcherframe_layout.cpp: where the frame puts the canvas, the toolbars, the drawer and its divider; how
// the window, or else the canvas, grows and shrinks when something that takes room comes or goes (kept
// on the monitor, animated); what happens when the animation ends; and the room around the canvas.
#include "views/frame/patcherframecomponent.h"

#include <algorithm>

#include "views/frame/bar_container.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr int kNarrowestDrawer = 49;
constexpr int kLeastDrawerRoom = 290;
constexpr int kDrawerRoomMargin = 10;

bool is_kiosk_ancestor(const juce::Desktop &desktop, const juce::Component &c)
{
    juce::Component *kiosk = desktop.getKioskModeComponent();
    return kiosk && (kiosk == &c || kiosk->isParentOf(&c));
}

juce::ComponentAnimator &animator() { return juce::Desktop::getInstance().getAnimator(); }

// A mouse button is held on the window's own border or corner (not on anything inside it).
bool user_resizing_window(const juce::Component &top)
{
    const juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    juce::Component *under = source.getComponentUnderMouse();
    if (!source.isDragging() || !under)
        return false;
    return under == &top || dynamic_cast<juce::ResizableBorderComponent *>(under) != nullptr ||
           dynamic_cast<juce::ResizableCornerComponent *>(under) != nullptr;
}

}  // namespace

bool PatcherFrameComponent::isUserResizingWindow() const
{
    const juce::Component *top = getTopLevelComponent();
    return top && top != this && user_resizing_window(*top);
}

// Measures.

int PatcherFrameComponent::getToolbarRoom(int position) const
{
    const PatcherToolbarComponent &toolbar = *toolbars[static_cast<size_t>(position)];
    if (!toolbar.isVisible())
        return 0;
    const bool takes = toolbarMode == 1 || (toolbarMode == 2 && toolbar.isPinned()) ||
                       (windowAnimating && centreGrowth) || changingComponent == &toolbar;
    return takes ? toolbar.getThickness() : 0;
}

PatcherFrameComponent::Thickness PatcherFrameComponent::toolbarRoom() const
{
    return {getToolbarRoom(PatcherToolbarComponent::top), getToolbarRoom(PatcherToolbarComponent::left),
            getToolbarRoom(PatcherToolbarComponent::right), getToolbarRoom(PatcherToolbarComponent::bottom)};
}

int PatcherFrameComponent::getHeightOfTopBarsThatCurrentlyConsumePatcherSpace() const
{
    int height = 0;
    const auto add = [&](Bar bar) {
        const PatcherFrameBarContainerComponent &container = *containers[bar];
        if (container.showsBar())
            height += container.getHeight();
    };
    // Under an unpinned top toolbar the find bar and the format palette lie over the canvas.
    if (toolbarMode == 0 || toolbars[PatcherToolbarComponent::top]->isPinned()) {
        add(findContainer);
        add(formatPaletteContainer);
    }
    add(messageContainer);
    add(transportContainer);
    return height;
}

int PatcherFrameComponent::getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace() const
{
    const auto &container = *containers[leftContainer];
    if (!container.showsBar())
        return 0;
    juce::Rectangle<int> inside = container.getBounds().getIntersection(focusContainer->getLocalBounds());
    const PatcherToolbarComponent &left = getToolbar(PatcherToolbarComponent::left);
    if (left.isVisible() && left.getBounds().intersects(inside))
        inside.setLeft(std::min(inside.getRight(), std::max(inside.getX(), left.getRight())));
    // The file browser makes the divider before it puts its bar into the container.
    return inside.getWidth() + (browserDivider ? browserDivider->getWidth() : 0);
}

int PatcherFrameComponent::rightBarWidth() const
{
    return containers[rightContainer]->showsBar() ? containers[rightContainer]->getWidth() : 0;
}

int PatcherFrameComponent::bottomBarHeight() const
{
    return containers[clueContainer]->showsBar() ? containers[clueContainer]->getHeight() : 0;
}

int PatcherFrameComponent::dividerWidth() const { return divider ? divider->getWidth() : 0; }

// Layout.

void PatcherFrameComponent::layout(int requestedDrawerWidth)
{
    juce::Component *c = content();
    if (!focusContainer || !c)
        return;
    Thickness t = toolbarRoom();
    const int topBars = getHeightOfTopBarsThatCurrentlyConsumePatcherSpace();
    const int leftBars = getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace();
    const int rightBarW = rightBarWidth();
    const int bottomBar = bottomBarHeight();
    const int dividerW = dividerWidth();
    int d = 0;
    if (drawer) {
        if (requestedDrawerWidth != 0) {
            drawer->setSize(requestedDrawerWidth, drawer->getHeight());
            d = requestedDrawerWidth;
        } else {
            d = drawer->getWidth();
        }
    }
    focusContainer->setBounds(getLocalBounds());

    juce::Desktop &desktop = juce::Desktop::getInstance();
    const bool kiosk = is_kiosk_ancestor(desktop, *this);
    if (kiosk != inKioskMode) {
        if (divider)
            divider->setVisible(!kiosk && drawerOpen);
        if (drawer)
            drawer->setVisible(!kiosk && drawerOpen);
        inKioskMode = kiosk;
    }
    const bool open = drawerOpen && !kiosk;
    if (kiosk)
        t = {};

    int u = c->getWidth() + leftBars + rightBarW;
    int h = 0;
    juce::Component *top = open && drawer ? getTopLevelComponent() : nullptr;
    const bool followResize = top && top->getPeer() && top != this && user_resizing_window(*top) &&
                              juce::ModifierKeys::currentModifiers.isCommandDown();
    const int frameW = getWidth(), frameH = getHeight();
    const int barsHigh = topBars + bottomBar + t.top + t.bottom;
    bool normal = true;
    if (windowAnimating) {
        h = c->getHeight();
        if (open) {
            if (changingComponent == &getToolbar(PatcherToolbarComponent::left))
                t.left = frameW - (u + dividerW + d + t.right);
            else if (changingComponent == &getToolbar(PatcherToolbarComponent::right))
                t.right = frameW - (u + dividerW + d + t.left);
            else if (centreGrowth)
                t.left = t.right = static_cast<int>((frameW - (u + dividerW + d)) * 0.5);
        }
        normal = false;
    } else if (canvasAnimating || followResize) {
        const int rest = frameW - (u + t.right + t.left + dividerW);
        if (!canvasAnimating && rest <= kNarrowestDrawer && drawer && rest < drawer->getWidth()) {
            d = drawer->getWidth();
        } else {
            d = rest;
            h = frameH - barsHigh;
            normal = false;
        }
    }
    if (normal) {
        u = frameW - t.left - t.right - (open ? d + dividerW : 0);
        h = frameH - barsHigh;
    }

    c->setBounds(t.left + leftBars, t.top + topBars, u - leftBars - rightBarW, h);

    if (windowAnimating && changingComponent != drawer.get()) {
        const juce::Point<int> delta = c->getScreenPosition() - targetCanvasBounds.getPosition();
        const juce::Rectangle<int> f = focusContainer->getBounds();
        focusContainer->setBounds(-delta.x, -delta.y, f.getWidth() + delta.x, f.getHeight() + delta.y);
    }

    if (divider)
        divider->setBounds(t.left + u + t.right, 0, dividerW, frameH);
    if (drawer) {
        drawer->setBounds(t.left + u + t.right + dividerW, 0, d, frameH);
        if (followResize && !normal) {
            static symbol *const drawerwidth = gensym("drawerwidth");
            static symbol *const drawercontroller = gensym("drawercontroller");
            drawer->setRememberedWidth(d);
            if (object *controller = patcherview ? object_attr_getobj(patcherview, drawercontroller) : nullptr)
                object_attr_setlong(controller, drawerwidth, d);
        }
    }
    layOutToolbars(desktop.getAnimator(), t, c->getBounds(), topBars, leftBars, rightBarW, bottomBar);
    if (browserDivider) {
        const auto &left = *containers[leftContainer];
        const int w = browserDivider->getWidth();
        if (left.showsBar())
            browserDivider->setBounds(left.getRight(), left.getY(), w, left.getHeight());
        else
            browserDivider->setTopLeftPosition(-w, browserDivider->getY());
    }
}

void PatcherFrameComponent::layOutToolbars(juce::ComponentAnimator &toolbarAnimator, const Thickness &t,
                                           juce::Rectangle<int> c, int topBars, int leftBars, int rightBarW,
                                           int bottomBar)
{
    const juce::Rectangle<int> focus = focusContainer->getBounds();
    const juce::Component *toolbarLeft = &getToolbar(PatcherToolbarComponent::left);
    const int x0 = changingComponent == toolbarLeft || changingComponent == drawer.get() ? -focus.getX() : 0;
    const int fullWidth = t.left + leftBars + c.getWidth() + rightBarW + t.right;
    const int fullHeight = topBars + c.getHeight() + bottomBar;
    const bool anyAnimation = toolbarAnimator.isAnimating();
    for (auto &toolbar : toolbars) {
        // An unpinned toolbar that slid in keeps its place over the canvas; only mode 2 slides.
        if (toolbarMode == 2 && !toolbar->isPinned() && toolbar->isShown())
            continue;
        if (anyAnimation)
            toolbarAnimator.cancelAnimation(toolbar.get(), false);
        const bool changingPinned = changingComponent == toolbar.get() && toolbar->isPinned();
        switch (toolbar->getPosition()) {
        case PatcherToolbarComponent::bottom:
            toolbar->setBounds(x0,
                               changingPinned ? focus.getHeight() - toolbar->getHeight() : c.getBottom() + bottomBar,
                               fullWidth, toolbar->getHeight());
            break;
        case PatcherToolbarComponent::right:
            toolbar->setBounds(changingPinned ? focus.getWidth() - toolbar->getWidth() : c.getRight() + rightBarW,
                               c.getY() - topBars, toolbar->getWidth(), fullHeight);
            break;
        case PatcherToolbarComponent::top:
            toolbar->setBounds(x0, changingPinned ? -focus.getY() : c.getY() - topBars - toolbar->getHeight(),
                               fullWidth, toolbar->getHeight());
            break;
        case PatcherToolbarComponent::left:
            toolbar->setBounds(changingPinned ? -focus.getX() : c.getX() - leftBars - toolbar->getWidth(),
                               c.getY() - topBars, toolbar->getWidth(), fullHeight);
            break;
        }
    }
}

// Window bounds.

juce::Rectangle<int> PatcherFrameComponent::monitorArea() const
{
    const juce::Displays::Display *display =
        juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds());
    juce::Rectangle<int> area = display ? display->userArea : juce::Rectangle<int>();
    juce::Component *top = getTopLevelComponent();
    if (const juce::ComponentPeer *peer = top ? top->getPeer() : nullptr)
        area = native_frame_size(*peer).subtractedFrom(area);
    // Our windows draw their title bar, menu bar and border themselves: the frame has the room inside
    // them, or a window clamped to the monitor would still reach past it by its title bar.
    if (auto *window = dynamic_cast<VorlTopLevelWindow *>(top))
        area = window->getContentComponentBorder().subtractedFrom(area);
    return area;
}

void PatcherFrameComponent::updateWindowBounds()
{
    static symbol *const aspectcmd = gensym("aspectcmd");
    static symbol *const aspect_none = gensym("aspect_none");
    juce::Component *c = content();
    juce::Component *top = getTopLevelComponent();
    if (!c || !top)
        return;
    int storedDrawerWidth = drawer ? drawer->getRememberedWidth() : 0;
    juce::Rectangle<int> area = monitorArea();
    const juce::Rectangle<int> screen = getScreenBounds();
    int leftLimit = area.getX();
    const bool drawerChanges = drawer && changingComponent == drawer.get();
    if (drawerChanges) {
        // The drawer grows the window to the right only: the area starts where the frame does and
        // still ends at the monitor's right edge, from which the room for the drawer is measured.
        leftLimit = std::min(screen.getX(), area.getRight());
        area.setLeft(leftLimit);
    }
    canvasAnimating = false;
    symbol *aspect = patcherview ? object_attr_getsym(patcherview, aspectcmd) : nullptr;
    if (aspect && aspect != aspect_none && aspect->name[0])
        resizeCanvasInstead = true;
    auto *window = dynamic_cast<juce::ResizableWindow *>(top);
    if (window && window->isFullScreen()) {
        resizeCanvasInstead = true;
    } else if (drawerOpen && drawerChanges) {
        const int room = area.getRight() - (screen.getX() + getWidth());
        if (storedDrawerWidth > room - kDrawerRoomMargin) {
            if (room < kLeastDrawerRoom) {
                resizeCanvasInstead = true;
            } else {
                storedDrawerWidth = room - kDrawerRoomMargin;
                drawer->setSize(storedDrawerWidth, drawer->getHeight());
            }
        }
    }
    targetCanvasBounds = c->getScreenBounds();
    if (resizeCanvasInstead && drawerOpen && drawerChanges)
        drawer->setSize(0, drawer->getHeight());
    juce::Rectangle<int> target = getBoundsForPatcherComponentBounds(targetCanvasBounds);

    const juce::Point<int> before = target.getPosition();
    if (target.getWidth() > area.getWidth()) {
        target.setWidth(area.getWidth());
        if (drawerChanges)
            resizeCanvasInstead = true;
    }
    if (target.getHeight() > area.getHeight())
        target.setHeight(area.getHeight());
    if (target.getX() < leftLimit)
        target.setX(leftLimit);
    if (target.getY() < area.getY())
        target.setY(area.getY());
    if (target.getRight() > leftLimit + area.getWidth())
        target.setX(leftLimit + area.getWidth() - target.getWidth());
    if (target.getBottom() > area.getBottom())
        target.setY(area.getBottom() - target.getHeight());
    targetCanvasBounds += target.getPosition() - before;

    if (resizeCanvasInstead) {
        juce::Rectangle<int> canvas = c->getBounds();
        const int drawerNow = drawer ? drawer->getWidth() : 0;
        canvas.setWidth(drawerOpen ? canvas.getWidth() - storedDrawerWidth + drawerNow
                                   : canvas.getWidth() + dividerWidth() + drawerNow);
        canvasAnimating = true;
        animator().animateComponent(c, canvas, 1.0f, kWindowMilliseconds, false, 1.0, 1.0);
        return;
    }
    windowAnimating = true;
    if (auto *vorlWindow = dynamic_cast<VorlTopLevelWindow *>(top)) {
        const juce::BorderSize<int> b = vorlWindow->getContentComponentBorder();
        target = {target.getX() - b.getLeft(), target.getY() - b.getTop(),
                  target.getWidth() + b.getLeftAndRight(), std::max(0, target.getHeight()) + b.getTopAndBottom()};
    }
    animator().animateComponent(top, target, 1.0f, kWindowMilliseconds, false, 1.0, 1.0);
}

void PatcherFrameComponent::cancelCurrentWindowAnimation()
{
    juce::Component *moving = windowAnimating ? getTopLevelComponent() : canvasAnimating ? content() : nullptr;
    if (!moving)
        return;
    animator().cancelAnimation(moving, true);
    animator().sendSynchronousChangeMessage();
}

void PatcherFrameComponent::changeListenerCallback(juce::ChangeBroadcaster *)
{
    if (!windowAnimating && !canvasAnimating)
        return;
    juce::Component *c = content();
    if (animator().isAnimating(getTopLevelComponent()) || (c && animator().isAnimating(c)))
        return;
    windowAnimating = canvasAnimating = centreGrowth = false;
    changingComponent = nullptr;
    if (!drawerOpen) {
        if (divider)
            divider->setVisible(false);
        if (drawer)
            drawer->setVisible(false);
    }
    layout(0);
    auto *canvas = dynamic_cast<PatcherComponent *>(c);
    PatcherViewport *viewport = canvas ? canvas->getViewport() : nullptr;
    if (!viewport)
        return;
    if (!drawerOpen) {
        if (viewport->getViewPosition() == viewPositionAfterScroll) {
            viewport->setViewPosition(savedViewPosition);
            canvas->doUpdateBounds(false, true);
        }
    } else if (resizeCanvasInstead) {
        savedViewPosition = viewport->getViewPosition();
        canvas->scrollSelectedObjectsIntoView(false);
        viewPositionAfterScroll = viewport->getViewPosition();
    }
}

// The room around the canvas.

juce::BorderSize<int> PatcherFrameComponent::getBarsRoom() const
{
    const Thickness t = toolbarRoom();
    int right = t.right + rightBarWidth();
    if (drawerOpen) {
        if (divider && divider->isVisible())
            right += divider->getWidth();
        if (drawer && drawer->isVisible())
            right += drawer->getWidth();
    }
    return {t.top + getHeightOfTopBarsThatCurrentlyConsumePatcherSpace(),
            t.left + getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace(), t.bottom + bottomBarHeight(), right};
}

juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() - room.getLeft();
    const int top = bounds.getY() - room.getTop();
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() + room.getRight()),
                                                    std::max(top, bounds.getBottom() + room.getBottom()));
}

juce::Rectangle<int>
PatcherFrameComponent::getPatcherComponentBoundsForPatcherFrameComponentBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() + room.getLeft();
    const int top = bounds.getY() + room.getTop();
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() - room.getRight()),
                                                    std::max(top, bounds.getBottom() - room.getBottom()));
}

juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherAndVisibleBars() const
{
    const juce::Component *c = content();
    if (!c)
        return {};
    const Thickness t = toolbarRoom();
    const int leftExtra = t.left + getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace();
    const int rightExtra = t.right + rightBarWidth();
    const int topExtra = t.top + getHeightOfTopBarsThatCurrentlyConsumePatcherSpace();
    const int bottomExtra = t.bottom + bottomBarHeight();
    const juce::Rectangle<int> b = c->getBounds();
    const int left = b.getX() - leftExtra;
    const int right = left + std::max(0, b.getWidth() + leftExtra) + rightExtra;
    const int top = b.getY() - topExtra;
    const int bottom = top + std::max(0, b.getHeight() + topExtra) + bottomExtra;
    const int x = std::min(left, right), y = std::min(top, bottom);
    return {x, y, right - x, bottom - y};
}

}  // namespace vorl::views
