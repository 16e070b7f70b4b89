// param_boxobj.cpp: the box class "param": a box that is nothing but a parameter. It stores one value,
// sends it from its left outlet after its normalised form from its right one whenever the parameter
// writes a value into it, and, inside a patcher that another object hosts, shows itself as a float
// attribute of that object named after its long name (its event horizon), shared by every "param" box
// of that name.
#include "parameters/box/param_boxobj.h"

#include <algorithm>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "parameters/object/object_parameter.h"
#include "parameters/symbols/parameter_symbols.h"
#include "parameters/symbols/parameter_symtab.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

// The object header must stay first, because the code casts freely between object * and
// t_param_box *. An object held in value belongs to the box and is freed by free_value. The two
// horizon fields record where the box registered, so both are null while it belongs to no horizon.
struct t_param_box {
    object ob;
    void *obex;
    atom value;
    outlet *value_outlet;
    outlet *normalized_outlet;
    object *horizon_owner;
    symbol *horizon_name;
};

vorlclass *g_class = nullptr;

symbol *s_eventhorizon() { static symbol *const s = gensym("param_eventhorizon"); return s; }

// A record can exist with parameter mode off. The range and default getters and the horizon need
// it on and go through here, while bang and store_and_set accept a record in either state.
_param_object *enabled_record(t_param_box *x)
{
    _param_object *r = vorl::parameters::record_of(&x->ob);
    return r && r->enabled ? r : nullptr;
}

long info_code(symbol *attribute) { return object_parameter_symbol2type(attribute); }

// Has to run before value is overwritten, or an object held there would leak. Resetting to float 0
// drops the freed pointer, so a second call frees nothing.
void free_value(t_param_box *x)
{
    if (atom_gettype(&x->value) == AT_OBJECT && atom_getobj(&x->value))
        object_free(static_cast<object *>(atom_getobj(&x->value)));
    atom_setfloat(&x->value, 0);
}

// The owner hears that its horizon attribute changed.
void tell_horizon(t_param_box *x)
{
    if (!x->horizon_owner || !x->horizon_name || !x->horizon_name->name[0])
        return;
    // The attribute is looked up afresh at each change, since the last box of the name to leave
    // deletes it. It travels as the notification's data, which tells listeners which attribute
    // changed.
    if (object *attr = static_cast<object *>(object_attr_get(x->horizon_owner, x->horizon_name)))
        object_notify(x->horizon_owner, _common_symbols->s_attr_modified, attr);
}

// The normalised value over the parameter's range; an empty range sends 0, where the division would
// have no answer.
double normalized(_param_object *r)
{
    // An enum runs over its item indices: with 5 items the range is 0 to 4, so index 1 gives 0.25.
    // With one item or none both ends are 0, which the next test catches. Other types use the
    // record's own ends: -10 to 10 with value 5 gives 15 / 20 = 0.75.
    const double lo = r->parameter_type == 2 ? 0.0 : r->parameter_mmin;
    const double hi = r->parameter_type == 2 ? static_cast<double>(std::max(0L, r->enum_count - 1)) : r->parameter_mmax;
    if (hi == lo)
        return 0.0;
    // std::clamp requires its low bound not to exceed its high one, so the ends are sorted first.
    // The division keeps them as given, so a reversed range works too: from 10 down to 0, the
    // value 2.5 gives -7.5 / -10 = 0.75.
    const double v = std::clamp(r->parameter_zarnval, std::min(lo, hi), std::max(lo, hi));
    return (v - lo) / (hi - lo);
}

// The right outlet fires before the left one, so a receiver triggered by the value already has the
// matching normalised form. Without a parameter record there is no range to scale by, and the raw
// value leaves both outlets. A value of no type sends nothing.
void param_boxobj_bang(t_param_box *x)
{
    if (atom_gettype(&x->value) == AT_NONE)
        return;
    if (_param_object *r = vorl::parameters::record_of(&x->ob))
        outlet_float(x->normalized_outlet, normalized(r));
    else
        outlet_atoms(x->normalized_outlet, 1, &x->value);
    outlet_atoms(x->value_outlet, 1, &x->value);
}

