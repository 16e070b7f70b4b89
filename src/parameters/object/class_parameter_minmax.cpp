// class_parameter_minmax.cpp: a class's range mapping. What a class declares is kept per class; its
// objects read and write their own range through two hidden attributes, and a minimum, maximum or size
// attribute the class names reports every change to the parameter, while a new parameter range is
// passed into the object and read back.
#include "parameters/object/class_parameter_minmax.h"

#include <map>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "parameters/object/object_parameter.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::as_fn;
using vorl::as_method;
using vorl::parameters::sym_hasminmax;
using vorl::parameters::sym_minmax;

namespace {

// A null name means that no attribute was taken over. replace_setter fills both fields together,
// and the getters and setters below test name to learn which kind of range the class has.
struct Override {
    symbol *name = nullptr;
    method former = nullptr;  // the attribute's own setter before the override
};

// What declare_mapping worked out for one class. Null functions and empty overrides mean that the
// class did not supply that part, and each user below has its own answer for that case.
struct Mapping {
    method has_get = nullptr;
    method has_set = nullptr;
    method enum_get = nullptr;
    method enum_set = nullptr;
    method range_get = nullptr;
    method range_set = nullptr;
    Override minimum, maximum, size;
    symbol *watch = nullptr;
    bool readonly = false;
};

std::mutex g_mappings_mutex;
std::map<const vorlclass *, Mapping> g_mappings;

// The pointer is used after the lock is gone. This works because std::map does not move its
// entries when others are inserted, and nothing here erases one. The result is null for a null
// object and for a class without a mapping.
const Mapping *mapping_of(object *x)
{
    std::lock_guard hold(g_mappings_mutex);
    const auto found = x ? g_mappings.find(object_class(x)) : g_mappings.end();
    return found == g_mappings.end() ? nullptr : &found->second;
}

// The key under which an object notes that object_parameter_minmax_set_fromrange is at work on it.
symbol *sym_setting() { static symbol *const s = gensym("##parameter_minmax_setting##"); return s; }

long two_doubles(long *ac, atom **av, double a, double b)
{
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(&(*av)[0], a);
    atom_setfloat(&(*av)[1], b);
    *ac = 2;
    return 0;
}

// The first value of one of the object's attributes: 0 read, 1 unreadable, -1 a symbol.
int first_value(object *x, symbol *name, double *out)
{
    long ac = 0;
    atom *av = nullptr;
    // On 1 the caller's variable is left alone, so a default put there beforehand stays. On -1 the
    // number has been written but should not be used as a bound.
    int result = 1;
    if (object_attr_getvalueof(x, name, &ac, &av) == 0 && ac > 0 && av) {
        result = atom_gettype(av) == AT_SYMBOL ? -1 : 0;
        *out = atom_getfloat(av);
    }
    sysmem_freeptr(av);
    return result;
}

using setter_fn = long (*)(object *, void *, long, atom *);

// Runs the setter that the override replaced. If the attribute has a set filter, the former setter
// is handed to the filter wrapper instead of being called directly, because the override now
// stands in the place of the setter.
long call_former(object *x, void *attr, const Override &o, long ac, atom *av)
{
    auto *a = static_cast<_attr *>(attr);
    if (a && a->set_filter)
        return attr_filterset_wrap_method(x, a, ac, av, o.former);
    return as_fn<setter_fn>(o.former)(x, attr, ac, av);
}

// Shared by the minimum and maximum setters. The former setter runs first, so the object already
// has its new bound when the parameter is told. Without a mapping, or without a setter taken over
// for this bound, nothing is changed and the result is -1.
long override_bound_set(object *x, void *attr, long ac, atom *av, bool maximum)
{
    const Mapping *m = mapping_of(x);
    const Override *o = m ? (maximum ? &m->maximum : &m->minimum) : nullptr;
    if (!o || !o->name || !o->former)
        return -1;
    // Only the first atom counts. An empty message is passed on as a count of 0 to both the former
    // setter and the parameter.
    const long n = ac > 0 && av ? 1 : 0;
    call_former(x, attr, *o, n, av);
    // object_parameter_setinfo refuses while parameter mode is off. Its result is not looked at,
    // so the attribute can still be set on an object that is no parameter.
    object_parameter_setinfo(x, maximum ? 7 : 6, n, av);
    return 0;
}

// Puts an override in front of one attribute's setter. If the class has no such attribute, the
// Override stays empty.
void replace_setter(vorlclass *c, Override &o, symbol *name, method fn)
{
    auto *attr = static_cast<_attr *>(class_attr_get(c, name));
    if (!attr)
        return;
    o.name = name;
    // The old setter has to be saved before attr_setmethod replaces it; afterwards this would read
    // the override, and call_former would call it again without end.
    o.former = attr->setter;
    attr_setmethod(attr, _common_symbols->s_set, fn);
}

// Stores parameter defaults for the whole class under a key that object_parameter.cpp reads again
// when it seeds a new record.
void write_prototype(vorlclass *c, long type, double min, double max, bool with_range)
{
    _dictionary *proto = dictionary_prototypefromclass(c);
    if (!proto)
        return;
    static symbol *const key = gensym("##parameter_prototype##");
    object *found = nullptr;
    _dictionary *d = nullptr;
    // A dictionary that is already there is added to and not replaced, so other defaults the class
    // has declared stay.
    if (dictionary_getdictionary(proto, key, &found) == 0 && found) {
        d = reinterpret_cast<_dictionary *>(found);
    } else {
        d = dictionary_new();
        if (!d)
            return;
        dictionary_appenddictionary(proto, key, &d->ob);
    }
    dictionary_appendlong(d, gensym("parameter_type"), type);
    // Without a range only the type is written, and these two bounds are left to the other sources
    // of the record.
    if (with_range) {
        dictionary_appendfloat(d, gensym("parameter_mmin"), min);
        dictionary_appendfloat(d, gensym("parameter_mmax"), max);
    }
}

void hide(vorlclass *c, const char *name) { class_attr_addattr_parse(c, name, "invisible", _common_symbols->s_long, 0, "1"); }

}  // namespace

