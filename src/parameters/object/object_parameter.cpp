// object_parameter.cpp: an object's parameter mode: the init info its constructor leaves, the parameter
// record made and seeded when parameter mode first comes on, switching it on and off (the record stays
// for a later switch on), and the properties read and written by info code.
#include "parameters/object/object_parameter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "parameters/object/class_parameter_minmax.h"
#include "parameters/object/attr_param.h"
#include "parameters/object/object_valueof.h"
#include "parameters/symbols/parameter_symbols.h"
#include "parameters/symbols/parameter_symtab.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::box_of;
using vorl::parameters::record_of;
using vorl::parameters::sym_hasminmax;
using vorl::parameters::sym_minmax;
using vorl::parameters::syms;

namespace {

symbol *sym_initinfo() { static symbol *const s = gensym("_parameter_initinfo"); return s; }
symbol *sym_mappable() { static symbol *const s = gensym("parameter_mappable"); return s; }
symbol *sym_saved() { static symbol *const s = gensym("saved_attribute_attributes"); return s; }
// Must stay the same text as the key in write_prototype, or the class-wide defaults are no longer
// found.
symbol *sym_prototype() { static symbol *const s = gensym("##parameter_prototype##"); return s; }

bool automatic(object *x) { return (object_class(x)->flags & CLASS_FLAG_PARAMETER) != 0; }

// Null for a null dictionary, a missing key or an entry that is no dictionary, so calls can be
// chained without tests in between. The result still belongs to the dictionary it was found in.
_dictionary *sub_dictionary(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return d && dictionary_entryisdictionary(d, key) && dictionary_getdictionary(d, key, &found) == 0
               ? reinterpret_cast<_dictionary *>(found)
               : nullptr;
}

// The entry is cast without a check, so the key must be one under which a dictionary is stored.
_dictionary *obex_dictionary(object *x, symbol *key)
{
    object *found = nullptr;
    return x && object_obex_lookup(x, key, &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// The class-wide defaults a class declared (class_parameter_setinfo), or null.
_dictionary *class_prototype(object *x)
{
    return sub_dictionary(dictionary_prototypefromclass(object_class(x)), sym_prototype());
}

// The 0 has to be stored, because object_parameter_mappable_get answers 1 when nothing is.
void hide_mappable(object *x)
{
    object_obex_storelong(x, sym_mappable(), 0);
    object_attr_setinvisible(x, sym_mappable(), 1);
}

// The box being made keeps its saved parameter properties in the object's extension until the record
// is made, and its saved value of "valueof" is not applied as an attribute: the record carries it.
void take_from_box_dictionary(object *x)
{
    // While a box is being made this symbol points to its dictionary; with no dictionary there is
    // nothing to take.
    auto *d = static_cast<_dictionary *>(_common_symbols->s_pound_D->thing);
    if (!d)
        return;
    _dictionary *saved_values = sub_dictionary(d, _common_symbols->s_saved_object_attributes);
    // The entry lies among the saved object attributes if the box has that sub-dictionary,
    // otherwise at the top level.
    dictionary_deleteentry(saved_values ? saved_values : d, syms().valueof);
    // The copy is needed because the object keeps it while the original stays in the box's
    // dictionary. A copy already kept is not replaced.
    if (_dictionary *saved = sub_dictionary(d, sym_saved()); saved && !obex_dictionary(x, sym_saved()))
        if (_dictionary *copy = dictionary_clone(saved))
            object_obex_store(x, sym_saved(), &copy->ob);
}

// Takes a long out of the dictionary: true when it was there.
bool take_long(_dictionary *d, symbol *key, long *out)
{
    if (dictionary_getlong(d, key, out) != 0)
        return false;
    // What has been taken must go, or the loop in seed_record that applies all the remaining keys
    // would apply it a second time.
    dictionary_deleteentry(d, key);
    return true;
}

bool take_float(_dictionary *d, symbol *key, double *out)
{
    if (dictionary_getfloat(d, key, out) != 0)
        return false;
    dictionary_deleteentry(d, key);
    return true;
}

// Goes through the record's attribute rather than writing the field, so the attribute's setter
// takes part.
void set_long(_param_object *r, symbol *name, long v) { object_attr_setlong(r, name, v); }
void set_float(_param_object *r, symbol *name, double v) { object_attr_setfloat(r, name, v); }

// Looks through the current event context and all those around it. Only the low 16 bits of the
// value are compared, so 0x31000 matches as well as 0x1000.
bool mapping_context_open()
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == 16 && (c->value & 0xffff) == 0x1000)
            return true;
    return false;
}

// The seed: the saved properties, then the class's defaults and the init info where the saved ones are
// silent; a fixed type of the init info wins over the saved one.
_dictionary *make_seed(object *x)
{
    // The saved properties come back detached from their dictionary, so the seed can be changed
    // and freed here.
    _dictionary *seed = object_parameter_process_obex(x);
    if (_dictionary *proto = class_prototype(x)) {
        // Only keys the seed lacks are added: a saved minimum of 10 stays even if the class
        // declares 0. Without saved properties the defaults are cloned, because they are shared by
        // all objects of the class.
        if (seed)
            dictionary_copyunique(seed, proto);
        else
            seed = dictionary_clone(proto);
    }
    _dictionary *info = obex_dictionary(x, sym_initinfo());
    if (!seed && info) {
        // Nothing saved and no class defaults: the init info, which goes now anyway, is the seed.
        object_obex_chuck(x, sym_initinfo());
        return info;
    }
    if (!seed)
        seed = dictionary_new();
    if (info) {
        if (seed) {
            // Runs after the class's defaults have been merged, so the init info fills only what
            // is still open.
            dictionary_copyunique(seed, info);
            long fixed = -1;
            long type = 0;
            // The exception to that order: with a type enable of 0 or 3 and a type in the init
            // info, both replace what was saved. A saved type of 1 gives way to a fixed type of 2.
            if (dictionary_getlong(info, syms().parameter_type_enable, &fixed) == 0 && (fixed == 0 || fixed == 3) &&
                dictionary_getlong(info, syms().parameter_type, &type) == 0) {
                for (symbol *key : {syms().parameter_type_enable, syms().parameter_type})
                    dictionary_deleteentry(seed, key);
                dictionary_appendlong(seed, syms().parameter_type_enable, fixed);
                dictionary_appendlong(seed, syms().parameter_type, type);
            }
        }
        // Taking the info out of the object does not free it, so that is done in the next step. On
        // the short way out above, the caller gets it instead.
        object_obex_chuck(x, sym_initinfo());
        object_free(info);
    }
    return seed;
}

// The object's own range, when its class ties one to the parameter and it applies now.
void take_object_range(object *x, _param_object *r, bool type_given)
{
    void *minmax = object_attr_get(x, sym_minmax());
    if (!minmax)
        return;
    // If the seed named no type and the object is being made inside such a context, its range is
    // switched on before it is asked for.
    if (!type_given && mapping_context_open())
        object_attr_setlong(x, sym_hasminmax(), 1);
    if (!object_attr_getlong(x, sym_hasminmax()))
        return;
    long ac = 0;
    atom *av = nullptr;
    // Both bounds are needed; with fewer the record keeps the range it has from the seed.
    if (object_attr_getvalueof(x, sym_minmax(), &ac, &av) == 0 && ac >= 2) {
        r->parameter_mmin = atom_getfloat(&av[0]);
        r->parameter_mmax = atom_getfloat(&av[1]);
    }
    sysmem_freeptr(av);
    if (r->parameter_type != 2)
        return;
    long count = 0;
    atom *items = nullptr;
    if (vorl::parameters::object_enum_entries(x, &count, &items) == 0) {
        // The record owns its list of entries, so the old one is freed before it takes over the
        // new array.
        if (r->enum_items)
            sysmem_freeptr(r->enum_items);
        r->enum_items = items;
        r->enum_count = count;
    }
}

// Undoes the curve that value_by_code applies. With a range of 0 to 100 and an exponent of 2, a
// saved 25 becomes the square root of 0.25 times 100, which is 50; asking for the curved value
// later gives 25 again.
double linear_from_saved(const _param_object *r, double v)
{
    const double min = r->parameter_type == 2 ? 0 : r->parameter_mmin;
    // A parameter of type 2 counts positions in its list, so five entries give the scale 0 to 4.
    const double max = r->parameter_type == 2 ? static_cast<double>(r->enum_count - 1) : r->parameter_mmax;
    v = v <= min ? min : std::min(v, max);
    // Equal bounds would lead to a division by zero, and an exponent of 1 changes nothing.
    if (r->parameter_exponent != 1.0 && max != min)
        v = std::pow((v - min) / (max - min), 1.0 / r->parameter_exponent) * (max - min) + min;
    return v;
}

// The order matters: type, range and exponent must be in the record before the saved value,
// because linear_from_saved reads them. All that needs no such order is applied at the end in one
// loop.
void seed_record(object *x, _param_object *r)
{
    _dictionary *seed = make_seed(x);
    long type = 0;
    bool type_given = false;
    if (seed) {
        long v = 0;
        double f = 0;
        if (take_long(seed, syms().parameter_type_enable, &v))
            set_long(r, syms().parameter_type_enable, v);
        if ((type_given = take_long(seed, syms().parameter_type, &type)))
            set_long(r, syms().parameter_type, type);
        for (symbol *key : {syms().parameter_mmin, syms().parameter_mmax, syms().parameter_exponent})
            if (take_float(seed, key, &f))
                set_float(r, key, f);
    }
    // Comes after the bounds from the seed, so the object's own range replaces them, and before
    // the value, which is fitted to the final range.
    take_object_range(x, r, type_given);
    double value = 0;
    if (seed && take_float(seed, syms().parameter_vorlval, &value))
        value = linear_from_saved(r, value);
    // Both values start out equal, and at 0 when nothing was saved.
    r->parameter_zarnval = r->parameter_automation_value = value;
    if (seed) {
        symbol *name = nullptr;
        // The long name is put straight into the field here. For a record that is not yet
        // registered, switch_on passes it through the "valueof" attribute later.
        if (dictionary_getsym(seed, syms().parameter_longname, &name) == 0 && name)
            r->parameter_longname = name;
        dictionary_deleteentry(seed, syms().parameter_longname);
        long v = 0;
        for (symbol *key : {syms().parameter_linknames, syms().parameter_initial_enable})
            if (take_long(seed, key, &v))
                set_long(r, key, v);
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys(seed, &count, &keys);
        // Each key left over is read into the record's attribute of the same name.
        for (long i = 0; i < count; ++i)
            dictionary_getattribute(seed, keys[i], keys[i], &r->ob);
        dictionary_freekeys(seed, count, keys);
        // make_seed always hands over a dictionary that belongs to this call, so it ends here.
        object_free(seed);
    }
    // Without a type from the seed, an object of an automatic class whose range applies gets type
    // 0, and any other gets 3, which object_parameter_is_automated does not accept.
    if (!type_given)
        set_long(r, syms().parameter_type, automatic(x) && object_attr_getlong(x, sym_hasminmax()) ? 0 : 3);
}

// The record's answer for the three value codes, on the parameter's curved, normalised or linear scale.
double value_by_code(const _param_object *r, long code)
{
    const double min = r->parameter_type == 2 ? 0 : r->parameter_mmin;
    const double max = r->parameter_type == 2 ? static_cast<double>(r->enum_count - 1) : r->parameter_mmax;
    const double v = r->parameter_zarnval;
    // Code 42 gives the stored value as it is, without holding it to the range.
    if (code == 42)
        return v;
    const double clamped = v <= min ? min : std::min(v, max);
    // Code 41 gives the place within the range: 63.5 in 0 to 127 is 0.5. An empty range gives 0
    // instead of dividing by zero.
    if (code == 41)
        return max == min ? 0 : (clamped - min) / (max - min);
    const double e = r->parameter_exponent;
    if (e != 1.0 || std::isnan(e))
        return max == min ? min : std::pow((clamped - min) / (max - min), e) * (max - min) + min;
    return clamped;
}

// The record outlives parameter mode, so finding one is not enough; its enabled field decides.
bool in_parameter_mode(object *x)
{
    _param_object *r = record_of(x);
    return r && r->enabled;
}

// The object whose attribute answers for an info code: the record, or, for the properties only the
// "valueof" attribute knows, that attribute.
object *holder_of(object *x, _param_object *r, symbol *name)
{
    if (object_attr_get(r, name))
        return &r->ob;
    void *valueof = object_attr_get(x, syms().valueof);
    return valueof && object_attr_get(valueof, name) ? static_cast<object *>(valueof) : nullptr;
}

}  // namespace