// Second half of the int and float messages, run once the new value is stored. Nothing is sent
// from the outlets here: output comes when the parameter writes the value back through
// param_boxobj_setvalueof, or on a bang. The notifications go out even when the box has no record.
void store_and_set(t_param_box *x)
{
    if (_param_object *r = vorl::parameters::record_of(&x->ob)) {
        // Raised before the write below, so that it is already in force while the value is being
        // set.
        r->notify_on_change = 1;
        if (r->parameter_type > 2) {
            object_attr_setvalueof(&x->ob, syms().valueof, 1, &x->value);
        } else {
            // A numeric parameter takes the value as a double in real units; the normalised
            // argument is just a zero that the call's signature needs. Types above 2 hold data
            // that is not a number and go through the value attribute instead.
            double normalized_value = 0;
            double real = atom_getfloat(&x->value);
            object_parameter_value_set(&x->ob, 1, &normalized_value, &real, 1);
        }
    }
    object_notify(&x->ob, _common_symbols->s_modified, nullptr);
    tell_horizon(x);
}

void param_boxobj_int(t_param_box *x, long n)
{
    free_value(x);
    atom_setlong(&x->value, n);
    store_and_set(x);
}

void param_boxobj_float(t_param_box *x, double f)
{
    free_value(x);
    atom_setfloat(&x->value, f);
    store_and_set(x);
}

// Entry point for values written into the box, by the parameter or through the horizon attribute.
// Unlike store_and_set it does not set the parameter in turn; it stores, sends and notifies. An
// empty list returns -1 and leaves the old value in place.
long param_boxobj_setvalueof(t_param_box *x, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    free_value(x);
    // An incoming object is cloned because free_value will free whatever the box holds, and the
    // caller's object is not the box's to free.
    if (atom_gettype(av) == AT_OBJECT && atom_getobj(av))
        atom_setobj(&x->value, object_clone(static_cast<object *>(atom_getobj(av))));
    else
        x->value = *av;
    param_boxobj_bang(x);
    object_notify(&x->ob, _common_symbols->s_modified, nullptr);
    tell_horizon(x);
    return 0;
}

// An object value is handed out as the box's own pointer, not a clone, so the caller must not free
// it, and it lasts only until the box takes another value.
long param_boxobj_getvalueof(t_param_box *x, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return -4;
    **av = x->value;
    *ac = 1;
    return 0;
}

long param_boxobj_notify(t_param_box *x, symbol *sender_name, symbol *message, void *sender, void *data)
{
    return object_parameter_notify(&x->ob, sender_name, message, sender, data, nullptr);
}

