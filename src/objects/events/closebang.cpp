// closebang.cpp: the "closebang" box, which bangs when a window of its patcher closes. It watches its
// patcher and every view of it, keeping each view with 0 while it is visible (a close will bang) or 1
// once hidden (it banged already). A view unlinked, hidden or freed while visible bangs, except the
// first view of the top-level patcher, whose closing frees the patcher: the patcher's "free" bangs
// then, in a top-level patcher only, since a subpatcher is freed with the patcher that holds it.
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/events/events.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

// A watched view: 0 while a close will bang, 1 once hidden.
using ViewTable = std::unordered_map<object *, char>;

struct t_closebang {
    object ob;
    object *patcher;
    ViewTable *views;
    outlet *out;
};

vorlclass *g_closebang = nullptr;

void watch(t_closebang *x, object *view)
{
    if (!view || x->views->contains(view))
        return;
    (*x->views)[view] = 0;
    object_attach_byptr_register(&x->ob, view, _common_symbols->s_nobox);
}

void watch_current_views(t_closebang *x)
{
    if (!x->patcher)
        return;
    for (object *view = jpatcher_get_firstview(x->patcher); view; view = patcherview_get_nextview(view))
        watch(x, view);
}

// Stops watching the view; what its entry held, or -1 when it was not in the table.
int forget(t_closebang *x, object *view)
{
    object_detach_byptr(&x->ob, view);
    const auto found = x->views->find(view);
    if (found == x->views->end())
        return -1;
    const int entry = found->second;
    x->views->erase(found);
    return entry;
}

bool is_first_view_of_top(t_closebang *x, object *view)
{
    return x->patcher && view == jpatcher_get_firstview(jpatcher_get_toppatcher(x->patcher));
}

void closebang_bang(t_closebang *x) { outlet_bang(x->out); }

void patcher_notified(t_closebang *x, symbol *message, void *data)
{
    static symbol *const linkview = gensym("linkview");
    static symbol *const unlinkview = gensym("unlinkview");
    auto *view = static_cast<object *>(data);
    if (message == linkview) {
        watch(x, view);
    } else if (message == unlinkview) {
        if (forget(x, view) == 0 && !is_first_view_of_top(x, view))
            closebang_bang(x);
    } else if (message == _common_symbols->s_free) {
        object *patcher = x->patcher;
        object_detach_byptr(&x->ob, patcher);
        const bool top = jpatcher_get_toppatcher(patcher) == patcher;
        x->patcher = nullptr;
        if (top)
            closebang_bang(x);
    }
}

void view_notified(t_closebang *x, object *view, symbol *message, void *data)
{
    if (message == _common_symbols->s_free) {
        if (forget(x, view) == 0)
            closebang_bang(x);
        return;
    }
    if (message != _common_symbols->s_attr_modified || !data ||
        attr_getname(static_cast<_attr *>(data)) != _common_symbols->s_visible)
        return;
    const auto found = x->views->find(view);
    if (found == x->views->end())
        return;
    const bool hidden = object_attr_getlong(view, _common_symbols->s_visible) == 0;
    const bool was_visible = found->second == 0;
    found->second = hidden ? 1 : 0;
    if (hidden && was_visible && !is_first_view_of_top(x, view))
        closebang_bang(x);
}

void closebang_notify(t_closebang *x, symbol *, symbol *message, void *sender, void *data)
{
    if (x->patcher && sender == x->patcher)
        patcher_notified(x, message, data);
    else
        view_notified(x, static_cast<object *>(sender), message, data);
}

void closebang_loadbang(t_closebang *x) { watch_current_views(x); }

// The patcher's close traversal reaches every box; the views' own notifications do the work here.
void closebang_closebang(t_closebang *) {}

void closebang_assist(t_closebang *, void *, long, long n, char *text)
{
    vorl::objects::assist_index0(n, " Sends bang When Patcher Window Is Closed", text);
}

void *closebang_new()
{
    auto *x = static_cast<t_closebang *>(object_alloc(g_closebang));
    if (!x)
        return nullptr;
    x->views = new ViewTable;
    x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    if (x->patcher)
        object_attach_byptr(&x->ob, x->patcher);
    watch_current_views(x);
    x->out = outlet_new(x, "bang");
    return x;
}

void closebang_free(t_closebang *x)
{
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    for (const auto &[view, entry] : *x->views)
        object_detach_byptr(&x->ob, view);
    delete x->views;
}

vorlclass *make_closebang_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("closebang", as_method(closebang_new), as_method(closebang_free), sizeof(t_closebang),
                             nullptr, 0);
    class_addmethod(c, as_method(closebang_bang), "bang", 0);
    class_addmethod(c, as_method(closebang_closebang), "closebang", AT_DIRECT, 0);
    vorl::objects::add_retrigger(c, as_method(closebang_bang));
    class_addmethod(c, as_method(closebang_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(closebang_loadbang), "loadbang", AT_DIRECT, 0);
    class_addmethod(c, as_method(closebang_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void closebang_initclass()
{
    static vorlclass *const made = make_closebang_class();
    g_closebang = made;
}
