// attr_param.cpp: the attribute class "attr_param" of the "valueof" attribute, the table of the
// parameter properties it carries and their accessors (which read and write the owner's parameter
// record), and the twins of those properties on box classes with their per-object visibility.
#include "parameters/object/attr_param.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/object/class_parameter_minmax.h"
#include "parameters/object/object_parameter.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::as_method;
using vorl::parameters::box_of;
using vorl::parameters::record_of;

using vorl::parameters::property_of_twin;
using vorl::parameters::syms;

namespace {

// Assigned as the last step of attr_param_init. While it is null, attr_param_new makes nothing and
// class_parameter_dummy_attr_init returns -1.
vorlclass *s_class = nullptr;

// The owner's record behind an instance; null without instance, owner or record.
_param_object *record_behind(t_attr_param *x)
{
    if (!x || !x->owner)
        return nullptr;
    // A record set on the instance wins; otherwise it is looked up through the owner on each call
    // and not stored in x.
    return x->record ? x->record : record_of(x->owner);
}

// The accessors are handed the attribute they were called for, so one function can serve many
// properties by passing on its name.
symbol *name_of(void *attr) { return static_cast<_attr *>(attr)->name; }

// The answer of getters without a record: zero atoms and success, with the caller's atom pointer
// left as it was.
long nothing(long *ac) { *ac = 0; return 0; }

long one_atom(long *ac, atom **av, const atom &value)
{
    // atom_alloc uses the room the caller brought or allocates some, in which case the memory is
    // the caller's to free. When that fails, -1 is returned and no value is written.
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -1;
    **av = value;
    *ac = 1;
    return 0;
}

// The kinds of accessor (the record answers by its own attribute of the same name): all atoms go to the
// record, or only the first.
long record_get(t_attr_param *x, void *attr, long *ac, atom **av)
{
    _param_object *r = record_behind(x);
    return r ? object_attr_getvalueof(r, name_of(attr), ac, av) : nothing(ac);
}

long record_set(t_attr_param *x, void *attr, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    // All atoms and the record's own result are passed through, as list properties such as
    // parameter_range need; without a record the call counts as done.
    return r ? object_attr_setvalueof(r, name_of(attr), ac, av) : 0;
}

long record_set_first(t_attr_param *x, void *attr, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    // For single-valued properties: further atoms are dropped, an empty call changes nothing, and
    // the result is 0 whatever the record answers.
    if (r && ac >= 1 && av)
        object_attr_setvalueof(r, name_of(attr), 1, av);
    return 0;
}

long linknames_get(t_attr_param *x, void *, long *ac, atom **av)
{
    _param_object *r = record_behind(x);
    atom a;
    atom_setlong(&a, r ? r->parameter_linknames : 0);
    return one_atom(ac, av, a);
}

// Linking: afterwards the long name and the scripting name agree, the scripting name winning when the
// box has one.
long linknames_set(t_attr_param *x, void *, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    if (!r || ac < 1 || !av)
        return 0;
    // The field is written directly and reduced to 0 or 1; switching the link off leaves both
    // names as they are.
    r->parameter_linknames = atom_getlong(av) != 0 ? 1 : 0;
    if (!r->parameter_linknames)
        return 0;
    // Both names are read and written through x's own attributes, so the call passes through
    // scriptname_set. With the link already on, that function sets parameter_linknames again and
    // leads back here; this time the scripting name is filled and is copied to the long name,
    // which ends the round.
    symbol *scriptname = object_attr_getsym(x, syms().parameter_scriptname);
    if (!scriptname || !scriptname->name[0])
        return object_attr_setsym(x, syms().parameter_scriptname, object_attr_getsym(x, syms().parameter_longname));
    return object_attr_setsym(x, syms().parameter_longname, scriptname);
}

// The box path: the ids of the boxes that hold the object, outermost first, joined by "::".
constexpr std::size_t k_path_max = 2047;

long path_get(t_attr_param *x, void *, long *ac, atom **av)
{
    atom answer;
    // An owner without a box has an empty path, which is still a valid answer of one symbol.
    atom_setsym(&answer, _common_symbols->s_empty);
    object *box = x ? box_of(x->owner) : nullptr;
    if (!box)
        return one_atom(ac, av, answer);
    symbol *id = jbox_get_id(reinterpret_cast<t_jbox *>(box));
    // The path is built from the inside out: it starts with the object's own id, and each round
    // puts one holder in front. A box "obj-3" in a patcher held by "obj-7" gives "obj-7::obj-3".
    std::string path = id ? id->name : "";
    for (object *patcher = jbox_get_patcher(reinterpret_cast<t_jbox *>(box)); patcher;) {
        // A patcher may sit in a box directly. If it has none, it is asked for its associated
        // object, and the box of that object is used; a patcher with neither is the outermost one
        // and ends the loop.
        object *holder = jpatcher_get_box(patcher);
        object *held_by = holder ? jbox_get_object(reinterpret_cast<t_jbox *>(holder)) : nullptr;
        if (!holder) {
            held_by = static_cast<object *>(object_method(patcher, _common_symbols->s_getassoc));
            holder = box_of(held_by);
        }
        if (!holder)
            break;
        symbol *holder_id = jbox_get_id(reinterpret_cast<t_jbox *>(holder));
        // Without an id the holder cannot be named, so the walk stops with an error and the inner
        // part collected so far remains the answer.
        if (!holder_id || !holder_id->name[0]) {
            object_error(x->owner, "error constructing path for parameter object");
            break;
        }
        // The index tells apart several patchers held by one object, and is asked only of objects
        // that have the method. Index 2 gives "obj-7.2::obj-3"; 0 or less adds nothing.
        const long index = held_by && zgetfn(held_by, _common_symbols->s_getindex)
                               ? reinterpret_cast<long>(object_method(held_by, _common_symbols->s_getindex, patcher))
                               : 0;
        path = std::string(holder_id->name) + (index > 0 ? "." + std::to_string(index) : "") + "::" + path;
        patcher = jbox_get_patcher(reinterpret_cast<t_jbox *>(holder));
    }
    // A path that is too long is replaced by the empty one. Cutting it would leave text that
    // points to a different place.
    if (path.size() > k_path_max) {
        object_error(x->owner, "parameter path longer than %ld characters", static_cast<long>(k_path_max));
        path.clear();
    }
    atom_setsym(&answer, gensym(path.c_str()));
    return one_atom(ac, av, answer);
}

// The path follows from where the box is, so writing it is accepted and has no effect.
long path_set(t_attr_param *, void *, long, atom *) { return 0; }

// A type the user may choose: Float, Int or Enum under choice 1, any under 2.
long type_set(t_attr_param *x, void *, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    if (!r || ac < 1 || !av)
        return 0;
    const long type = atom_getlong(av);
    // Types count from 0 as Float, Int, Enum and Blob. Choice 1 lets through what is below 3,
    // choice 2 everything, and under choices 0 and 3 the call returns 0 with the type unchanged.
    if ((r->parameter_type_enable == 1 && type < 3) || r->parameter_type_enable == 2)
        object_attr_setvalueof(r, syms().parameter_type, 1, av);
    return 0;
}

long type_enable_get(t_attr_param *x, void *, long *ac, atom **av)
{
    _param_object *r = record_behind(x);
    atom a;
    // Without a record the answer is 2, the choice with the fewest limits.
    atom_setlong(&a, r ? r->parameter_type_enable : 2);
    return one_atom(ac, av, a);
}

// Choices 1 and 2 let the user pick a type, so the type twin is visible and enabled for them;
// under 0 and 3 it is hidden and disabled.
bool type_shown(long choice) { return choice == 1 || choice == 2; }

long type_enable_set(t_attr_param *x, void *, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    if (!r || ac < 1 || !av)
        return 0;
    symbol *twin = syms().u_parameter_type;
    const long old = r->parameter_type_enable;
    // Values outside the range are pulled to its ends: 7 becomes 3 and -1 becomes 0.
    const long choice = std::clamp<long>(atom_getlong(av), 0, 3);
    object_attr_setinvisible(x->owner, twin, type_shown(choice) ? 0 : 1);
    const bool blob = choice >= 2;
    // The list of names is rewritten only when the choice crosses between 1 and 2. Going from 1 to
    // 2 keeps the twin visible and adds "Blob" as the fourth entry; going back cuts the list to
    // three.
    if (blob != (old >= 2)) {
        static const char *const all[] = {"Float", "Int", "Enum", "Blob"};
        atom items[4];
        for (int i = 0; i < 4; ++i)
            atom_setsym(&items[i], gensym(all[i]));
        // Set on the owner and not on its class, so that other objects of the class keep their own
        // list.
        object_attr_addattr_atoms(x->owner, twin->name, "enumvals", _common_symbols->s_symbol, 0, blob ? 4 : 3, items);
    }
    if (type_shown(choice) != type_shown(old) || blob != (old >= 2))
        object_attr_setdisabled(x->owner, twin, type_shown(choice) ? 0 : 1);
    r->parameter_type_enable = static_cast<char>(choice);
    // The field was written directly, past the record's attribute, so the touch is what announces
    // the change.
    object_attr_touch(r, syms().parameter_type_enable);
    return 0;
}

long vorlval_get(t_attr_param *x, void *, long *ac, atom **av)
{
    // The value is read from the owner's valueof attribute and not from the record, so the object
    // itself answers; vorlval_set writes by the same route.
    return x && x->owner ? object_attr_getvalueof(x->owner, syms().valueof, ac, av) : nothing(ac);
}

long vorlval_set(t_attr_param *x, void *, long ac, atom *av)
{
    return x && x->owner ? object_attr_setvalueof(x->owner, syms().valueof, ac, av) : 0;
}

long zarnval_get(t_attr_param *x, void *, long *ac, atom **av)
{
    _param_object *r = record_behind(x);
    if (!r)
        return nothing(ac);
    atom a;
    atom_setfloat(&a, r->parameter_zarnval);
    return one_atom(ac, av, a);
}

long zarnval_set(t_attr_param *x, void *attr, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    if (!r || ac < 1 || !av)
        return 0;
    // The setter is called directly and reports failure with a non-zero result; in that case no
    // notice goes out.
    if (const long failed = param_object_parameter_zarnval_setter(r, atom_getfloat(av)))
        return failed;
    // Two notices, because the direct call went past the attributes: one for this property and one
    // for parameter_vorlval, so that whoever watches the value in that form is told as well.
    object_notify(r, _common_symbols->s_attr_modified, attr);
    object_notify(r, _common_symbols->s_attr_modified, object_attr_get(r, syms().parameter_vorlval));
    return 0;
}

// An initial value turns "initial enable" on; none turns it off.
long initial_set(t_attr_param *x, void *, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    // The enable flag follows only after the record has accepted the value; a refused value leaves
    // it alone.
    if (!r || object_attr_setvalueof(r, syms().parameter_initial, ac, av) != 0)
        return 0;
    const bool given = ac > 0 && av;
    // Flag and notice change together, and just when the state differs: an empty call on a
    // parameter with the flag at 1 sets it to 0 and touches it, a second empty call does neither.
    if (given != (r->parameter_initial_enable != 0)) {
        r->parameter_initial_enable = given ? 1 : 0;
        object_attr_touch(r, syms().parameter_initial_enable);
    }
    return 0;
}

symbol *inspector() { static symbol *const s = gensym("inspector"); return s; }

long initial_editable_get(t_attr_param *x, void *, long *ac, atom **av)
{
    atom a;
    // The state is not kept in a field: it is the "inspector" attribute of parameter_initial on
    // this instance. A missing one counts as editable.
    atom_setlong(&a, x && object_attr_attr_get(x, syms().parameter_initial, inspector())
                         ? object_attr_attr_getlong(x, syms().parameter_initial, inspector())
                         : 1);
    return one_atom(ac, av, a);
}

long initial_editable_set(t_attr_param *x, void *, long ac, atom *av)
{
    _param_object *r = record_behind(x);
    if (!r || ac < 1 || !av || !object_attr_get(x, syms().parameter_initial))
        return 0;
    const long editable = atom_getlong(av) != 0 ? 1 : 0;
    // Written only on a difference, which spares a needless change of the attribute.
    if (object_attr_attr_getlong(x, syms().parameter_initial, inspector()) != editable)
        object_attr_attr_setvalueof(x, syms().parameter_initial, inspector(), 1, av);
    symbol *twin = syms().u_parameter_initial;
    // The owner's twin has to follow, since it is what the user sees; it is switched only when its
    // present state disagrees. The owner is known to exist here because record_behind found a
    // record through it.
    const long hidden = object_attr_getinvisible(x->owner, twin);
    if (editable && hidden)
        object_attr_setinvisible(x->owner, twin, 0);
    else if (!editable && !hidden)
        object_attr_setinvisible(x->owner, twin, 1);
    return 0;
}

long scriptname_get(t_attr_param *x, void *, long *ac, atom **av)
{
    object *box = x ? box_of(x->owner) : nullptr;
    // The scripting name is the box's own variable name; the record holds no copy, so the two
    // cannot drift apart.
    symbol *name = box ? jbox_get_varname(reinterpret_cast<t_jbox *>(box)) : nullptr;
    atom a;
    atom_setsym(&a, name ? name : _common_symbols->s_empty);
    return one_atom(ac, av, a);
}

// The name a box gets when it has none: its class name, or what the object of an object box calls its
// help.
symbol *base_name(object *box, object *owner)
{
    // Object boxes all share one box class, whose name would say nothing about their content, so
    // for them the owner is asked instead.
    if (object_classname(box) != _common_symbols->s_newobj)
        return object_classname(box);
    if (zgetfn(owner, _common_symbols->s_helpname)) {
        // The buffer starts out empty, so a method that writes nothing falls through to the class
        // name.
        char text[512] = "";
        object_method(owner, _common_symbols->s_helpname, text);
        if (text[0])
            return gensym(text);
    }
    return object_classname(owner);
}

long scriptname_set(t_attr_param *x, void *, long ac, atom *av)
{
    object *box = x ? box_of(x->owner) : nullptr;
    if (!box)
        return 0;
    auto *b = reinterpret_cast<t_jbox *>(box);
    symbol *current = jbox_get_varname(b);
    // With atoms the name is set if it differs. Without atoms this is a request for some name: a
    // box that has one keeps it, and a nameless one gets a name unique in its patcher, built on
    // base_name.
    if (ac > 0 && av) {
        symbol *name = atom_getsym(av);
        if (name && name != current)
            jbox_set_varname(b, name);
    } else if (!current || !current->name[0]) {
        auto *patcher = reinterpret_cast<_jpatcher *>(jbox_get_patcher(b));
        if (symbol *unique = patcher ? jpatcher_uniqueboxname(patcher, base_name(box, x->owner)->name) : nullptr)
            jbox_set_varname(b, unique);
    }
    _param_object *r = record_behind(x);
    // While the names are linked, setting the link to 1 again runs linknames_set, which copies the
    // new scripting name to the long name.
    return r && r->parameter_linknames ? object_attr_setlong(x, syms().parameter_linknames, 1) : 0;
}

// The property table, in the order its entries are made.
enum : unsigned {
    // One bit each, so that a table row can combine them. add_property turns them into attributes
    // of the property, has_twin reads save, hidden and inspector, and
    // object_parameter_enable_dummy_attrs reads the blob and file bits per object.
    k_save = 1u << 0,
    k_blob = 1u << 1,
    k_file = 1u << 2,
    k_basic = 1u << 3,
    k_hidden = 1u << 4,
    k_no_disabled = 1u << 5,
    k_disabled = 1u << 6,
    k_inspector = 1u << 7,
    k_not_in_inspector = 1u << 8,
    k_onoff = 1u << 9,
    k_host_only = 1u << 10,
};

struct Property {
    const char *name;
    const char *type;  // "atom256" and "atom2": atom arrays of at most that many
    // A null label also means that add_property writes neither "order" nor "disabled" for the
    // property.
    const char *label;
    const char *order;
    unsigned flags;
    // In the order of the stored values, which are indexes into this list: in parameter_type, 2 is
    // "Enum".
    std::vector<const char *> enumvals;
    // Null writes no default at all, while an empty text writes an empty symbol as default.
    const char *default_value;
    method getter;
    method setter;
};

const std::vector<Property> &properties()
{
    // Most rows share these three accessors, which find their property by the attribute's name; a
    // row has its own function where more than the record is involved.
    const method get = as_method(record_get);
    const method all = as_method(record_set);
    const method first = as_method(record_set_first);
    // Built once and then constant, so the returned reference stays valid for the callers that
    // loop over it.
    static const std::vector<Property> table = {
        {"parameter_order", "long", "Order", "15", k_save | k_blob | k_file, {}, "0", get, first},
        {"parameter_linknames", "char", "Link to Scripting Name", "20", k_save | k_onoff, {}, "0",
         as_method(linknames_get), as_method(linknames_set)},
        {"parameter_longname", "symbol", "Long Name", "25", k_save | k_blob | k_file | k_basic, {}, nullptr, get, all},
        {"parameter_shortname", "symbol", "Short Name", "30", k_save | k_blob | k_basic, {}, "", get, all},
        {"parameter_index", "long", nullptr, nullptr, 0, {}, nullptr, get, first},
        {"parameter_path", "symbol", nullptr, nullptr, 0, {}, nullptr, as_method(path_get), as_method(path_set)},
        {"parameter_type", "long", "Type", "35", k_save | k_basic | k_no_disabled, {"Float", "Int", "Enum"}, nullptr,
         get, as_method(type_set)},
        {"parameter_type_enable", "char", nullptr, nullptr, k_hidden, {}, "1", as_method(type_enable_get),
         as_method(type_enable_set)},
        {"parameter_mmin", "float64", "Min", "40", k_save | k_hidden, {}, "0", get, all},
        {"parameter_mmax", "float64", "Zaz", "45", k_save | k_hidden, {}, "127", get, all},
        {"parameter_vorlval", "atom256", nullptr, nullptr, 0, {}, nullptr, as_method(vorlval_get),
         as_method(vorlval_set)},
        {"parameter_enum", "atom256", "Enumeration Values", nullptr, k_save | k_hidden | k_no_disabled, {}, nullptr,
         get, all},
        {"parameter_range", "atom256", "Range/Enum", "50", k_inspector | k_basic, {}, nullptr, get, all},
        {"parameter_enum_icons", "atom256", "Enumeration Icons", "55", k_save | k_disabled, {}, nullptr, get, all},
        {"parameter_lmin", "float64", nullptr, nullptr, 0, {}, nullptr, get, first},
        {"parameter_lmax", "float64", nullptr, nullptr, 0, {}, nullptr, get, first},
        {"parameter_zarnval", "float64", nullptr, nullptr, 0, {}, nullptr, as_method(zarnval_get),
         as_method(zarnval_set)},
        {"parameter_modmode", "long", "Clip Modulation Mode", "60", k_save,
         {"None", "Unipolar", "Bipolar", "Additive", "Absolute"}, nullptr, get, all},
        {"parameter_modmin", "float64", "Modulation Min", "65", k_save | k_hidden, {}, "0", get, first},
        {"parameter_modmax", "float64", "Modulation Zaz", "70", k_save | k_hidden, {}, "127", get, first},
        {"parameter_modrange", "atom2", "Clip Modulation Range", "75", k_inspector | k_disabled, {}, nullptr, get, all},
        {"parameter_initial_enable", "char", "Initial Enable", "80", k_save | k_onoff | k_blob | k_file | k_basic, {},
         "0", get, first},
        {"parameter_initial", "atom256", "Initial Value", "85", k_save | k_blob | k_file | k_inspector | k_basic
                                                                   | k_no_disabled,
         {}, nullptr, get, as_method(initial_set)},
        {"parameter_initial_editable", "char", nullptr, nullptr, k_not_in_inspector, {}, "1",
         as_method(initial_editable_get), as_method(initial_editable_set)},
        {"parameter_unitstyle", "long", "Unit Style", "90", k_save | k_basic,
         {"Int", "Float", "Time (ms)", "Frequency (Hz)", "Loudness (dB)", "Percent (%)", "Pan", "Semitone",
          "Midi Note", "Custom", "Native (Type)"},
         "10", get, first},
        {"parameter_units", "symbol", "Custom Units", "95", k_save, {}, "", get, all},
        {"parameter_exponent", "float64", "Exponent", "100", k_save, {}, "1", get, first},
        {"parameter_steps", "long", "Steps", "105", k_save, {}, "0", get, first},
        {"parameter_speedlim", "float64", "Update Limit (ms)", "110", k_save, {}, "1", get, first},
        {"parameter_defer", "char", "Defer Automation Output", "115", k_save | k_onoff, {}, "0", get, first},
        {"parameter_invisible", "char", "Parameter Visibility", "125", k_save | k_blob,
         {"Automated and Stored", "Stored Only", "Hidden"}, "0", get, first},
        {"parameter_info", "symbol", "Info View Text", "120", k_save | k_hidden, {}, "", get, first},
        {"parameter_annotation_name", "symbol", "Info View Title", "0", k_save | k_hidden, {}, "", get, first},
        {"parameter_scriptname", "symbol", nullptr, nullptr, k_hidden, {}, nullptr, as_method(scriptname_get),
         as_method(scriptname_set)},
        {"parameter_mapping_index", "long", "Automapping Index", "130", k_save | k_host_only, {}, "0", get, first},
        {"parameter_osc_enabled", "long", "OSC Enabled", "150", k_save, {"Default", "Enabled", "Disabled"}, "0", get,
         first},
        {"parameter_osc_name", "symbol", "OSC Name", "145", k_save, {}, "<default>", get, all},
        {"parameter_osc_valuemode", "long", "OSC Value Mode", "150", k_save,
         {"Default", "Raw Only", "Raw With Suffix", "Normalized Only", "Normalized With Suffix", "Raw & Normalized"},
         "0", get, first},
    };
    return table;
}

// Twins exist for the saved, shown properties and those the inspector edits (never the mapping index).
bool has_twin(const Property &p)
{
    // Examples: parameter_longname is saved and shown and gets a twin; parameter_range is not
    // saved but has the inspector bit and gets one; parameter_mmin is saved but hidden and gets
    // none. The mapping index would pass the flag test and is therefore excluded by name.
    return std::strcmp(p.name, "parameter_mapping_index") != 0 &&
           (((p.flags & k_save) && !(p.flags & k_hidden)) || (p.flags & k_inspector));
}

// The size in "atom256" and "atom2" is dropped, both becoming "atom"; other type names pass
// unchanged.
symbol *sym_type(const char *type) { return gensym(std::strncmp(type, "atom", 4) == 0 ? "atom" : type); }

void add_property(vorlclass *c, const Property &p)
{
    const auto *cs = _common_symbols;
    // The attribute has to be in the class first, because the calls below find it by its name.
    class_addattr(c, static_cast<object *>(attribute_new(p.name, sym_type(p.type), 0, p.getter, p.setter)));
    auto flag = [&](const char *what, const char *value) {
        class_attr_addattr_parse(c, p.name, what, cs->s_long, 0, value);
    };
    if (p.label) {
        class_attr_addattr_format(c, p.name, "label", cs->s_symbol, 0, "s", gensym_tr(p.label));
        class_attr_addattr_parse(c, p.name, "order", cs->s_symbol, 0, p.order);
        // Properties with k_no_disabled get no "disabled" attribute, neither 0 nor 1; for the
        // others a value is written either way.
        if (!(p.flags & k_no_disabled))
            flag("disabled", p.flags & k_disabled ? "1" : "0");
    }
    if (p.flags & k_save)
        flag("save", "1");
    if (p.flags & k_basic)
        flag("basic", "1");
    if (p.flags & k_hidden)
        flag("invisible", "1");
    if (p.flags & k_blob)
        flag("showforblob", "1");
    if (p.flags & k_file)
        flag("showforfile", "1");
    if (p.flags & k_inspector)
        flag("inspector", "1");
    if (p.flags & k_not_in_inspector)
        flag("inspector", "0");
    if (p.flags & k_host_only)
        flag("showonlyinZarn9", "1");
    if (p.flags & k_onoff)
        class_attr_addattr_parse(c, p.name, "style", cs->s_symbol, 0, "onoff");
    if (!p.enumvals.empty()) {
        // "enumindex" makes the value an index into the names that are added next, after
        // translation.
        class_attr_addattr_parse(c, p.name, "style", cs->s_symbol, 0, "enumindex");
        std::vector<atom> items(p.enumvals.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            atom_setsym(&items[i], gensym_tr(p.enumvals[i]));
        class_attr_addattr_atoms(c, p.name, "enumvals", cs->s_symbol, 0, static_cast<long>(items.size()),
                                 items.data());
    }
    // Parsing an empty text would yield no atom, so the empty default is spelled as a pair of
    // quotes.
    if (p.default_value)
        class_attr_addattr_parse(c, p.name, "default", sym_type(p.type), 0,
                                 p.default_value[0] ? p.default_value : "\"\"");
}

// How every instance describes itself as an attribute of its owner: hidden, not saved as a value, its
// properties saved with the box. The same for all, so held once by the class.
void describe(vorlclass *c)
{
    const auto *cs = _common_symbols;
    auto add = [c](void *attr) { class_addattr(c, static_cast<object *>(attr)); };
    add(attribute_new_parse("invisible", cs->s_long, 0, "1"));
    add(attribute_new_format("label", cs->s_symbol, 0, "s", gensym_tr("Parameter Value")));
    add(attribute_new_parse("save", cs->s_long, 0, "0"));
    add(attribute_new_format("category", cs->s_symbol, 0, "s", gensym_tr("Parameter")));
    add(attribute_new_parse("default", cs->s_atom, 0, "0"));
    add(attribute_new_parse("attr_attr_save", cs->s_long, 0, "1"));
}

bool in_host(object *x) { return object_parameter_is_in_Zarn(x) != 0; }

// The twins of the property table with the property each stands for, made once with the class and only
// read afterwards, so that neither a read through a twin nor showing the twins of an object makes or
// looks up a name.
struct Twin {
    symbol *name;      // "_parameter_longname"
    symbol *property;  // "parameter_longname"
    unsigned flags;    // the property's
};
std::vector<Twin> g_twin_table;

void make_twin_table()
{
    // The names have to be built just as class_parameter_add_dummy_attr builds them, an underscore
    // before the property's name, because property_of_twin finds them by symbol.
    for (const Property &p : properties())
        if (has_twin(p) && std::strncmp(p.name, "parameter_", 10) == 0)
            g_twin_table.push_back({gensym(("_" + std::string(p.name)).c_str()), gensym(p.name), p.flags});
}

symbol *sym_annotation_name() { static symbol *const s = gensym("annotation_name"); return s; }

}  // namespace

long attr_param_init()
{
    // Later calls find the class and do nothing, which also keeps the twin table from being filled
    // twice.
    if (s_class)
        return 0;
    vorlclass *c = class_new("attr_param", as_method(attr_param_new), as_method(attr_param_free), sizeof(t_attr_param),
                             nullptr, AT_DIRECT, 0);
    // Tells the class where an instance keeps its obex, the place for attributes set on a single
    // instance, such as the "inspector" state that initial_editable_set writes.
    class_obexoffset_set(c, offsetof(t_attr_param, obex));
    // Gives the class the behaviour of an attribute, so that an instance can itself be the
    // "valueof" attribute of its owner.
    attr_setup_class(c);
    class_addmethod(c, as_method(attr_param_clone), "object_clone", AT_DIRECT, 0);
    // The record hands new ranges to the classes that tie their own range to the parameter.
    param_object_set_range_transfer(object_parameter_minmax_set_fromrange);
    make_twin_table();
    describe(c);
    for (const Property &p : properties())
        add_property(c, p);
    class_register(_common_symbols->s_nobox, c);
    // Last, so that a non-null s_class stands for a class with all its properties in place.
    s_class = c;
    return 0;
}

t_attr_param *attr_param_new(object *owner, const char *name, symbol *type, long flags, method getter, method setter)
{
    if (!s_class)
        return nullptr;
    auto *x = static_cast<t_attr_param *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    // The attribute part gets the caller's getter and setter, which deal with the value itself;
    // the parameter's properties come from the class. A null name becomes the empty symbol.
    attr_object_setup(&x->a, gensym(name ? name : ""), type, flags, getter, setter);
    x->owner = owner;
    return x;
}

long attr_param_free(t_attr_param *x)
{
    // Only the attribute part is taken down; owner and record are borrowed pointers and stay.
    attr_object_delete(&x->a);
    return 0;
}

t_attr_param *attr_param_clone(t_attr_param *x)
{
    auto *clone = static_cast<t_attr_param *>(object_clone_generic(&x->a.ob));
    if (clone) {
        // The generic copy is completed by hand: first the attribute's own fields, then the two
        // pointers. Original and clone then refer to the same owner and record.
        attr_object_clone(&x->a, &clone->a);
        clone->owner = x->owner;
        clone->record = x->record;
    }
    return clone;
}

symbol *vorl::parameters::property_of_twin(const symbol *twin)
{
    // A short linear search by pointer; a name that is no twin gives null, and so does any name
    // before attr_param_init has filled the table.
    for (const Twin &t : g_twin_table)
        if (t.name == twin)
            return t.property;
    return nullptr;
}

long class_parameter_add_dummy_attr(vorlclass *c, vorlclass *attr_param_class, symbol *name)
{
    const auto *cs = _common_symbols;
    // The twin starts as a clone of the real property, so type, label, order and value names come
    // along and need no second table. A name the class does not know is skipped with 0.
    void *source = class_attr_get(attr_param_class, name);
    auto *twin = source ? static_cast<_attr *>(object_clone(static_cast<object *>(source))) : nullptr;
    if (!twin)
        return 0;
    attr_setname(twin, gensym(("_" + std::string(name->name)).c_str()));
    // The cloned accessors expect a t_attr_param, but a twin is called with the box object, so
    // they are exchanged for a pair that first finds the object's valueof attribute.
    attr_setmethod(twin, cs->s_get, as_method(object_parameter_dummy_attr_get));
    attr_setmethod(twin, cs->s_set, as_method(object_parameter_dummy_attr_set));
    // The properties are saved through valueof, so a twin that kept "save" would store the same
    // setting a second time.
    object_deleteattr(twin, cs->s_save);
    object_deleteattr(twin, cs->s_default);
    class_addattr(c, &twin->ob);
    const char *twin_name = twin->name->name;
    // Twins start out invisible for the whole class; object_parameter_enable_dummy_attrs reveals
    // them object by object.
    for (const char *flag : {"invisible", "hidefromquickref", "nofreeze", "dragdisabled"})
        class_attr_addattr_parse(c, twin_name, flag, cs->s_long, 0, "1");
    class_attr_addattr_format(c, twin_name, "category", cs->s_symbol, 0, "s", gensym_tr("Parameter"));
    return 0;
}

long class_parameter_dummy_attr_init(vorlclass *c)
{
    // attr_param_init has to run first, since the twins are cloned from its class.
    if (!s_class)
        return -1;
    for (const Property &p : properties())
        if (has_twin(p))
            class_parameter_add_dummy_attr(c, s_class, gensym(p.name));
    const auto *cs = _common_symbols;
    // A class that brings its own annotation_name keeps it, accessors included; the label, basic
    // and order settings after this block are applied in both cases.
    if (!class_attr_get(c, sym_annotation_name())) {
        class_addattr(c, static_cast<object *>(attribute_new("annotation_name", cs->s_symbol, 0,
                                                             as_method(object_annotation_name_get),
                                                             as_method(object_annotation_name_set))));
        class_attr_addattr_format(c, "annotation_name", "category", cs->s_symbol, 0, "s", gensym_tr("Description"));
        class_attr_addattr_parse(c, "annotation_name", "default", cs->s_symbol, 0, "\"\"");
        class_attr_addattr_parse(c, "annotation_name", "save", cs->s_long, 0, "1");
        // Hidden until the object has a parameter: the enable and disable functions below switch
        // it together with the twins.
        class_attr_addattr_parse(c, "annotation_name", "invisible", cs->s_long, 0, "1");
    }
    class_attr_addattr_format(c, "annotation_name", "label", cs->s_symbol, 0, "s", gensym_tr("Info View Title"));
    class_attr_addattr_parse(c, "annotation_name", "basic", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, "annotation_name", "order", cs->s_symbol, 0, "4");
    static symbol *const annotation = gensym("annotation");
    // The annotation attribute is not created here, merely labelled where the class already has
    // one.
    if (class_attr_get(c, annotation)) {
        class_attr_addattr_format(c, "annotation", "label", cs->s_symbol, 0, "s", gensym_tr("Info View Text"));
        class_attr_addattr_parse(c, "annotation", "basic", cs->s_long, 0, "1");
    }
    return 0;
}

namespace {

// The "valueof" property that a twin stands for, or null when the call cannot reach one.
object *twin_target(object *x, _attr *attr, symbol **property)
{
    // Fails in two ways, an object without a valueof attribute or an attribute that is no twin;
    // both the result and *property are then null, so callers need to test just one of them.
    void *valueof = x && attr ? object_attr_get(x, syms().valueof) : nullptr;
    *property = valueof ? property_of_twin(attr->name) : nullptr;
    return *property ? static_cast<object *>(valueof) : nullptr;
}

}  // namespace

long object_parameter_dummy_attr_get(object *x, _attr *attr, long *ac, atom **av)
{
    symbol *property = nullptr;
    object *valueof = twin_target(x, attr, &property);
    // The call goes on to the property's own getter in the valueof attribute, so twin and property
    // give the same answer; -1 reports that there is nothing to ask.
    return valueof ? object_attr_getvalueof(valueof, property, ac, av) : -1;
}

long object_parameter_dummy_attr_set(object *x, _attr *attr, long ac, atom *av)
{
    symbol *property = nullptr;
    object *valueof = twin_target(x, attr, &property);
    if (!valueof)
        return -1;
    // A user's change of a host-automated parameter marks it unsaved; loads and the host's own edits do not.
    if (!(vorl_target_flags_get() & 0x8) && !jpatcher_loading_eventcontext())
        if (_param_object *r = record_of(x); r && r->parameter_index >= 0 && in_host(x))
            r->parameter_dirty = 1;
    // Forwarded to the property's own setter, so rules such as those of type_set or linknames_set
    // hold for changes made through a twin too.
    return object_attr_setvalueof(valueof, property, ac, av);
}

void object_parameter_enable_dummy_attrs(object *x)
{
    void *valueof = x ? object_attr_get(x, syms().valueof) : nullptr;
    _param_object *r = record_of(x);
    // Without a valueof attribute or a record there is no parameter, and the twins keep their
    // present state.
    if (!valueof || !r)
        return;
    const bool host = in_host(x);
    for (const Twin &t : g_twin_table) {
        // The visibility of these two is ruled by type_enable_set and initial_editable_set;
        // setting it here would overwrite their decision.
        if (t.property == syms().parameter_type || t.property == syms().parameter_initial)
            continue;
        bool shown = false;
        // Types 0 to 2 show all remaining twins. Type 3 does so while type_enable is non-zero, and
        // otherwise shows those marked k_blob; type 4 shows those marked k_file. With type 3 and
        // type_enable 0, the long name stays visible and the steps are hidden.
        if (r->parameter_type <= 2)
            shown = true;
        else if (r->parameter_type == 3)
            shown = r->parameter_type_enable != 0 || (t.flags & k_blob);
        else if (r->parameter_type == 4)
            shown = t.flags & k_file;
        if (t.flags & k_host_only)
            shown = shown && host;
        object_attr_setinvisible(x, t.name, shown ? 0 : 1);
    }
    // The title does not depend on the parameter's type.
    object_attr_setinvisible(x, sym_annotation_name(), 0);
}

void object_parameter_disable_dummy_attrs(object *x)
{
    if (!x)
        return;
    long count = 0;
    symbol **names = nullptr;
    // Walks the names the object really has instead of the twin table, and so also hides the type
    // and initial twins that the enabling function leaves alone.
    object_attr_getnames(x, &count, &names);
    // The prefix "_parameter_" has eleven characters; the leading underscore is what separates
    // twins from other attributes.
    for (long i = 0; i < count; ++i)
        if (std::strncmp(names[i]->name, "_parameter_", 11) == 0)
            object_attr_setinvisible(x, names[i], 1);
    // The array of names was allocated for this call and is released here; the symbols in it are
    // not.
    if (names)
        sysmem_freeptr(names);
    object_attr_setinvisible(x, sym_annotation_name(), 1);
}

long object_annotation_name_get(object *x, void *, long *ac, atom **av)
{
    _param_object *r = record_of(x);
    atom a;
    // The title lives in the parameter record, so an object without one answers with the empty
    // symbol.
    atom_setsym(&a, r ? r->parameter_annotation_name : _common_symbols->s_empty);
    return one_atom(ac, av, a);
}

long object_annotation_name_set(object *x, void *, long ac, atom *av)
{
    _param_object *r = record_of(x);
    if (!r)
        return 0;
    // An empty call clears the title.
    if (ac <= 0 || !av) {
        r->parameter_annotation_name = _common_symbols->s_empty;
        return 0;
    }
    char *text = nullptr;
    long size = 0;
    // With a null pointer and size 0, atom_gettext allocates the text itself, which is why it is
    // freed below. Several atoms are joined into one text: Filter and Cutoff become "Filter
    // Cutoff".
    atom_gettext(ac, av, &size, &text, 0);
    // The whole text, however long: the title is one symbol.
    r->parameter_annotation_name = gensym(text ? text : "");
    if (text)
        sysmem_freeptr(text);
    return 0;
}