long object_parameter_hasminmax_true(void) { return 1; }
long object_parameter_hasminmax_false(void) { return 0; }

long object_parameter_hasminmax_get(object *x, void *, long *ac, atom **av)
{
    const Mapping *m = mapping_of(x);
    // An object whose class has no mapping answers 0, meaning that no range applies.
    const method fn = m && m->has_get ? m->has_get : as_method(object_parameter_hasminmax_false);
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    // Only the low byte is kept, in line with the char type of the attribute: a getter result of
    // 0x101 reads as 1.
    atom_setlong(*av, as_fn<long (*)(object *)>(fn)(x) & 0xff);
    *ac = 1;
    return 0;
}

long object_parameter_hasminmax_set(object *x, void *, long ac, atom *av)
{
    const Mapping *m = mapping_of(x);
    // Without a setter in the mapping the write is dropped, and the result is still 0.
    if (m && m->has_set && ac > 0 && av)
        as_fn<void (*)(object *, char)>(m->has_set)(x, static_cast<char>(atom_getlong(av) & 0xff));
    return 0;
}

// The sources are tried in a fixed order: the named minimum and maximum attributes, the size
// attribute, the class's range function, then the bounds in the parameter record. -1 means that
// the object has no numeric range to give.
long object_parameter_minmax_get(object *x, void *, long *ac, atom **av)
{
    const Mapping *m = mapping_of(x);
    double min = 0;
    double max = 1;
    if (m && (m->minimum.name || m->maximum.name)) {
        // Half a pair is no range, and the named bounds count only while "##parameter_hasminmax##"
        // reads non-zero.
        if (!m->minimum.name || !m->maximum.name || !object_attr_getlong(x, sym_hasminmax()))
            return -1;
        // A bound that holds a symbol makes the whole read fail. A bound that cannot be read is
        // let through with the default set above, 0 for the minimum or 1 for the maximum.
        if (first_value(x, m->minimum.name, &min) < 0 || first_value(x, m->maximum.name, &max) < 0)
            return -1;
    } else if (m && m->size.name) {
        double size = 0;
        first_value(x, m->size.name, &size);
        min = 0;
        // A size counts places from 0, so a size of 128 gives the range 0 to 127.
        max = size - 1;
    } else if (m && m->range_get) {
        if (as_fn<long (*)(object *, double *, double *)>(m->range_get)(x, &min, &max) != 0)
            return -1;
    } else if (_param_object *r = vorl::parameters::record_of(x)) {
        min = r->parameter_mmin;
        max = r->parameter_mmax;
    } else {
        return -1;
    }
    return two_doubles(ac, av, min, max);
}