namespace vorl::parameters {

// Says nothing about whether parameter mode is on, so callers that care test enabled too. The
// object keeps the record; the caller must not free it.
_param_object *record_of(object *x)
{
    object *r = nullptr;
    return x && object_obex_lookup(x, syms().u_parameter, &r) == 0 ? reinterpret_cast<_param_object *>(r) : nullptr;
}

}  // namespace vorl::parameters

// The -1 means that no type is stated, so none is written to the init info and the seed or its
// fallback decides.
void object_parameter_alloc(object *x) { object_parameter_init_flags(x, -1, 0); }

long object_parameter_init(object *x, long type) { return object_parameter_init_flags(x, type, 0); }

long object_parameter_init_flags(object *x, long type, long flags)
{
    if (!x || !object_obex_get(x))
        return -1;
    // The init info is read only when a record is made, so once there is one it would come too
    // late. That counts as success.
    if (record_of(x))
        return 0;
    take_from_box_dictionary(x);
    _dictionary *info = dictionary_new();
    if (!info)
        return -4;
    if (type != -1)
        dictionary_appendlong(info, syms().parameter_type, type);
    // Flag 1 comes before the class's own settings and stores a type enable of 0, which make_seed
    // treats as a fixed type.
    if (flags & 1) {
        dictionary_appendlong(info, syms().parameter_type_enable, 0);
        if (type == 3)
            hide_mappable(x);
    } else if (automatic(x)) {
        // For an automatic class the value 2 leaves a saved type in force. The
        // "parameter_mappable" attribute is hidden only if the class's defaults fix the type
        // enable at 3.
        dictionary_appendlong(info, syms().parameter_type_enable, 2);
        long fixed = 0;
        if (_dictionary *proto = class_prototype(x);
            proto && dictionary_getlong(proto, syms().parameter_type_enable, &fixed) == 0 && fixed == 3)
            hide_mappable(x);
    } else if (type == 3) {
        dictionary_appendlong(info, syms().parameter_type_enable, 3);
        hide_mappable(x);
    }
    // A second init call replaces the first: the old info is taken out and freed before the new
    // one is stored.
    if (_dictionary *old = obex_dictionary(x, sym_initinfo())) {
        object_obex_chuck(x, sym_initinfo());
        object_free(old);
    }
    object_obex_store(x, sym_initinfo(), &info->ob);
    return 0;
}

