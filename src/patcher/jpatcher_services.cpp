// jpatcher_services.cpp: small services that editors and externals ask of patchers: what kind of
// patcher one is, the process-wide send-context counter, and which object takes drags for a box.
#include <atomic>

#include "kernel/dispatch/method_cast.h"
#include "patcher/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Answers questions about objects that may or may not be patchers, and hands out send-context
// numbers from one counter shared by the process. The patcher queries go through as_patcher, which
// turns anything else into null and so into a 0 answer.
std::atomic<int64_t> g_send_context{0};

_jpatcher *as_patcher(object *p) { return jpatcher_is_patcher(p) ? reinterpret_cast<_jpatcher *>(p) : nullptr; }

long assoc_is_of_class(object *p, const char *class_name)
{
    _jpatcher *x = as_patcher(p);
    // Symbols are unique per name, so comparing pointers compares the class names.
    return x && x->assoc && object_classname(x->assoc) == gensym(class_name) ? 1 : 0;
}

}  // namespace

long jpatcher_is_box_namespace(object *p)
{
    _jpatcher *x = as_patcher(p);
    if (!x)
        return 0;
    symbol *space = x->classnamespace;
    // A missing or empty namespace counts as the box namespace.
    return !space || !space->name[0] || space == _common_symbols->s_box ? 1 : 0;
}

long jpatcher_wantsquickref(object *p)
{
    // Box patchers answer 1 without being asked; another object decides through its own
    // "wantsquickref" method, if it has one.
    if (jpatcher_is_box_namespace(p))
        return 1;
    static symbol *const wantsquickref = gensym("wantsquickref");
    if (!p || !zgetfn(p, wantsquickref))
        return 0;
    return reinterpret_cast<long>(object_method(p, wantsquickref));
}

long jpatcher_is_joxa_patcher(object *p) { return assoc_is_of_class(p, "joxa.patcher"); }
long jpatcher_is_nolt_patcher(object *p) { return assoc_is_of_class(p, "noltpatcher"); }

// fetch_add returns the value before the addition, so 1 is added: the first call gives 1.
// Concurrent callers still get different numbers.
int64_t jpatcher_inc_vorlsendcontext(void) { return g_send_context.fetch_add(1, std::memory_order_relaxed) + 1; }

object *jbox_get_dragtarget(t_jbox *box, long flag)
{
    if (!box)
        return nullptr;
    static symbol *const dragtarget = gensym("dragtarget");
    // The method is called directly with a char flag, so a box class must define "dragtarget" with
    // exactly this signature.
    if (method answer = zgetfn(box, dragtarget))
        return vorl::as_fn<object *(*)(t_jbox *, char)>(answer)(box, static_cast<char>(flag));
    return jbox_getobject(box);
}