// Follows the same order as the getter: named attributes, size attribute, range function. A result
// other than 0 makes object_parameter_minmax_set_fromrange read the range back from the object.
long object_parameter_minmax_set(object *x, void *, long ac, atom *av)
{
    const Mapping *m = mapping_of(x);
    if (ac < 2 || !av || !m)
        return -1;
    if (m->minimum.name && m->maximum.name) {
        // The caller always reads the range back: the object may have adjusted either bound.
        if (object_attr_setfloat(x, m->minimum.name, atom_getfloat(&av[0])) == 0)
            object_attr_setfloat(x, m->maximum.name, atom_getfloat(&av[1]));
        return -1;
    }
    // The reverse of the getter's step: a maximum of 127 sets the size to 128. The minimum is not
    // used, since a size range starts at 0.
    if (m->size.name)
        return object_attr_setfloat(x, m->size.name, atom_getfloat(&av[1]) + 1);
    if (m->range_set)
        return as_fn<long (*)(object *, double, double)>(m->range_set)(x, atom_getfloat(&av[0]), atom_getfloat(&av[1]));
    return -1;
}

long object_parameter_override_minimum_set(object *x, void *attr, long ac, atom *av)
{
    return override_bound_set(x, attr, ac, av, false);
}

long object_parameter_override_maximum_set(object *x, void *attr, long ac, atom *av)
{
    return override_bound_set(x, attr, ac, av, true);
}

// Sets the size through the former setter, then gives the parameter a range that fits it. Without
// a record there is nothing to tell and the work ends after the former setter.
long object_parameter_override_size_set(object *x, void *attr, long ac, atom *av)
{
    const Mapping *m = mapping_of(x);
    if (!m || !m->size.name || !m->size.former)
        return -1;
    atom size;
    // The former setter gets this local atom, and the count below is read from it after the call,
    // so a correction the setter makes in place is followed. For an empty message the setter sees
    // a count of 0, and the 1.0 gives a numeric parameter the range 0 to 0.
    atom_setfloat(&size, ac > 0 && av ? atom_getfloat(av) : 1.0);
    call_former(x, attr, m->size, ac > 0 && av ? 1 : 0, &size);
    _param_object *r = vorl::parameters::record_of(x);
    if (!r)
        return 0;
    const long count = static_cast<long>(atom_getfloat(&size));
    // A parameter of type 2 is described by a list of entries and not by two bounds, so it is sent
    // the whole list.
    if (r->parameter_type == 2) {
        long n = 0;
        atom *items = nullptr;
        // The entries come from the class's enum getter if it has one that succeeds. Otherwise
        // they are plain numbers: a size of 3 gives 0, 1 and 2, and a size of 0 or less gives
        // none.
        if (vorl::parameters::object_enum_entries(x, &n, &items) != 0) {
            n = std::max(0L, count);
            items = n > 0 ? static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom)))) : nullptr;
            for (long i = 0; items && i < n; ++i)
                atom_setlong(&items[i], i);
        }
        // An empty message or an empty list is not reported, so the parameter keeps the entries it
        // has.
        if (ac > 0 && av && n > 0 && items)
            object_parameter_setinfo(x, 39, n, items);
        sysmem_freeptr(items);
        return 0;
    }
    atom range[2];
    atom_setfloat(&range[0], 0.0);
    // A size of 8 is reported as 0 to 7.
    atom_setfloat(&range[1], static_cast<double>(count - 1));
    object_parameter_setinfo(x, 39, 2, range);
    return 0;
}

