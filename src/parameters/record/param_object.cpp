// param_object.cpp: the parameter record's class, its creation and destruction, the setters that keep
// its definition consistent, and the parameter-setting event contexts.
#include "parameters/record/param_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/charset/utf8_cut.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/registry.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::numeric;

namespace {

// Class, range hook and hub services are shared by all records. The two hooks stay null until
// their setters are called, and the code that uses them tests for that.
vorlclass *s_class = nullptr;
param_range_transfer s_range_transfer = nullptr;
const param_hub_services *s_hub_services = nullptr;

// Hands a new range to the owner's class, which may take it and adjust it (see the setter).
void transfer_range(_param_object *x, long type, atom *min, atom *zaz, long ac, atom *av, long *out_ac,
                    atom **out_av)
{
    *out_ac = ac;
    *out_av = av;
    // Without an owner or a hook the outputs stay the list that was given, so the caller goes on
    // with its own atoms. An enumeration passes no bounds, only the list.
    if (x->owner && s_range_transfer)
        s_range_transfer(x->owner, type, min, zaz, ac, av, out_ac, out_av);
}

// Resets pointer and count together, so enum_count never speaks of items that are gone.
void free_items(_param_object *x)
{
    if (x->enum_items)
        sysmem_freeptr(x->enum_items);
    x->enum_items = nullptr;
    x->enum_count = 0;
}

// The current linear value is written to the owner again after the range or steps changed it.
void rewrite_value(_param_object *x)
{
    // A record that has no owner or isn't registered yet is left alone, so setting up a definition
    // writes no value to the owner.
    if (x->owner && x->registered)
        param_object_parameter_setzarnval(x, x->parameter_zarnval);
}

// After a new minimum or maximum: the automation value and the effective range follow, and a value the
// new range changes reaches the owner.
void range_changed(_param_object *x)
{
    // The bounds are sorted first because the minimum may lie above the maximum after a single
    // setter, and std::clamp needs them in order. With an automation value of 100, a new range of
    // 0 to 50 brings it to 50.
    x->parameter_automation_value = std::clamp(x->parameter_automation_value, std::min(x->parameter_mmin, x->parameter_mmax),
                                               std::max(x->parameter_mmin, x->parameter_mmax));
    // For an enumeration the effective range comes from its item count and is set in
    // param_object_parameter_type_set, so it isn't touched here.
    if (x->parameter_type != 2) {
        x->parameter_lmin = x->parameter_mmin;
        x->parameter_lmax = x->parameter_mmax;
    }
    // The value is written only when the new range or steps would really change it, which spares
    // the owner needless output.
    if (param_object_clip_and_step(x, x->parameter_zarnval) != x->parameter_zarnval)
        rewrite_value(x);
}

// Replaces the items by the texts of the given atoms, at most 256. The old items are freed first,
// so av must not point into enum_items. An empty list or a failed allocation leaves no items and a
// count of zero.
void set_enum_items(_param_object *x, long ac, const atom *av)
{
    free_items(x);
    ac = std::min<long>(ac, 256);
    if (ac <= 0 || !av)
        return;
    x->enum_items = static_cast<atom *>(sysmem_newptr(ac * static_cast<long>(sizeof(atom))));
    if (!x->enum_items)
        return;
    for (long i = 0; i < ac; ++i) {
        char *text = nullptr;
        long size = 0;
        // Each text is allocated by the call and freed in the same pass; the symbol made from it
        // is what stays. A long 5 becomes the item "5".
        atom_gettext(1, &av[i], &size, &text, 0);
        atom_setsym(&x->enum_items[i], gensym(text ? text : ""));
        if (text)
            sysmem_freeptr(text);
    }
    x->enum_count = ac;
}

// Goes through the attribute's setter rather than the field, so the effective range, the unit
// style and the properties follow the type.
void set_type(_param_object *x, long type)
{
    atom a;
    atom_setlong(&a, type);
    param_object_parameter_type_set(x, nullptr, 1, &a);
}

// Answers the mode as the present type allows it, not the stored number. The stored default 3
// reads as 3 for type 0 but as 0 for type 1, which knows only 0 and 4; other types read 0. Failed
// allocation gives -4, as in the getters below.
long modmode_get(_param_object *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    long mode = 0;
    if (x->parameter_type == 0)
        mode = x->parameter_modmode;
    else if (x->parameter_type == 1)
        mode = x->parameter_modmode == 4 ? 4 : 0;
    atom_setlong(*av, mode);
    return 0;
}

// For an enumeration the minimum is the index of the first item, whatever the field holds.
long mmin_get(_param_object *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    if (x->parameter_type == 2)
        atom_setlong(*av, 0);
    else
        atom_setfloat(*av, x->parameter_mmin);
    return 0;
}

long mmax_get(_param_object *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    // The maximum of an enumeration is its last index, so three items give 2.
    if (x->parameter_type == 2)
        atom_setlong(*av, x->enum_count - 1);
    else
        atom_setfloat(*av, x->parameter_mmax);
    return 0;
}

// Answers a copy of the items. That lets param_object_parameter_type_set hand the answer to the
// range setter, which frees the stored items before it reads the new ones.
long enum_get(_param_object *x, void *, long *ac, atom **av)
{
    // No items is a successful but empty answer; av is left as it was.
    if (x->enum_count == 0) {
        *ac = 0;
        return 0;
    }
    char alloc = 0;
    if (atom_alloc_array(x->enum_count, ac, av, &alloc) != 0)
        return -4;
    std::copy(x->enum_items, x->enum_items + x->enum_count, *av);
    *ac = x->enum_count;
    return 0;
}

// The range in the form its setter takes back: the items for an enumeration, else two numbers. A
// type without a range answers -1 and a count of zero.
long range_get(_param_object *x, void *attr, long *ac, atom **av)
{
    if (x->parameter_type == 2)
        return enum_get(x, attr, ac, av);
    if (!numeric(x)) {
        *ac = 0;
        return -1;
    }
    const double low = x->parameter_mmin;
    const double high = x->parameter_mmax;
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    // Type 1 answers whole numbers, and the cast drops any fraction: bounds of 0.5 and 300 read as
    // 0 and 300.
    if (x->parameter_type == 1) {
        atom_setlong(&(*av)[0], static_cast<long>(low));
        atom_setlong(&(*av)[1], static_cast<long>(high));
    } else {
        atom_setfloat(&(*av)[0], low);
        atom_setfloat(&(*av)[1], high);
    }
    *ac = 2;
    return 0;
}

long steps_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    // Negative steps count as 0. The value is written again because it may not lie on one of the
    // new steps.
    x->parameter_steps = std::max<long>(0, atom_getlong(av));
    rewrite_value(x);
    return 0;
}

