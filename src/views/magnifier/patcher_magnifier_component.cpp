// patcher_magnifier_component.cpp: the magnifier's window: showing and hiding it, finding the patcher
// under the pointer, making the floating view and centring it, keeping the two views alike, its lens
// and corner painting, dragging it about and its settings menu.
#include "views/magnifier/patcher_magnifier_component.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kernel/base/method_cast.h"
#include "views/glue/ui_event_scope.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/widgets/clipped_to_path_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

juce::Point<int> g_lastPosition;
// Set while one view's attribute is copied to the other, whose change then is not copied back.
bool g_synchronizing = false;

// The attributes kept alike in the source and the floating view; the selections are the last two.
const std::array<symbol *, 4> &synchronized_attributes()
{
    static const std::array<symbol *, 4> names = {gensym("presentation"), gensym("locked"), gensym("selectedboxes"),
                                                  gensym("selectedlines")};
    return names;
}

// The component the toolkit's getComponentAt finds at the point of c (in c's coordinates), but only as
// deep as the first patcher component on the way, whose own components (a canvas of many boxes) need no
// testing: the outermost patcher component holding the deepest component there, whichever that is. Null
// when c is not hit.
juce::Component *hit_down_to_patcher(juce::Component &c, juce::Point<float> at)
{
    const juce::Point<int> pixel = at.roundToInt();
    if (!c.isVisible() || !c.getLocalBounds().contains(pixel) || !c.hitTest(pixel.x, pixel.y))
        return nullptr;
    if (dynamic_cast<PatcherComponent *>(&c))
        return &c;
    for (int i = c.getNumChildComponents(); --i >= 0;) {
        juce::Component &child = *c.getChildComponent(i);
        if (juce::Component *hit = hit_down_to_patcher(child, child.getLocalPoint(&c, at)))
            return hit;
    }
    return &c;
}

void set_attrs(object *magnifier, object *source, object *floating)
{
    object_attr_setobj(magnifier, gensym("patcherview"), source);
    object_attr_setobj(magnifier, gensym("floatingpatcherview"), floating);
}

}  // namespace

void SettingsButtonComponent::paint(juce::Graphics &g)
{
    const UiEventScope scope(UiEventKind::paint);
    const auto w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    juce::Path triangle;
    triangle.addTriangle(0.2f * w, 0.3f * h, 0.8f * w, 0.3f * h, 0.5f * w, 0.7f * h);
    g.setColour(theme_colour("toolbar_enabled_off"));
    g.fillPath(triangle);
}

PatcherMagnifierComponent::PatcherMagnifierComponent(object *m)
    : magnifier(m),
      settingsButton(std::make_unique<SettingsButtonComponent>(*this)),
      contentHolder(std::make_unique<ClippedToPathComponent>())
{
    addAndMakeVisible(*settingsButton);
    addAndMakeVisible(*contentHolder);
    setAlwaysOnTop(true);
    setBounds(100, 100, 200, 200);
}

PatcherMagnifierComponent::~PatcherMagnifierComponent()
{
    if (isOnDesktop())
        toggle();
    releaseFloatingView();
}

juce::Point<int> PatcherMagnifierComponent::getLastPosition() { return g_lastPosition; }

void PatcherMagnifierComponent::toggle()
{
    if (!isOnDesktop()) {
        setVisible(true);
        if (g_lastPosition.x != 0 || g_lastPosition.y != 0) {
            setTopLeftPosition(g_lastPosition);
        } else if (const juce::Displays::Display *main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()) {
            setCentrePosition(main->userArea.getCentre());
        }
        // Our own check hides the window while the application is in the background.
        addToDesktop(juce::ComponentPeer::windowIgnoresKeyPresses);
        startTimer(250);
        juce::Desktop::getInstance().addGlobalMouseListener(this);
        updateWithScreenPosition(juce::Desktop::getMousePosition());
        return;
    }
    g_lastPosition = getScreenPosition();
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
    stopTimer();
    removeFromDesktop();
    setVisible(false);
    releaseFloatingView();
    magnified = nullptr;
}

void PatcherMagnifierComponent::timerCallback()
{
    const UiEventScope scope(UiEventKind::timer);
    const bool front = juce::Process::isForegroundProcess();
    if (front != isVisible())
        setVisible(front);
}

PatcherComponent *PatcherMagnifierComponent::findPatcherAt(juce::Point<int> screen) const
{
    juce::Desktop &desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;) {
        juce::Component *window = desktop.getComponent(i);
        if (!window || window == this || !window->isVisible() ||
            contentHolder->isComponentContentComponentOrHolderComponent(window))
            continue;
        // By its bounds: the window system's own answer would find the magnifier's window on top.
        const juce::Point<int> local = window->getLocalPoint(nullptr, screen);
        if (window->getLocalBounds().contains(local))
            return dynamic_cast<PatcherComponent *>(hit_down_to_patcher(*window, local.toFloat()));
    }
    return nullptr;
}