_param_object *object_parameter_lookup(object *x, long create)
{
    // With create at 0 this only looks, and null means that parameter mode has never been on.
    if (_param_object *r = record_of(x); r || !create || !x)
        return r;
    _param_object *r = param_object_new(x);
    if (!r) {
        object_error(x, "%s: could not create parameter object", object_classname(x)->name);
        return nullptr;
    }
    object_attach_byptr_register(&r->ob, x, _common_symbols->s_box);
    // A box still being made (an object that switches parameter mode on in its constructor) is not
    // registered yet: the record then hears of it through its owner only.
    symbol *box_space = nullptr;
    symbol *box_name = nullptr;
    // The record is attached to the box as well only if the box is a separate object, the class is
    // not a user interface class and the box is already registered.
    if (object *box = box_of(x); box && box != x && !class_is_ui(object_class(x)) &&
                                 object_findregisteredbyptr(&box_space, &box_name, box) == 0)
        object_attach_byptr(&r->ob, box);
    r->enabled = 1;
    // The record has to be stored before it is seeded: the seeding reads the object's range, and
    // object_parameter_minmax_get may fall back on record_of to find this very record.
    object_obex_storeflags(x, syms().u_parameter, &r->ob, 0);
    seed_record(x, r);
    return r;
}

long object_parameter_enable_get(object *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setlong(*av, in_parameter_mode(x) ? 1 : 0);
    *ac = 1;
    return 0;
}

