// boxcomponent_mouse.cpp: the mouse over a box view, passed to the box's object as plain messages with a
// box-relative position, or as multitouch messages with the whole event. An object hears only the
// sources whose press reached it, so that of two touches a plain object follows the first alone, and a
// release whose press went to the canvas is never reported.
#include <algorithm>
#include <string>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/preferences.h"
#include "views/box/boxcomponent.h"
#include "views/glue/patcherview_juce.h"
#include "views/glue/ui_event_scope.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/keystate.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/usergesture.h"

namespace vorl::views {

namespace {

symbol *sym(const char *name) { return gensym(name); }

// The object's method for the message, called directly; an object without it answers 0.
template <typename... Args>
long callObject(object *o, symbol *message, Args... args)
{
    if (!o)
        return 0;
    method m = object_method_direct_getmethod(o, message);
    return vorl::as_fn<long (*)(void *, Args...)>(m)(object_method_direct_getobject(o, message), args...);
}

// The multitouch message standing for a plain one, or null for messages that have none.
symbol *multitouchMessage(symbol *message)
{
    static const char *const names[] = {"mouseenter", "mousemove", "mousedown", "mousedrag", "mouseup", "mouseleave"};
    for (const char *name : names)
        if (message == gensym(name))
            return gensym((std::string("mt_") + name).c_str());
    return nullptr;
}

}  // namespace

BoxComponent::Source BoxComponent::sourceOf(const juce::MouseEvent &e)
{
    const int type = e.source.isMouse() ? 1 : e.source.isTouch() ? 2 : 3;
    return {type, e.source.getIndex()};
}

bool BoxComponent::isActive(const juce::MouseEvent &e) const
{
    return std::find(activeSources.begin(), activeSources.end(), sourceOf(e)) != activeSources.end();
}

void BoxComponent::endGesture(uint64_t kind) { gestureOpen = usergesture_end(kind) != nullptr; }

void BoxComponent::beginMouseDown(const juce::MouseEvent &e)
{
    if (isActive(e))
        return;
    if (activeSources.empty() && !usergesture_isopen(USERGESTURE_MOUSE)) {
        usergesture_begin(USERGESTURE_MOUSE);
        gestureOpen = true;
    }
    activeSources.push_back(sourceOf(e));
}

void BoxComponent::endMouseSource(const juce::MouseEvent &e)
{
    std::erase(activeSources, sourceOf(e));
    if (activeSources.empty() && gestureOpen)
        endGesture(USERGESTURE_MOUSE);
}

bool BoxComponent::mouseDragDelta() const { return jbox_get_mousedragdelta(reinterpret_cast<t_jbox *>(box)) != 0; }

void BoxComponent::getMouseEventDetails(const juce::MouseEvent &e, t_pt *position, long *modifiers,
                                        t_mouseevent_ext *ext) const
{
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), owner.getPatcherView(), &r);
    const t_pt canvas = owner.componentPositionToCanvas(e.eventComponent, e.getPosition().toFloat());
    const t_pt at{canvas.x - r.x, canvas.y - r.y};
    const long mask = vorl_modifiers_from_juce_modifier_keys(e.mods, 0);
    if (position)
        *position = at;
    if (modifiers)
        *modifiers = mask;
    if (!ext)
        return;
    const Source source = sourceOf(e);
    const juce::Point<int> screen = e.getScreenPosition();
    // The toolkit's events carry no contact area, which the record then gives as all 0.
    *ext = {source.type, source.index, at, static_cast<int32_t>(mask), e.pressure, e.orientation,
            e.rotation, e.tiltX, e.tiltY, {static_cast<double>(screen.x), static_cast<double>(screen.y)}, {}};
}

// The patcher's box listeners hear of a press before the object does.
void BoxComponent::tellBoxListenersBeforeMouseDown(t_pt *position, long modifiers)
{
    static symbol *const boxbeforemousedown = gensym("boxbeforemousedown");
    auto *patcher = reinterpret_cast<_jpatcher *>(owner.getPatcher());
    _linklist *listeners = patcher ? patcher->boxlisteners : nullptr;
    for (long i = 0, n = listeners ? linklist_getsize(listeners) : 0; i < n; ++i)
        object_method(linklist_getindex(listeners, i), boxbeforemousedown, box, owner.getPatcherView(), position,
                      reinterpret_cast<void *>(modifiers));
}