void param_boxobj_assist(t_param_box *, void *, long m, long a, char *s)
{
    const char *text = m == vorl::objects::assist_inlet ? "messages or data in" : a == 0 ? "value out" : "normalized value out";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

// Attribute "min" and "zaz": the parameter's range ends; "default": its initial value.
long record_attr_get(t_param_box *x, symbol *attribute, long *ac, atom **av)
{
    char allocated = 0;
    if (!ac || !av || atom_alloc(ac, av, &allocated) != 0)
        return -4;
    _param_object *r = enabled_record(x);
    if (!r)
        return -1;
    return object_attr_getvalueof(r, attribute, ac, av);
}

long min_get(t_param_box *x, void *, long *ac, atom **av) { return record_attr_get(x, syms().parameter_mmin, ac, av); }
long zaz_get(t_param_box *x, void *, long *ac, atom **av) { return record_attr_get(x, syms().parameter_mmax, ac, av); }

// Leaves the storage of the atoms to the record's attribute, so here missing pointers give -1 and
// not -4.
long default_get(t_param_box *x, void *, long *ac, atom **av)
{
    _param_object *r = enabled_record(x);
    if (!r || !ac || !av)
        return -1;
    return object_attr_getvalueof(r, syms().parameter_initial, ac, av);
}

// Goes through object_parameter_setinfo and not straight to the record's field, the attribute's
// symbol being translated to the info code that call expects.
long min_set(t_param_box *x, void *, long ac, atom *av)
{
    return ac > 0 && av ? object_parameter_setinfo(&x->ob, info_code(syms().parameter_mmin), ac, av) : -1;
}

long zaz_set(t_param_box *x, void *, long ac, atom *av)
{
    return ac > 0 && av ? object_parameter_setinfo(&x->ob, info_code(syms().parameter_mmax), ac, av) : -1;
}

// An initial value counts only while its enable flag is on, as add_horizon_attribute shows, so
// setting a default switches the flag on first. The result is that of storing the value; the
// outcome of the enabling call is dropped.
long default_set(t_param_box *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    atom on;
    atom_setlong(&on, 1);
    object_parameter_setinfo(&x->ob, info_code(syms().parameter_initial_enable), 1, &on);
    return object_parameter_setinfo(&x->ob, info_code(syms().parameter_initial), ac, av);
}

// The horizon's shared state lives on the owner: a table under one obex key, mapping a long name
// to the list of boxes that carry it. With make false a missing table gives null and the owner is
// left untouched.
_hashtab *horizon_table(object *owner, bool make)
{
    object *table = nullptr;
    if (object_obex_lookup(owner, s_eventhorizon(), &table) == 0 && table)
        return reinterpret_cast<_hashtab *>(table);
    if (!make)
        return nullptr;
    _hashtab *made = hashtab_new(0);
    object_obex_store(owner, s_eventhorizon(), &made->ob);
    return made;
}

// The make flag is passed on to the table, so a plain lookup creates neither table nor list. A
// list that exists means that the name's attribute has already been set up, which
// param_boxobj_register relies on.
_linklist *horizon_list(object *owner, symbol *name, bool make)
{
    _hashtab *table = horizon_table(owner, make);
    if (!table)
        return nullptr;
    object *list = nullptr;
    if (hashtab_lookup(table, name, &list) == 0 && list)
        return reinterpret_cast<_linklist *>(list);
    if (!make)
        return nullptr;
    _linklist *made = linklist_new();
    linklist_flags(made, 1);
    hashtab_store(table, name, &made->ob);
    return made;
}

// One getter and one setter serve all horizon attributes, and the attribute's name is what leads
// them to the right list of boxes.
symbol *attribute_name(void *attr)
{
    return attr ? static_cast<symbol *>(object_method(attr, _common_symbols->s_getname)) : nullptr;
}

// Called for the first box of a name, so that box's record decides the attribute's range and
// default. Boxes that join later share the attribute as it stands, even if their own range
// differs.
void add_horizon_attribute(object *owner, symbol *name, _param_object *r)
{
    object_addattr_format(owner, name->name, _common_symbols->s_float32, 0, "f", 0.0);
    void *attr = object_attr_get(owner, name);
    if (!attr)
        return;
    static symbol *const setmethod = gensym("setmethod");
    object_method(attr, setmethod, _common_symbols->s_get, vorl::as_method(param_boxobj_eventhorizon_get));
    object_method(attr, setmethod, _common_symbols->s_set, vorl::as_method(param_boxobj_eventhorizon_set));
    // Starting from a zero count and a null pointer makes the getter allocate the atoms, which is
    // why they are freed below. A parameter ranging from 0 to 127 gives an attribute that clips
    // 200 to 127.
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(r, syms().parameter_range, &ac, &av) == 0 && ac >= 2 && av)
        attr_addfilterset_clip(attr, atom_getfloat(&av[0]), atom_getfloat(&av[1]), 1, 1);
    sysmem_freeptr(av);
    if (r->parameter_initial_enable && r->initial_value) {
        atom *initial = nullptr;
        long count = 0;
        atomarray_getatoms(r->initial_value, &count, &initial);
        if (count > 0)
            object_attr_addattr_atoms(owner, name->name, "default", _common_symbols->s_atom, 0, count, initial);
    }
}

