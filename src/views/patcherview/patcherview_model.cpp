// patcherview_model.cpp: the view hands each announcement of its patcher to its patcher component,
// which keeps the box and cord views, and tells its own clients of boxes made and freed, since a new or
// a lost box changes what a search finds and which commands apply.
#include "views/patcherview/patcherview_model.h"

#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_refresh.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The announcement and the object it concerns; false when atom 0 is not a symbol or there is no object.
bool read_notice(_patcherview *x, long argc, atom *argv, symbol *&notice, object *&about)
{
    if (!x->patchercomponent || argc < 2 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return false;
    notice = atom_getsym(argv);
    about = static_cast<object *>(atom_getobj(argv + 1));
    return about != nullptr;
}

}  // namespace

void patcherview_init(_patcherview *x)
{
    PatcherComponent &pc = *x->patchercomponent;
    for (object *box = jpatcher_get_firstobject(x->patcher); box; box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box)))
        pc.boxnotify_newobject(box);
    for (object *line = jpatcher_get_firstline(x->patcher); line; line = jpatchline_get_nextline(line))
        pc.linenotify_newobject(line);
    pc.doUpdateBounds(true, true);
    pc.getBackgroundBoxLayer()->setInterceptsMouseClicks(false, x->locked || !jpatcher_get_bglocked(x->patcher));
}

void patcherview_boxnotify(_patcherview *x, symbol *, long argc, atom *argv)
{
    static symbol *const boxnotify_newobject = gensym("boxnotify_newobject");
    static symbol *const boxnotify_freeobject = gensym("boxnotify_freeobject");
    symbol *notice = nullptr;
    object *box = nullptr;
    if (!read_notice(x, argc, argv, notice, box))
        return;
    if (notice == _common_symbols->s_newobject) {
        x->patchercomponent->boxnotify_newobject(box);
        object_notify(x, boxnotify_newobject, box);
        patcherview_updatefind(x);
        patcherview_commandupdate(x);
    } else if (notice == _common_symbols->s_free) {
        x->patchercomponent->boxnotify_free(box);
        object_notify(x, boxnotify_freeobject, box);
        patcherview_updatefind(x);
    }
}

void patcherview_linenotify(_patcherview *x, symbol *, long argc, atom *argv)
{
    symbol *notice = nullptr;
    object *line = nullptr;
    if (!read_notice(x, argc, argv, notice, line))
        return;
    static symbol *const linechanged = gensym("linechanged");
    static symbol *const addwiretap = gensym("addwiretap");
    static symbol *const removewiretap = gensym("removewiretap");
    static symbol *const pulsate = gensym("pulsate");
    static symbol *const watchpoint_gotmessage = gensym("watchpoint_gotmessage");
    PatcherComponent &pc = *x->patchercomponent;
    if (notice == _common_symbols->s_newobject)
        pc.linenotify_newobject(line);
    else if (notice == _common_symbols->s_free)
        pc.linenotify_free(line);
    else if (notice == linechanged)
        pc.linenotify_linechanged(line);
    else if (notice == addwiretap || notice == removewiretap)
        pc.linenotify_wiretapchanged(line);
    else if (notice == pulsate)
        pc.linenotify_pulsate(line);
    else if (notice == watchpoint_gotmessage)
        pc.linenotify_watchpoint_gotmessage(line);
}

void patcherview_patchernotify(_patcherview *, symbol *, long, atom *) {}

}  // namespace vorl::views