// Joins all the atoms into one text. Unlike the other setters here, an empty list isn't ignored
// but clears the units.
long units_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av) {
        x->parameter_units = gensym("");
        return 0;
    }
    char *text = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &text, 0);
    std::string units = text ? text : "";
    if (text)
        sysmem_freeptr(text);
    // The cut is made at the length utf8_cut_length answers, not at a fixed byte, before the text
    // becomes a symbol.
    units.resize(vorl::text::utf8_cut_length(units.data(), units.size(), 4096));
    x->parameter_units = gensym(units.c_str());
    return 0;
}

// Constructor used by the class: its first argument must be the owner object, and anything else
// makes no record.
void *param_object_new_from_atoms(symbol *, long argc, atom *argv)
{
    return argc > 0 && atom_gettype(argv) == AT_OBJECT ? param_object_new(static_cast<object *>(atom_getobj(argv)))
                                                       : nullptr;
}

// The record leaves its hub's tables: its long name in the registry and its own reverse entry, when
// each still names this record.
void leave_tables(_param_object *x)
{
    // An empty hub name means the record is in no hub's tables, so a second call does nothing.
    if (!x->hub_name || !x->hub_name->name[0])
        return;
    // The registry leads from long names to records; the reverse table hangs on the hub name's
    // symbol and uses the record's own address as its key.
    auto *registry = reinterpret_cast<_hashtab *>(object_findregistered(param_registry_namespace(), x->hub_name));
    auto *reverse = static_cast<_hashtab *>(x->hub_name->thing);
    object *held = nullptr;
    // Another record may hold this long name by now. Its entry must survive, so the key goes only
    // when it still leads to this record.
    if (registry && hashtab_lookup(registry, x->parameter_longname, &held) == 0 && held == &x->ob)
        hashtab_chuckkey(registry, x->parameter_longname);
    if (reverse)
        hashtab_chuckkey(reverse, reinterpret_cast<symbol *>(x));
    // Clearing the name marks the record as out of the tables.
    x->hub_name = gensym("");
}

