// contained_view.cpp: the stand-in patcher view that owns the components boxes hand it.
#include "views/support/contained_view.h"

#include "kernel/base/method_cast.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/toolkit_events.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

struct t_containedview {
    object ob;
    // Attached to but not owned; null when no box is held or when the box was freed first.
    object *box;
    // Owned by this record, which deletes it when it is replaced or let go.
    juce::Component *component;
};

// As a real view does, the box is told the view goes before its component is deleted, so that it lets go
// of the component first; a box freed before the view is forgotten, never told.
void containedview_let_go(t_containedview *x)
{
    if (x->box) {
        if (x->component)
            object_method(x->box, gensym("freepatcherview"), &x->ob);
        object_detach_byptr(&x->ob, x->box);
    }
    // The member is read afresh after the box was told: if the box answered by handing null for
    // itself, containedview_set has already deleted the component and this deletes null. It also
    // runs without a box, since a freed box leaves its component here.
    delete x->component;
    x->box = nullptr;
    x->component = nullptr;
}

// With box A and component c1 held, (A, c2) deletes c1 and keeps c2, (A, c1) changes nothing, and
// (B, c3) lets go of A and c1 before attaching to B. A null box lets go without attaching.
void containedview_set(t_containedview *x, object *box, juce::Component *c)
{
    if (box != x->box) {
        containedview_let_go(x);
        if (box)
            object_attach_byptr(&x->ob, box);
        x->box = box;
    } else if (c != x->component) {
        delete x->component;  // the same box handing a new one has let go of the old one itself
    }
    x->component = c;
}

void containedview_notify(t_containedview *x, symbol *, symbol *message, void *sender, void *)
{
    // Only the held box's own freeing counts. Clearing the pointer keeps containedview_let_go from
    // messaging or detaching a box that is gone; the component stays until then.
    if (message == _common_symbols->s_free && sender == x->box)
        x->box = nullptr;
}

void containedview_free(t_containedview *x) { containedview_let_go(x); }

vorlclass *view_class()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("containedview", nullptr, as_method(containedview_free),
                                    sizeof(t_containedview), nullptr, 0);
        class_addmethod(made, as_method(containedview_set), "setcontainedcomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(containedview_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

t_containedview *record(object *o) { return reinterpret_cast<t_containedview *>(o); }

}  // namespace

ContainedView::ContainedView() : view_(static_cast<object *>(object_alloc(view_class()))) {}

// Freeing the object runs containedview_free, so the contained component does not outlive this
// wrapper.
ContainedView::~ContainedView() { object_free(view_); }

juce::Component *ContainedView::contained() const { return record(view_)->component; }

object *ContainedView::box() const { return record(view_)->box; }

// Can be called repeatedly, and before the destructor: the first call leaves both pointers null,
// so later ones find nothing to do.
void ContainedView::drop() { containedview_let_go(record(view_)); }

void ContainedView::show(int w, int h)
{
    juce::Component *c = contained();
    if (!c)
        return;
    c->setBounds(10, 10, w, h);
    c->setVisible(true);
    c->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    run_toolkit(100);
}

void run_toolkit(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

// The condition is tested before the clock, so one that already holds succeeds even with ms at 0.
// Events run in slices of 10 ms between tests.
bool run_toolkit_until(const std::function<bool()> &done, int ms)
{
    const juce::uint32 end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    while (!done()) {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        run_toolkit(10);
    }
    return true;
}

bool bring_to_front_until(juce::Component &window, const std::function<bool()> &active, int ms)
{
    return run_toolkit_until([&] {
        if (active())
            return true;
        // Asked again on every round, as one request may not be enough for the window to become
        // active.
        window.toFront(true);
        if (const juce::ComponentPeer *peer = window.getPeer())
            wake_toolkit_events(*peer);
        run_toolkit(40);
        return active();
    }, ms);
}

// Unlike bring_to_front_until, this never raises the window; it only wakes the event loop and
// waits.
bool run_toolkit_until_foreground(const juce::Component &window, int ms)
{
    return run_toolkit_until([&] {
        if (juce::Process::isForegroundProcess())
            return true;
        if (const juce::ComponentPeer *peer = window.getPeer())
            wake_toolkit_events(*peer);
        return false;
    }, ms);
}

void click_through_peer(juce::Component &c, int x, int y, bool doubleClick)
{
    juce::ComponentPeer *peer = c.getPeer();
    if (!peer)
        return;
    // The component may be a child of the window, so the point is converted to the coordinates of
    // the peer's own component.
    const auto at = peer->getComponent().getLocalPoint(&c, juce::Point<float>(float(x), float(y)));
    static juce::int64 time = juce::Time::currentTimeMillis();
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
        // The times are made up, not measured: a single click comes 1000 ms after the previous
        // press, too late to pair with it, while the two presses of a double click are 50 ms
        // apart.
        time += doubleClick ? 50 : 1000;
        // A move without buttons puts the pointer in place before the press.
        send_mouse_through_peer(*peer, at, {}, time);
        send_mouse_through_peer(*peer, at, left, time);
        send_mouse_through_peer(*peer, at, {}, time + 10);
    }
}

}  // namespace vorl::test