long BoxComponent::sendMouseMessage(const juce::MouseEvent &e, symbol *message)
{
    static symbol *const multitouch_disable = sym("multitouch_disable");
    static symbol *const mousedown = sym("mousedown"), *const mousedrag = sym("mousedrag"),
                         *const mouseup = sym("mouseup"), *const mt_mouseup = sym("mt_mouseup");
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    const bool multitouch = o && class_is_multitouch(object_class(o));
    long disabled = 0;
    if (multitouch)
        object_obex_lookuplong(o, multitouch_disable, &disabled);
    // Only a multitouch object that did not turn it off hears every source.
    if (!multitouch || disabled) {
        const bool active = isActive(e);
        if (!active && (!activeSources.empty() || message == mousedrag || message == mouseup))
            return 0;
    }
    if (message == mousedown)
        beginMouseDown(e);
    if (symbol *mt = multitouch ? multitouchMessage(message) : nullptr) {
        t_mouseevent_ext ext{};
        getMouseEventDetails(e, nullptr, nullptr, &ext);
        callObject(o, mt, owner.getPatcherView(), &ext);
        if (mt == mt_mouseup)
            endMouseSource(e);
        return 0;
    }
    t_pt position{};
    long modifiers = 0;
    getMouseEventDetails(e, &position, &modifiers, nullptr);
    if (message == mousedown)
        tellBoxListenersBeforeMouseDown(&position, modifiers);
    if (message == mouseup)
        endMouseSource(e);
    return callObject(o, message, owner.getPatcherView(), position, modifiers);
}

// The patcher component decides first whether hovering belongs to the object or to editing.
void BoxComponent::mouseEnter(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    const juce::Component::SafePointer<BoxComponent> alive(this);
    showAnnotation();
    if (alive && owner.getLocked())
        showValuePopup();
    if (alive && owner.mouseEnter(e, this))
        sendMouseMessage(e, sym("mouseenter"));
}

// In an unlocked view the box's frame shows hovered while the mouse is near it as an editing target, or
// anywhere over the box with Shift held.
void BoxComponent::mouseMove(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    const juce::Component::SafePointer<BoxComponent> alive(this);
    if (owner.mouseMove(e, this))
        sendMouseMessage(e, sym("mousemove"));
    if (!alive || owner.getLocked())
        return;
    const bool nearFrame = owner.getMouseNearComponent() == this && owner.getMouseNearPart() == HitTestBox;
    setFrameHover(nearFrame || e.mods.isShiftDown());
}

void BoxComponent::mouseExit(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    clearAnnotation();
    hideValuePopup();
    if (owner.mouseExit(e, this))
        sendMouseMessage(e, sym("mouseleave"));
    setFrameHover(false);
}

void BoxComponent::mouseDoubleClick(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (owner.mouseDoubleClick(e, this))
        sendMouseMessage(e, sym("mousedoubleclick"));
}

// The generic object box wants double clicks for the object it holds ("dblclick" opens it); other boxes
// when their object takes "mousedoubleclick".
bool BoxComponent::boxWantsDoubleClick() const
{
    static symbol *const dblclick = sym("dblclick"), *const mousedoubleclick = sym("mousedoubleclick");
    auto *jbox = reinterpret_cast<t_jbox *>(box);
    object *o = jbox_get_object(jbox);
    if (object_classname(box) == sym("newobj")) {
        if (!o || o == box)
            return false;
        if (zgetfn(o, dblclick))
            return true;
    }
    return o && zgetfn(o, mousedoubleclick);
}

// The box opens its help through the "help" box classes are given for editing; a box whose class has
// none leaves it to the object it holds.
long BoxComponent::help(bool)
{
    static symbol *const helpMessage = sym("help");
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (zgetfn(box, helpMessage))
        object_method(box, helpMessage);
    else if (o && o != box && zgetfn(o, helpMessage))
        object_method(o, helpMessage);
    return 0;
}

// Only the box's own parts take the mouse: its margin, a corner rounded away, and a box hidden or
// ignoring clicks let it through to what lies below.
bool BoxComponent::hitTest(int x, int y)
{
    if (!SelectableComponent::hitTest(x, y))
        return false;
    const t_pt at = owner.componentPositionToCanvas(this, juce::Point<int>(x, y).toFloat());
    return owner.hitTestBox(this, at, OptionKeyDown() ? 8 : 0, nullptr) != HitTestNone;
}

