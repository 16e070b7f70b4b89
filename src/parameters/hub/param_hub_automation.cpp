// param_hub_automation.cpp: a host drives the hub's active parameters by host index: automation values
// (clamped and stepped) and clip and parameter modulation, each a jump or a ramp, are stored in the
// parameter and queued in the current change buffer; the tick drains the buffer, ticks each queued
// parameter and announces it, re-queueing those whose ramps still run. The other way, a value set on
// the patcher side becomes the automation value and is written to the host's automation output. The
// host's threads call the setters and the tick: everything that reads the host indices, the active
// array or the buffers holds the hub's recursive notify lock.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/clock.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

// Moves parameter values between host and hub through two notify buffers and three ramps per
// parameter. A setter resolves the host index to a record, sets a ramp, tells the record's
// automation clients and queues it in notify_current. param_hub_tick swaps the two buffers before
// it drains one, so whatever is queued meanwhile waits for the next tick. Outward,
// param_hub_create_param_automation decides whether a value may go to the host and
// param_hub_write_param_automation sends it. The notify lock has to be recursive, since functions
// here take it again while their caller holds it.
const auto &syms() { return g_parameter_symbols; }

using Lock = std::lock_guard<std::recursive_mutex>;

// The record passed with "param_automate", "param_clipmodulate" and "param_parammodulate" and written to
// the host's automation output.
struct param_automation_record {
    // The moment the value is reached, not the moment a ramp starts: the setters compute the start
    // as time - duration.
    double time;
    int64_t index;
    float value;
    // Zero means a jump; the host output writer in this code sends zero.
    double duration;
    double extra;
};

// Hidden parameters are kept from the host's automation output and do not mark the hub as visibly
// changed.
bool hidden(const _param_object *r) { return r->parameter_invisible == 2; }

// A rate of zero marks a ramp at rest, so one nonzero rate among the three is enough to keep the
// parameter in the tick's queue.
bool ramping(const _param_object *r)
{
    return r->automation_ramp.rate != 0 || r->clipmodulation_ramp.rate != 0 || r->parammodulation_ramp.rate != 0;
}

double now_of(_param_object *r)
{
    double now = 0;
    object_getftime(r, &now);
    return now;
}

// Queues the parameter in the current buffer at its gather index, once per buffer. A parameter that
// came after the last gather has no entry of its own: it waits in the buffer's overflow.
void queue(_param_hub *x, _param_object *r)
{
    // Callers hold the notify lock, because the tick swaps this pointer under it.
    param_notify_buffer *buffer = x->notify_current;
    if (!buffer)
        return;
    const int64_t at = r->gather_index;
    if (at >= 0 && at < buffer->capacity) {
        param_notify_entry &e = buffer->entries[static_cast<size_t>(at)];
        // Already queued in this round: the notify state captured the first time stays, and count
        // does not grow.
        if (e.parameter == r)
            return;
        if (!e.parameter) {
            // The notify state is captured now, at queueing, and handed to
            // param_begin_setting_state when the tick reaches the entry.
            e = {r, static_cast<char>(param_get_notify_state(r))};
            ++buffer->count;
            return;
        }
    }
    // Reached when the gather index is out of range or its slot belongs to another parameter. The
    // scan keeps the parameter unique here too, since overflow has no slot per parameter.
    for (const param_notify_entry &e : buffer->overflow)
        if (e.parameter == r)
            return;
    buffer->overflow.push_back({r, static_cast<char>(param_get_notify_state(r))});
    // count covers slots and overflow together; the tick returns early when it is zero, so an
    // entry added without counting could be left waiting.
    ++buffer->count;
}

// The record hands it on to its automation clients, when it has any.
void automate(_param_object *r, symbol *message, const param_automation_record &record)
{
    param_object_tell_autoclients(r, message, const_cast<param_automation_record *>(&record));
}

// Shared by clip and parameter modulation, which differ in the ramp, the starting value and the
// message. The value goes in as given, without the clip and step that automation values get.
void set_modulation(_param_hub *x, long index, double value, double time, double duration, double extra,
                    bool clip)
{
    Lock hold(*x->notify_lock);
    _param_object *r = param_hub_active_at(x, index);
    // Modulation that arrives while a restore cache exists is dropped, whereas an automation value
    // is stored in that cache.
    if (!r || x->restore_cache)
        return;
    const double now = now_of(r);
    // The ramp runs from the present modulation value and ends at time: with time 500 and duration
    // 20 it starts at 480.
    if (clip)
        param_utils_set_rampstate(&r->clipmodulation_ramp, r->parameter_clipmodulation_value, value,
                                  time - duration, duration);
    else
        param_utils_set_rampstate(&r->parammodulation_ramp, r->parameter_parammodulation_value, value,
                                  time - duration, duration);
    // A jump that is not yet past is applied at once; a ramp, or a jump dated before now, waits
    // for the tick.
    if (duration == 0 && time >= now)
        param_object_tick(r, 0, time);
    automate(r, clip ? syms().param_clipmodulate : syms().param_parammodulate,
             {time, index, static_cast<float>(value), duration, extra});
    queue(x, r);
}

