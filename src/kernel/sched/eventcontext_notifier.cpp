// eventcontext_notifier.cpp: the process-wide event notifier, a bare object bound as the thing of
// "##eventnotifier##". Key handling and MIDI mapping notify it; whoever wants to hear of those events
// (the parameter-mapping layer) attaches to it.
#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

vorlclass *s_notifier_class = nullptr;
object *s_notifier = nullptr;

symbol *binding() { return gensym("##eventnotifier##"); }

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("##global_eventnotifier##", as_method(global_eventnotifier_new),
                             as_method(global_eventnotifier_free), sizeof(object), nullptr, 0);
    if (c)
        class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

object *global_eventnotifier_new() { return static_cast<object *>(object_alloc(s_notifier_class)); }

void global_eventnotifier_free(object *) {}

long global_eventnotifier_init()
{
    if (!s_notifier_class)
        s_notifier_class = make_class();
    if (!s_notifier_class)
        return 0;
    if (s_notifier)
        return binding()->thing == s_notifier ? 1 : 0;
    s_notifier = global_eventnotifier_new();
    if (!s_notifier)
        return 0;
    binding()->thing = s_notifier;
    return 1;
}