void *param_boxobj_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_param_box *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Outlets are created from right to left, so the value outlet, made last, is the leftmost and
    // has index 0 in param_boxobj_assist.
    x->normalized_outlet = outlet_new(x, nullptr);
    x->value_outlet = outlet_new(x, nullptr);
    atom_setfloat(&x->value, 0);
    // The parameter is set up and enabled before the arguments are read, because the long name,
    // min, zaz and default are all stored through it.
    object_parameter_init_flags(&x->ob, 0, 0);
    object_attr_setlong(&x->ob, syms().parameter_enable, 1);
    // Counts the arguments before the first attribute. For "gain @min 0" it is 1 and "gain"
    // becomes the long name; for "@min 0" it is 0 and the name is left alone.
    const long plain = attr_args_offset(static_cast<short>(argc), argv);
    if (plain > 0 && argv)
        object_parameter_setinfo(&x->ob, info_code(syms().parameter_longname), 1, argv);
    attr_args_process(x, static_cast<short>(argc), argv);
    // Runs after the attribute arguments, so that a default typed into the box is seen. The box
    // starts out holding the initial value's first atom, without sending it.
    if (_param_object *r = enabled_record(x)) {
        long ac = 0;
        atom *av = nullptr;
        if (r->initial_value && atomarray_getatoms(r->initial_value, &ac, &av) == 0 && ac > 0)
            x->value = av[0];
    }
    // Comes last because the horizon is keyed by the long name and copies the range and default,
    // which the arguments may just have changed.
    param_boxobj_register(&x->ob);
    return x;
}