// The five numbers of a host setter: index, value, time, duration, extra.
bool host_numbers(long ac, atom *av, double out[5])
{
    // Index and value are required; the rest read as zero. Two atoms 3 and 0.5 give 3, 0.5, 0, 0,
    // 0, which is a jump at time 0, so with a scheduler time above 0 it takes effect at the next
    // tick.
    if (ac < 2 || !av)
        return false;
    for (long i = 0; i < 5; ++i)
        out[i] = i < ac ? atom_getfloat(&av[i]) : 0;
    return true;
}

long hub_setautomationvalue(_param_hub *x, symbol *, long ac, atom *av)
{
    double n[5];
    if (host_numbers(ac, av, n))
        param_hub_set_automation_value_imp(x, static_cast<long>(n[0]), 1, n[1], n[2], n[3], n[4]);
    return 0;
}

long hub_setclipmodulationvalue(_param_hub *x, symbol *, long ac, atom *av)
{
    double n[5];
    if (host_numbers(ac, av, n))
        set_modulation(x, static_cast<long>(n[0]), n[1], n[2], n[3], n[4], true);
    return 0;
}

long hub_setparammodulationvalue(_param_hub *x, symbol *, long ac, atom *av)
{
    double n[5];
    if (host_numbers(ac, av, n))
        set_modulation(x, static_cast<long>(n[0]), n[1], n[2], n[3], n[4], false);
    return 0;
}

long hub_tick_message(_param_hub *x) { return param_hub_tick(x); }

// Returns -1 and leaves out untouched when the index has no active parameter; a parameter without
// an owner reads as 0 and still succeeds.
long hub_getparamvalue(_param_hub *x, long index, float *out)
{
    Lock hold(*x->notify_lock);
    _param_object *r = param_hub_active_at(x, index);
    if (!r || !out)
        return -1;
    *out = r->owner ? static_cast<float>(r->parameter_automation_value) : 0.0f;
    return 0;
}

// The active parameter of that long name, after making sure the hub has gathered.
_param_object *active_named(_param_hub *x, symbol *name)
{
    // A name can be asked for before the first gather, when there would be no active array to
    // search.
    if (!param_hub_has_gathered(x))
        param_hub_gatherandswap(x);
    if (!x->current || !name)
        return nullptr;
    Lock hold(*x->notify_lock);
    // Only active parameters are searched, and the first match in index order wins.
    for (int64_t i = 0; i < x->current->active_count; ++i)
        if (_param_object *r = param_hub_active_at(x, static_cast<long>(i)); r && r->parameter_longname == name)
            return r;
    return nullptr;
}