namespace {

// Parameter mode on: the record (made or kept), a new "valueof" attribute, the twins shown, and, for a
// record not yet registered, its type, scripting name and long name passed through once more.
long switch_on(object *x)
{
    _param_object *r = object_parameter_lookup(x, 1);
    if (!r)
        return 0;
    // A record kept from an earlier time still has enabled at 0, so it is set here and not only
    // when the record is made.
    r->enabled = 1;
    r->owner = x;
    // object_parameter_free deletes this attribute, so each switch on after a switch off makes a
    // new one. If parameter mode is already on, the one in place is kept.
    if (!object_attr_get(x, syms().valueof)) {
        t_attr_param *valueof =
            attr_param_new(x, "valueof", _common_symbols->s_float64, 0, vorl::as_method(object_valueof_get),
                           vorl::as_method(object_valueof_set));
        if (valueof)
            valueof->record = r;
        if (valueof && object_addattr(x, &valueof->a.ob) == 0) {
            // The object listens to its new attribute; object_parameter_free detaches it again
            // before the attribute is deleted.
            object_attach_byptr_register(x, &valueof->a.ob, _common_symbols->s_nobox);
            r->valueof_attr = &valueof->a.ob;
            r->valueof_cached = 1;
            object_attr_setlong(valueof, syms().parameter_type_enable, r->parameter_type_enable);
            object_attr_setlong(valueof, syms().parameter_initial_editable, 1);
            static symbol *const override_hook = gensym("parameter_attr_override");
            // The class may adjust the new attribute through this hook; the message is sent only
            // if the object has a method for it.
            if (zgetfn(x, override_hook))
                object_method(x, override_hook, valueof);
            object_parameter_enable_dummy_attrs(x);
        } else if (valueof) {
            // An attribute that could not be added belongs to nobody, so it is freed here. The
            // lookup below then finds none and the result is -1.
            object_free(valueof);
        }
    }
    void *valueof = object_attr_get(x, syms().valueof);
    if (!valueof)
        return -1;
    // Set to 1 when parameter mode is switched off, which also detaches the object from its
    // record. The attachment is made again here and the mark cleared.
    if (r->parameter_bogus == 1) {
        object_attach_byptr(x, &r->ob);
        r->parameter_bogus = 0;
    }
    if (!r->registered) {
        // Sets the type to the value it already has: what counts is that the attribute's setter
        // runs.
        set_long(r, syms().parameter_type, r->parameter_type);
        object_attr_setvalueof(valueof, syms().parameter_scriptname, 0, nullptr);
        object_attr_setsym(valueof, syms().parameter_longname, r->parameter_longname);
    }
    return 0;
}

}  // namespace