// Takes the record apart in an order that matters: first the clock and the qelems, so that no
// delayed call meets a half freed record, then the ties to owner, patcher and hub, and last the
// memory those steps may still need.
void param_object_free(_param_object *x)
{
    if (x->speedlim_clock)
        object_free(x->speedlim_clock);
    if (x->defer_qelem)
        object_free(x->defer_qelem);
    if (x->gesture_qelem)
        qelem_free(x->gesture_qelem);
    // Owner and record are attached in both directions, so both are undone. The owner's link goes
    // only if it still names this record, since a newer one may have taken its place.
    if (x->owner) {
        object_detach_byptr(x->owner, &x->ob);
        object_detach_byptr(&x->ob, x->owner);
        object *kept = nullptr;
        if (object_obex_lookup(x->owner, g_parameter_symbols.u_parameter, &kept) == 0 && kept == &x->ob)
            object_obex_chuck(x->owner, g_parameter_symbols.u_parameter);
    }
    // The field is set only after a successful attach, so this detaches just what was attached.
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    leave_tables(x);
    free_items(x);
    vorl::parameters::free_properties(x);
    vorl::parameters::free_bogus_value(x);
    if (x->overrides)
        object_free(x->overrides);
    if (x->value_lock)
        critical_free(x->value_lock);
    param_object_free_blobval(x);
    // The atomic was built by placement new in param_object_new, so its destructor has to be
    // called by hand.
    x->busy.~atomic();
}

// Adds an attribute stored in a field of the record; a null getter or setter leaves the class's
// standard access by offset.
void add_offset(vorlclass *c, const char *name, symbol *type, long offset, method getter = nullptr,
                method setter = nullptr, long flags = 0)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, getter, setter, offset)));
}

// Only a long replaces the restore order.
long order_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac >= 1 && av && atom_gettype(av) == AT_LONG)
        x->parameter_order = atom_getlong(av);
    return 0;
}

// The short name is the atoms' text; an empty text keeps the name there is.
long shortname_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac <= 0 || !av)
        return 0;
    char *text = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &text, ATOMTEXT_NO_QUOTE);
    if (text && text[0])
        x->parameter_shortname = gensym(text);
    if (text)
        sysmem_freeptr(text);
    return 0;
}

// This and the two methods below pass a message on to the autoclients, each under its own symbol
// and with the data unchanged.
void param_object_automate(_param_object *x, void *data)
{
    param_object_tell_autoclients(x, g_parameter_symbols.param_automate, data);
}
void param_object_clipmodulate(_param_object *x, void *data)
{
    param_object_tell_autoclients(x, g_parameter_symbols.param_clipmodulate, data);
}
void param_object_parammodulate(_param_object *x, void *data)
{
    param_object_tell_autoclients(x, g_parameter_symbols.param_parammodulate, data);
}
// Adds and removes must come in pairs: the count decides whether param_object_tell_autoclients
// sends anything.
void param_object_parameter_autoclient_add(_param_object *x) { ++x->autoclient_count; }
void param_object_parameter_autoclient_remove(_param_object *x) { --x->autoclient_count; }

}  // namespace