void param_boxobj_free(t_param_box *x)
{
    free_value(x);
    // Leaves the horizon before the parameter is torn down, so the owner's list does not keep a
    // pointer to a dead box.
    param_boxobj_unregister(&x->ob);
    object_parameter_free(&x->ob);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("param", as_method(param_boxobj_new), as_method(param_boxobj_free),
                             sizeof(t_param_box), nullptr, AT_VARARGS, 0);
    // Tells the library where the struct keeps its obex slot, through which param_boxobj_getassoc
    // finds the box's patcher.
    class_obexoffset_set(c, offsetof(t_param_box, obex));
    class_addmethod(c, as_method(param_boxobj_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(param_boxobj_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(param_boxobj_bang), "bang", 0);
    class_addmethod(c, as_method(param_boxobj_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_boxobj_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_boxobj_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(param_boxobj_assist), "assist", AT_DIRECT, 0);
    const auto *cs = _common_symbols;
    // These three attributes have no field in t_param_box; their getters and setters work on the
    // parameter record.
    class_addattr(c, static_cast<object *>(attribute_new("min", cs->s_atom, 0, as_method(min_get), as_method(min_set))));
    class_addattr(c, static_cast<object *>(attribute_new("zaz", cs->s_atom, 0, as_method(zaz_get), as_method(zaz_set))));
    class_addattr(c, static_cast<object *>(attribute_new("default", cs->s_atom, 0, as_method(default_get),
                                                         as_method(default_set))));
    class_parameter_init(c);
    class_register(cs->s_box, c);
    return c;
}

}  // namespace

// Finds the object whose attributes should show the parameter. An object bound to the symbol takes
// precedence; otherwise the hub holder is asked for the object it is associated with. A holder
// that is its own top patcher is hosted by nothing, so the answer is null and the box gets no
// horizon.
object *param_boxobj_getassoc(object *box)
{
    static symbol *const poly = gensym("__poly~__");
    auto *answer = static_cast<object *>(poly->thing);
    object *patcher = nullptr;
    if (object_obex_lookup(box, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        return answer;
    _jpatcher *holder = jpatcher_get_hubholder_ext(reinterpret_cast<_jpatcher *>(patcher), 1);
    if (!answer && holder) {
        if (jpatcher_gettoppatcher(holder) == holder)
            return nullptr;
        answer = static_cast<object *>(object_method(holder, _common_symbols->s_getassoc));
    }
    // The holder is asked for its hub once an owner is known; the call is made for its effect, and
    // its result is ignored.
    if (answer && holder)
        object_method(holder, gensym("gethub"), reinterpret_cast<void *>(1L));
    return answer;
}

void param_boxobj_register(object *box)
{
    auto *x = reinterpret_cast<t_param_box *>(box);
    object *owner = param_boxobj_getassoc(box);
    if (!owner)
        return;
    _param_object *r = enabled_record(x);
    symbol *name = r ? r->parameter_longname : nullptr;
    if (name && name->name[0]) {
        // This test must come before the call that creates the list, since afterwards the list
        // exists and the attribute would never be added.
        const bool first = !horizon_list(owner, name, false);
        _linklist *list = horizon_list(owner, name, true);
        if (first)
            add_horizon_attribute(owner, name, r);
        // Keeps a box that registers twice from being listed twice, which would make one write to
        // the attribute send its value twice.
        if (linklist_objptr2index(list, box) < 0)
            linklist_append(list, box);
    } else {
        name = nullptr;
    }
    // The name joined under is kept here, so param_boxobj_unregister finds the right list even if
    // the record's long name has changed since. An owner with a null name means that the parameter
    // had no usable name and no list was joined.
    x->horizon_owner = owner;
    x->horizon_name = name;
}

void param_boxobj_unregister(object *box)
{
    auto *x = reinterpret_cast<t_param_box *>(box);
    if (!x->horizon_owner)
        return;
    if (x->horizon_name)
        if (_linklist *list = horizon_list(x->horizon_owner, x->horizon_name, false)) {
            linklist_chuckobject(list, box);
            // The last box to leave takes the list entry and the attribute with it. Both must go
            // together: a leftover entry would make the next box of that name look like a later
            // one, and no attribute would be added for it. The table stays on the owner.
            if (linklist_getsize(list) == 0) {
                hashtab_delete(horizon_table(x->horizon_owner, false), x->horizon_name);
                object_deleteattr(x->horizon_owner, x->horizon_name);
            }
        }
    x->horizon_owner = nullptr;
    x->horizon_name = nullptr;
}

// The first box in the list answers for all that share the name. Without a list or a box the
// result is -1.
long param_boxobj_eventhorizon_get(object *owner, void *attr, long *ac, atom **av)
{
    symbol *name = attribute_name(attr);
    _linklist *list = name && name->name[0] ? horizon_list(owner, name, false) : nullptr;
    object *first = list ? static_cast<object *>(linklist_getindex(list, 0)) : nullptr;
    return first ? param_boxobj_getvalueof(reinterpret_cast<t_param_box *>(first), ac, av) : -1;
}

long param_boxobj_eventhorizon_set(object *owner, void *attr, long ac, atom *av)
{
    symbol *name = attribute_name(attr);
    _linklist *list = name && name->name[0] ? horizon_list(owner, name, false) : nullptr;
    // Each box stores the value, sends it and notifies the owner, so a write shared by three boxes
    // gives three outputs and three change notifications.
    for (long i = 0; list && i < linklist_getsize(list); ++i)
        param_boxobj_setvalueof(static_cast<t_param_box *>(linklist_getindex(list, i)), ac, av);
    return 0;
}

void param_boxobj_init()
{
    // The class is built on the first call and reused after that. This has to run before a box is
    // created, because param_boxobj_new allocates from g_class.
    static vorlclass *const made = make_class();
    g_class = made;
}