long object_parameter_enable_set(object *x, void *, long ac, atom *av)
{
    // An empty message changes nothing and is no error.
    if (!x || ac < 1 || !av)
        return 0;
    if (atom_getlong(av) != 0)
        return switch_on(x);
    if (_param_object *r = record_of(x)) {
        // Both fields are written before the listeners are told, so they read the new state.
        // object_parameter_free comes last because it cuts the attachments that the message needs.
        r->enabled = 0;
        r->parameter_bogus = 1;
        // Whoever follows the record (a mapping table) hears that it is no parameter any more.
        object_attr_touch(&r->ob, syms().parameter_bogus);
        object_parameter_free(x);
    }
    return 0;
}

long object_parameter_mappable_get(object *x, void *, long *ac, atom **av)
{
    long mappable = 1;
    // An object that has never stored the setting counts as mappable.
    if (object_obex_lookuplong(x, sym_mappable(), &mappable) != 0)
        mappable = 1;
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setlong(*av, mappable);
    *ac = 1;
    return 0;
}

long object_parameter_mappable_set(object *x, void *, long ac, atom *av)
{
    if (ac >= 1 && av)
        object_obex_storelong(x, sym_mappable(), atom_getlong(av) != 0 ? 1 : 0);
    return 0;
}

// Takes down what switch_on set up but leaves the record in the object with its values. A call on
// an object without a record or "valueof" attribute passes over those parts.
long object_parameter_free(object *x)
{
    if (!x)
        return 0;
    object_parameter_disable_dummy_attrs(x);
    if (_param_object *r = record_of(x)) {
        object_detach_byptr(x, &r->ob);
        if (r->hub)
            object_detach_byptr(&r->ob, r->hub);
        // The record stays, so pointers to things that are going away must be cleared together
        // with their cached marks, or a later switch on could follow them.
        r->hub = r->plug_device = r->valueof_attr = nullptr;
        r->hub_cached = r->plug_device_cached = r->valueof_cached = 0;
    }
    if (void *valueof = object_attr_get(x, syms().valueof)) {
        // The attachment is undone while the attribute still exists.
        object_detach_byptr(x, static_cast<object *>(valueof));
        object_deleteattr(x, syms().valueof);
    }
    return 0;
}