// In a locked view an object with a "mousewheel" method takes the wheel; in an unlocked one an object that
// asks for unlocked presses may take the toolkit's own wheel events ("mousewheeldirect"). Otherwise the
// canvas scrolls.
void BoxComponent::mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel)
{
    static symbol *const mousewheel = sym("mousewheel"), *const mousewheeldirect = sym("mousewheeldirect"),
                         *const wantsunlockedinteraction = sym("wantsunlockedinteraction");
    UiEventScope scope(UiEventKind::mouse);
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (owner.mouseWheelMoveOverBox(e, wheel, this)) {
        if (o && zgetfn(o, mousewheel)) {
            t_pt position{};
            long modifiers = 0;
            getMouseEventDetails(e, &position, &modifiers, nullptr);
            callObject(o, mousewheel, owner.getPatcherView(), position, modifiers,
                       static_cast<double>(wheel.deltaX), static_cast<double>(wheel.deltaY));
            return;
        }
    } else if (!owner.getLocked() && owner.getPendingLines().empty() && o && zgetfn(o, mousewheeldirect) &&
               sendMouseMessage(e, wantsunlockedinteraction) != 0) {
        callObject(o, mousewheeldirect, owner.getPatcherView(), &e, &wheel);
        return;
    }
    SelectableComponent::mouseWheelMove(e, wheel);
}

void BoxComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // The object may close its patcher, deleting this view.
    const juce::Component::SafePointer<BoxComponent> alive(this);
    long index = 0;
    const _HitTestResult part =
        owner.hitTestBox(this, owner.componentPositionToCanvas(e.eventComponent, e.position),
                         vorl_modifiers_from_juce_modifier_keys(e.mods, 0), &index);
    // An object may ask for the press in an unlocked view; the box is then used in place.
    bool wantsUnlocked = false;
    if (!owner.getLocked() && owner.getPendingLines().empty()) {
        const long wants = sendMouseMessage(e, sym("wantsunlockedinteraction"));
        if (!alive)
            return;
        if (wants != 0 && part != HitTestInlet && part != HitTestOutlet) {
            owner.deselectAll(PatcherComponentSelectionBoxes);
            owner.deselectAll(PatcherComponentSelectionPatchlines);
            owner.setCurrentUseBox(this);
            wantsUnlocked = true;
        }
    }
    if (!owner.mouseDown(e, this, part, index, true, wantsUnlocked) || !alive)
        return;
    if (wantsUnlocked && hasKeyboardFocus(true))
        handleFocusGained(focusChangedByMouseClick);
    // Alt-right-click asks for help instead when the preference lets locked patchers give it.
    const bool helpClick = preferences_getlong("helpinlockedpatchers") != 0 && e.mods.isAltDown();
    if (owner.getLocked() && e.mods.isPopupMenu() && !helpClick) {
        if (sendMouseMessage(e, sym("boxcontextmenu")) != 0 || !alive)
            return;
    }
    sendMouseMessage(e, sym("mousedown"));
    if (alive && mouseDragDelta() && isActive(e)) {
        // The pointer hides and is not stopped by the screen's edges while the object takes the motion.
        e.source.enableUnboundedMouseMovement(true);
        lastDragPosition = e.getPosition();
    }
}

void BoxComponent::mouseDrag(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (!owner.mouseDrag(e, this) || !e.mouseWasDraggedSinceMouseDown())
        return;
    if (!mouseDragDelta()) {
        sendMouseMessage(e, sym("mousedrag"));
        return;
    }
    const juce::Point<int> at = e.getPosition();
    if (at == lastDragPosition || !isActive(e))
        return;
    const juce::Point<int> delta = at - lastDragPosition;
    lastDragPosition = at;
    callObject(jbox_get_object(reinterpret_cast<t_jbox *>(box)), sym("mousedragdelta"), owner.getPatcherView(),
               t_pt{static_cast<double>(delta.x), static_cast<double>(delta.y)},
               vorl_modifiers_from_juce_modifier_keys(e.mods, 0));
}

void BoxComponent::mouseUp(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    const juce::Component::SafePointer<BoxComponent> alive(this);
    if (!owner.mouseUp(e, this) || !alive || !isActive(e))
        return;
    if (!mouseDragDelta()) {
        sendMouseMessage(e, sym("mouseup"));
        return;
    }
    // The pointer comes back where the press began, and the release is reported there.
    e.source.enableUnboundedMouseMovement(false);
    // Without a window system there is no pointer to move.
    if (has_display()) {
        juce::MouseInputSource source = e.source;
        source.setScreenPosition(e.getMouseDownScreenPosition().toFloat());
    }
    sendMouseMessage(e.withNewPosition(e.mouseDownPosition), sym("mouseup"));
}

}  // namespace vorl::views
