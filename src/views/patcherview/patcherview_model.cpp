// patcherview_model.cpp: the view hands each announcement of its patcher to its patcher component,
// which keeps the box and cord views, and does the view's own share: its clients hear of boxes made,
// freed and reordered and of cords connected, the find bar and the commands of new or lost boxes, and
// the window of its title and colours. An announcement it does not know changes nothing. The view
// never paints here: it repaints, marks or asks for queued updates, so a run of announcements costs one
// update.
#include "views/patcherview/patcherview_model.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "kernel/base/editor_target.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/boxview/jboxview.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_show.h"
#include "views/patcherview/patcherview_visibility.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using Handler = void (*)(_patcherview *x, symbol *notice, object *about);
using Table = std::unordered_map<symbol *, Handler>;

// The announcement's handler, when atom 0 is a symbol the table knows.
Handler handler_for(const Table &table, long argc, atom *argv)
{
    if (argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return nullptr;
    const auto found = table.find(atom_getsym(argv));
    return found == table.end() ? nullptr : found->second;
}

// A box or cord announcement: the handler and the object it concerns, or nothing without a patcher
// component, an object or a handler.
Handler model_handler(const Table &table, _patcherview *x, long argc, atom *argv, object *&about)
{
    if (!x->patchercomponent || argc < 2 || !argv)
        return nullptr;
    about = static_cast<object *>(atom_getobj(argv + 1));
    return about ? handler_for(table, argc, argv) : nullptr;
}

PatcherComponent &pc(_patcherview *x) { return *x->patchercomponent; }

// The view's attribute of that name takes the patcher's value.
void copy_from_patcher(_patcherview *x, symbol *attr, object * = nullptr)
{
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(x->patcher, attr, &ac, &av) == 0 && ac > 0)
        object_attr_setvalueof(x, attr, ac, av);
    sysmem_freeptr(av);
}

void tell_clients(_patcherview *x, const char *message, object *about) { object_notify(x, gensym(message), about); }

// The view's clients hear the announcement itself.
void pass_to_clients(_patcherview *x, symbol *notice, object *about) { object_notify(x, notice, about); }

void moved_or_resized(_patcherview *x, object *box) { object_notify(box, gensym("moved_or_resized"), x); }

bool displays_containing_view(object *box)
{
    static symbol *const displaycontainingview = gensym("displaycontainingview");
    return zgetfn(box, displaycontainingview) && object_method(box, displaycontainingview);
}

// A box that can show a view inside itself gets a new box view when it starts or stops showing it,
// with the selection kept.
void view_visibility_changed(_patcherview *x, symbol *, object *box)
{
    if (!interface_jboxview_can_display_containingview(box))
        return;
    long count = 0;
    atom *selected = nullptr;
    pc(x).getSelectedBoxes(&count, &selected, 0, 0);
    pc(x).boxnotify_free(box);
    pc(x).boxnotify_newobject(box);
    jboxview_viewvisibilitychanged(reinterpret_cast<t_jbox *>(box));
    pc(x).setSelectedBoxes(count, selected);
    sysmem_freeptr(selected);
    pc(x).resized();
    pc(x).updateVisibilityOfContent(false, true);
}

template <void (PatcherComponent::*Op)(object *)>
void pass(_patcherview *x, symbol *, object *about)
{
    (pc(x).*Op)(about);
}

// The announcements of a change to what the view's packed copy of its boxes holds: order, visibility,
// clickability, layer and presentation, which drop it.
bool changes_box_index(symbol *notice)
{
    static const std::array<symbol *, 7> notices{_common_symbols->s_newobject, _common_symbols->s_free,
                                                 _common_symbols->s_background, gensym("zorder"), gensym("hidden"),
                                                 gensym("ignoreclick"), gensym("presentation")};
    return std::find(notices.begin(), notices.end(), notice) != notices.end();
}

// The announcements of a box's new place or size, which the copy takes in place.
bool moves_box(symbol *notice)
{
    static symbol *const patching_rect = gensym("patching_rect"), *const presentation_rect = gensym("presentation_rect");
    return notice == patching_rect || notice == presentation_rect;
}