// Hands over the saved properties of "valueof" and takes them out of the saved dictionary, so the
// caller owns the result and a second call no longer finds it.
_dictionary *object_parameter_process_obex(object *x)
{
    _dictionary *saved = obex_dictionary(x, sym_saved());
    // The object's own copy comes first; the box is asked only if it is a separate object.
    if (!saved)
        if (object *box = box_of(x); box && box != x)
            saved = obex_dictionary(box, sym_saved());
    _dictionary *valueof = sub_dictionary(saved, syms().valueof);
    if (!valueof)
        return nullptr;
    atom speedlim;
    // A speed limit saved as the integer 0 is changed to 1.0. A 0 saved as a float is kept.
    if (dictionary_getatom(valueof, syms().parameter_speedlim, &speedlim) == 0 && atom_gettype(&speedlim) == AT_LONG &&
        atom_getlong(&speedlim) == 0)
        dictionary_appendfloat(valueof, syms().parameter_speedlim, 1.0);
    dictionary_chuckentry(saved, syms().valueof);
    return valueof;
}

long object_parameter_dictionary_process(object *x, _dictionary *d)
{
    if (!x || !d)
        return 0;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    // The list of keys was fetched beforehand, so entries can be removed during the loop. 11 is
    // the length of "_parameter_": a key such as "_parameter_range" goes, while "parameter_range"
    // stays.
    for (long i = 0; i < count; ++i)
        if (std::strncmp(keys[i]->name, "_parameter_", 11) == 0)
            dictionary_chuckentry(d, keys[i]);
    dictionary_freekeys(d, count, keys);
    // Must come after the loop, so that the removed entries are not applied as attributes.
    attr_dictionary_process(x, d);
    return 0;
}

// There are three groups of codes. 35 asks the hub, 40 to 42 are computed from the record, and the
// rest are read from an attribute. Only the last group needs parameter mode to be on; the others
// answer from a kept record too.
long object_parameter_getinfo(object *x, long code, long *ac, atom **av)
{
    _param_object *r = record_of(x);
    if (code == 35) {
        if (!r || !r->hub || !ac || !av)
            return -1;
        char alloc = 0;
        if (atom_alloc(ac, av, &alloc) != 0)
            return -4;
        static symbol *const getdevicestate = gensym("getdevicestate");
        // The reply arrives as a pointer and is stored as an integer in the atom.
        atom_setlong(*av, reinterpret_cast<long>(object_method(r->hub, getdevicestate)));
        *ac = 1;
        return 0;
    }
    if (code >= 40 && code <= 42) {
        if (!r || !ac || !av)
            return -1;
        char alloc = 0;
        if (atom_alloc(ac, av, &alloc) != 0)
            return -4;
        atom_setfloat(*av, value_by_code(r, code));
        *ac = 1;
        return 0;
    }
    if (!x || !ac || !av || !r || !r->enabled)
        return -1;
    symbol *name = object_parameter_type2symbol(code);
    // A code whose symbol has an empty name stands for no property and ends in -1, as does a name
    // that neither the record nor "valueof" has.
    object *holder = name->name[0] ? holder_of(x, r, name) : nullptr;
    return holder ? object_attr_getvalueof(holder, name, ac, av) : -1;
}