// Registers the class once. Later calls return at the test, so param_object_new can call it for
// every record.
void param_object_initclass()
{
    if (s_class)
        return;
    using vorl::as_method;
    const auto *s = _common_symbols;
    vorlclass *c = class_new("param_object", as_method(param_object_new_from_atoms), as_method(param_object_free),
                             sizeof(_param_object), nullptr, AT_VARARGS, 0);
    add_offset(c, "parameter_order", s->s_long, offsetof(_param_object, parameter_order), nullptr,
               as_method(order_set));
    // The index is kept from users for reading and writing alike; it starts at -1 in a new record.
    add_offset(c, "parameter_index", s->s_long, offsetof(_param_object, parameter_index), nullptr, nullptr,
               ATTR_NOGET_USER | ATTR_NOSET_USER);
    add_offset(c, "parameter_linknames", s->s_char, offsetof(_param_object, parameter_linknames));
    add_offset(c, "parameter_longname", s->s_symbol, offsetof(_param_object, parameter_longname), nullptr,
               as_method(param_object_parameter_longname_set));
    add_offset(c, "parameter_shortname", s->s_symbol, offsetof(_param_object, parameter_shortname), nullptr,
               as_method(shortname_set));
    add_offset(c, "parameter_type", s->s_int32, offsetof(_param_object, parameter_type), nullptr,
               as_method(param_object_parameter_type_set));
    // Minimum and maximum have getters of their own because an enumeration derives both from its
    // items instead of the fields.
    add_offset(c, "parameter_mmin", s->s_float64, offsetof(_param_object, parameter_mmin), as_method(mmin_get),
               as_method(param_object_parameter_mmin_set));
    add_offset(c, "parameter_mmax", s->s_float64, offsetof(_param_object, parameter_mmax), as_method(mmax_get),
               as_method(param_object_parameter_mmax_set));
    // These two have no single field behind them, so they are made without an offset and rest
    // wholly on their getter and setter.
    class_addattr(c, static_cast<object *>(attribute_new("parameter_enum", s->s_atom, 0, as_method(enum_get),
                                                         as_method(param_object_parameter_enum_set))));
    class_addattr(c, static_cast<object *>(attribute_new("parameter_range", s->s_atom, 0, as_method(range_get),
                                                         as_method(param_object_parameter_range_set))));
    add_offset(c, "parameter_lmin", s->s_float64, offsetof(_param_object, parameter_lmin));
    add_offset(c, "parameter_lmax", s->s_float64, offsetof(_param_object, parameter_lmax));
    add_offset(c, "parameter_modmode", s->s_int32, offsetof(_param_object, parameter_modmode), as_method(modmode_get),
               as_method(param_object_parameter_modmode_set));
    add_offset(c, "parameter_modmin", s->s_float64, offsetof(_param_object, parameter_modmin));
    add_offset(c, "parameter_modmax", s->s_float64, offsetof(_param_object, parameter_modmax));
    add_offset(c, "parameter_unitstyle", s->s_int32, offsetof(_param_object, parameter_unitstyle), nullptr,
               as_method(param_object_parameter_unitstyle_set));
    add_offset(c, "parameter_exponent", s->s_float64, offsetof(_param_object, parameter_exponent));
    add_offset(c, "parameter_steps", s->s_long, offsetof(_param_object, parameter_steps), nullptr,
               as_method(steps_set));
    add_offset(c, "parameter_speedlim", s->s_float64, offsetof(_param_object, parameter_speedlim));
    add_offset(c, "parameter_defer", s->s_char, offsetof(_param_object, parameter_defer));
    add_offset(c, "parameter_units", s->s_symbol, offsetof(_param_object, parameter_units), nullptr,
               as_method(units_set));
    add_offset(c, "parameter_automation_value", s->s_float64, offsetof(_param_object, parameter_automation_value));
    add_offset(c, "parameter_clipmodulation_value", s->s_float64,
               offsetof(_param_object, parameter_clipmodulation_value));
    add_offset(c, "parameter_parammodulation_value", s->s_float64,
               offsetof(_param_object, parameter_parammodulation_value));
    add_offset(c, "parameter_automation_state", s->s_long, offsetof(_param_object, parameter_automation_state));
    vorl::parameters::add_property_attributes(c);
    class_addmethod(c, as_method(param_object_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_object_automate), "param_automate", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_object_clipmodulate), "param_clipmodulate", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_object_parammodulate), "param_parammodulate", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_object_parameter_autoclient_add), "parameter_autoclient_add", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_object_parameter_autoclient_remove), "parameter_autoclient_remove", AT_DIRECT,
                    0);
    class_register(s->s_nobox, c);
    // Set after the attributes and methods are added, so a non-null s_class means the class is
    // complete.
    s_class = c;
    vorl::parameters::dataclock_initclasses();
}

