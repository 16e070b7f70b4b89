// saveastemplatewindow.cpp: the save-as-template popup: its boxes, what they tell it, saving the owner
// view's patcher as a template and closing.
#include "app/learning/saveastemplatewindow.h"

#include <map>
#include <new>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "views/clickscreen/clickscreen.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using namespace vorl::learning;

// Null until registered, which is how saveastemplatewindow_initclass knows it has run.
vorlclass *s_class = nullptr;

// The open popups by owner view, at most one to a view. make_window adds the entry once the popup
// is shown; close_window takes it out, so that saveastemplatewindow_of does not return a freed
// popup.
std::map<object *, t_saveastemplatewindow *> &open_windows()
{
    static std::map<object *, t_saveastemplatewindow *> windows;
    return windows;
}

// A check box: the mark shows in the accent colour while on and not at all while off.
object *make_switch(object *p)
{
    object *box = popup_svgtoggle(p, "checkbox.svg");
    if (!box)
        return nullptr;
    popup_remap_black(box, "remap_on", popup_colour("toolbar_active_unique"));
    popup_remap_black(box, "remap_off", t_jrgba{0, 0, 0, 0});
    return box;
}

void make_boxes(t_saveastemplatewindow *x)
{
    object *p = x->popup.patcher;
    popup_place(popup_comment(p, "Template Name"), 8, 6, 224, 20);
    // Made off to the side at -100; popup_place then gives it its real position.
    x->namefield = popup_box(p, "@vorlclass searchentry @patching_rect -100 -100 1 1");
    popup_place(x->namefield, 8, 28, 224, 22);
    x->makedefault = make_switch(p);
    popup_place(x->makedefault, 9, 59, 14, 14);
    popup_place(popup_comment(p, "Make Default"), 26, 56, 120, 20);
    popup_place(popup_comment(p, "Save"), 190, 56, 42, 20);
    // Covers the "Save" text, from 180 to 232 across, and reports its release to x, which handles
    // it in saveastemplatewindow_clickscreen_mouseup.
    x->savebutton = popup_clickscreen(p, &x->ob);
    popup_place(x->savebutton, 180, 54, 52, 24);
    // Attached so that their changes reach saveastemplatewindow_notify. Either box can be null.
    for (object *told : {x->namefield, x->makedefault})
        if (told)
            object_attach_byptr_register(&x->ob, told, _common_symbols->s_box);
}

// Frees the popup; x is gone afterwards, so callers do nothing more with it. The freeing mark goes
// up first, because tearing down can send notices that come back here.
void close_window(t_saveastemplatewindow *x)
{
    if (x->freeing)
        return;
    x->freeing = 1;
    // Detached before popup_free takes the boxes away, so that their going is not told to x.
    for (object *told : {x->namefield, x->makedefault})
        if (told)
            object_detach_byptr(&x->ob, told);
    if (x->ownerview)
        open_windows().erase(x->ownerview);
    popup_free(x->popup, &x->ob, x->ownerview);
    object_free(x);
}

void *saveastemplatewindow_notify(t_saveastemplatewindow *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const searchtext = gensym("searchtext");
    static symbol *const mouseup = gensym("mouseup");
    if (x->freeing)
        return nullptr;
    // Without its owner view the popup has nothing to save, so it closes with it.
    if (sender == x->ownerview) {
        if (message == _common_symbols->s_free)
            close_window(x);
    } else if (message == searchtext && sender == x->namefield) {
        x->name = data ? static_cast<symbol *>(data) : _common_symbols->s_empty;
    } else if (message == _common_symbols->s_modified && sender == x->makedefault) {
        // The value comes in memory that this method must free.
        long ac = 0;
        atom *av = nullptr;
        if (object_getvalueof(sender, &ac, &av) == 0 && ac > 0)
            x->makedefault_flag = atom_getlong(av) != 0;
        sysmem_freeptr(av);
    } else if (message == mouseup && sender == x->makedefault) {
        // The check box turns over at each release and says so only that way.
        x->makedefault_flag = !x->makedefault_flag;
    }
    return nullptr;
}

void saveastemplatewindow_clickinscreen(t_saveastemplatewindow *x)
{
    if (!x->freeing)
        close_window(x);
}

void saveastemplatewindow_clickscreen_mouseup(t_saveastemplatewindow *x, object *screen, object *, t_pt, long)
{
    if (x->freeing)
        return;
    // Saving comes before closing: close_window frees x, with the name and flag used here. A
    // release on another screen closes unsaved.
    if (screen == x->savebutton && x->ownerview) {
        templates_savepatcher(reinterpret_cast<_jpatcher *>(patcherview_get_patcher(x->ownerview)), x->name,
                              x->makedefault_flag);
        object_method(x->ownerview, gensym("commandupdate"));
    }
    close_window(x);
}

t_saveastemplatewindow *make_window(object *ownerview)
{
    auto *x = static_cast<t_saveastemplatewindow *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // object_alloc runs no constructor, so the Popup is built in place before popup_make fills it.
    new (&x->popup) Popup();
    x->ownerview = ownerview;
    x->name = _common_symbols->s_empty;
    if (!popup_make(x->popup, &x->ob, ownerview, 240.0, 84.0, 350)) {
        // There is no entry in the map yet to take out.
        object_free(x);
        return nullptr;
    }
    make_boxes(x);
    popup_show(x->popup, &x->ob, ownerview);
    open_windows()[ownerview] = x;
    return x;
}

}  // namespace

void saveastemplatewindow_initclass()
{
    if (s_class)
        return;
    // The "Save" button is a click screen, so that class must exist before a popup is made.
    clickscreen_initclass();
    vorlclass *c = class_new("saveastemplatewindow", nullptr, nullptr, sizeof(t_saveastemplatewindow), nullptr, 0, 0);
    class_obexoffset_set(c, offsetof(t_saveastemplatewindow, obex));
    class_addmethod(c, as_method(saveastemplatewindow_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(saveastemplatewindow_clickinscreen), "clickinscreen", 0);
    class_addmethod(c, as_method(saveastemplatewindow_clickscreen_mouseup), "clickscreen_mouseup", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

long saveastemplatewindow_toggle(object *ownerview)
{
    if (!ownerview)
        return 0;
    saveastemplatewindow_initclass();
    // Calls for one view alternate: 1, then 0, then 1 again. A popup that cannot be made also
    // gives 0.
    if (t_saveastemplatewindow *open = saveastemplatewindow_of(ownerview)) {
        close_window(open);
        return 0;
    }
    return make_window(ownerview) ? 1 : 0;
}

t_saveastemplatewindow *saveastemplatewindow_of(object *ownerview)
{
    // find is used since indexing the map would add a null entry for a view without a popup.
    const auto found = open_windows().find(ownerview);
    return found == open_windows().end() ? nullptr : found->second;
}
