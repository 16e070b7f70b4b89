// patchercomponent_boxes.cpp: a patcher component keeps one box view per box of its patcher: the
// patcher's announcement of a new box makes the view, in the layer and place of the box's order, and
// its announcement of a box that goes deletes it; and it tells whether an unselected box acts as in a
// locked view. These need the box view whole, so they live beside it rather than in the patcher
// component's folder.
#include <algorithm>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/boxview/jboxview.h"
#include "views/box/viewholder_boxcomponent.h"
#include "views/box/inspector_button_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

bool is_background(object *box) { return reinterpret_cast<t_jbox *>(box)->background != 0; }

// The background box after this one in the patcher's order, passing over foreground boxes; in one walk
// of the list, as asking each box for its neighbour can search the whole list.
object *next_background_after(object *patcher, object *box)
{
    const std::vector<void *> order = jpatcher_listitems(reinterpret_cast<_jpatcher *>(patcher)->boxes);
    auto at = std::find(order.begin(), order.end(), box);
    if (at == order.end())
        return nullptr;
    const auto next = std::find_if(at + 1, order.end(), [](void *b) { return is_background(static_cast<object *>(b)); });
    return next == order.end() ? nullptr : static_cast<object *>(*next);
}

// The box whose view this box's view goes behind: the next box of its layer in the patcher's order
// (a foreground box passes over background boxes, a background box over foreground ones). The last
// box, where new boxes and boxes brought to the front land, is asked about first: finding a neighbour
// can search the whole list for the box.
object *reference_box(object *patcher, object *box)
{
    if (jpatcher_get_lastobject(patcher) == box)
        return nullptr;
    object *next = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box));
    if (!next)
        return nullptr;
    if (is_background(box))
        return is_background(next) ? next : next_background_after(patcher, box);
    while (next && is_background(next))
        next = jbox_get_nextobject(reinterpret_cast<t_jbox *>(next));
    return next;
}

// Tells the box's object of the view it is shown in, by the first of the methods it has.
void tell_object_of_view(object *box, object *view)
{
    static symbol *const announcements[] = {gensym("newpatcherview"), gensym("internalnewpatcherview")};
    static symbol *const patcherview_vis = gensym("patcherview_vis");
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (!o || !view)
        return;
    for (symbol *name : announcements) {
        if (object *receiver = boxViewMessageReceiver(box, name)) {
            object_method(receiver, name, view);
            break;
        }
    }
    if (zgetfn(o, patcherview_vis))
        object_method(o, patcherview_vis, view);
}

// The patcher a box shows inside itself through the patcher view it holds as "subview"; null for a box
// that shows none.
object *shown_patcher(object *box)
{
    static symbol *const subview = gensym("subview");
    static symbol *const patcherview = gensym("patcherview");
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    object *view = o ? object_attr_getobj(o, subview) : nullptr;
    if (!view || object_classname(view) != patcherview)
        return nullptr;
    return patcherview_get_patcher(view);
}

}  // namespace

object *boxViewMessageReceiver(object *box, symbol *message)
{
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, message))
        return o;
    return o != box && zgetfn(box, message) ? box : nullptr;
}

// A nested view of a patcher that one of its enclosing views already shows would show it again inside
// itself without end, however many patchers lie between (A in B in A); a top-level view may show its
// own patcher once. Past the deepest nesting allowed no box shows a patcher at all.
bool PatcherComponent::showsEnclosingPatcher(object *box) const
{
    object *shown = shown_patcher(box);
    if (!shown)
        return false;
    int depth = 1;
    bool enclosing = false;
    for (auto *outer = findParentComponentOfClass<PatcherComponent>(); outer;
         outer = outer->findParentComponentOfClass<PatcherComponent>()) {
        enclosing = enclosing || outer->patcher == shown;
        ++depth;
    }
    return depth >= kMaxNestedViews || (depth > 1 && (enclosing || patcher == shown));
}

BoxComponent *PatcherComponent::boxComponentFromBox(object *box) const
{
    return static_cast<BoxComponent *>(boxComponentTable.find(box));
}

// A box that has a view already keeps it: an announcement that arrives after the view was filled from
// the patcher would otherwise leave a second view of the box behind.
void PatcherComponent::boxnotify_newobject(object *box)
{
    if (boxComponentFromBox(box) || showsEnclosingPatcher(box))
        return;
    // A box that shows a patcher view inside itself gets the box view that holds it.
    BoxComponent *view = jboxview_display_containingview(reinterpret_cast<t_jbox *>(box))
                             ? new ViewHolderBoxComponent(*this, box)
                             : new BoxComponent(*this, box);
    addBoxComponent(box, view);
    // A view filled in order hears the lock with every other view when the fill's visibility update
    // follows, and only then.
    if (!fillingInOrder)
        view->notify_locked(getLocked());
    boxnotify_zorder(box);
    requestBoundsUpdate();
    boxnotify_ignoreclick(box);
    boxnotify_hidden(box);
    boxnotify_presentation(box);
    view->updateComponentBounds();
    tell_object_of_view(box, patcherView);
    requestBoundsUpdate();
}

