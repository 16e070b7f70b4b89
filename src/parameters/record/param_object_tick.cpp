// param_object_tick.cpp: ticks of the parameter record: the automation and modulation ramps advance, and
// their combined value is written to the owner under the speed limit (a clock) and, from threads other
// than the main thread, through the main thread when defer is on (a qelem).
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "parameters/colors/param_global.h"
#include "parameters/record/param_object.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/systhread.h"

using vorl::parameters::innermost_setting_code;

namespace {

// Shared by both output steps: busy keeps the write from reporting back to the hub.
void write_output(_param_object *x, double now, double value)
{
    x->last_tick = now;
    x->busy.fetch_add(1);
    if (x->owner && x->registered)
        param_object_parameter_zarnval_setter(x, value);
    x->busy.fetch_sub(1);
    x->tick_pending = 0;
}

void finish_modulated(_param_object *x, double now)
{
    double v = x->parameter_automation_value + x->parameter_parammodulation_value;
    const double lo = x->parameter_lmin;
    const double hi = x->parameter_lmax;
    const double c = x->parameter_clipmodulation_value;
    const auto clamp = [lo, hi](double value) { return std::clamp(value, std::min(lo, hi), std::max(lo, hi)); };
    switch (x->parameter_modmode) {
    case 1: v = v * (0.5 + 0.5 * c) + lo * (0.5 - 0.5 * c); break;
    case 2: v = clamp(v + c * (v <= (lo + hi) / 2 ? v - lo : hi - v)); break;
    case 3: v = clamp(v + c * (hi - lo) / 2); break;
    case 4: v = clamp(v + c); break;
    default: break;
    }
    write_output(x, now, v);
}

void finish_host_modulated(_param_object *x, double now)
{
    const bool host_modulates = x->parameter_index >= 0 && x->parameter_modmode != 0;
    write_output(x, now, host_modulates ? x->parameter_clipmodulation_value : x->parameter_automation_value);
}

// A delayed output: inside a context of the kind the tick had, at the logical time of its running.
void delayed_output(_param_object *x, short flags)
{
    double now = 0;
    object_getftime(x, &now);
    param_begin_setting_state(x, (flags >> 8) & 1 ? 1 : 0, flags & 1);
    x->tick_finish(x, now);
    param_end_setting_state(x);
}

}  // namespace

namespace vorl::parameters {

param_tick_finish chosen_tick_finish() { return param_global_apply_modulation() ? finish_modulated : finish_host_modulated; }

}  // namespace vorl::parameters

void param_object_speedlim_cfn(object *record, short *flags)
{
    auto *x = reinterpret_cast<_param_object *>(record);
    if (x->parameter_defer)
        param_object_defer_set(x, *flags);
    else
        delayed_output(x, *flags);
}

void param_object_defer_qfn(object *record, short *flags)
{
    delayed_output(reinterpret_cast<_param_object *>(record), *flags);
}

void param_object_defer_set(_param_object *x, short flags)
{
    if (!x->defer_qelem)
        x->defer_qelem = param_dataqelem_new(&x->ob, param_object_defer_qfn);
    if (!x->defer_qelem)
        return;
    x->defer_qelem->flags = flags;
    qelem_set(x->defer_qelem->q);
}

long param_object_tick(_param_object *x, long force, double now)
{
    if (!x->registered || x->busy.load() != 0)
        return 0;
    const double elapsed = now - x->last_tick;
    if (static_cast<long>(elapsed) < 0)
        x->last_tick = 0;
    if (x->speedlim_clock)
        clock_unset(x->speedlim_clock->clock);
    bool moved = false;
    const auto advance = [&](double &value, param_rampstate &ramp) {
        if (ramp.rate == 0)
            return false;
        param_utils_update_value_from_rampstate(&value, &ramp, now);
        x->tick_pending = 1;
        return true;
    };
    moved |= advance(x->parameter_automation_value, x->automation_ramp);
    moved |= advance(x->parameter_parammodulation_value, x->parammodulation_ramp);
    const bool clip_moving = advance(x->parameter_clipmodulation_value, x->clipmodulation_ramp);
    if (!clip_moving && !force && !moved && !x->tick_pending)
        return 0;
    const int64_t context = innermost_setting_code(x);
    if (context != 0 && !(context & k_param_notify)) {
        x->tick_finish(x, now);
        return 0;
    }
    const short flags = static_cast<short>(1 | ((context & 0xFFFF) == k_param_tick ? 0x100 : 0));
    if (elapsed != 0) {
        if (elapsed < x->parameter_speedlim) {
            // Registration makes the clock on the hub's scheduler; a record ticked without one gets a
            // plain clock.
            if (!x->speedlim_clock)
                x->speedlim_clock = param_dataclock_new(&x->ob, param_object_speedlim_cfn, nullptr);
            if (x->speedlim_clock) {
                x->speedlim_clock->flags = flags;
                clock_fdelay(x->speedlim_clock->clock, x->parameter_speedlim - elapsed);
            }
            return 0;
        }
        if (!systhread_ismainthread() && x->parameter_defer) {
            param_object_defer_set(x, flags);
            return 0;
        }
    }
    x->tick_finish(x, now);
    return 0;
}