long hub_setparamvaluebyname(_param_hub *x, symbol *, long ac, atom *av)
{
    // Expects the long name as a symbol, then the value; a name given as any other atom type is
    // refused.
    if (ac < 2 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    _param_object *r = active_named(x, atom_getsym(av));
    if (!r || !r->owner)
        return -1;
    double normalized = 0;
    double real = atom_getfloat(&av[1]);
    return object_parameter_value_set(r->owner, 1, &normalized, &real, 1);
}

long hub_getparamvaluebyname(_param_hub *x, symbol *name, double *out)
{
    _param_object *r = active_named(x, name);
    if (!r || !r->owner || !out)
        return -1;
    return object_parameter_value_get(r->owner, 0, 2, out);
}

// Answers with three name and value pairs in six atoms. Failures return 0 just as success does, so
// the caller has to look at the count and the array, not at the result.
long hub_getparaminfobyname(_param_hub *x, symbol *name, long *ac, atom **av)
{
    _param_object *r = active_named(x, name);
    if (!r || !r->owner || !ac || !av)
        return 0;
    // An array supplied by the caller must have room for six atoms; a shorter one is left as it
    // is.
    if (*av && *ac < 6)
        return 0;
    char alloc = 0;
    if (atom_alloc_array(6, ac, av, &alloc) != 0)
        return 0;
    // Starting with a null pointer lets the attribute call allocate the atoms, which are freed
    // here after the first is read. An attribute with no value gives 0.
    const auto first_float = [r](symbol *attr) {
        long n = 0;
        atom *got = nullptr;
        object_attr_getvalueof(r, attr, &n, &got);
        const double v = n > 0 ? atom_getfloat(got) : 0;
        sysmem_freeptr(got);
        return v;
    };
    atom_setsym(&(*av)[0], gensym("min"));
    atom_setfloat(&(*av)[1], first_float(syms().parameter_mmin));
    atom_setsym(&(*av)[2], gensym("zaz"));
    atom_setfloat(&(*av)[3], first_float(syms().parameter_mmax));
    atom_setsym(&(*av)[4], syms().parameter_units);
    atom_setsym(&(*av)[5], r->parameter_units);
    *ac = 6;
    return 0;
}

// Sets or clears the given bits and leaves the others: state 5 with bits 4 and set 0 becomes 1. An
// index without an active parameter changes nothing.
long hub_paramautomationstate(_param_hub *x, long index, long bits, long set)
{
    Lock hold(*x->notify_lock);
    if (_param_object *r = param_hub_active_at(x, index)) {
        if (set)
            r->parameter_automation_state |= bits;
        else
            r->parameter_automation_state &= ~static_cast<int64_t>(bits);
    }
    return 0;
}

long hub_devicestate(_param_hub *x, long bits, long set)
{
    // Works on a copy so that the old state is still there to compare: state 6 with bits 2 and set
    // 0 gives 4.
    const uint32_t state = set ? (x->device_state | static_cast<uint32_t>(bits))
                               : (x->device_state & ~static_cast<uint32_t>(bits));
    // An unchanged state sends no notification. Without a gathered list the new state is not
    // stored either.
    if (state == x->device_state || !x->current || !x->current->params)
        return 0;
    x->device_state = state;
    // Goes to the whole gathered list, not just the active parameters. The state travels in the
    // pointer argument itself, so receivers must not dereference it.
    for (_param_object *r : *x->current->params)
        object_notify(r, syms().devicestatechanged, reinterpret_cast<void *>(static_cast<uintptr_t>(state)));
    return 0;
}

// The device's answer replaces the stored state without notifying the parameters; an answer that
// is not a long counts as 0. With no device the last stored state is returned.
long hub_getdevicestate(_param_hub *x)
{
    if (x->plug_device) {
        atom answer;
        atom_setlong(&answer, 0);
        object_method_typed(x->plug_device, syms().getdevicestate, 0, nullptr, &answer);
        x->device_state = static_cast<uint32_t>(atom_gettype(&answer) == AT_LONG ? atom_getlong(&answer) : 0);
    }
    return static_cast<long>(x->device_state);
}

// Writes 1 at the start and 0 at the end of a gesture, under a fixed index that is not looked up
// among the active parameters. Nothing is written unless the device passes the Zarn test.
void gesture(_param_hub *x, double value)
{
    static symbol *const getplugdevice = gensym("getplugdevice");
    object *device = nullptr;
    if (!x->plug_interface || !x->patcher)
        return;
    object_method(x->patcher, getplugdevice, &device);
    if (param_plugdevice_is_Zarn(device))
        param_hub_write_param_automation(x, 999999, value);
}

long hub_begingesture(_param_hub *x)
{
    gesture(x, 1.0);
    return 0;
}

long hub_endgesture(_param_hub *x)
{
    gesture(x, 0.0);
    return 0;
}

long hub_is_in_endrestorepreset(_param_hub *x) { return object_parameter_is_in_endrestorepreset(x->plug_device); }

}  // namespace

namespace {

// The setter behind "setautomationvalue". A caller that has just found the parameter at the index, and
// read the scheduler's time, under the lock it still holds, passes both.
void set_automation_value(_param_hub *x, long index, long host, double value, double time, double duration,
                          double extra, _param_object *known, const double *known_now)
{
    Lock hold(*x->notify_lock);
    _param_object *r = known ? known : param_hub_active_at(x, index);
    if (!r)
        return;
    // Done before the cache branch, so a value waiting in the restore cache is already clipped and
    // stepped.
    value = param_object_clip_and_step(r, value);
    if (x->restore_cache) {
        atom a;
        atom_setfloat(&a, value);
        // While a restore cache exists the value is only parked under the long name: no ramp, no
        // tick, no client message and no queueing.
        hashtab_store(x->restore_cache, r->parameter_longname, reinterpret_cast<object *>(atomarray_new(1, &a)));
        return;
    }
    const double now = known_now ? *known_now : now_of(r);
    param_utils_set_rampstate(&r->automation_ramp, r->parameter_automation_value, value, time - duration, duration);
    // The immediate tick is bracketed by begin and end, with the host flag telling whether the
    // change came from the host (1) or the patcher side (0).
    if (duration == 0 && time >= now) {
        param_begin_setting_state(r, host ? 1 : 0, param_get_notify_state(r));
        param_object_tick(r, 0, time);
        param_end_setting_state(r);
    }
    automate(r, syms().param_automate, {time, index, static_cast<float>(value), duration, extra});
    // Queued even after an immediate jump, because it is the hub's tick that sends
    // parameter_valuemodified.
    queue(x, r);
}

}  // namespace

