// patcher_toolbar_component.cpp: a frame's toolbar: making its items and pin, refreshing them, its pinned
// state stored with the patcher, sliding in and out when unpinned, its painting, and its progress strip.
#include "views/toolbars/patcher_toolbar_component.h"

#include "patcher/controller/jpatchercontroller.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_factory.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/toolbars/patcher_toolbar_listeners.h"
#include "views/toolbars/patcher_toolbar_pin.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/jwind.h"
#include "views/windows/toolbar_progress_component.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

constexpr int kProgressHeight = 3;
// The bit of each edge in the patcher's mask of toolbars unpinned when it was saved.
constexpr long kUnpinnedBits[] = {8, 2, 1, 4};
// The two name tables, like the bits above, are indexed by Position (bottom, top, left, right), so
// their order must follow that enum.
const char *const kPinnedAttributes[] = {"bottomtoolbarpinned", "toptoolbarpinned", "lefttoolbarpinned",
                                         "righttoolbarpinned"};
const char *const kNames[] = {"bottom toolbar", "top toolbar", "left toolbar", "right toolbar"};

symbol *toolbar_id_of(object *view)
{
    symbol *id = view ? object_attr_getsym(view, gensym("toolbarid")) : nullptr;
    return id ? id : gensym("");
}

}  // namespace

// The toolbarId initialiser already calls getActivePatcherview(), which reads frame, so frame must
// stay declared before toolbarId in the class.
PatcherToolbarComponent::PatcherToolbarComponent(PatcherToolbarFrame *owner, Position where)
    : frame(owner), toolbarId(toolbar_id_of(getActivePatcherview())), position(where)
{
    setName(kNames[position]);
    const bool upright = position == left || position == right;
    setVertical(upright);
    // A change of orientation or size makes JUCE call resized() at once, which runs init() when no
    // factory exists yet. The explicit init() below then finds the factory and returns.
    setSize(upright ? kDepth : 0, upright ? 0 : kDepth);
    setMouseClickGrabsKeyboardFocus(true);
    setWantsKeyboardFocus(false);
    setInterceptsMouseClicks(true, true);
    setStyle(juce::Toolbar::iconsOnly);
    init();
    frameListener = std::make_unique<PatcherToolbarPatcherComponentMouseListener>(*this);
    editorListener = std::make_unique<PatcherToolbarEditorMouseListener>(*this);
    addMouseListener(editorListener.get(), true);
    if (getNumItems() > 0) {
        // The stored state is read only for a toolbar with items. It is set directly rather than
        // through pin(), so the frame gets no toolbarPinChanged() call from a toolbar still under
        // construction.
        if (const bool stored = getPatcherToolbarPinnedAttribute(); stored != pinned) {
            if (frame)
                frame->cancelCurrentWindowAnimation();
            pinned = shown = stored;
        }
    }
}

PatcherToolbarComponent::~PatcherToolbarComponent()
{
    // The animation stops where it is, without jumping to its final bounds. The editor listener is
    // unregistered before it is freed, because the component keeps only a raw pointer to it.
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
    frameListener.reset();
    removeMouseListener(editorListener.get());
    editorListener.reset();
    clear();
    factory.reset();
    progressBar.reset();
    pinComponent.reset();
}

object *PatcherToolbarComponent::getActivePatcherview() const { return frame ? frame->getActivePatcherview() : nullptr; }

object *PatcherToolbarComponent::patcher() const
{
    object *view = getActivePatcherview();
    return view ? object_attr_getobj(view, gensym("patcher")) : nullptr;
}

// Items.

void PatcherToolbarComponent::init()
{
    if (factory)
        return;
    // The factory must be assigned before addDefaultItems(), which clears the old items, adds the
    // new ones and calls resized(). With a null factory, that resized() would enter init() again.
    factory = std::make_unique<PatcherToolbarItemFactory>(*this, toolbarId, position);
    addDefaultItems(*factory);
    if (getNumItems() == 0) {
        pinComponent.reset();
    } else {
        pinComponent = std::make_unique<PatcherToolbarPinComponent>(*this);
        addAndMakeVisible(*pinComponent);
        pinComponent->toFront(false);
    }
    for (int i = 0; i < getNumItems(); ++i) {
        getItemComponent(i)->setMouseClickGrabsKeyboardFocus(true);
        getItemComponent(i)->setWantsKeyboardFocus(false);
    }
    // Items and pin were added after an existing strip and would otherwise cover it. Passing false
    // raises it without taking the keyboard focus.
    if (progressBar)
        progressBar->toFront(false);
    setVisible(getNumItems() > 0);
}

void PatcherToolbarComponent::rebuild()
{
    // Dropping the factory is what lets init() run again, since it returns early while one exists.
    factory.reset();
    toolbarId = toolbar_id_of(getActivePatcherview());
    init();
    resized();
}