// Reads the hidden range attribute, which tries all the sources in object_parameter_minmax_get,
// and shapes the result for the parameter type: two floats for type 0, two integers for type 1, a
// list of entries for type 2. Other types give -1.
long object_parameter_range_from_minmax(object *x, long type, long *ac, atom **av)
{
    long n = 0;
    atom *read = nullptr;
    if (object_attr_getvalueof(x, sym_minmax(), &n, &read) != 0 || n != 2) {
        sysmem_freeptr(read);
        return -1;
    }
    // Both bounds are copied out here because the array is released before they are used.
    const double min = atom_getfloat(&read[0]);
    const double max = atom_getfloat(&read[1]);
    sysmem_freeptr(read);
    char alloc = 0;
    if (type == 0)
        return two_doubles(ac, av, min, max);
    if (type == 1) {
        if (atom_alloc_array(2, ac, av, &alloc) != 0)
            return -4;
        // The cast cuts toward zero: a maximum of 127.9 becomes 127.
        atom_setlong(&(*av)[0], static_cast<long>(min));
        atom_setlong(&(*av)[1], static_cast<long>(max));
        *ac = 2;
        return 0;
    }
    if (type != 2)
        return -1;
    if (vorl::parameters::object_enum_entries(x, ac, av) == 0)
        return 0;
    // Without entries of its own the object gets one number per place: a maximum of 3 gives 0, 1,
    // 2 and 3. A maximum of -1, which a size of 0 leads to, gives an empty list and success.
    const long count = static_cast<long>(max) + 1;
    if (count <= 0) {
        *ac = 0;
        return 0;
    }
    if (atom_alloc_array(count, ac, av, &alloc) != 0)
        return -4;
    for (long i = 0; i < count; ++i)
        atom_setlong(&(*av)[i], i);
    *ac = count;
    return 0;
}

long object_parameter_minmax_set_fromrange(object *x, long type, atom *min, atom *zaz, long ac, atom *av,
                                           long *out_ac, atom **out_av)
{
    const Mapping *m = mapping_of(x);
    // Without a mapping or the hidden attribute the object has no say: the entries go back as they
    // came, and min and zaz are not touched.
    if (!m || !object_attr_get(x, sym_minmax())) {
        *out_ac = ac;
        *out_av = av;
        return 0;
    }
    *out_ac = 0;
    *out_av = nullptr;
    long busy = 0;
    // Writing the range below can run the override setters, which report to the parameter and so
    // may lead back here. The flag ends such a nested call at once, with 0 and empty out values.
    // It must be cleared on every way out after it has been set.
    if (object_obex_lookuplong(x, sym_setting(), &busy) == 0 && busy)
        return 0;
    object_obex_storelong(x, sym_setting(), 1);
    // A read-only class never takes the new range; its own range is read back and replaces the one
    // passed in.
    bool read_back = m->readonly;
    if (!m->readonly) {
        atom range[2];
        if (type == 2) {
            // If the class's enum setter accepts the entries, they stand as given and nothing is
            // read back.
            if (m->enum_set && as_fn<long (*)(object *, long, atom *)>(m->enum_set)(x, ac, av) == 0) {
                *out_ac = ac;
                *out_av = av;
                object_obex_storelong(x, sym_setting(), 0);
                return 0;
            }
            // Otherwise the object is told only how many entries there are, as a range of
            // positions: four entries become 0 to 3.
            atom_setfloat(&range[0], 0.0);
            atom_setfloat(&range[1], static_cast<double>(ac - 1));
        } else {
            atom_setfloat(&range[0], atom_getfloat(min));
            atom_setfloat(&range[1], atom_getfloat(zaz));
        }
        read_back = object_attr_setvalueof(x, sym_minmax(), 2, range) != 0;
        if (!read_back) {
            *out_ac = ac;
            *out_av = av;
        }
    }
    if (read_back) {
        long n = 0;
        atom *read = nullptr;
        // If the range cannot be read, min and zaz stay as they came and the given entries are
        // handed back.
        if (object_parameter_range_from_minmax(x, type, &n, &read) == 0) {
            if (type == 2) {
                *out_ac = n;
                *out_av = read;
                // The new array now belongs to the caller. Clearing the pointer keeps the release
                // below from freeing it.
                read = nullptr;
            } else {
                // The two bounds come back as integers for type 1 and as floats otherwise, so the
                // atoms are read and written in the matching form.
                if (type == 1) {
                    atom_setlong(min, atom_getlong(&read[0]));
                    atom_setlong(zaz, atom_getlong(&read[1]));
                } else {
                    atom_setfloat(min, atom_getfloat(&read[0]));
                    atom_setfloat(zaz, atom_getfloat(&read[1]));
                }
                *out_ac = ac;
                *out_av = av;
            }
        } else {
            *out_ac = ac;
            *out_av = av;
        }
        sysmem_freeptr(read);
    }
    object_obex_storelong(x, sym_setting(), 0);
    return 0;
}