const Table &box_table()
{
    static const Table table = [] {
        Table t;
        t[gensym("patching_rect")] = [](_patcherview *x, symbol *, object *box) {
            if (BoxComponent *view = pc(x).boxComponentFromBox(box))
                view->notify_rect();
            pc(x).requestBoundsUpdate();
            moved_or_resized(x, box);
        };
        t[gensym("presentation_rect")] = [](_patcherview *x, symbol *, object *box) {
            pc(x).boxnotify_presentation_rect(box);
            moved_or_resized(x, box);
        };
        t[_common_symbols->s_newobject] = [](_patcherview *x, symbol *, object *box) {
            pc(x).boxnotify_newobject(box);
            tell_clients(x, "boxnotify_newobject", box);
            if (jboxview_display_containingview(reinterpret_cast<t_jbox *>(box))) {
                jboxview_viewvisibilitychanged(reinterpret_cast<t_jbox *>(box));
                pc(x).resized();
                pc(x).updateVisibilityOfContent(false, true);
            }
            patcherview_updatefind(x);
            patcherview_commandupdate(x);
        };
        t[_common_symbols->s_free] = [](_patcherview *x, symbol *, object *box) {
            pc(x).boxnotify_free(box);
            tell_clients(x, "boxnotify_freeobject", box);
            patcherview_updatefind(x);
        };
        t[_common_symbols->s_background] = [](_patcherview *x, symbol *, object *box) {
            pc(x).boxnotify_zorder(box);
            pc(x).requestBoundsUpdate();
        };
        t[gensym("zorder")] = [](_patcherview *x, symbol *, object *box) {
            pc(x).boxnotify_zorder(box);
            tell_clients(x, "boxnotify_zorder", box);
        };
        t[gensym("outline")] = [](_patcherview *, symbol *, object *box) { jbox_redraw(reinterpret_cast<t_jbox *>(box)); };
        t[gensym("freecontainedview")] = [](_patcherview *x, symbol *, object *box) {
            if (!displays_containing_view(box))
                return;
            object_method(box, gensym("freepatcherview"), x);
            object_method(x, gensym("forgetcontainedcomponent"), box);
        };
        t[gensym("rebuildcontainedview")] = [](_patcherview *x, symbol *, object *box) {
            if (displays_containing_view(box))
                object_method(box, gensym("internalnewpatcherview"), x);
        };
        t[gensym("viewvisibilitychanged")] = view_visibility_changed;
        t[gensym("hidden")] = pass<&PatcherComponent::boxnotify_hidden>;
        t[gensym("canhilite")] = pass<&PatcherComponent::boxnotify_canhilite>;
        t[gensym("ignoreclick")] = pass<&PatcherComponent::boxnotify_ignoreclick>;
        t[gensym("redraw")] = pass<&PatcherComponent::boxnotify_redraw>;
        t[gensym("redrawcontents")] = pass<&PatcherComponent::boxnotify_redraw>;
        t[_common_symbols->s_color] = pass<&PatcherComponent::boxnotify_color>;
        t[gensym("textmargins")] = pass<&PatcherComponent::boxnotify_textmargins>;
        t[gensym("grabfocus")] = pass<&PatcherComponent::boxnotify_grabfocus>;
        t[gensym("inletoutlet")] = pass<&PatcherComponent::boxnotify_inletoutlet>;
        t[gensym("presentation")] = pass<&PatcherComponent::boxnotify_presentation>;
        t[gensym("opaque")] = pass<&PatcherComponent::boxnotify_opaque>;
        t[gensym("useimagebuffer")] = pass<&PatcherComponent::boxnotify_useimagebuffer>;
        t[gensym("annotation")] = pass<&PatcherComponent::boxnotify_annotation>;
        t[gensym("pendingoutletcalls")] = pass<&PatcherComponent::boxnotify_pendingoutletcalls>;
        t[gensym("editonclick")] = pass<&PatcherComponent::boxnotify_editonclick>;
        t[gensym("showannotation")] = pass<&PatcherComponent::boxnotify_showannotation>;
        t[gensym("clearannotation")] = pass<&PatcherComponent::boxnotify_clearannotation>;
        for (const char *name : {"textchanged", "textcolor", "readonly", "wordwrap", "useellipsis", "autoscroll",
                                 "wantsreturn", "wantstab"})
            t[gensym(name)] = pass<&PatcherComponent::boxnotify_textchanged>;
        return t;
    }();
    return table;
}

const Table &line_table()
{
    static const Table table = [] {
        Table t;
        t[_common_symbols->s_newobject] = pass<&PatcherComponent::linenotify_newobject>;
        t[_common_symbols->s_free] = pass<&PatcherComponent::linenotify_free>;
        t[gensym("linechanged")] = pass<&PatcherComponent::linenotify_linechanged>;
        t[gensym("hidden")] = pass<&PatcherComponent::linenotify_hidden>;
        t[gensym("addwiretap")] = pass<&PatcherComponent::linenotify_wiretapchanged>;
        t[gensym("removewiretap")] = pass<&PatcherComponent::linenotify_wiretapchanged>;
        t[gensym("pulsate")] = pass<&PatcherComponent::linenotify_pulsate>;
        t[gensym("watchpoint_gotmessage")] = pass<&PatcherComponent::linenotify_watchpoint_gotmessage>;
        t[_common_symbols->s_color] = pass<&PatcherComponent::linenotify_color>;
        t[gensym("lineconnected")] = pass_to_clients;
        t[gensym("linedisconnected")] = pass_to_clients;
        return t;
    }();
    return table;
}

void repaint_canvas(_patcherview *x)
{
    if (x->patchercomponent)
        x->patchercomponent->getContentComponent()->repaint();
}