void PatcherToolbarComponent::updateToolbar()
{
    if (factory)
        factory->updateToolbar();
}

bool PatcherToolbarComponent::isWindowActive() const
{
    auto *window = dynamic_cast<juce::TopLevelWindow *>(getTopLevelComponent());
    if (!window)
        return false;
    if (window->isActiveWindow())
        return true;
    static symbol *const floating = gensym("floating"), *const activenonfloatingwindow = gensym("activenonfloatingwindow");
    auto *global = static_cast<object *>(gensym("vorl")->thing);
    for (_jwind *w : all_windows()) {
        if (w->component != window)
            continue;
        if (object_attr_getlong(&w->ob, floating))
            return true;
        // A window that is neither active nor floating still counts when the global object names
        // it as the active non-floating window, so its toolbars stay enabled while a floating
        // window has the focus.
        return global && object_attr_getobj(global, activenonfloatingwindow) == &w->ob;
    }
    return false;
}

// Refreshing on edits and window changes: an unpinned toolbar that slid in slides out as soon as an edit
// begins or its window stops being active.
void PatcherToolbarComponent::updateTimer()
{
    object *p = patcher();
    object *controller = p ? jpatcher_get_controller(p) : nullptr;
    const bool editing = controller && jpatchercontroller_insidetransaction(controller);
    if (isVisible() && isWindowActive() && !editing)
        return;
    if (!editing)
        updateToolbar();
    const int mode = frame ? frame->getToolbarMode() : 1;
    // Mode 1, also assumed without a frame, never slides out; mode 0 slides out even a pinned
    // toolbar, mode 2 only an unpinned one. windowActive is the state paint() last recorded, not a
    // fresh query.
    if (shown && (mode == 0 || (mode == 2 && !pinned)) && (!windowActive || editing))
        hideDynamicToolbar();
}

// Pins.

bool PatcherToolbarComponent::getPatcherToolbarPinnedAttribute() const
{
    object *p = patcher();
    if (!p)
        return true;
    const long stored = object_attr_getlong(p, gensym(kPinnedAttributes[position]));
    // 1 means pinned and 2 unpinned; any other value falls through to the mask. With a mask of 5
    // (1 + 4), left and right are unpinned, while top (bit 2) and bottom (bit 8) are pinned.
    if (stored == 1 || stored == 2)
        return stored == 1;
    return (object_attr_getlong(p, gensym("toolbars_unpinned_last_save")) & kUnpinnedBits[position]) == 0;
}

void PatcherToolbarComponent::pin(bool shouldBePinned)
{
    if (getNumItems() == 0 || shouldBePinned == pinned)
        return;
    if (frame)
        frame->cancelCurrentWindowAnimation();
    // Both flags change together, so a newly unpinned toolbar starts out hidden. They must be set
    // before the frame is told, as its layout may read them.
    pinned = shown = shouldBePinned;
    if (frame)
        frame->toolbarPinChanged(*this);
}

void PatcherToolbarComponent::setAllToolbarsPinned(bool shouldBePinned)
{
    if (!frame) {
        pin(shouldBePinned);
        return;
    }
    for (int p = 0; p < 4; ++p)
        frame->getToolbar(p).pin(shouldBePinned);
}

// Sliding.

juce::Rectangle<int> PatcherToolbarComponent::getBoundsForDynamicLayout() const
{
    if (!frame)
        return getBounds();
    // A hidden toolbar lies just outside this area, and a shown one just inside. With an area of
    // 800 by 600 at the origin and a thickness of 34, the bottom toolbar has y = 566 when shown
    // and 600 when hidden. The hidden top toolbar moves up by the format palette's height as well,
    // so a palette of 30 gives y = -64.
    const juce::Rectangle<int> r = frame->getBoundsForPatcherAndVisibleBars();
    const int d = getThickness();
    switch (position) {
    case bottom:
        return {r.getX(), shown ? r.getBottom() - d : r.getBottom(), r.getWidth(), d};
    case top: {
        const int b = frame->getShownBarHeight(PatcherToolbarFrame::formatPaletteBar);
        return {r.getX(), shown ? r.getY() : r.getY() - d - b, r.getWidth(), d};
    }
    case left:
        return {shown ? r.getX() : r.getX() - d, r.getY(), d, r.getHeight()};
    case right:
        return {shown ? r.getRight() - d : r.getRight(), r.getY(), d, r.getHeight()};
    }
    return getBounds();
}

void PatcherToolbarComponent::animateTo(juce::Rectangle<int> bounds)
{
    // The toolbar itself moves, not a proxy image, at full opacity. The start speed of 3.0 and end
    // speed of 0.0 make it set off fast and slow to a stop.
    juce::Desktop::getInstance().getAnimator().animateComponent(this, bounds, 1.0f, kSlideMilliseconds, false, 3.0, 0.0);
}

bool PatcherToolbarComponent::isAnimating() const
{
    return juce::Desktop::getInstance().getAnimator().isAnimating(const_cast<PatcherToolbarComponent *>(this));
}

