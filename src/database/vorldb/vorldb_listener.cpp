// vorldb_listener.cpp: telling the application that the file database changed. The end of an update or
// of a worker run (and progress during an update) notifies the listener, on whatever thread ran it;
// the listener passes "update" on at once to its attached clients and to the web views' objects, and
// on the main thread the global object "vorl" hears "dbupdated" (once, however many notices came
// before the main thread ran) and the active window's view "commandupdate".
#include <atomic>

#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

struct t_vorldb_listener {
    object ob;
    qelem *q;
};

vorlclass *s_listener_class = nullptr;
t_vorldb_listener *s_vorldb_listener = nullptr;
qelem *s_toolbar_qelem = nullptr;
std::atomic<long> s_progress{-1};

// The object bound to a private name of the web views, when one is.
object *bound_object(const char *name)
{
    auto *x = static_cast<object *>(std::atomic_ref<void *>(gensym(name)->thing).load());
    return vorl::object_isvalid(x) ? x : nullptr;
}

object *global_object() { return vorl::symbol_boundobject(gensym("vorl")); }

void vorldb_listener_notify_mainthread(t_vorldb_listener *)
{
    if (vorl::database::s_notification_enabled.load() == 0)
        return;
    if (object *vorl = global_object())
        object_method(vorl, gensym("dbupdated"));
}

void vorldb_notifytoolbar(void *)
{
    object *vorl = global_object();
    object *window = vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
    if (!window || !object_attr_getlong(window, gensym("active")))
        return;
    object *assoc = object_attr_getobj(window, gensym("assoc"));
    if (assoc && object_attr_getobj(assoc, gensym("patcher")))
        object_method(assoc, gensym("commandupdate"));
}

void vorldb_listener_notify(t_vorldb_listener *x, symbol *, symbol *msg, void *, void *data)
{
    static symbol *const update = gensym("update");
    if ((msg != gensym("dbview_update") && msg != update) || vorldb_getstate() == -1)
        return;
    object_notify(x, update, data);
    for (const char *name : {"##quorvel_file##", "##quorvel_docs##"})
        if (object *view = bound_object(name))
            object_method(view, update, data);
    qelem_set(x->q);
}

t_vorldb_listener *vorldb_listener_new()
{
    auto *x = static_cast<t_vorldb_listener *>(object_alloc(s_listener_class));
    if (!x)
        return nullptr;
    // Made at start-up before the database and its view exist, the listener hears only what
    // vorldb_notify tells it: a run of changes is one notice, not one per statement.
    x->q = qelem_new(x, vorl::as_method(vorldb_listener_notify_mainthread));
    return x;
}

void vorldb_listener_free(t_vorldb_listener *x) { qelem_free(x->q); }

}  // namespace

void vorldb_listener_init()
{
    if (s_vorldb_listener || !vorl::database::vorldb_target())
        return;
    if (!s_listener_class) {
        s_listener_class = class_new("vorldb_listener", vorl::as_method(vorldb_listener_new),
                                     vorl::as_method(vorldb_listener_free), sizeof(t_vorldb_listener), nullptr, 0);
        class_addmethod(s_listener_class, vorl::as_method(vorldb_listener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, s_listener_class);
    }
    s_vorldb_listener = vorldb_listener_new();
    s_toolbar_qelem = qelem_new(nullptr, vorl::as_method(vorldb_notifytoolbar));
}

void vorldb_listener_shutdown()
{
    if (s_vorldb_listener)
        object_free(&s_vorldb_listener->ob);
    s_vorldb_listener = nullptr;
    qelem_free(s_toolbar_qelem);
    s_toolbar_qelem = nullptr;
}

object *vorldb_getlistener() { return s_vorldb_listener ? &s_vorldb_listener->ob : nullptr; }

long vorldb_getprogress() { return s_progress.load(); }

void vorldb_notify(long *progress)
{
    using namespace vorl::database;
    if (vorldb_getdb_start_internal(0)) {
        s_progress.store(progress ? *progress : -1);
        if (s_vorldb_listener)
            vorldb_listener_notify(s_vorldb_listener, nullptr, gensym("update"), nullptr, progress);
        vorldb_getdb_stop(0);
    }
    if (s_toolbar_qelem)
        qelem_set(s_toolbar_qelem);
}