void param_hub_set_automation_value_imp(_param_hub *x, long index, long host, double value, double time,
                                        double duration, double extra)
{
    set_automation_value(x, index, host, value, time, duration, extra, nullptr, nullptr);
}

long param_hub_tick(_param_hub *x)
{
    Lock hold(*x->notify_lock);
    if (!x->current || x->current->active_count == 0 || !x->notify_current || x->notify_current->count == 0)
        return 0;
    param_notify_buffer *drained = x->notify_current;
    // Swapped before the entries run: a parameter whose ramp continues is queued into the other
    // buffer, so the drain ends and the vectors being walked do not change.
    x->notify_current = drained == x->notify_a ? x->notify_b : x->notify_a;
    bool timed = false;
    double now = 0;
    const auto run = [&](param_notify_entry &e) {
        _param_object *r = e.parameter;
        // A parameter may have been freed since it was queued, so validity is checked before
        // anything in it is used.
        if (!r || !vorl::object_isvalid(&r->ob))
            return;
        // The time is read once, from the first valid parameter, so every entry of this drain is
        // evaluated at the same moment.
        if (!timed) {
            now = now_of(r);
            timed = true;
        }
        param_begin_setting_state(r, 1, e.notify_state);
        param_object_tick(r, 0, now);
        if (ramping(r))
            queue(x, r);
        object_notify(x, syms().parameter_valuemodified, r->parameter_longname);
        param_end_setting_state(r);
    };
    for (param_notify_entry &e : drained->entries)
        run(e);
    for (param_notify_entry &e : drained->overflow)
        run(e);
    drained->count = 0;
    // Slots must return to null: queue takes a slot that still holds the parameter as already
    // queued and would ignore later requests.
    std::fill(drained->entries.begin(), drained->entries.end(), param_notify_entry{nullptr, 0});
    drained->overflow.clear();
    return 0;
}

void param_object_set_automation_value(_param_object *r, double value)
{
    auto *x = reinterpret_cast<_param_hub *>(param_object_get_hub(r));
    if (!x)
        return;
    // During a restore, a visible parameter not yet restored ignores patcher-side values.
    if (param_hub_restoring(x) && !r->restored && !hidden(r))
        return;
    value = param_object_clip_and_step(r, value);
    const double now = now_of(r);
    std::unique_lock hold(*x->notify_lock);
    // The stored index is trusted only if the active array really holds this parameter there;
    // otherwise -1 selects the path for inactive parameters.
    const long index =
        param_hub_active_at(x, static_cast<long>(r->parameter_index)) == r ? static_cast<long>(r->parameter_index) : -1;
    if (index >= 0) {
        // Time equals now and duration is 0, so the setter takes its immediate jump branch.
        // Passing r and now spares a second lookup and clock read, and holding the lock keeps the
        // index valid.
        set_automation_value(x, index, 0, value, now, 0, 0, r, &now);
        param_object_tick(r, 0, now);
        // Released before the host output is written below, so the host is not called with this
        // lock held.
        hold.unlock();
    } else {
        hold.unlock();
        r->parameter_automation_value = value;
        // Clearing the ramp stops an earlier one from counting as running after the value was set
        // directly.
        r->automation_ramp.rate = 0;
        r->automation_ramp.remaining = 0;
        param_object_tick(r, 1, now);
    }
    param_hub_create_param_automation(x, r);
}

void param_hub_update_values_for_param(_param_hub *x, _param_object *r)
{
    if (!x)
        return;
    // A nonzero busy count holds back the write to the host; the blob rule and the notification
    // still run.
    if (r->busy.load() == 0)
        param_hub_create_param_automation(x, r);
    param_hub_blob_rule(x, r);
    object_notify(x, syms().parameter_valuemodified, r->parameter_longname);
    // In a hosted target the work ends here: mappings, visible_changed and the value qelem are for
    // the other targets.
    if (vorl_target_flags_get() & VORL_TARGET_HOSTED)
        return;
    if (const param_hub_mapping_calls *mappings = param_hub_get_mapping_calls())
        mappings->valueof_set(x->patcher, r->parameter_longname);
    if (!hidden(r))
        x->visible_changed = 1;
    if (x->valuechanged_qelem)
        qelem_set(x->valuechanged_qelem);
}