void param_object_set_range_transfer(param_range_transfer transfer) { s_range_transfer = transfer; }

// With no autoclient counted the notification is skipped altogether.
void param_object_tell_autoclients(_param_object *x, symbol *message, void *data)
{
    if (x->autoclient_count > 0)
        object_notify(x, message, data);
}

void param_object_set_hub_services(const param_hub_services *services) { s_hub_services = services; }

void param_object_fileref_changed(_param_object *x)
{
    if (s_hub_services && s_hub_services->fileref_changed)
        s_hub_services->fileref_changed(x);
}

// While busy isn't zero the hub isn't asked, so a record at work isn't updated in the middle of
// it.
void param_object_update_values(_param_object *x)
{
    if (s_hub_services && x->busy.load() == 0)
        s_hub_services->update_values(x);
}

// Null when no hub services are installed or no patcher is given, so callers must expect to find
// no hub.
object *param_object_hub_for_patcher(object *patcher, long create)
{
    return s_hub_services && patcher ? s_hub_services->hub_for_patcher(patcher, create) : nullptr;
}

// Makes a record for an owner and attaches the two. Without an owner, or when allocation fails,
// there is none. The new record isn't registered with a hub here: its hub name starts empty.
_param_object *param_object_new(object *owner)
{
    if (!owner)
        return nullptr;
    using vorl::as_method;
    param_object_initclass();
    auto *x = static_cast<_param_object *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // Clears all that follows the object header, which object_alloc has already filled. The atomic
    // is built only after this, since the clearing would write over it.
    std::memset(reinterpret_cast<char *>(x) + sizeof(object), 0, sizeof(_param_object) - sizeof(object));
    new (&x->busy) std::atomic<int32_t>(0);
    symbol *empty = gensym("");
    x->owner = owner;
    x->parameter_index = -1;
    // Symbol fields start as the empty symbol and not as null, so code may read their name without
    // a test, as leave_tables does with hub_name.
    x->parameter_longname = x->parameter_shortname = x->parameter_units = empty;
    // With the cleared minimum this gives a default range of 0 to 127 for the plain, effective and
    // modulation ranges.
    x->parameter_mmax = x->parameter_lmax = x->parameter_modmax = 127.0;
    x->parameter_modmode = 3;
    // A box loaded from a dictionary that never saved its attributes predates modulation: none.
    auto *d = static_cast<_dictionary *>(_common_symbols->s_pound_D->thing);
    if (is_loading_patcher_or_in_ui_command() && d
        && !dictionary_hasentry(d, gensym("saved_object_attributes")))
        x->parameter_modmode = 0;
    x->parameter_unitstyle = 10;
    x->parameter_exponent = 1.0;
    x->parameter_speedlim = 1.0;
    x->parameter_type_enable = 1;
    x->parameter_osc_name = x->parameter_info = x->parameter_annotation_name = empty;
    x->parameter_assignment_text_midi = x->parameter_assignment_text_key = x->parameter_assignment_text_macro = empty;
    x->parameter_fileref_path = x->parameter_fileref_displaypath = x->parameter_fileref_displayname = empty;
    x->hub_name = empty;
    x->notify_on_change = 1;
    x->restored = 1;
    x->early_state = -1;
    // The record's clocks run on its owner's own scheduler, when it has one.
    static symbol *const pound_S = gensym("#S");
    object *own_scheduler = nullptr;
    if (object_obex_lookup(owner, pound_S, &own_scheduler) == 0 && own_scheduler)
        object_obex_storeflags(x, pound_S, own_scheduler, 2);
    critical_new(&x->value_lock);
    systhread_mutex_new(&x->blob_lock, SYSTHREAD_MUTEX_NORMAL);
    x->gesture_qelem = qelem_new(x, as_method(param_object_zarn_gesture_begin_qfn));
    x->tick_finish = vorl::parameters::chosen_tick_finish();
    object_attach_byptr_register(owner, &x->ob, _common_symbols->s_nobox);
    // The patcher hears the record at its load bang ("loadbang_parameter") and when it goes.
    object *patcher = nullptr;
    // The patcher is remembered only when the attach succeeds, which is what param_object_free
    // relies on to detach.
    if (object_obex_lookup(owner, _common_symbols->s_pound_P, &patcher) == 0 && patcher &&
        object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox) == 0)
        x->patcher = patcher;
    return x;
}