const Table &patcher_table()
{
    static const Table table = [] {
        Table t;
        for (const char *name : {"redraw", "snaptogrid"})
            t[gensym(name)] = [](_patcherview *x, symbol *, object *) { repaint_canvas(x); };
        t[gensym("title")] = [](_patcherview *x, symbol *, object *) {
            object_attr_touch(x, gensym("title"));
            object_method(x->patcher, gensym("notifyvorlworkspacechange"));
        };
        t[_common_symbols->s_dirty] = [](_patcherview *x, symbol *, object *) {
            if (editor_test_target())
                object_attr_touch(x, _common_symbols->s_dirty);
        };
        for (const char *name : {"bgcolor", "locked_bgcolor"})
            t[gensym(name)] = [](_patcherview *x, symbol *, object *) {
                repaint_canvas(x);
                object_attr_touch(patcherview_rootview(x), gensym("bgcolor"));
            };
        // A patcher that goes frees its views through their notification "free" (patcherview_notify),
        // which reaches them after this announcement; freeing the view here as well would free it twice.
        t[gensym("vis")] = [](_patcherview *x, symbol *, object *) { patcherview_dovisible(x, 1); };
        t[gensym("invis")] = [](_patcherview *x, symbol *, object *) { patcherview_invis(x); };
        t[gensym("bglocked")] = [](_patcherview *x, symbol *, object *) {
            if (x->patchercomponent)
                x->patchercomponent->patchernotify_bglocked();
        };
        t[gensym("jpatcheranimator_begin")] = [](_patcherview *x, symbol *, object *) {
            if (x->patchercomponent)
                x->patchercomponent->setBoundsUpdatesHeld(true);
        };
        t[gensym("jpatcheranimator_end")] = [](_patcherview *x, symbol *, object *) {
            if (!x->patchercomponent)
                return;
            x->patchercomponent->setBoundsUpdatesHeld(false);
            if (x->patchercomponent->getBoundsUpdatePending())
                x->patchercomponent->requestBoundsUpdate();
        };
        // The window reads the view's title again when it hears it touched.
        t[gensym("imbed")] = [](_patcherview *x, symbol *, object *) {
            patcherview_tellholder(x, "imbed");
            object_attr_touch(x, gensym("title"));
        };
        for (const char *name : {"toolbarvisible", "toolbarid"})
            t[gensym(name)] = copy_from_patcher;
        for (const char *name : {"enablehscroll", "enablevscroll"})
            t[gensym(name)] = [](_patcherview *x, symbol *notice, object *) {
                copy_from_patcher(x, notice);
                if (x->patchercomponent)
                    x->patchercomponent->requestBoundsUpdate();
            };
        // The window's message bar shows the patcher's first obtrusive error.
        t[_common_symbols->s_obtrusiveerror] = [](_patcherview *x, symbol *, object *) {
            if (x->framecomponent)
                x->framecomponent->updateObtrusiveErrors();
        };
        // The window shows the patcher's tab list as tabs, or its canvas again once the list is empty.
        t[gensym("tabschanged")] = [](_patcherview *x, symbol *, object *) {
            if (x->framecomponent)
                x->framecomponent->updateTabs();
        };
        t[gensym("refresh")] = [](_patcherview *x, symbol *, object *) {
            if (x->patchercomponent)
                x->patchercomponent->sendLookAndFeelChange();
        };
        return t;
    }();
    return table;
}

}  // namespace

void patcherview_init(_patcherview *x)
{
    PatcherComponent &pc = *x->patchercomponent;
    // Walked over copies of the lists: asking a box or cord for the next one searches the list.
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    pc.makeBoxViewsInOrder(jpatcher_listitems(p->boxes));
    // The patcher's first view has nobody else to tell of the redraws its boxes asked for while hidden.
    if (linklist_getsize(p->views) == 1)
        jpatcher_forgetpendingredraws(p);
    pc.makeCordViews(jpatcher_listitems(p->lines));
    pc.doUpdateBounds(true, true);
    pc.patchernotify_bglocked();
}

void patcherview_boxnotify(_patcherview *x, symbol *, long argc, atom *argv)
{
    object *box = nullptr;
    if (Handler h = model_handler(box_table(), x, argc, argv, box)) {
        if (changes_box_index(atom_getsym(argv)))
            pc(x).boxIndexChanged();
        else if (moves_box(atom_getsym(argv)))
            pc(x).boxIndexMoved(box);
        h(x, atom_getsym(argv), box);
    }
}

void patcherview_linenotify(_patcherview *x, symbol *, long argc, atom *argv)
{
    object *line = nullptr;
    if (Handler h = model_handler(line_table(), x, argc, argv, line))
        h(x, atom_getsym(argv), line);
}

void patcherview_patchernotify(_patcherview *x, symbol *, long argc, atom *argv)
{
    if (Handler h = handler_for(patcher_table(), argc, argv))
        h(x, atom_getsym(argv), argc > 1 ? static_cast<object *>(atom_getobj(argv + 1)) : nullptr);
}

}  // namespace vorl::views