long object_parameter_setinfo(object *x, long code, long ac, atom *av)
{
    _param_object *r = record_of(x);
    // Code 35 can only be read. A count of 0 without atoms is allowed; a larger count without them
    // is refused.
    if (code == 35 || !x || (ac > 0 && !av) || !r || !r->enabled)
        return -1;
    symbol *name = object_parameter_type2symbol(code);
    object *holder = name->name[0] ? holder_of(x, r, name) : nullptr;
    if (!holder)
        return -1;
    static symbol *const readonly = gensym("readonly");
    // A property that is read-only or cannot be set from code is left alone, and the caller gets 0
    // as if it had been written.
    if (object_attr_attr_getlong(holder, name, readonly) ||
        (static_cast<_attr *>(object_attr_get(holder, name))->flags & ATTR_NOSET_CODE))
        return 0;
    return object_attr_setvalueof(holder, name, ac, av);
}

// Turns a message from the parameter record into a property code and its value. The result is 1
// when pnd has been filled in; on 0 it holds type -1 and no atoms.
long object_parameter_notify(object *x, symbol *, symbol *message, void *sender, void *data,
                             parameter_notify_data *pnd)
{
    if (pnd) {
        pnd->type = -1;
        pnd->ac = 0;
        pnd->av = nullptr;
    }
    if (!x || !pnd || !sender || object_classname(sender) != syms().param_object)
        return 0;
    static symbol *const devicestatechanged = gensym("devicestatechanged");
    if (message == _common_symbols->s_attr_modified && data) {
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        // A changed attribute without a property code is passed over.
        const long code = name ? object_parameter_symbol2type(name) : -1;
        if (code < 0)
            return 0;
        long count = 0;
        atom *atoms = nullptr;
        object_attr_getvalueof(sender, name, &count, &atoms);
        pnd->type = static_cast<int32_t>(code);
        pnd->ac = count;
        // The array is not freed here: whoever receives pnd takes it over.
        pnd->av = atoms;
        // The object's twin attribute has the same name with an underscore in front, so a change
        // of "parameter_longname" also touches "_parameter_longname" on the object.
        object_attr_touch(x, gensym(("_" + std::string(name->name)).c_str()));
        return 1;
    }
    if (message == devicestatechanged) {
        pnd->type = 35;
        pnd->av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        // If there is no memory, the type is still 35 and the result 1, but the count stays 0, so
        // the count must be checked before the atoms are read.
        if (pnd->av) {
            atom_setlong(pnd->av, reinterpret_cast<long>(data));
            pnd->ac = 1;
        }
        return 1;
    }
    return 0;
}

// Tells what the box being made has saved: 1 for on, 0 for off, and -1 when it has no such entry
// or none is being made. A caller must not take -1 for on.
long object_parameter_getenable_savestate(void)
{
    auto *d = static_cast<_dictionary *>(_common_symbols->s_pound_D->thing);
    _dictionary *saved = sub_dictionary(d, _common_symbols->s_saved_object_attributes);
    long enabled = 0;
    if (!saved || !dictionary_hasentry(saved, syms().parameter_enable) ||
        dictionary_getlong(saved, syms().parameter_enable, &enabled) != 0)
        return -1;
    return enabled ? 1 : 0;
}

long object_parameter_is_initialized(object *x)
{
    _param_object *r = record_of(x);
    // Being enabled is not enough: the record must have been registered as well.
    return r && r->enabled && r->registered ? 1 : 0;
}

long object_parameter_is_automated(object *x)
{
    _param_object *r = record_of(x);
    // Types 0 to 2 pass, while 3, the fallback in seed_record, does not. The parameter also needs
    // an index of 0 or more and a parameter_invisible of 0.
    return r && r->enabled && r->parameter_type <= 2 && r->parameter_index >= 0 && r->parameter_invisible == 0 ? 1 : 0;
}

long object_parameter_get_order(object *x)
{
    _param_object *r = record_of(x);
    // 0 is also the answer when parameter mode is off, so it cannot be told apart from an order of
    // 0.
    return r && r->enabled ? static_cast<long>(r->parameter_order) : 0;
}