// Each view made in the patcher's order goes in front of those made before it, as no later box has a
// view to go behind; asking the patcher for each box's neighbour would search its list once a box. A view
// made some other way meanwhile (an object that adds a box as it is shown) ends the shortcut. The caller
// then sizes the canvas and updates the visibility of the content, which tells every view the lock.
void PatcherComponent::makeBoxViewsInOrder(const std::vector<void *> &boxes)
{
    fillingInOrder = boxComponents.isEmpty();
    // Room for all of them at once: the table would otherwise be rehashed as it grows.
    boxComponentTable.reserve(boxComponentTable.size() + boxes.size());
    boxComponents.ensureStorageAllocated(boxComponents.size() + static_cast<int>(boxes.size()));
    for (void *box : boxes) {
        const int before = boxComponents.size();
        boxnotify_newobject(static_cast<object *>(box));
        fillingInOrder = fillingInOrder && boxComponents.size() <= before + 1;
    }
    fillingInOrder = false;
}

void PatcherComponent::boxnotify_free(object *box)
{
    if (BoxComponent *view = boxComponentFromBox(box)) {
        // The boxes still moving carry on without it, each sized one with its own start and growth: the
        // first of them leads the cords' corners.
        for (size_t i = movedBoxViews.size(); i-- > 0;) {
            if (movedBoxViews[i].getComponent() != view)
                continue;
            movedBoxViews.erase(movedBoxViews.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < sizedGrowth.size())
                sizedGrowth.erase(sizedGrowth.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (inspectorButton && getInspectorButton()->getBox() == view)
            freeInspectorButtonIfSafe();
        // A view still pressed ends the gesture it began (a move, a size, a cord) as a release where it
        // was pressed would, one click without a drag, from the source that pressed; but a box that is
        // going neither opens its help (Option) nor its text for editing.
        if (mouseIsDown && mouseDownComponent == view) {
            juce::Desktop &desktop = juce::Desktop::getInstance();
            juce::MouseInputSource *dragging =
                mouseSourceType != 0 ? desktop.getDraggingMouseSource(mouseSourceIndex) : nullptr;
            const juce::Time now = juce::Time::getCurrentTime();
            juce::Component *content = contentComponent.get();
            gesture.editOnRelease = false;
            const juce::ModifierKeys mods = gesture.modifiers.withoutFlags(juce::ModifierKeys::altModifier);
            mouseUp(juce::MouseEvent(dragging ? *dragging : desktop.getMainMouseSource(), pressPosition, mods,
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY, content, content, now, pressPosition, now, 1,
                                     false),
                    view);
            view = boxComponentFromBox(box);
            if (!view) {
                requestBoundsUpdate();
                return;
            }
        }
        // The listeners hear the mouse leave the inlet or outlet it was near.
        if (mouseNearComponent == view)
            updateMouseNearParameters(HitTestNone, nullptr, 0);
        view->repaint();
        fadeOutOrHide(*view);
        selectedBoxes.deselect(view);
        boxComponents.removeFirstMatchingValue(view);
        delete view;
    }
    requestBoundsUpdate();
}

void PatcherComponent::boxnotify_zorder(object *box)
{
    BoxComponent *view = boxComponentFromBox(box);
    if (!view)
        return;
    juce::Component *layer = is_background(box) ? backgroundBoxLayer.get() : foregroundBoxLayer.get();
    object *next = fillingInOrder ? nullptr : reference_box(patcher, box);
    BoxComponent *behind = next ? boxComponentFromBox(next) : nullptr;
    const bool hasBehind = behind && behind->getParentComponent() == layer;
    if (view->getParentComponent() != layer) {
        // A view new to the layer goes straight to its place: added in front and then moved behind, it
        // would be searched for from the back of a long list of children.
        layer->addChildComponent(view, hasBehind ? layer->getIndexOfChildComponent(behind) : -1);
        if (!layer->isVisible())
            selectedBoxes.deselect(view);
    }
    if (hasBehind)
        view->toBehind(behind);
    else
        view->toFront(false);
    if (view->isVisibleInView())
        view->setVisible(true);
}

bool PatcherComponent::getAutoLockUnselected(BoxComponent *box) const
{
    static symbol *const autolockunselected = gensym("autolockunselected");
    static symbol *const noautolockunselected = gensym("noautolockunselected");
    const long on = object_attr_getlong(patcherView, autolockunselected);
    if (!box || !on)
        return on != 0;
    object *b = box->getObject();
    if (reinterpret_cast<t_jbox *>(b)->ignoreclick)
        return false;
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(b));
    return !(o && zgetfn(o, noautolockunselected) && object_method(o, noautolockunselected));
}

}  // namespace vorl::views
