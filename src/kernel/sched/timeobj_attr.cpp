// timeobj_attr.cpp: time objects as their owners' attributes: the owner's interface record, the time
// attribute that class_time_addattr gives an owner class with its companions ("lookahead", "defer",
// "transport", "eventlist"), and the time object's own "positiveminimum".
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "kernel/sched/itm.h"
#include "kernel/sched/timeobj_interface.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::timeobj::Interface;
using vorl::timeobj::interface_of;

namespace {

constexpr long most_value_atoms = 10;
constexpr long most_minimum_atoms = 64;

// Set by interface_initclass, which must have run before itm_interface_new allocates a record from
// it.
vorlclass *s_interface_class = nullptr;

// The class's free method. Deleting the map leaves the time objects it points to alive, since the
// record doesn't own them; the transport reference, taken in itm_interface_new or transport_set,
// is given back here. A record may have no transport at all.
void interface_free(Interface *record)
{
    delete record->table;
    if (record->transport)
        itm_dereference(record->transport);
}

// Answers a getter with a single atom. atom_alloc provides the room and sets the count, so the
// value is written only once it has succeeded.
long answer_one(long *ac, atom **av, const atom &value)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return VORL_ERR_OUT_OF_MEM;
    **av = value;
    return 0;
}

long answer_float(long *ac, atom **av, double value)
{
    atom a;
    atom_setfloat(&a, value);
    return answer_one(ac, av, a);
}

long answer_sym(long *ac, atom **av, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    return answer_one(ac, av, a);
}

// The time attribute.
long time_attr_getvalue(object *owner, void *attr, long *ac, atom **av)
{
    // One getter and one setter serve every time attribute of every owner class: the attribute's
    // own name picks the time object. An owner without an object of that name answers 0 and leaves
    // ac and av as they came.
    time_object *x = time_getnamed(owner, attr_getname(static_cast<_attr *>(attr)));
    if (!x)
        return 0;
    return itm_object_format(time_getitm(x), x, ac, av);
}

long time_attr_setvalue(object *owner, void *attr, long ac, atom *av)
{
    time_object *x = time_getnamed(owner, attr_getname(static_cast<_attr *>(attr)));
    if (!x)
        return 0;
    // Declared outside the branch because av may point into it until store_value has read the
    // atoms.
    atom samples[2];
    // On an attribute marked "sampledefault" by class_time_addattr, a lone number is taken as
    // samples: 441 becomes the pair 441 and the samples unit. A lone symbol, or a value of two or
    // more atoms, passes through unchanged.
    if (ac == 1 && av && av->type != AT_SYMBOL && object_attr_getlong(attr, gensym("sampledefault"))) {
        samples[0] = *av;
        atom_setsym(&samples[1], vorl::itm_detail::units().samples);
        ac = 2;
        av = samples;
    }
    vorl::timeobj::store_value(x, ac, av);
    vorl::timeobj::after_store(x);
    return 0;
}

// The companions find their time object by their "timeobj" attribute.
time_object *companion_target(object *owner, void *attr)
{
    // A companion's own name, such as "defer", says nothing about which time attribute it belongs
    // to, so add_companion records that attribute's name under "timeobj". The result is null when
    // the owner has no such time object, and each caller checks for that.
    return time_getnamed(owner, object_attr_getsym(attr, gensym("timeobj")));
}

long lookahead_get(object *owner, void *attr, long *ac, atom **av)
{
    time_object *x = companion_target(owner, attr);
    // Undoes the negation made by lookahead_set: a lookahead set to 20 is stored as -20 and read
    // back as 20. Without a time object the answer is 0.
    return answer_float(ac, av, x ? -x->lookahead : 0.0);
}

long lookahead_set(object *owner, void *attr, long ac, atom *av)
{
    if (time_object *x = companion_target(owner, attr); x && ac > 0 && av)
        x->lookahead = -atom_getfloat(av);
    return 0;
}

long defer_get(object *owner, void *attr, long *ac, atom **av)
{
    time_object *x = companion_target(owner, attr);
    return answer_float(ac, av, x ? x->defer : 0.0);
}

long defer_set(object *owner, void *attr, long ac, atom *av)
{
    // Any nonzero number counts as on, so 0.5 stores 1. An empty message leaves the flag as it
    // was, yet still returns 0.
    if (time_object *x = companion_target(owner, attr); x && ac > 0 && av)
        x->defer = atom_getfloat(av) != 0 ? 1 : 0;
    return 0;
}

long eventlist_get(object *owner, void *attr, long *ac, atom **av)
{
    time_object *x = companion_target(owner, attr);
    return answer_sym(ac, av, x ? x->eventlist : gensym(""));
}

long eventlist_set(object *owner, void *attr, long ac, atom *av)
{
    if (time_object *x = companion_target(owner, attr); x && ac > 0 && av)
        x->eventlist = atom_getsym(av);
    return 0;
}

