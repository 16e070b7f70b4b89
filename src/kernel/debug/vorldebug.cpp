// vorldebug.cpp: the "vorldebug" class, its single instance and the counters published on it.
#include "kernel/debug/vorldebug.h"

#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Publishes debug counters as attributes of one object. A counted class calls made and freed on
// its InstanceCounter, whose publish hands each figure to vorldebug_setformat; that builds atoms
// and passes them to vorldebug_setatoms, which stores them on the instance. The shared s_instance
// and its enabledebug byte gate the whole path, so vorldebug_new must have run and the switch be
// on before a figure shows.
struct t_vorldebug {
    object ob;
    char enabledebug;
};

namespace {

vorlclass *s_class = nullptr;
t_vorldebug *s_instance = nullptr;

void make_class()
{
    s_class = class_new("vorldebug", vorl::as_method(vorldebug_new), vorl::as_method(vorldebug_free),
                        sizeof(t_vorldebug), nullptr, 0);
    // The attribute is bound to the byte's offset without accessors, so setting it opens or closes
    // the gate directly; its char type must match the field.
    class_addattr(s_class, static_cast<object *>(attr_offset_new("enabledebug", _common_symbols->s_char, 0, nullptr,
                                                                 nullptr, offsetof(t_vorldebug, enabledebug))));
    class_register(_common_symbols->s_nobox, s_class);
}

// The instance when the counters are on.
t_vorldebug *enabled_instance() { return s_instance && s_instance->enabledebug ? s_instance : nullptr; }

}  // namespace

t_vorldebug *vorldebug_new()
{
    if (!s_class)
        make_class();
    auto *x = static_cast<t_vorldebug *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    _common_symbols->s_vorldebug->thing = &x->ob;
    s_instance = x;
    return x;
}

void vorldebug_free(t_vorldebug *) {}

long vorldebug_isenabled() { return s_instance ? s_instance->enabledebug : 0; }

long vorldebug_setatoms(symbol *counter, long count, atom *atoms)
{
    t_vorldebug *x = enabled_instance();
    if (!x)
        return -1;
    // Counters are added to the object, not to its class, the first time each is published.
    if (!object_attr_get(x, counter))
        object_addattr(x, static_cast<object *>(attribute_new(counter->name, _common_symbols->s_atom, 0, nullptr,
                                                              nullptr)));
    return object_attr_setvalueof(x, counter, count, atoms);
}

long vorldebug_setformat(symbol *counter, const char *format, ...)
{
    // Tested before formatting, so a disabled counter costs no allocation.
    if (!enabled_instance())
        return 0;
    long count = 0;
    atom *atoms = nullptr;
    va_list args;
    va_start(args, format);
    atom_setformat_va(&count, &atoms, format, args);
    va_end(args);
    const long result = vorldebug_setatoms(counter, count, atoms);
    sysmem_freeptr(atoms);
    return result;
}

namespace vorl::debug {

InstanceCounter::InstanceCounter(const char *instances, const char *bytes)
    : instances_name_(instances), bytes_name_(bytes)
{
}

void InstanceCounter::made(long bytes) { publish(1, bytes); }
// Pass the size given to made: 64 in and 64 out cancel to 0.
void InstanceCounter::freed(long bytes) { publish(-1, -bytes); }

void InstanceCounter::publish(long instance_delta, long byte_delta)
{
    // Counted ahead of the gate, so the total is right whenever enabling happens. fetch_add
    // returns the old value, hence the second addition: 4 with -1 gives 3.
    const long instances = instances_.fetch_add(instance_delta, std::memory_order_relaxed) + instance_delta;
    // Every box made or freed passes here: nothing more is done (not even the names looked up) until the
    // debug panel has enabled the counters.
    if (!vorldebug_isenabled())
        return;
    vorldebug_setformat(gensym(instances_name_), "x", static_cast<int64_t>(instances));
    if (!bytes_name_)
        return;
    // Sums only changes seen while enabled, so it is relative to that period, not a total.
    const long bytes = bytes_.fetch_add(byte_delta, std::memory_order_relaxed) + byte_delta;
    vorldebug_setformat(gensym(bytes_name_), "x", static_cast<int64_t>(bytes));
}

}  // namespace vorl::debug