void PatcherToolbarComponent::showDynamicToolbar(bool animate)
{
    if (shown || !isVisible() || !isWindowActive())
        return;
    // The flag must change first, because getBoundsForDynamicLayout() picks the place from it.
    shown = true;
    if (animate)
        animateTo(getBoundsForDynamicLayout());
    else
        setBounds(getBoundsForDynamicLayout());
}

void PatcherToolbarComponent::hideDynamicToolbar()
{
    shown = false;
    animateTo(getBoundsForDynamicLayout());
}

bool PatcherToolbarComponent::isScreenPositionInActivationArea(juce::Point<int> screen) const
{
    if (!frame || frame->getToolbarMode() != 2 || pinned)
        return false;
    // The margin lets a hidden toolbar reach into the frame. For an area 800 wide at x = 0, the
    // hidden left toolbar spans -34 to 0, grows to -38 to 4, and is cut below to -4 to 4, plus the
    // width of any left bars. For the top, adding the palette's height makes up for the extra
    // distance it was moved up.
    juce::Rectangle<int> area = getBoundsForDynamicLayout().expanded(activationMargin);
    const auto barHeight = [this](PatcherToolbarFrame::TopBar bar) { return frame->getShownBarHeight(bar); };
    if (position == left)
        area.setWidth(area.getWidth() + frame->getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace());
    if (position == top)
        area.setHeight(area.getHeight() + barHeight(PatcherToolbarFrame::formatPaletteBar) +
                       (shown ? barHeight(PatcherToolbarFrame::findBar) + barHeight(PatcherToolbarFrame::messageBar) : 0));
    area = area.getIntersection(frame->getBoundsForPatcherAndVisibleBars().expanded(activationMargin));
    // The area is in frame coordinates, so the screen point is converted before the test.
    return !area.isEmpty() && area.contains(frame->getFrameComponent().getLocalPoint(nullptr, screen));
}

void PatcherToolbarComponent::setMouseOverToolbar(bool over)
{
    if (over == mouseOver)
        return;
    mouseOver = over;
    repaint();
}

bool PatcherToolbarComponent::captionSideLines() const
{
    return frame && position == top &&
           (frame->getShownBarHeight(PatcherToolbarFrame::findBar) > 0 ||
            frame->getShownBarHeight(PatcherToolbarFrame::formatPaletteBar) > 0);
}

// Painting and layout.

void PatcherToolbarComponent::mouseDown(const juce::MouseEvent &) {}

bool PatcherToolbarComponent::shouldDropTextWhenDraggedExternally(
    const juce::DragAndDropTarget::SourceDetails &details, juce::String &text)
{
    if (!dynamic_cast<PatcherToolbarItemComponent *>(details.sourceComponent.get()))
        return false;
    text = details.description.toString();
    return text.isNotEmpty();
}

void PatcherToolbarComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    const bool active = isWindowActive();
    if (active != windowActive) {
        // The new state is stored before updateTimer() runs, since that method reads windowActive
        // to decide whether to slide out. It can return early for an active window, so the items
        // are refreshed here as well.
        windowActive = active;
        updateTimer();
        updateToolbar();
    }
    g.fillAll(theme_colour(active ? "toolbar_background_active" : "toolbar_background_inactive"));
    if (position == top) {
        g.setColour(theme_colour("calendar_activity"));
        g.fillRect(0, 0, getWidth(), 1);
    }
}

void PatcherToolbarComponent::resized()
{
    UiEventScope scope(UiEventKind::window);
    if (!factory)
        init();
    updateToolbar();
    // The base class lays out only the toolbar's items; the pin and the strip are plain children
    // and have to be placed separately afterwards.
    juce::Toolbar::resized();
    placePin();
    placeProgressBar();
}

void PatcherToolbarComponent::moved() { placePin(); }

void PatcherToolbarComponent::placePin()
{
    if (pinComponent)
        pinComponent->positionPin();
}

// The progress strip.

void PatcherToolbarComponent::addProgressBar()
{
    progressBar = std::make_unique<ToolbarProgressComponent>();
    addAndMakeVisible(*progressBar);
    // Adding a child does not resize the toolbar, so the strip is placed here rather than waiting
    // for the next resized().
    placeProgressBar();
}

void PatcherToolbarComponent::placeProgressBar()
{
    if (!progressBar)
        return;
    // The strip leaves a square of the toolbar's height free at both ends and lies on the edge
    // facing the canvas. A top toolbar of 800 by 34 gives x = 34, y = 31 and a width of 732; a
    // width under 68 gives an empty strip instead of a negative one.
    const int h = getHeight();
    progressBar->setBounds(h, position == top ? h - kProgressHeight : 0, std::max(0, getWidth() - 2 * h),
                           kProgressHeight);
}

}  // namespace vorl::views