long transport_get(object *owner, void *, long *ac, atom **av)
{
    Interface *record = interface_of(owner);
    // An owner without a record, or whose record has no transport, reads as the empty symbol.
    if (!record || !record->transport)
        return answer_sym(ac, av, gensym(""));
    symbol *name = itm_getname(record->transport);
    // The master clock's internal name is shown to the user as "<default>"; other transports show
    // their own names.
    return answer_sym(ac, av, name == gensym("__masterclock__") ? gensym("<default>") : name);
}

// Moves the owner's time objects to the transport of the name; the owner is asked to reschedule each.
long transport_set(object *owner, void *, long ac, atom *av)
{
    symbol *name = ac > 0 && av ? atom_getsym(av) : gensym("");
    itm *t = itm_getfromarg(owner, name);
    Interface *record = interface_of(owner);
    // With no record there are no listed time objects to move, so making a record on the named
    // transport is enough.
    if (!record) {
        itm_interface_new(owner, name);
        return 0;
    }
    // Setting the transport already in use stops here, so nothing is detached or rescheduled; an
    // unresolved transport keeps the old one.
    if (!t || t == record->transport)
        return 0;
    // The new transport is referenced and put in the record before the loop, so the record already
    // names it when the owner receives "reschedule". The old reference is held until after the
    // loop, because each pass still detaches from the old transport.
    itm_reference(t);
    itm *old = record->transport;
    record->transport = t;
    if (!old)
        return 0;
    for (const auto &[attrname, x] : *record->table) {
        // The clock is unset before the object changes transports; the owner's "reschedule"
        // follows once the object is attached to the new one.
        if (x->transportclock)
            itmclock_unset(x->transportclock);
        object_detach_byptr(&x->ob, &old->ob);
        object_attach_byptr(&x->ob, &t->ob);
        object_method(owner, gensym("reschedule"), x);
    }
    itm_dereference(old);
    return 0;
}

void add_atoms_attribute(vorlclass *c, const char *name, long most, method getter, method setter)
{
    // The type is the generic atom because a value can mix numbers and unit symbols; most is
    // passed on as the attribute's size.
    void *attr = attribute_new(name, _common_symbols->s_atom, 0, getter, setter);
    attribute_setsize(static_cast<_attribute *>(attr), most);
    class_addattr(c, static_cast<object *>(attr));
}

void add_companion(vorlclass *c, const char *name, symbol *type, method getter, method setter, const char *label,
                   const char *timeobj)
{
    // The attribute is added to the class first, as the calls below refer to it by name to hang
    // "label" and "timeobj" on it.
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0, getter, setter)));
    atom a;
    atom_setsym(&a, gensym_tr(label));
    class_attr_addattr_atoms(c, name, "label", _common_symbols->s_symbol, 0, 1, &a);
    atom_setsym(&a, gensym(timeobj));
    class_attr_addattr_atoms(c, name, "timeobj", _common_symbols->s_symbol, 0, 1, &a);
}

void add_category(vorlclass *c, const char *name)
{
    atom a;
    atom_setsym(&a, gensym_tr("Timing"));
    class_attr_addattr_atoms(c, name, "category", _common_symbols->s_symbol, 0, 1, &a);
}

// The time object's "positiveminimum".
long positiveminimum_get(time_object *x, void *, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    // No stored minimum reads as a single 0.0, matching the setter, where a size of zero removes
    // the minimum.
    if (!x->positive_minimum)
        return answer_float(ac, av, 0.0);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(x->positive_minimum, &count, &atoms);
    char alloc = 0;
    if (atom_alloc_array(count, ac, av, &alloc))
        return VORL_ERR_OUT_OF_MEM;
    // The atoms go out as they were given, unit included, rather than converted; the caller gets a
    // copy, not the stored array.
    atom_copy(count, atoms, *av);
    return 0;
}

long positiveminimum_set(time_object *x, void *, long ac, atom *av)
{
    // Only objects created with TIME_FLAGS_POSITIVE take a minimum. An empty message is refused
    // too, so removing a minimum takes an explicit value such as 0.
    if (!(x->flags & TIME_FLAGS_POSITIVE) || ac <= 0 || !av)
        return -1;
    // The atoms are parsed into a scratch value first, so unreadable input returns -1 with the old
    // minimum still in place.
    vorl::itm_detail::TimeValue minimum{};
    if (!vorl::timeobj::parse_scratch(x, ac, av, minimum))
        return -1;
    // The sign is judged in the value's own kind of unit: milliseconds for fixed units, ticks for
    // the rest. A minimum of 0 or -5 ms therefore removes the stored one instead of being kept.
    const double size = itm_isunitfixed(minimum.unit) ? minimum.ms : minimum.ticks;
    if (size <= 0) {
        if (x->positive_minimum)
            object_free(x->positive_minimum);
        // Cleared after the free so that the getter and a later set see that there is no minimum.
        x->positive_minimum = nullptr;
        return 0;
    }
    if (!x->positive_minimum)
        x->positive_minimum = atomarray_new(0, nullptr);
    if (!x->positive_minimum || atomarray_setatoms(x->positive_minimum, ac, av))
        return -1;
    // The minimum applies to the value at once.
    long count = 0;
    // The current value is formatted to atoms and sent back through store_value, the same path a
    // user's value takes, which is where the minimum is enforced. The formatted array is freed
    // here, after store_value has read it.
    atom *current = nullptr;
    if (itm_object_format(time_getitm(x), x, &count, &current) == 0) {
        vorl::timeobj::store_value(x, count, current);
        sysmem_freeptr(current);
    }
    return 0;
}

}  // namespace