// Sets the type and brings what depends on it into line: effective range, unit style, value,
// properties and range. It is also run with the type unchanged, after new items, to renew the
// effective range. A symbol or an empty list changes nothing.
long param_object_parameter_type_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) == AT_SYMBOL)
        return 0;
    // Numbers outside the known types go to the nearest one: 7 becomes 4 and -1 becomes 0.
    const long t = std::clamp<long>(atom_getlong(av), 0, 4);
    const long t0 = x->parameter_type;
    x->parameter_type = static_cast<int32_t>(t);
    // An enumeration needs at least two items. With fewer it gets "0" and "1", and the enumeration
    // setter calls back here to finish the work, this time with two items, so this call is done. A
    // list of one item therefore ends as "0" and "1".
    if (t == 2 && x->enum_count < 2) {
        atom items[2];
        atom_setlong(&items[0], 0);
        atom_setlong(&items[1], 1);
        param_object_parameter_enum_set(x, nullptr, 2, items);
        return 0;
    }
    if (t == 2) {
        // The effective range counts items from zero, so three items give 0 to 2. Unit styles up
        // to 8 don't apply to an enumeration and become 10, while 9 and 10 stay.
        x->parameter_lmin = 0;
        x->parameter_lmax = static_cast<double>(x->enum_count - 1);
        if (x->parameter_unitstyle <= 8)
            x->parameter_unitstyle = 10;
    } else if (t < 2) {
        x->parameter_lmin = x->parameter_mmin;
        x->parameter_lmax = x->parameter_mmax;
    }
    // Types 3 and 4 skip this, as they have no linear value that the range could change.
    if (t <= 2)
        rewrite_value(x);
    vorl::parameters::apply_type_to_properties(x, t0);
    // On a real change the range is read in the new type's form and set again, so it meets that
    // type's limits and reaches the owner's class. Going from type 0 to type 1, a range of 0.5 to
    // 300 is read as 0 and 300 and stored as 0 to 255.
    if (t != t0) {
        long count = 0;
        atom *range = nullptr;
        if (range_get(x, nullptr, &count, &range) == 0 && count > 0)
            param_object_parameter_range_set(x, nullptr, count, range);
        // The getter allocated this copy; the range setter has taken what it needs by now.
        if (range)
            sysmem_freeptr(range);
    }
    return 0;
}

// Sets one end of the range, leaving the other. Type 1 may span at most 255, so with a maximum of
// 127 a minimum of -500 becomes -128. A symbol keeps the present number, and an enumeration always
// starts at 0.
long param_object_parameter_mmin_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    double value = atom_gettype(av) == AT_SYMBOL ? x->parameter_mmin : atom_getfloat(av);
    if (x->parameter_type == 2)
        value = 0;
    else if (x->parameter_type == 1)
        value = std::max(value, x->parameter_mmax - 255);
    x->parameter_mmin = value;
    range_changed(x);
    return 0;
}

