// patcherview_mouselisteners.cpp: the mouse listeners of a patcher view, turning each toolkit mouse
// event over the view into a call of the listening object's method of the same kind.
#include "views/patcherview/patcherview_mouselisteners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/glue/ui_event_scope.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jgraphics.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Binds one view to one listening object. The destructor unregisters through the view, so the
// listener has to be deleted while the view still exists.
class PatcherviewMouseListener final : public juce::MouseListener {
public:
    PatcherviewMouseListener(_patcherview *v, object *o) : view(v), target(o) {}
    ~PatcherviewMouseListener() override
    {
        // The view may have lost its patcher component by now, and then there is nothing to
        // unregister from.
        if (view->patchercomponent)
            view->patchercomponent->removeMouseListener(this);
    }

    void mouseMove(const juce::MouseEvent &e) override { send("mousemove", e); }
    void mouseEnter(const juce::MouseEvent &e) override { send("mouseenter", e); }
    void mouseExit(const juce::MouseEvent &e) override { send("mouseleave", e); }
    void mouseDown(const juce::MouseEvent &e) override { send("mousedown", e); }
    void mouseDrag(const juce::MouseEvent &e) override { send("mousedrag", e); }
    void mouseUp(const juce::MouseEvent &e) override { send("mouseup", e); }
    void mouseDoubleClick(const juce::MouseEvent &e) override { send("mousedoubleclick", e); }
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override
    {
        sendMouseWheelMessage(e, wheel);
    }

    object *getTarget() const { return target; }

private:
    // The event's point on the canvas: relative to the canvas component, less the world offset, through
    // the inverse zoom.
    t_pt canvasPoint(const juce::MouseEvent &e) const
    {
        // Events also come from child components with positions of their own, so the point is
        // first made relative to the zoom's reference component. The patcher component is not
        // tested here, since the events arrive through it.
        const ZoomController &zoom = *view->patchercomponent->getZoomController();
        const juce::Point<float> p = e.getEventRelativeTo(zoom.getReferenceComponent()).position;
        const juce::Point<double> c = zoom.referenceToCanvas(p.x, p.y);
        return {c.x, c.y};
    }

    // The method is looked up by name for each event, so an object need only have methods for the
    // events it wants. Such a method must take the argument list of the cast, with the point by
    // value.
    void send(const char *name, const juce::MouseEvent &e)
    {
        UiEventScope scope(UiEventKind::mouse);
        if (method m = object_method_direct_getmethod(target, gensym(name)))
            vorl::as_fn<void (*)(object *, object *, t_pt, long)>(m)(
                target, &view->ob, canvasPoint(e), vorl_modifiers_from_juce_modifier_keys(e.mods, 0));
    }

    void sendMouseWheelMessage(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel)
    {
        static symbol *const mousewheel = gensym("mousewheel");
        // The scope covers the whole call, so whatever the object's method does runs inside the
        // mouse event.
        UiEventScope scope(UiEventKind::mouse);
        if (!target)
            return;
        // The wheel call adds the two deltas, widened to double as the cast requires, and a
        // pointer to the toolkit's details, which belongs to the event and must not be kept after
        // the call.
        if (method m = object_method_direct_getmethod(target, mousewheel))
            vorl::as_fn<void (*)(object *, object *, t_pt, long, double, double, const juce::MouseWheelDetails *)>(m)(
                target, &view->ob, canvasPoint(e), vorl_modifiers_from_juce_modifier_keys(e.mods, 0),
                wheel.deltaX, wheel.deltaY, &wheel);
    }

    // Neither pointer is owned: deleting the listener frees neither the view nor the object, and
    // both must stay valid while it is registered.
    _patcherview *view;
    object *target;
};

}  // namespace

// Duplicates are not checked: an object added twice has two listeners, hears each event twice and
// needs two removals.
long patcherview_addmouselistener(_patcherview *x, object *o)
{
    if (!x || !o || !x->patchercomponent)
        return -1;
    auto *listener = new PatcherviewMouseListener(x, o);
    // The true asks for the events of all nested child components as well, so the mouse over a box
    // view is heard too.
    x->patchercomponent->addMouseListener(listener, true);
    if (!x->mouselisteners)
        x->mouselisteners = linklist_new();
    if (!x->mouselisteners)
        return -1;
    linklist_append(x->mouselisteners, listener);
    return 0;
}

long patcherview_removemouselistener(_patcherview *x, object *o)
{
    if (!x || !o || !x->mouselisteners)
        return -1;
    for (long i = 0, n = linklist_getsize(x->mouselisteners); i < n; ++i) {
        auto *listener = static_cast<PatcherviewMouseListener *>(linklist_getindex(x->mouselisteners, i));
        if (listener->getTarget() == o) {
            // Chucking drops the entry without freeing the item, which was made with new and so
            // goes through delete.
            linklist_chuckindex(x->mouselisteners, i);
            delete listener;
            return 0;
        }
    }
    return -1;
}

void patcherview_freemouselisteners(_patcherview *x)
{
    if (!x->mouselisteners)
        return;
    // Deleting a listener does not change the list, so the indexes hold: with three listeners, 2,
    // 1 and 0 are deleted.
    for (long i = linklist_getsize(x->mouselisteners) - 1; i >= 0; --i)
        delete static_cast<PatcherviewMouseListener *>(linklist_getindex(x->mouselisteners, i));
    // The list goes without freeing its items, which are already deleted.
    linklist_chuck(x->mouselisteners);
    // A second call then returns at once, and a later add makes a new list.
    x->mouselisteners = nullptr;
}

}  // namespace vorl::views