bool PatcherMagnifierComponent::mayMagnify(object *view) const
{
    static symbol *const allowmagnifier = gensym("allowmagnifier");
    auto *x = reinterpret_cast<_patcherview *>(view);
    if (!view || view == floatingView)
        return false;
    if (x->owner) {
        method allow = zgetfn(x->owner, allowmagnifier);
        long permitted = 0;
        if (!allow)
            return false;
        vorl::as_fn<void (*)(object *, object *, long *)>(allow)(x->owner, x->owner, &permitted);
        if (!permitted)
            return false;
    }
    // Views without a toolbar (such as views inside boxes) are not magnified.
    return x->toolbarid != _common_symbols->s_empty;
}

void PatcherMagnifierComponent::updateWithScreenPosition(juce::Point<int> screen)
{
    PatcherComponent *outermost = findPatcherAt(screen);
    if (!outermost)
        return;
    bool made = false;
    if (outermost != magnified) {
        if (!mayMagnify(outermost->getPatcherView()))
            return;
        magnified = outermost;
        createPatcherview();
        made = floatingView != nullptr;
    }
    centerMagnifierOnPosition(screen);
    if (made)
        for (symbol *name : synchronized_attributes())
            synchronizeAttr(name, true);
}

void PatcherMagnifierComponent::createPatcherview()
{
    PatcherComponent *target = magnified;
    set_attrs(magnifier, nullptr, nullptr);
    releaseFloatingView();
    magnified = target;
    atom args[2];
    atom_setobj(args, magnified->getPatcher());
    atom_setsym(args + 1, _common_symbols->s_empty);
    floatingView = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    sourceView = magnified->getPatcherView();
    if (floatingView) {
        auto *x = reinterpret_cast<_patcherview *>(floatingView);
        x->patchercomponent->getViewport()->setClampsViewPosition(false);
        object_attr_setlong(floatingView, gensym("enablehscroll"), 0);
        object_attr_setlong(floatingView, gensym("enablevscroll"), 0);
        contentHolder->setContentComponent(x->patchercomponent);
        x->patchercomponent->setWantsKeyboardFocus(false);
        patcherview_set_visible(floatingView, 1);
    }
    set_attrs(magnifier, sourceView, floatingView);
    repaint();
}

void PatcherMagnifierComponent::releaseFloatingView()
{
    set_attrs(magnifier, nullptr, nullptr);
    if (floatingView) {
        contentHolder->setContentComponent(nullptr);
        object_free(floatingView);
        floatingView = nullptr;
        sourceView = nullptr;
    }
    magnified = nullptr;
    repaint();
}

void PatcherMagnifierComponent::viewFreed(object *view)
{
    if (view == floatingView) {
        set_attrs(magnifier, nullptr, nullptr);
        contentHolder->setContentComponent(nullptr);
        floatingView = sourceView = nullptr;
        magnified = nullptr;
        repaint();
    } else if (view == sourceView) {
        sourceView = nullptr;
        magnified = nullptr;
        juce::MessageManager::callAsync([self = juce::Component::SafePointer<PatcherMagnifierComponent>(this)] {
            if (self)
                self->releaseFloatingView();
        });
    }
}

// Half a magnifier of canvas beyond the source view on every side, and half the magnifier's size of
// canvas shown in it: twice the source's size.
void PatcherMagnifierComponent::centerMagnifierOnPosition(juce::Point<int> screen)
{
    static symbol *const minimumviewspan = gensym("minimumviewspan"), *const screentocanvas = gensym("screentocanvas"),
                         *const visiblecanvasrect = gensym("visiblecanvasrect");
    if (!floatingView || !sourceView)
        return;
    const int w = getWidth(), h = getHeight();
    auto *source = reinterpret_cast<_patcherview *>(sourceView);
    const juce::Rectangle<int> sourceBounds =
        source->patchercomponent ? source->patchercomponent->getLocalBounds() : juce::Rectangle<int>();
    // The span changes only with the source's size: it is not set again for every move of the pointer.
    const double span[4] = {-w / 2.0, -h / 2.0, static_cast<double>(sourceBounds.getWidth() + w),
                            static_cast<double>(sourceBounds.getHeight() + h)};
    if (!std::equal(span, span + 4, reinterpret_cast<_patcherview *>(floatingView)->minimumviewspan)) {
        atom spanAtoms[4];
        for (int i = 0; i < 4; ++i)
            atom_setfloat(spanAtoms + i, span[i]);
        object_attr_setvalueof(floatingView, minimumviewspan, 4, spanAtoms);
    }
    double cx = 0, cy = 0;
    object_method(sourceView, screentocanvas, reinterpret_cast<void *>(static_cast<long>(screen.x)),
                  reinterpret_cast<void *>(static_cast<long>(screen.y)), &cx, &cy);
    atom visible[4];
    atom_setfloat(visible, cx - w / 4);
    atom_setfloat(visible + 1, cy - h / 4);
    atom_setfloat(visible + 2, w / 2);
    atom_setfloat(visible + 3, h / 2);
    object_attr_setvalueof(floatingView, visiblecanvasrect, 4, visible);
    repaint();
}

