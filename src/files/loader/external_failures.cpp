// external_failures.cpp: the memory of failed externals. A failed external is skipped silently until
// the main thread has finished its current work, so that a patcher with many boxes of a broken
// external does not try it for every box; some failures are also recorded in the top-level patcher
// being loaded, so that they are reported once per patcher.
#include "files/loader/external_loader.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

// Absolute path symbols of the failed externals, values 1; made on the first failure.
_hashtab *s_loadfail = nullptr;

// Kinds of event context whose object may be the patcher being loaded: the user interface, loading
// and the patcher's own start.
bool loading_kind(int64_t kind) { return kind == 2 || kind == 8 || kind == 17; }

// The top-level patcher of the innermost context of the current work that concerns a patcher.
object *toplevel_patcher()
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (object *top = vorl::loader::context_toplevel_patcher(c))
            return top;
    return nullptr;
}

void clear_later(void *, symbol *, short, atom *) { external_loadfailclear(); }

}  // namespace

void external_log_loadfail_to_toplevel_patcher(symbol *key, symbol *name, symbol *message, char *first)
{
    object *top = toplevel_patcher();
    if (!top || !key || !name)
        return;
    object *value = nullptr;
    auto *names = object_obex_lookup(top, key, &value) == 0 ? reinterpret_cast<_hashtab *>(value) : nullptr;
    if (!names) {
        names = hashtab_new(0);
        if (!names)
            return;
        hashtab_flags(names, HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
        object_obex_store(top, key, reinterpret_cast<object *>(names));  // freed with the patcher
    }
    object *was = nullptr;
    if (first)
        *first = hashtab_lookup(names, name, &was) != 0 ? 1 : 0;
    hashtab_store(names, name, reinterpret_cast<object *>(message));
}

void external_loadfailset(short path, const char *name)
{
    fsref ref{};
    if (path_tofsref(path, name, &ref) != 0 || !ref.path)
        return;
    if (!s_loadfail) {
        s_loadfail = hashtab_new(0);
        if (!s_loadfail)
            return;
        hashtab_flags(s_loadfail, HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
    }
    hashtab_storelong(s_loadfail, gensym(ref.path), 1);
    defer_low(nullptr, vorl::as_method(clear_later), nullptr, 0, nullptr);
}

void external_loadfailclear()
{
    if (s_loadfail)
        hashtab_clear(s_loadfail);
}

namespace vorl::loader {

object *context_toplevel_patcher(const eventcontext *c)
{
    static symbol *const toppatcher = gensym("toppatcher");
    auto *patcher = static_cast<object *>(c->object);
    return loading_kind(c->kind) && patcher && ispatcher(patcher) ? object_attr_getobj(patcher, toppatcher) : nullptr;
}

bool failed_before(const char *native)
{
    object *value = nullptr;
    return s_loadfail && hashtab_lookup(s_loadfail, gensym(native), &value) == 0;
}

}  // namespace vorl::loader