namespace vorl::timeobj {

void interface_initclass()
{
    s_interface_class =
        class_new("itm_interface", nullptr, vorl::as_method(interface_free), sizeof(Interface), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_interface_class);
}

void add_positiveminimum(vorlclass *c)
{
    add_atoms_attribute(c, "positiveminimum", most_minimum_atoms, vorl::as_method(positiveminimum_get),
                        vorl::as_method(positiveminimum_set));
}

}  // namespace vorl::timeobj

object *itm_interface_new(object *owner, symbol *transportname)
{
    // Needs interface_initclass to have run. Returns null when the allocation fails, with nothing
    // stored on the owner.
    auto *record = static_cast<Interface *>(object_alloc(s_interface_class));
    if (!record)
        return nullptr;
    record->table = new std::unordered_map<symbol *, time_object *>;
    record->transport = itm_getfromarg(owner, transportname);
    if (record->transport)
        itm_reference(record->transport);
    // Stored under "time" in the owner's extension, which is where interface_of looks for the
    // record.
    object_obex_store(owner, _common_symbols->s_time, &record->ob);
    return &record->ob;
}

// Called while an owner class is being set up. The flags decide both the units offered and which
// companions are added. Companions have fixed names, and each is tied to attrname through
// "timeobj".
void class_time_addattr(vorlclass *c, const char *attrname, const char *label, long flags)
{
    const auto *syms = _common_symbols;
    add_atoms_attribute(c, attrname, most_value_atoms, vorl::as_method(time_attr_getvalue),
                        vorl::as_method(time_attr_setvalue));
    atom a;
    atom_setsym(&a, gensym("time"));
    class_attr_addattr_atoms(c, attrname, "style", syms->s_symbol, 0, 1, &a);
    if (label) {
        atom_setsym(&a, gensym_tr(label));
        class_attr_addattr_atoms(c, attrname, "label", syms->s_symbol, 0, 1, &a);
    }
    // Ticks-only is tested first, so it wins if both restricting flags are given; with neither,
    // all seven units are listed.
    const char *offered = (flags & TIME_FLAGS_TICKSONLY)   ? "ticks bars.beats.units notevalues"
                          : (flags & TIME_FLAGS_FIXEDONLY) ? "ms hh:mm:ss hz samples"
                                                           : "ms hh:mm:ss ticks bars.beats.units notevalues hz samples";
    atom_setsym(&a, gensym(offered));
    class_attr_addattr_atoms(c, attrname, "units", syms->s_symbol, 0, 1, &a);
    add_category(c, attrname);
    if (flags & TIME_FLAGS_SAMPLEDEFAULT) {
        // This mark is what time_attr_setvalue looks up when it receives a lone number.
        atom_setlong(&a, 1);
        class_attr_addattr_atoms(c, attrname, "sampledefault", syms->s_long, 0, 1, &a);
    }
    if (flags & TIME_FLAGS_USECLOCK) {
        add_companion(c, "lookahead", syms->s_float64, vorl::as_method(lookahead_get),
                      vorl::as_method(lookahead_set), "Lookahead", attrname);
        // Lookahead remains an attribute that can be read and set, but it is marked invisible and,
        // unlike the other companions, gets no category.
        atom_setlong(&a, 1);
        class_attr_addattr_atoms(c, "lookahead", "invisible", syms->s_long, 0, 1, &a);
    }
    if (flags & TIME_FLAGS_CHECKSCHEDULE) {
        add_companion(c, "defer", syms->s_float64, vorl::as_method(defer_get), vorl::as_method(defer_set), "Defer",
                      attrname);
        atom_setsym(&a, gensym("onoff"));
        class_attr_addattr_atoms(c, "defer", "style", syms->s_symbol, 0, 1, &a);
        add_category(c, "defer");
    }
    if (flags & TIME_FLAGS_TRANSPORT) {
        add_companion(c, "transport", syms->s_symbol, vorl::as_method(transport_get),
                      vorl::as_method(transport_set), "Transport", attrname);
        add_category(c, "transport");
    }
    if (flags & TIME_FLAGS_EVENTLIST) {
        add_companion(c, "eventlist", syms->s_symbol, vorl::as_method(eventlist_get),
                      vorl::as_method(eventlist_set), "Event List", attrname);
        add_category(c, "eventlist");
    }
}

void time_enable_attributes(time_object *x)
{
    // While the value has a fixed unit, the owner's "quantize" and "transport" are disabled;
    // calling this again after the unit changes to a tempo-relative one enables them.
    const long disabled = time_isfixedunit(x);
    object_attr_setdisabled(x->owner, gensym("quantize"), disabled);
    object_attr_setdisabled(x->owner, gensym("transport"), disabled);
}
