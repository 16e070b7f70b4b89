// tapdisplay.cpp: a row of the Watchpoints table: made for a tap, drawn again when the tap's last
// message or flags change, gone with the tap; and removing a tap's watchpoint as an edit of its cord.
#include "views/watchpoints/tapdisplay.h"

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/wiretap.h"
#include "views/watchpoints/tapviewer.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// Keeps one table row in step with its tap by listening to the tap's notifications. A new display
// attaches itself to the tap; from then on attribute changes become row redraws, and the tap's end
// becomes the display's own. Edits go the other way, through the cord's attribute, so removing a
// watchpoint reaches the row as the tap's free notification. The class must be registered before a
// display can be made.
vorlclass *g_class = nullptr;

void tapdisplay_free(t_tapdisplay *x)
{
    // The tap is null here when it went first: tapdisplay_notify clears it before freeing the
    // display, so a dying tap is not detached from.
    if (x->tap)
        object_detach_byptr(&x->ob, x->tap);
}

void tapdisplay_notify(t_tapdisplay *x, symbol *, symbol *message, void *sender, void *data)
{
    if (!x->tap || sender != x->tap)
        return;
    if (message == _common_symbols->s_attr_modified) {
        static symbol *const lastmessage = gensym("lastmessage");
        // Without data the name stays null, matches neither attribute, and nothing is redrawn.
        symbol *name = data ? static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) : nullptr;
        if ((name == lastmessage || name == _common_symbols->s_flags) && x->viewer)
            vorl::views::tapviewer_redrawrow(x->viewer, x);
    } else if (message == _common_symbols->s_free) {
        // The tap is going: its row goes with it, and the display, which nothing else frees.
        x->tap = nullptr;
        // The table and the viewer's list both hold this pointer, so the row must leave them
        // before the display is freed below.
        if (x->viewer)
            vorl::views::tapviewer_forget(x->viewer, x);
        object_free(&x->ob);
    }
}

}  // namespace

void tapdisplay_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("tapdisplay", nullptr, vorl::as_method(tapdisplay_free), sizeof(t_tapdisplay), nullptr, 0);
    class_addmethod(c, vorl::as_method(tapdisplay_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}

t_tapdisplay *tapdisplay_new(object *tap, t_tapviewer *viewer)
{
    if (!g_class || !tap)
        return nullptr;
    auto *x = static_cast<t_tapdisplay *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    static long made = 0;
    x->tap = tap;
    x->viewer = viewer;
    // The count runs across all viewers and starts at 1.
    x->serial = ++made;
    object *patcher = wiretap_patcher(tap);
    // The title is read once, when the row is made; tapdisplay_notify does not follow it.
    symbol *title = patcher ? object_attr_getsym(patcher, _common_symbols->s_title) : nullptr;
    x->patchertitle = title ? title : _common_symbols->s_empty;
    static symbol *const base = gensym("tapdisplay");
    object_register_unique(_common_symbols->s_nobox, base, &x->ob);
    object_attach_byptr_register(&x->ob, tap, _common_symbols->s_nobox);
    return x;
}

void tapdisplay_setinfo(object *tap, long id, long flags, symbol *transaction)
{
    // Cord, patcher and controller are looked up in turn, and a null at any stage leaves the cord
    // as it was.
    object *cord = tap ? wiretap_cord(tap) : nullptr;
    object *patcher = cord ? wiretap_patcher(tap) : nullptr;
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    if (!controller)
        return;
    static symbol *const wiretap_info = gensym("wiretap_info");
    atom target;
    atom_setobj(&target, cord);
    // The id comes first, then the flags: tap 7 with flags 3 is written as 7 3.
    atom info[2];
    atom_setlong(info, id);
    atom_setlong(info + 1, flags);
    jpatchercontroller_begintransaction_localized(controller, transaction);
    jpatchercontroller_setattr(controller, 1, &target, wiretap_info, 0, 2, info);
    jpatchercontroller_endtransaction(controller);
}

void tapdisplay_remove(t_tapdisplay *x)
{
    if (x && x->tap)
        tapdisplay_setinfo(x->tap, 0, 0, gensym("Remove Watchpoint"));
}
