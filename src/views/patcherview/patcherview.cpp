// patcherview.cpp: the stand-in patcher view. It attaches to its patcher and, as the window that would
// hold the real view closes when its patcher goes, frees itself when the patcher announces "free": the
// patcher drops its view list without freeing the views, so a view that goes takes itself out of it.
// It takes the patcher's notices to its views and does nothing with them.
#include "views/patcherview/patcherview.h"

#include <atomic>
#include <cstddef>

#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

std::atomic<long> g_view_count{0};

symbol *patcherview_symbol()
{
    static symbol *const s = gensym("patcherview");
    return s;
}

void *patcherview_new(object *patcher)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, patcherview_symbol());
    auto *x = c && patcher ? static_cast<_patcherview *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->patcher = patcher;
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    g_view_count.fetch_add(1, std::memory_order_relaxed);
    return x;
}

// The object freeing detaches the view from its patcher; the view leaves its patcher's view list, so
// that the patcher, freed or not, never tells a view that is gone, and uncounts itself.
void patcherview_free(_patcherview *x)
{
    if (x->patcher && !object_isnogood(x->patcher))
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob);
    g_view_count.fetch_sub(1, std::memory_order_relaxed);
}

vorl_err patcherview_notify(_patcherview *x, symbol *, symbol *message, void *sender, void *)
{
    if (sender == x->patcher && message == _common_symbols->s_free)
        object_free(x);
    return VORL_ERR_NONE;
}

// The patcher's notices to its views; the stand-in draws nothing, so it has nothing to bring up to date.
void patcherview_ignore(_patcherview *, symbol *, long, atom *) {}

vorlclass *make_class()
{
    vorlclass *c = class_new("patcherview", vorl::as_method(patcherview_new), vorl::as_method(patcherview_free),
                             sizeof(_patcherview), nullptr, AT_OBJECT, 0);
    class_obexoffset_set(c, offsetof(_patcherview, obex));
    class_addmethod(c, vorl::as_method(patcherview_notify), "notify", AT_DIRECT, 0);
    for (const char *notice : {"boxnotify", "patchernotify", "linenotify"})
        class_addmethod(c, vorl::as_method(patcherview_ignore), notice, AT_VARARGS, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(_patcherview, patcher))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void patcherview_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}

namespace vorl::views {

long patcherview_instances() { return g_view_count.load(std::memory_order_relaxed); }

}  // namespace vorl::views