long param_object_parameter_mmax_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    double value = atom_gettype(av) == AT_SYMBOL ? x->parameter_mmax : atom_getfloat(av);
    // The same span seen from the other end: with a minimum of 0, a maximum of 1000 becomes 255.
    if (x->parameter_type == 1)
        value = std::min(value, x->parameter_mmin + 255);
    x->parameter_mmax = value;
    // Only an enumeration without items gets them from the maximum: 3 makes four items, 0 to 3.
    // The bound of 255 keeps to the 256 items that set_enum_items also allows.
    if (x->parameter_type == 2 && x->enum_count == 0) {
        // Items 0 to the maximum as long atoms; they display as empty texts.
        const long last = value <= 0 ? 0 : std::min<long>(255, static_cast<long>(value));
        x->enum_items = static_cast<atom *>(sysmem_newptr((last + 1) * static_cast<long>(sizeof(atom))));
        if (x->enum_items) {
            for (long i = 0; i <= last; ++i)
                atom_setlong(&x->enum_items[i], i);
            x->enum_count = last + 1;
        }
    }
    range_changed(x);
    return 0;
}

// Takes a whole new range at once: a list of items for an enumeration, two numbers otherwise, in
// either order. Fewer than two atoms, or a symbol as a numeric bound, leave the range as it is.
long param_object_parameter_range_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return 0;
    if (x->parameter_type == 2) {
        long out_ac = ac;
        atom *out_av = av;
        transfer_range(x, 2, nullptr, nullptr, ac, av, &out_ac, &out_av);
        // Inside a transfer the owner answers no list: the entries given stand.
        if (out_ac <= 0 || !out_av) {
            out_ac = ac;
            out_av = av;
        }
        const long result = param_object_parameter_enum_set(x, nullptr, out_ac, out_av);
        // The owner's class may answer with a list of its own, which is freed here; the caller's
        // atoms are not ours to free.
        if (out_av && out_av != av)
            sysmem_freeptr(out_av);
        return result;
    }
    if (!numeric(x) || atom_gettype(&av[0]) == AT_SYMBOL || atom_gettype(&av[1]) == AT_SYMBOL)
        return 0;
    double low = std::min(atom_getfloat(&av[0]), atom_getfloat(&av[1]));
    double high = std::max(atom_getfloat(&av[0]), atom_getfloat(&av[1]));
    // Type 1 drops fractions and limits the span: -3.5 and 300.2 become -3 and 252.
    if (x->parameter_type == 1) {
        low = std::trunc(low);
        high = std::min(std::trunc(high), low + 255);
    }
    // The owner's class may hold a range of its own: it takes the new one and may adjust it.
    atom bounds[2];
    atom_setfloat(&bounds[0], low);
    atom_setfloat(&bounds[1], high);
    long out_ac = 0;
    atom *out_av = nullptr;
    transfer_range(x, x->parameter_type, &bounds[0], &bounds[1], ac, av, &out_ac, &out_av);
    // The bounds are read back because the owner's class may have changed them; what is stored is
    // what it accepted.
    low = atom_getfloat(&bounds[0]);
    high = atom_getfloat(&bounds[1]);
    x->parameter_mmin = low;
    x->parameter_mmax = high;
    range_changed(x);
    return 0;
}

// The items must be in place before the type is applied, since the type setter reads their count.
// The context keeps the notify state already in force, so a silent change from outside stays
// silent when the value is written again.
long param_object_parameter_enum_set(_param_object *x, void *, long ac, atom *av)
{
    set_enum_items(x, ac, av);
    param_begin_setting_state(x, 0, param_get_notify_state(x));
    set_type(x, x->parameter_type);
    param_end_setting_state(x);
    return 0;
}

long param_object_parameter_unitstyle_set(_param_object *x, void *, long ac, atom *av)
{
    if (!x->owner || ac < 1 || !av || atom_gettype(av) == AT_SYMBOL)
        return 0;
    const long style = atom_getlong(av);
    // An enumeration knows only the styles 9 and 10, so 3 becomes 9; other types take 0 to 10.
    if (x->parameter_type == 2)
        x->parameter_unitstyle = style < 10 ? 9 : 10;
    else
        x->parameter_unitstyle = static_cast<int32_t>(std::clamp<long>(style, 0, 10));
    // Whether the units apply depends on the style, so the property is enabled or disabled afresh
    // after each change.
    vorl::parameters::set_property_disabled(x, g_parameter_symbols.parameter_units,
                                            vorl::parameters::units_disabled(x));
    return 0;
}

