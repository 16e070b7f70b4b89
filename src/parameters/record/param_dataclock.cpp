// param_dataclock.cpp: the data clock and data qelem ("dataclock", "dataqelem" in "nobox"), which carry
// a record's delayed output with the flag word of the tick that caused it: the clock runs on the hub's
// scheduler under the speed limit, the qelem moves the output to the main thread.
#include "kernel/base/method_cast.h"
#include "parameters/record/param_object.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

vorlclass *s_clock_class = nullptr;
vorlclass *s_qelem_class = nullptr;

template <typename Data>
void run(Data *x)
{
    if (x->callback)
        x->callback(x->owner, &x->flags);
}

void clock_free_fn(_param_dataclock *x)
{
    if (x->clock)
        clock_free(x->clock);
}

void qelem_free_fn(_param_dataqelem *x)
{
    if (x->q)
        qelem_free(x->q);
}

}  // namespace

namespace vorl::parameters {

void dataclock_initclasses()
{
    if (s_clock_class)
        return;
    s_clock_class = class_new("dataclock", nullptr, vorl::as_method(clock_free_fn), sizeof(_param_dataclock),
                              nullptr, 0);
    class_register(_common_symbols->s_nobox, s_clock_class);
    s_qelem_class = class_new("dataqelem", nullptr, vorl::as_method(qelem_free_fn), sizeof(_param_dataqelem),
                              nullptr, 0);
    class_register(_common_symbols->s_nobox, s_qelem_class);
}

}  // namespace vorl::parameters

_param_dataclock *param_dataclock_new(object *owner, param_data_callback callback, scheduler *s)
{
    vorl::parameters::dataclock_initclasses();
    auto *x = static_cast<_param_dataclock *>(object_alloc(s_clock_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->callback = callback;
    x->flags = 0;
    method fn = vorl::as_method(run<_param_dataclock>);
    x->clock = s ? clock_new_withscheduler(x, fn, s) : clock_new(x, fn);
    return x;
}

_param_dataqelem *param_dataqelem_new(object *owner, param_data_callback callback)
{
    vorl::parameters::dataclock_initclasses();
    auto *x = static_cast<_param_dataqelem *>(object_alloc(s_qelem_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->callback = callback;
    x->flags = 0;
    x->q = qelem_new(x, vorl::as_method(run<_param_dataqelem>));
    return x;
}
