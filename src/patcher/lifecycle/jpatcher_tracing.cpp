// jpatcher_tracing.cpp: a patcher's tracing switch. The global object counts the patchers that trace,
// the debugger's queue forgets the calls of a patcher that no longer does, and the patcher's clients
// (the toolbar's debugging menu among them) hear of every change of mode.
#include "patcher/lifecycle/jpatcher_tracing.h"

#include <cstdint>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/inout/debugqueue.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

void tell_global(long on)
{
    static symbol *const traceenable = gensym("traceenable");
    if (auto *global = static_cast<object *>(_common_symbols->s_vorl->thing))
        object_method(global, traceenable, reinterpret_cast<void *>(on));
}

}  // namespace

void jpatcher_subenabletracing(_jpatcher *p, long on)
{
    if (!p)
        return;
    static symbol *const tracing = gensym("tracing");
    if (on && !p->tracing)
        tell_global(1);
    if (!on) {
        if (p->tracing)
            tell_global(0);
        if (s_debugqueue_instance)
            object_method(&s_debugqueue_instance->ob, _common_symbols->s_clear, p);
    }
    const char mode = on == 2 ? 2 : on ? 1 : 0;
    if (p->tracing == mode)
        return;
    p->tracing = mode;
    object_attr_touch(&p->p_ob, tracing);
}

void jpatcher_enabletracing(_jpatcher *p, long on)
{
    jpatcher_traverse(p, [](_jpatcher *x, void *flag) -> long {
        jpatcher_subenabletracing(x, reinterpret_cast<intptr_t>(flag));
        return 0;
    }, reinterpret_cast<void *>(static_cast<intptr_t>(on == 2 ? 2 : on ? 1 : 0)), 0);
}
