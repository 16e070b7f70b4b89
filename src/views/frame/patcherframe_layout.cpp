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

// While the user resizes the window with Command held, a drawer squeezed to this width or less,
// and below its present width, keeps its present width and the canvas gives way instead.
constexpr int kNarrowestDrawer = 49;
// Both are compared with the room between the frame's right edge and the right limit of the
// monitor area. With room 400 a drawer remembered at 500 opens at 390; with room 250 the window
// stays as it is and the canvas shrinks.
constexpr int kLeastDrawerRoom = 290;
constexpr int kDrawerRoomMargin = 10;

// True when the kiosk component is this component itself or any ancestor of it, since the frame is
// normally a child of the window that goes kiosk.
bool is_kiosk_ancestor(const juce::Desktop &desktop, const juce::Component &c)
{
    juce::Component *kiosk = desktop.getKioskModeComponent();
    return kiosk && (kiosk == &c || kiosk->isParentOf(&c));
}

// A mouse button is held on the window's own border or corner (not on anything inside it).
bool user_resizing_window(const juce::Component &top)
{
    const juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    juce::Component *under = source.getComponentUnderMouse();
    // The component under the mouse is null when the pointer is over none of our windows, so it is
    // tested before it is compared or cast.
    if (!source.isDragging() || !under)
        return false;
    return under == &top || dynamic_cast<juce::ResizableBorderComponent *>(under) != nullptr ||
           dynamic_cast<juce::ResizableCornerComponent *>(under) != nullptr;
}

}  // namespace

bool PatcherFrameComponent::isUserResizingWindow() const
{
    // A frame without a parent is its own top-level component; it then has no window border to
    // drag, and the answer is false.
    const juce::Component *top = getTopLevelComponent();
    return top && top != this && user_resizing_window(*top);
}

// Measures.

PatcherFrameComponent::Room PatcherFrameComponent::measureRoom() const
{
    // Measured afresh at each call from the live components, so the result depends on
    // changingComponent, windowAnimating and centreGrowth. Callers set those before they ask, and
    // a stored Room goes stale once one of them changes.
    Room room;
    // Every visible toolbar takes room in mode 1 and while the window grows from the centre; in mode 2
    // the pinned ones do; and so does the one being shown or hidden.
    const bool all = toolbarMode == 1 || (windowAnimating && centreGrowth);
    const bool pinnedOnes = toolbarMode == 2;
    const auto takes = [&](int position) {
        const PatcherToolbarComponent &toolbar = *toolbars[static_cast<size_t>(position)];
        return toolbar.isVisible() && (all || (pinnedOnes && toolbar.isPinned()) || changingComponent == &toolbar);
    };
    // The side toolbars stand upright, so their thickness is their width.
    if (takes(PatcherToolbarComponent::top))
        room.toolbars.top = toolbars[PatcherToolbarComponent::top]->getHeight();
    if (takes(PatcherToolbarComponent::left))
        room.toolbars.left = toolbars[PatcherToolbarComponent::left]->getWidth();
    if (takes(PatcherToolbarComponent::right))
        room.toolbars.right = toolbars[PatcherToolbarComponent::right]->getWidth();
    if (takes(PatcherToolbarComponent::bottom))
        room.toolbars.bottom = toolbars[PatcherToolbarComponent::bottom]->getHeight();
    // A bar container's height when it shows its bar, else 0.
    const auto height = [&](Bar bar) {
        const PatcherFrameBarContainerComponent &container = *containers[bar];
        return container.showsBar() ? container.getHeight() : 0;
    };
    // Under an unpinned top toolbar the find bar and the format palette lie over the canvas.
    if (toolbarMode == 0 || toolbars[PatcherToolbarComponent::top]->isPinned())
        room.topBars = height(findContainer) + height(formatPaletteContainer);
    room.topBars += height(messageContainer) + height(transportContainer);
    room.leftBars = containers[leftContainer]->showsBar() ? getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace() : 0;
    const PatcherFrameBarContainerComponent &right = *containers[rightContainer];
    room.rightBar = right.showsBar() ? right.getWidth() : 0;
    room.bottomBar = height(clueContainer);
    return room;
}