// The built-in entries of kind 1 in declare_mapping; an enum getter supplied by the class takes
// its place.
long object_parameter_enum_toggle_zeroone(object *, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    atom_setlong(&(*av)[0], 0);
    atom_setlong(&(*av)[1], 1);
    *ac = 2;
    return 0;
}

long object_parameter_enum_toggle_offon(object *, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    atom_setsym(&(*av)[0], gensym("off"));
    atom_setsym(&(*av)[1], gensym("on"));
    *ac = 2;
    return 0;
}

namespace vorl::parameters {

symbol *sym_hasminmax() { static symbol *const s = gensym("##parameter_hasminmax##"); return s; }
symbol *sym_minmax() { static symbol *const s = gensym("##parameter_minmax##"); return s; }

long object_enum_entries(object *x, long *ac, atom **av)
{
    const Mapping *m = mapping_of(x);
    // On this way out the caller's variables are untouched. Otherwise they are cleared first, so
    // the getter starts without an array and the caller must free the one it gets.
    if (!m || !m->enum_get)
        return -1;
    *ac = 0;
    *av = nullptr;
    return as_fn<long (*)(object *, long *, atom **)>(m->enum_get)(x, ac, av);
}

// Works out the mapping in a local, changes the class to match, and stores it last. The caller's
// info is written to as well: a flag may be added and a missing hasminmax getter is filled in.
void declare_mapping(vorlclass *c, parameter_mappable_info *info)
{
    if (!c || !info)
        return;
    static symbol *const mappable = gensym("parameter_mappable");
    // A class without CLASS_FLAG_PARAMETER, or with flag 0x1000, gets no mapping; only its
    // "parameter_mappable" attribute is made invisible.
    if (!(c->flags & CLASS_FLAG_PARAMETER) || (info->flags & 0x1000)) {
        class_attr_addattr_parse(c, mappable->name, "invisible", _common_symbols->s_long, 0, "1");
        return;
    }
    // A class is set up once. Going on a second time would save the overrides themselves as the
    // former setters.
    if (class_attr_get(c, sym_hasminmax()) || class_attr_get(c, sym_minmax()))
        return;
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attribute_new(sym_hasminmax()->name, cs->s_char, 0,
                                                         as_method(object_parameter_hasminmax_get),
                                                         as_method(object_parameter_hasminmax_set))));
    class_addattr(c, static_cast<object *>(attribute_new(sym_minmax()->name, cs->s_atom, 0,
                                                         as_method(object_parameter_minmax_get),
                                                         as_method(object_parameter_minmax_set))));
    hide(c, sym_hasminmax()->name);
    hide(c, sym_minmax()->name);
    Mapping m;
    const long kind = info->flags & 0xf;
    // Kinds 3 and 6 have no built-in range, so the part below that looks at the overrides is
    // switched on for them.
    if (kind == 3 || kind == 6)
        info->flags |= 0x10;
    // Kinds 1, 2, 4 and 5 bring a fixed range, which stays read-only unless an override below
    // makes it writable.
    bool readonly_without_names = kind == 1 || kind == 2 || kind == 4 || kind == 5;
    if (kind >= 1 && kind <= 3) {
        write_prototype(c, 2, 0.0, 1.0, true);
        if (kind == 1)
            m.enum_get = as_method(object_parameter_enum_toggle_zeroone);
        if (kind == 2)
            m.enum_get = as_method(object_parameter_enum_toggle_offon);
        // The class's own enum getter wins over the built-in one. For kind 3 it is the only source
        // of entries.
        if (info->enum_get)
            m.enum_get = info->enum_get;
        m.enum_set = info->enum_set;
    } else if (kind == 4 || kind == 5) {
        // Kind 4 gives 0 to 127 and kind 5 gives 0 to 255.
        write_prototype(c, 1, 0.0, kind == 4 ? 127.0 : 255.0, true);
    } else if (kind == 6) {
        write_prototype(c, 1, 0, 0, false);
    }
    if (!info->hasminmax_get)
        info->hasminmax_get = as_method(object_parameter_hasminmax_true);
    m.has_get = info->hasminmax_get;
    m.has_set = info->hasminmax_set;
    // Without flag 0x10 the overrides are not looked at and the range stays read-only, whatever
    // the kind.
    bool readonly = true;
    if (info->flags & 0x10) {
        readonly = readonly_without_names;
        if (info->override_kind == 1) {
            auto *min_name = static_cast<symbol *>(info->first_override);
            auto *max_name = static_cast<symbol *>(info->second_override);
            // Both attributes must exist before either setter is replaced, because a range with
            // only one named bound cannot be read.
            if (min_name && max_name && class_attr_get(c, min_name) && class_attr_get(c, max_name)) {
                replace_setter(c, m.minimum, min_name, as_method(object_parameter_override_minimum_set));
                replace_setter(c, m.maximum, max_name, as_method(object_parameter_override_maximum_set));
                // For this kind the third field is not a name but a yes or no: anything other than
                // null makes the range read-only. For a size override the second field has that
                // part.
                readonly = reinterpret_cast<intptr_t>(info->third_override) != 0;
            }
        } else if (info->override_kind == 2) {
            auto *size_name = static_cast<symbol *>(info->first_override);
            if (size_name && class_attr_get(c, size_name)) {
                replace_setter(c, m.size, size_name, as_method(object_parameter_override_size_set));
                readonly = reinterpret_cast<intptr_t>(info->second_override) != 0;
            }
        } else if (info->override_kind == 3) {
            m.range_get = reinterpret_cast<method>(info->first_override);
            m.range_set = reinterpret_cast<method>(info->second_override);
            // A range function pair without a setter can be read but not written.
            readonly = !m.range_set;
            auto *watch = static_cast<symbol *>(info->third_override);
            if (watch && class_attr_get(c, watch))
                m.watch = watch;
        } else {
            readonly = true;
        }
    }
    m.readonly = readonly;
    if (readonly)
        class_attr_addattr_parse(c, sym_minmax()->name, "readonly", cs->s_char, 0, "1");
    // The lock is needed only for the store. The mapping is complete by now, so mapping_of cannot
    // find it half filled.
    std::lock_guard hold(g_mappings_mutex);
    g_mappings[c] = m;
}

}  // namespace vorl::parameters