void param_hub_blob_rule(_param_hub *x, _param_object *r)
{
    // hub_setblob raises in_setblob while it applies a blob, so values that came from the host's
    // own blob are not reported back as a blob change.
    if (param_object_keeps_blob(r) && !param_hub_restoring(x) && r->notify_on_change && x->plug_device &&
        !x->in_setblob)
        qelem_set(x->blobchanged_qelem);
}

long param_hub_create_param_automation(_param_hub *x, _param_object *r)
{
    // These cases return 0, the same as a successful write: having nothing to send is not an
    // error.
    if (r->parameter_index < 0 || x->applying_cache || hidden(r) || !x->plug_interface)
        return 0;
    {
        // The lock covers just the range check and is dropped before the calls that reach the
        // device and the host.
        Lock hold(*x->notify_lock);
        if (!x->current || r->parameter_index >= x->current->active_count)
            return 0;
    }
    // Only the hub of the device's own patcher writes to the host. With no device the lookup gives
    // null, which also stops here.
    if (param_hub_get_device_hub(x) != &x->ob)
        return 0;
    return param_hub_write_param_automation(x, static_cast<long>(r->parameter_index), r->parameter_automation_value);
}

long param_hub_write_param_automation(_param_hub *x, long index, double value)
{
    static symbol *const automationoutput = gensym("automationoutput");
    static symbol *const audiobuffer = gensym("audiobuffer");
    static symbol *const server_getschedtime = gensym("server_getschedtime");
    static symbol *const write = gensym("write");
    auto *output = x->plug_interface ? static_cast<object *>(object_method(x->plug_interface, automationoutput))
                                     : nullptr;
    if (!output)
        return -1;
    double time = 0;
    // Without an audio buffer the record goes out with time 0.
    if (auto *buffer = static_cast<object *>(object_method(x->plug_interface, audiobuffer)))
        object_method(buffer, server_getschedtime, &time);
    param_automation_record record{time, index, static_cast<float>(value), 0, 0};
    // A nonzero answer means the record was accepted; zero is reported as a full buffer, and the
    // value is not retried here.
    if (object_method(output, write, reinterpret_cast<void *>(1), reinterpret_cast<void *>(1), &record))
        return 0;
    cpost("create_param_automation: parambuffer is full!\n");
    return -1;
}

// Follows the device to its patcher, to that patcher's hub holder, to the hub stored there; a
// break at any step yields null.
object *param_hub_get_device_hub(_param_hub *x)
{
    static symbol *const patcher_attr = gensym("patcher");
    if (!x->plug_device)
        return nullptr;
    object *patcher = object_attr_getobj(x->plug_device, patcher_attr);
    _jpatcher *holder = patcher ? jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(patcher)) : nullptr;
    object *hub = nullptr;
    return holder && object_obex_lookup(holder, syms().u_parameter_hub, &hub) == 0 ? hub : nullptr;
}

void param_hub_add_automation_methods(vorlclass *c)
{
    using vorl::as_method;
    // AT_VARARGS handlers receive a symbol, a count and atoms; the AT_DIRECT ones below take their
    // own C arguments, so changing such a signature means changing its callers too.
    class_addmethod(c, as_method(hub_setautomationvalue), "setautomationvalue", AT_VARARGS, 0);
    class_addmethod(c, as_method(hub_setclipmodulationvalue), "setclipmodulationvalue", AT_VARARGS, 0);
    class_addmethod(c, as_method(hub_setparammodulationvalue), "setparammodulationvalue", AT_VARARGS, 0);
    class_addmethod(c, as_method(hub_tick_message), "tick", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_getparamvalue), "getparamvalue", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_setparamvaluebyname), "setparamvaluebyname", AT_VARARGS, 0);
    class_addmethod(c, as_method(hub_getparamvaluebyname), "getparamvaluebyname", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_getparaminfobyname), "getparaminfobyname", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_paramautomationstate), "paramautomationstate", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_devicestate), "devicestate", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_getdevicestate), "getdevicestate", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_begingesture), "begingesture", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endgesture), "endgesture", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_is_in_endrestorepreset), "is_in_endrestorepreset", AT_DIRECT, 0);
}