int PatcherFrameComponent::getHeightOfTopBarsThatCurrentlyConsumePatcherSpace() const
{
    return measureRoom().topBars;
}

int PatcherFrameComponent::getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace() const
{
    const auto &container = *containers[leftContainer];
    if (!container.showsBar())
        return 0;
    // Only the part of the container inside the focus container counts, so a bar that is partly
    // slid out takes just its visible width.
    juce::Rectangle<int> inside = container.getBounds().getIntersection(focusContainer->getLocalBounds());
    const PatcherToolbarComponent &left = getToolbar(PatcherToolbarComponent::left);
    // The part hidden under the left toolbar takes no room from the canvas. A container from 0 to
    // 200 under a toolbar from 0 to 30 leaves 170; the min and max keep the new left edge inside
    // the rectangle, so the width cannot go negative.
    if (left.isVisible() && left.getBounds().intersects(inside))
        inside.setLeft(std::min(inside.getRight(), std::max(inside.getX(), left.getRight())));
    // The file browser makes the divider before it puts its bar into the container.
    return inside.getWidth() + (browserDivider ? browserDivider->getWidth() : 0);
}

// Layout.

void PatcherFrameComponent::layout(int requestedDrawerWidth)
{
    juce::Component *c = content();
    if (!focusContainer || !c)
        return;
    // A local copy: the kiosk and animation branches below overwrite its toolbar thicknesses for
    // this pass without touching the toolbars themselves.
    Room room = measureRoom();
    Thickness &t = room.toolbars;
    const int dividerW = divider ? divider->getWidth() : 0;
    int d = 0;
    if (drawer) {
        if (requestedDrawerWidth != 0) {
            drawer->setSize(requestedDrawerWidth, drawer->getHeight());
            d = requestedDrawerWidth;
        } else {
            d = drawer->getWidth();
        }
    }
    const int frameW = getWidth(), frameH = getHeight();
    // The container starts at the frame's origin on each pass. The screen position read further
    // down depends on this, because an offset left from the previous step would be counted twice.
    focusContainer->setBounds(0, 0, frameW, frameH);

    const bool kiosk = is_kiosk_ancestor(desktop, *this);
    // Visibility is switched only on entering or leaving kiosk mode, so that ordinary passes leave
    // alone a drawer that is still sliding shut with drawerOpen already false.
    if (kiosk != inKioskMode) {
        if (divider)
            divider->setVisible(!kiosk && drawerOpen);
        if (drawer)
            drawer->setVisible(!kiosk && drawerOpen);
        inKioskMode = kiosk;
    }
    const bool open = drawerOpen && !kiosk;
    // In kiosk mode the toolbars take no room, so the canvas spreads over the space they had.
    if (kiosk)
        t = {};

    // From here u is the width of the canvas together with the bars at its left and right, and h
    // the height of the canvas alone.
    int u = c->getWidth() + room.leftBars + room.rightBar;
    int h = 0;
    // Holding Command while dragging the window's border makes the drawer take the change in width
    // and leaves the canvas width alone. It needs an open drawer and a real window with a peer.
    juce::Component *top = open && drawer ? getTopLevelComponent() : nullptr;
    const bool followResize = top && top->getPeer() && top != this && user_resizing_window(*top) &&
                              juce::ModifierKeys::currentModifiers.isCommandDown();
    const int barsHigh = room.topBars + room.bottomBar + t.top + t.bottom;
    bool normal = true;
    // While the window moves the canvas keeps its size, and the width gained so far goes to
    // whatever is changing. With frame 940, u 600, divider 10, drawer 300 and no right toolbar, a
    // changing left toolbar gets 940 - 910 = 30. In centre growth both sides get half.
    if (windowAnimating) {
        h = c->getHeight();
        if (open) {
            if (changingComponent == toolbars[PatcherToolbarComponent::left].get())
                t.left = frameW - (u + dividerW + d + t.right);
            else if (changingComponent == toolbars[PatcherToolbarComponent::right].get())
                t.right = frameW - (u + dividerW + d + t.left);
            else if (centreGrowth)
                t.left = t.right = static_cast<int>((frameW - (u + dividerW + d)) * 0.5);
        }
        normal = false;
    } else if (canvasAnimating || followResize) {
        // Here the canvas width is given and the drawer takes the rest: frame 1000, u 700 and
        // divider 10 leave 290. A canvas animation skips the narrowest-drawer test, because the
        // drawer then has to pass through small widths on its way.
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
        // In the normal case the canvas is what is left over: frame 1000, left toolbar 30, drawer
        // 300 and divider 10 give u = 660.
        u = frameW - t.left - t.right - (open ? d + dividerW : 0);
        h = frameH - barsHigh;
    }

    c->setBounds(t.left + room.leftBars, t.top + room.topBars, u - room.leftBars - room.rightBar, h);

    // Keeps the canvas still on the screen while the window's edges move. If the canvas sits 12
    // pixels right of its target, the container shifts to x = -12 and is made 12 wider, so its
    // right edge still meets the frame's. A drawer change needs none of this, as it grows the
    // window to the right.
    if (windowAnimating && !isDrawerChanging()) {
        const juce::Point<int> delta = c->getScreenPosition() - targetCanvasBounds.getPosition();
        focusContainer->setBounds(-delta.x, -delta.y, frameW + delta.x, frameH + delta.y);
    }

    if (divider)
        divider->setBounds(t.left + u + t.right, 0, dividerW, frameH);
    if (drawer) {
        drawer->setBounds(t.left + u + t.right + dividerW, 0, d, frameH);
        // The width is stored only when the drawer really followed the window. If it fell back to
        // its old width above, normal is still true and nothing is written.
        if (followResize && !normal) {
            static symbol *const drawerwidth = gensym("drawerwidth");
            static symbol *const drawercontroller = gensym("drawercontroller");
            drawer->setRememberedWidth(d);
            if (object *controller = patcherview ? object_attr_getobj(patcherview, drawercontroller) : nullptr)
                object_attr_setlong(controller, drawerwidth, d);
        }
    }
    // The toolbars around the content.
    const juce::Rectangle<int> focus = focusContainer->getBounds();
    // Cancels the container's shift, so that the top and bottom toolbars start at the frame's left
    // edge and not at the shifted container's.
    const int x0 =
        changingComponent == toolbars[PatcherToolbarComponent::left].get() || isDrawerChanging() ? -focus.getX() : 0;
    // The top and bottom toolbars run over the side toolbars as well, while the side toolbars span
    // just the canvas and the bars above and below it.
    const int fullWidth = t.left + room.leftBars + c->getWidth() + room.rightBar + t.right;
    const int fullHeight = room.topBars + c->getHeight() + room.bottomBar;
    const int barsTop = c->getY() - room.topBars;
    const bool anyAnimation = desktop.getAnimator().isAnimating();
    // An unpinned toolbar that slid in keeps its place over the canvas (only mode 2 slides); any other
    // is placed, its running animation cancelled first.
    const auto placed = [&](PatcherToolbarComponent &toolbar) {
        if (toolbarMode == 2 && !toolbar.isPinned() && toolbar.isShown())
            return false;
        // The false leaves the toolbar where it is instead of jumping to the animation's end; the
        // setBounds that follows gives its real place.
        if (anyAnimation)
            desktop.getAnimator().cancelAnimation(&toolbar, false);
        return true;
    };
    // A pinned toolbar that is coming or going sticks to the frame's outer edge, written in the
    // container's shifted coordinates, so the moving window edge uncovers or covers it. Any other
    // toolbar sits against the canvas or the bars beside it.
    const auto changingPinned = [&](const PatcherToolbarComponent &toolbar) {
        return changingComponent == &toolbar && toolbar.isPinned();
    };
    using P = PatcherToolbarComponent;
    if (P &bottom = *toolbars[P::bottom]; placed(bottom)) {
        const int thick = bottom.getHeight();
        bottom.setBounds(x0, changingPinned(bottom) ? focus.getHeight() - thick : c->getBottom() + room.bottomBar,
                         fullWidth, thick);
    }
    if (P &above = *toolbars[P::top]; placed(above)) {
        const int thick = above.getHeight();
        above.setBounds(x0, changingPinned(above) ? -focus.getY() : barsTop - thick, fullWidth, thick);
    }
    if (P &left = *toolbars[P::left]; placed(left)) {
        const int thick = left.getWidth();
        left.setBounds(changingPinned(left) ? -focus.getX() : c->getX() - room.leftBars - thick, barsTop, thick,
                       fullHeight);
    }
    if (P &right = *toolbars[P::right]; placed(right)) {
        const int thick = right.getWidth();
        right.setBounds(changingPinned(right) ? focus.getWidth() - thick : c->getRight() + room.rightBar, barsTop,
                        thick, fullHeight);
    }
    // With the browser bar hidden the divider is kept but parked just past the left edge, so it
    // can be used again at the next showing.
    if (browserDivider) {
        const auto &left = *containers[leftContainer];
        const int w = browserDivider->getWidth();
        if (left.showsBar())
            browserDivider->setBounds(left.getRight(), left.getY(), w, left.getHeight());
        else
            browserDivider->setTopLeftPosition(-w, browserDivider->getY());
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

// Works out the frame bounds that would leave the canvas at its present size, fits them to the
// monitor, and animates either the window or the canvas. Callers first set what the measures read
// (drawerOpen, changingComponent, centreGrowth, the toolbar mode); changeListenerCallback()
// finishes the job when the animation ends.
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
    const bool drawerChanges = isDrawerChanging();
    if (drawerChanges) {
        // The drawer grows the window to the right only: the area starts where the frame does and
        // still ends at the monitor's right edge, from which the room for the drawer is measured.
        leftLimit = std::min(screen.getX(), area.getRight());
        area.setLeft(leftLimit);
    }
    canvasAnimating = false;
    symbol *aspect = patcherview ? object_attr_getsym(patcherview, aspectcmd) : nullptr;
    // resizeCanvasInstead is only ever raised here, not lowered. A drawer that opened by shrinking
    // the canvas therefore closes by widening it, unless the frame was resized in between.
    if (aspect && aspect != aspect_none && aspect->name[0])
        resizeCanvasInstead = true;
    auto *window = dynamic_cast<juce::ResizableWindow *>(top);
    // A full-screen window has no bounds to grow into, so the canvas has to make the room.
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
    // The drawer starts from nothing and takes up what the shrinking canvas gives free. This must
    // come before the target is measured, because the drawer's current width is part of that
    // measure.
    if (resizeCanvasInstead && drawerOpen && drawerChanges)
        drawer->setSize(0, drawer->getHeight());
    juce::Rectangle<int> target = getBoundsForPatcherComponentBounds(targetCanvasBounds);

    const juce::Point<int> before = target.getPosition();
    // The size is cut before the position is clamped. Otherwise, pulling a too wide frame back
    // from the right edge would push its left edge out of the area.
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
    // The canvas's goal moves with the frame. In an area from 0 to 1000, a frame at 700 and 400
    // wide moves to 600, so the canvas goal moves by -100 too; layout() holds the canvas to this
    // goal while the window animates.
    targetCanvasBounds += target.getPosition() - before;

    if (resizeCanvasInstead) {
        juce::Rectangle<int> canvas = c->getBounds();
        const int drawerNow = drawer ? drawer->getWidth() : 0;
        // On opening, a canvas 800 wide with a stored drawer width of 300 and the drawer at 0 goes
        // to 500. On closing it gets back the divider and the drawer's present width: 500 + 10 +
        // 290 = 800.
        canvas.setWidth(drawerOpen ? canvas.getWidth() - storedDrawerWidth + drawerNow
                                   : canvas.getWidth() + (divider ? divider->getWidth() : 0) + drawerNow);
        canvasAnimating = true;
        desktop.getAnimator().animateComponent(c, canvas, 1.0f, kWindowMilliseconds, false, 1.0, 1.0);
        return;
    }
    windowAnimating = true;
    // The target is the frame's rectangle but the window is what moves, so the border is added
    // back: the reverse of what monitorArea() took away.
    if (auto *vorlWindow = dynamic_cast<VorlTopLevelWindow *>(top)) {
        const juce::BorderSize<int> b = vorlWindow->getContentComponentBorder();
        target = {target.getX() - b.getLeft(), target.getY() - b.getTop(),
                  target.getWidth() + b.getLeftAndRight(), std::max(0, target.getHeight()) + b.getTopAndBottom()};
    }
    desktop.getAnimator().animateComponent(top, target, 1.0f, kWindowMilliseconds, false, 1.0, 1.0);
}

void PatcherFrameComponent::cancelCurrentWindowAnimation()
{
    juce::Component *moving = windowAnimating ? getTopLevelComponent() : canvasAnimating ? content() : nullptr;
    if (!moving)
        return;
    // The true moves the component to its final bounds. The change message is then sent
    // synchronously, so changeListenerCallback() has cleared the flags and laid out before the
    // caller starts something new.
    desktop.getAnimator().cancelAnimation(moving, true);
    desktop.getAnimator().sendSynchronousChangeMessage();
}

void PatcherFrameComponent::changeListenerCallback(juce::ChangeBroadcaster *)
{
    // The desktop's animator is shared and reports the changes of all its animations. The callback
    // acts only if this frame had one running and neither the window nor the canvas is still
    // moving.
    if (!windowAnimating && !canvasAnimating)
        return;
    juce::Component *c = content();
    if (desktop.getAnimator().isAnimating(getTopLevelComponent()) || (c && desktop.getAnimator().isAnimating(c)))
        return;
    // The flags are cleared before layout(), which would otherwise take an animation branch once
    // more and leave the toolbars at their half-way places.
    windowAnimating = canvasAnimating = centreGrowth = false;
    changingComponent = nullptr;
    // A closing drawer stays visible for the whole animation and is hidden only now.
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
    // If the view still stands where the scroll for the drawer left it, closing the drawer puts
    // back the earlier position. If the position has changed since, it is left as it is.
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
    const Room room = measureRoom();
    int right = room.toolbars.right + room.rightBar;
    if (drawerOpen) {
        if (divider && divider->isVisible())
            right += divider->getWidth();
        if (drawer && drawer->isVisible())
            right += drawer->getWidth();
    }
    // BorderSize takes its values in the order top, left, bottom, right.
    return {room.toolbars.top + room.topBars, room.toolbars.left + room.leftBars,
            room.toolbars.bottom + room.bottomBar, right};
}

// Grows canvas bounds to frame bounds. With room 30 at the left and 310 at the right, a canvas
// from 100 to 700 gives a frame from 70 to 1010.
juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() - room.getLeft();
    const int top = bounds.getY() - room.getTop();
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() + room.getRight()),
                                                    std::max(top, bounds.getBottom() + room.getBottom()));
}

