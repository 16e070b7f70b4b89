// jpatcher_tracing.cpp: a patcher's tracing switch. The global object counts the patchers that trace,
// and the debugger's queue forgets the calls of a patcher that no longer does.
#include "patcher/lifecycle/jpatcher_tracing.h"

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/inout/debugqueue.h"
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
    if (on && !p->tracing)
        tell_global(1);
    if (!on) {
        if (p->tracing)
            tell_global(0);
        if (s_debugqueue_instance)
            object_method(&s_debugqueue_instance->ob, _common_symbols->s_clear, p);
    }
    p->tracing = on ? 1 : 0;
}

void jpatcher_enabletracing(_jpatcher *p, long on)
{
    jpatcher_traverse(p, [](_jpatcher *x, void *flag) -> long {
        jpatcher_subenabletracing(x, flag != nullptr);
        return 0;
    }, on ? p : nullptr, 0);
}