void PatcherMagnifierComponent::synchronizeAttr(symbol *name, bool fromSource)
{
    const auto &names = synchronized_attributes();
    if (std::find(names.begin(), names.end(), name) == names.end() || !sourceView || !floatingView || g_synchronizing)
        return;
    object *from = fromSource ? sourceView : floatingView;
    object *to = fromSource ? floatingView : sourceView;
    long ac = 0;
    atom *av = nullptr;
    g_synchronizing = true;
    if (object_attr_getvalueof(from, name, &ac, &av) == 0) {
        if (ac > 0)
            object_attr_setvalueof(to, name, ac, av);
        else if (name == names[2] || name == names[3])
            patcherview_deselectall(to);
    }
    sysmem_freeptr(av);
    g_synchronizing = false;
}

bool PatcherMagnifierComponent::follows(const juce::MouseEvent &e) const
{
    return mode == underCursor || (mode == underCursorWithOption && e.mods.isAltDown());
}

void PatcherMagnifierComponent::mouseMove(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    if (follows(e))
        updateWithScreenPosition(e.getScreenPosition());
}

void PatcherMagnifierComponent::mouseDown(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    const juce::Point<float> local = e.getEventRelativeTo(this).position;
    const bool onMe = e.eventComponent == this || isParentOf(e.eventComponent);
    if (onMe && (lens.contains(local) || cornerShape.path().contains(local))) {
        ignoreDrag = false;
        positionAtDragStart = getScreenPosition();
        return;
    }
    ignoreDrag = true;
}

void PatcherMagnifierComponent::mouseDrag(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    if (menuOpen)
        return;
    const bool onMe = e.eventComponent == this || isParentOf(e.eventComponent);
    if (onMe && !ignoreDrag) {
        setTopLeftPosition(positionAtDragStart + e.getOffsetFromDragStart());
        return;
    }
    if (!onMe && follows(e))
        updateWithScreenPosition(e.getScreenPosition());
}

void PatcherMagnifierComponent::paint(juce::Graphics &g)
{
    const UiEventScope scope(UiEventKind::paint);
    // The lens's rim is the content holder's, painted over this.
    g.setColour(theme_colour("formatpalette_background"));
    cornerShape.fill(g);
    cornerOutline.fill(g);
    if (floatingView) {
        // The floating view is painted only here, and its canvas fills itself with its background: when
        // that is opaque, saying so stops the toolkit's search for opaque components at the canvas
        // rather than going through every box and cord again at each level above it.
        PatcherComponent *floating = reinterpret_cast<_patcherview *>(floatingView)->patchercomponent;
        floating->getContentComponent()->setOpaque(floating->backgroundColour(floating->getLocked(), true).isOpaque());
    } else {
        g.setColour(juce::Colours::black.withAlpha(0.4f));
        g.fillPath(lens);
    }
}

void PatcherMagnifierComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    contentHolder->setBounds(getLocalBounds());
    lens.clear();
    const juce::Rectangle<float> circle(5.0f, 5.0f, static_cast<float>(w - 10), static_cast<float>(h - 10));
    lens.addEllipse(circle);
    contentHolder->setClippingPath(lens);
    juce::Path corner;
    corner.addCentredArc(circle.getCentreX(), circle.getCentreY(), circle.getWidth() / 2, circle.getHeight() / 2, 0.0f,
                         juce::MathConstants<float>::halfPi, juce::MathConstants<float>::pi, true);
    corner.lineTo(static_cast<float>(w - 5), static_cast<float>(h - 5));
    corner.closeSubPath();
    // Stroked once here rather than at every frame.
    juce::Path outline;
    juce::PathStrokeType(static_cast<float>(borderWidth)).createStrokedPath(outline, corner);
    cornerShape.set(std::move(corner));
    cornerOutline.set(std::move(outline));
    const double f = std::sqrt((w / 2.0) * (w / 2.0) + (h / 2.0) * (h / 2.0)) - w / 2.0;
    const int c = static_cast<int>(std::lround(std::sqrt(f * f / 2)));
    settingsButton->setBounds(w - c, h - c, c / 2, c / 2);
}

void PatcherMagnifierComponent::settingsButtonClicked()
{
    if (menuOpen)
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 1, 0, 0);
    jpopupmenu_additem(menu, 1, gensym_tr("Magnify Under Cursor")->name, nullptr, mode == underCursor, 0, nullptr);
    jpopupmenu_additem(menu, 2, gensym_tr("Magnify Under Cursor (Option Down)")->name, nullptr,
                       mode == underCursorWithOption, 0, nullptr);
    const juce::Rectangle<int> below = settingsButton->getScreenBounds();
    menuOpen = true;
    const int chosen = jpopupmenu_popup_belowrect(
        menu, t_rect{double(below.getX()), double(below.getY()), double(below.getWidth()), double(below.getHeight())}, 0);
    menuOpen = false;
    jpopupmenu_destroy(menu);
    if (chosen == 1 || chosen == 2) {
        const auto chosenMode = static_cast<Mode>(chosen);
        if (chosenMode != mode) {
            mode = chosenMode;
            updateWithScreenPosition(juce::Desktop::getMousePosition());
        }
    }
}

}  // namespace vorl::views