// The inverse of the method above: 70 to 1010 gives 100 to 700 again. A frame too small for its
// bars yields a zero width or height, not a negative one.
juce::Rectangle<int>
PatcherFrameComponent::getPatcherComponentBoundsForPatcherFrameComponentBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() + room.getLeft();
    const int top = bounds.getY() + room.getTop();
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() - room.getRight()),
                                                    std::max(top, bounds.getBottom() - room.getBottom()));
}

// In the focus container's coordinates, and without the drawer and its divider. A canvas at x 30,
// 600 wide, with 30 taken at its left gives 0 to 630.
juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherAndVisibleBars() const
{
    const juce::Component *c = content();
    if (!c)
        return {};
    const Room room = measureRoom();
    const int leftExtra = room.toolbars.left + room.leftBars;
    const int rightExtra = room.toolbars.right + room.rightBar;
    const int topExtra = room.toolbars.top + room.topBars;
    const int bottomExtra = room.toolbars.bottom + room.bottomBar;
    const juce::Rectangle<int> b = c->getBounds();
    const int left = b.getX() - leftExtra;
    const int right = left + std::max(0, b.getWidth() + leftExtra) + rightExtra;
    const int top = b.getY() - topExtra;
    const int bottom = top + std::max(0, b.getHeight() + topExtra) + bottomExtra;
    const int x = std::min(left, right), y = std::min(top, bottom);
    return {x, y, right - x, bottom - y};
}

}  // namespace vorl::views