// Stores a mode the type can use: 0 to 4 for type 0, only 0 or 4 for type 1, and 0 for the rest.
// So 3 stays 3 in type 0 but becomes 0 in type 1.
long param_object_parameter_modmode_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) == AT_SYMBOL)
        return 0;
    const long mode = atom_getlong(av);
    if (x->parameter_type == 0)
        x->parameter_modmode = static_cast<int32_t>(std::clamp<long>(mode, 0, 4));
    else if (x->parameter_type == 1)
        x->parameter_modmode = mode > 3 ? 4 : 0;
    else
        x->parameter_modmode = 0;
    // The modulation range means something only in mode 4, so its property is disabled in the
    // others.
    vorl::parameters::set_property_disabled(x, g_parameter_symbols.parameter_modrange, x->parameter_modmode != 4);
    // Modulation restarts from the value that suits the mode, 1.0 in mode 1 and 0.0 otherwise, and
    // the zeroed rate drops the pace of an earlier ramp.
    x->parameter_clipmodulation_value = x->parameter_modmode == 1 ? 1.0 : 0.0;
    x->clipmodulation_ramp.rate = 0;
    return 0;
}

double param_object_parameter_do_mmin_get(_param_object *x) { return x->parameter_type == 2 ? 0 : x->parameter_mmin; }

double param_object_parameter_do_mmax_get(_param_object *x)
{
    // Computed from the item count, so it holds even when the stored maximum is out of step with
    // the items.
    return x->parameter_type == 2 ? static_cast<double>(x->enum_count - 1) : x->parameter_mmax;
}

// Opens an event context that tells the code called within what kind of setting is under way and
// whether to notify. It must be closed by param_end_setting_state, because contexts nest as a
// stack.
void param_begin_setting_state(_param_object *x, long index, long notify)
{
    static constexpr int64_t codes[] = {k_param_set, k_param_tick, k_param_state, k_param_write, k_param_convert};
    // Both -1 and 0 give the plain set code, and an index outside the table gives the state code.
    const int64_t code = index == -1 ? k_param_set : (index >= 0 && index <= 4 ? codes[index] : k_param_state);
    eventcontext_begin(k_param_context_kind, 0, code | (notify ? k_param_notify : 0), x);
}

void param_end_setting_state(_param_object *) { eventcontext_end(); }

// Asks the innermost context of this very record; those of other records in between are passed
// over. Without one, notifying is the default.
long param_get_notify_state(_param_object *x)
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == k_param_context_kind && c->object == x)
            return (c->value & k_param_notify) ? 1 : 0;
    return 1;
}

namespace vorl::parameters {

// The code comes with its notify bit still in it, so a caller has to mask that before comparing.
// No context for the record gives 0.
int64_t innermost_setting_code(const _param_object *x)
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == k_param_context_kind && c->object == x)
            return c->value;
    return 0;
}

// The atoms own their objects, so these are freed before the array. The reset afterwards makes a
// second call harmless.
void free_bogus_value(_param_object *x)
{
    for (long i = 0; i < x->bogus_value_count; ++i)
        if (atom_gettype(&x->bogus_value[i]) == AT_OBJECT && atom_getobj(&x->bogus_value[i]))
            object_free(static_cast<object *>(atom_getobj(&x->bogus_value[i])));
    if (x->bogus_value)
        sysmem_freeptr(x->bogus_value);
    x->bogus_value = nullptr;
    x->bogus_value_count = 0;
}

// Halves go away from zero on both sides: 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
double round_half_away(double v) { return std::trunc(v + (v < 0 ? -0.5 : 0.5)); }

// Null for a null object as well as for one that has no box stored.
object *box_of(object *x)
{
    object *box = nullptr;
    return x && object_obex_lookup(x, _common_symbols->s_pound_B, &box) == 0 ? box : nullptr;
}

}  // namespace vorl::parameters
