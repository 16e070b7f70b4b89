// patcherview_modes.cpp: locking a view and switching it to presentation, the selection operations
// other parts of the editor call on a view, and bringing boxes into sight.
#include "views/patcherview/patcherview_modes.h"

#include <vector>

#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_views.h"
#include "views/box/boxcomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_slideouts.h"
#include "views/overlays/tinge_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

_patcherview *asView(object *view) { return reinterpret_cast<_patcherview *>(view); }

// The patcher's associated object may keep the view locked when asked to unlock it.
long adjustedLocked(_patcherview *x, long locked)
{
    // The symbol is looked up once, on the first call, and kept for later ones.
    static symbol *const adjustlocked = gensym("adjustlocked");
    // Locking is never put to the associated object; only a request of 0 goes on to the lookup.
    if (locked)
        return locked;
    object *assoc = nullptr;
    if (method getassoc = zgetfn(x->patcher, _common_symbols->s_getassoc))
        assoc = static_cast<object *>(vorl::as_fn<void *(*)(object *)>(getassoc)(x->patcher));
    // The object's answer replaces the request. With locked 0, an answer of 1 makes
    // patcherview_setlocked store a locked view, and an answer of 0 unlocks it. Without an
    // associated object, or when it lacks the method, the request comes back unchanged.
    if (method m = assoc ? zgetfn(assoc, adjustlocked) : nullptr)
        return reinterpret_cast<long>(vorl::as_fn<void *(*)(object *, long, long)>(m)(assoc, 0, 1));
    return locked;
}

// What both modes tell after they change: the title, the workspace, the menus and the patcher.
void announce(_patcherview *x, const char *mode)
{
    // Callers store the new mode before they come here, so whoever reads the view in response
    // finds the new value.
    static symbol *const title = gensym("title"), *const notifyvorlworkspacechange = gensym("notifyvorlworkspacechange");
    object_attr_touch(x, title);
    object_method(x->patcher, notifyvorlworkspacechange);
    vorl::views::patcherview_commandupdate(x);
    jpatcher_viewnotify(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob, gensym(mode));
}

}  // namespace

// There is no comparison with the old state: a call that leaves the lock as it was, such as a
// refused unlock, still runs every step from ending the edit to the announcement.
void patcherview_setlocked(object *view, long locked)
{
    _patcherview *x = asView(view);
    if (!editor_test_target() || !x || !x->patcher || jpatcher_get_noedit(x->patcher))
        return;
    // The lock is stored before the canvas and the find bar are called, because updating the
    // visibility of the content is what tells the box views the view's lock.
    x->locked = adjustedLocked(x, locked) != 0;
    if (auto *pc = x->patchercomponent) {
        pc->endEditBox();
        pc->abandonPendingLine(true);
        pc->updateVisibilityOfContent(true, false);
    }
    vorl::views::patcherview_find_lockchanged(x);
    // This tests the stored lock and not the argument, so an unlock the associated object turned
    // into a lock hides the slideouts too.
    if (x->locked)
        patcherview_hideslideouts(view, 0);
    // The root view is touched even when x is a view nested in it, as for the patcher's
    // "locked_bgcolor" announcement.
    object_attr_touch(vorl::views::patcherview_rootview(x), _common_symbols->s_bgcolor);
    announce(x, "locked");
}

// Unlike locking, this asks neither the target, the patcher's noedit state nor the associated
// object; a view without a patcher component still stores the mode and announces it.
void patcherview_setpresentation(object *view, long on)
{
    _patcherview *x = asView(view);
    if (!x || !x->patcher)
        return;
    x->presentation = on != 0;
    if (x->patchercomponent)
        x->patchercomponent->updateVisibilityOfContent(true, false);
    announce(x, "presentation");
}

void patcherview_addboxestoselection(object *view, long count, atom *atoms)
{
    if (auto *pc = view ? asView(view)->patchercomponent : nullptr)
        pc->addBoxesToSelection(count, atoms);
}

void patcherview_addlinestoselection(object *view, long count, atom *atoms)
{
    _patcherview *x = asView(view);
    if (!x || !x->patchercomponent || x->presentation || !atoms)
        return;
    vorl::views::PatcherComponent *pc = x->patchercomponent;
    // Null atoms and cords without a view here are skipped one by one, so the rest of the list is
    // still selected. A count of zero or less selects nothing.
    for (long i = 0; i < count; ++i)
        if (auto *line = static_cast<object *>(atom_getobj(atoms + i)))
            if (auto *shown = pc->patchlineComponentFromLine(line))
                pc->getSelectedPatchlines().addToSelection(shown);
}

void patcherview_deselectall(object *view)
{
    using vorl::views::PatcherComponentSelection;
    if (auto *pc = view ? asView(view)->patchercomponent : nullptr)
        pc->deselectAll(static_cast<PatcherComponentSelection>(vorl::views::PatcherComponentSelectionBoxes |
                                                               vorl::views::PatcherComponentSelectionPatchlines));
}

void *patcherview_showboxes(object *view, long count, atom *boxes, atom *actions, bool scroll, bool animate,
                            bool tinge, bool keep)
{
    static symbol *const tingeaction = gensym("tingeaction");
    _patcherview *x = asView(view);
    vorl::views::PatcherComponent *pc = x ? x->patchercomponent : nullptr;
    if (!pc || count <= 0 || !boxes)
        return nullptr;
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    std::vector<atom> shown;
    for (long i = 0; i < count; ++i) {
        // An atom that leads to no box is passed over and does not stop the others.
        t_jbox *box = jpatcher_boxfromatom(p, boxes + i);
        if (!box)
            continue;
        // In tinge mode an object may show itself its own way, and is then left out of the span.
        if (object *obj = tinge ? jbox_get_object(box) : nullptr; obj && zgetfn(obj, tingeaction)) {
            // The flag starts at 0, so an object that leaves it alone counts as not handled and
            // its box stays in the span. Actions are read at the index of the box atom, skipped
            // boxes included, so a non-null array needs count atoms.
            long handled = 0;
            object_method(obj, tingeaction, actions ? actions + i : nullptr, &handled);
            if (handled)
                continue;
        }
        atom a;
        atom_setobj(&a, box);
        shown.push_back(a);
    }
    // With three atoms, one leading to no box and one handled by its object, the span covers the
    // one box left. When none is left, or the span is empty, nothing scrolls or tinges.
    t_rect span{};
    if (shown.empty() || jpatcher_boxspan(x->patcher, view, static_cast<long>(shown.size()), shown.data(), &span) != 0 ||
        span.width <= 0 || span.height <= 0)
        return nullptr;
    // In tinge mode the scroll request goes to the tinge, without the scroll bar test below.
    if (tinge) {
        vorl::views::TingeComponent *made = pc->tinge(span, false, scroll, animate, keep);
        return keep ? made : nullptr;
    }
    juce::Viewport *viewport = pc->getViewport();
    if (scroll && viewport && viewport->isVerticalScrollBarShown() && viewport->isHorizontalScrollBarShown())
        pc->scrollViewportToShow(span, animate);
    return nullptr;
}
