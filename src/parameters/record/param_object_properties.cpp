// param_object_properties.cpp: the parameter record's attributes beyond its range, type and value: the
// long name, visibility, type choice, initial value, info texts, icons, modulation range, mapping index
// and OSC settings, and the pass-throughs to the owner's "valueof" attribute that carry the value and
// the properties the owner itself decides.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atomarray.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::box_of;
using vorl::parameters::syms;
using vorl::parameters::numeric;

namespace {

using vorl::as_method;

// The atoms' text as one symbol (the empty symbol without atoms).
symbol *text_of(long ac, atom *av, long flags = 0)
{
    // Callers can test name[0] without a null check, because missing atoms give the empty symbol
    // and not a null pointer.
    if (ac <= 0 || !av)
        return gensym("");
    char *text = nullptr;
    long size = 0;
    // atom_gettext allocates the text, so it has to be freed here once gensym has made the symbol;
    // the symbol does not depend on that buffer.
    atom_gettext(ac, av, &size, &text, flags);
    symbol *s = gensym(text ? text : "");
    if (text)
        sysmem_freeptr(text);
    return s;
}

// Answers a getter with a single atom. When no room can be had the result is -4 and the value is
// not written, so a getter can return this result as its own.
long answer_one(long *ac, atom **av, const atom &value)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    **av = value;
    *ac = 1;
    return 0;
}

long answer_atoms(long *ac, atom **av, long count, const atom *values)
{
    // An empty list is a successful answer: *ac becomes 0 and *av is left as the caller passed it,
    // so a caller must look at the count before it reads the atoms.
    if (count <= 0 || !values) {
        *ac = 0;
        return 0;
    }
    char alloc = 0;
    if (atom_alloc_array(count, ac, av, &alloc) != 0)
        return -4;
    // The atoms are copied one by one but the objects they point to are not cloned. An object atom
    // in the answer is still the record's, and the caller must not free it.
    std::copy(values, values + count, *av);
    *ac = count;
    return 0;
}

// Reads and writes that the record hands on to an attribute of another object (the owner, or the
// owner's "valueof" attribute); nothing without that object.
long pass_get(object *target, symbol *name, long *ac, atom **av)
{
    // A record whose owner is gone answers with zero atoms and success, so reading its attributes
    // stays possible while it is a placeholder.
    if (!target) {
        *ac = 0;
        return 0;
    }
    return object_attr_getvalueof(target, name, ac, av);
}

// A write without a target is dropped and still reports 0, so a caller can't tell from the result
// that nothing was stored.
long pass_set(object *target, symbol *name, long ac, atom *av)
{
    return target ? object_attr_setvalueof(target, name, ac, av) : 0;
}

// A patcher's boxes are being made from its file (the patcher load's event context, not its load bang).
bool in_lowlevel_load()
{
    constexpr int64_t load_kind = 8;
    constexpr int64_t reading_boxes = 0x400;
    // The whole chain is walked because the box reading may be an outer context with other events
    // nested inside it. Kind and variant must match in the same context; a load in another phase
    // does not count.
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == load_kind && c->variant == reading_boxes)
            return true;
    return false;
}

// The record has no copy of this property: reads and writes go to an attribute of the owner's
// valueof attribute, found through param_object_get_valueof.
long scriptname_get(_param_object *x, void *, long *ac, atom **av)
{
    return pass_get(param_object_get_valueof(x), syms().parameter_scriptname, ac, av);
}
long scriptname_set(_param_object *x, void *, long ac, atom *av)
{
    return pass_set(param_object_get_valueof(x), syms().parameter_scriptname, ac, av);
}
long initial_editable_get(_param_object *x, void *, long *ac, atom **av)
{
    return pass_get(param_object_get_valueof(x), syms().parameter_initial_editable, ac, av);
}
long initial_editable_set(_param_object *x, void *, long ac, atom *av)
{
    return pass_set(param_object_get_valueof(x), syms().parameter_initial_editable, ac, av);
}
// This pair goes to the owner itself, not to its valueof attribute object. param_object_bogusify
// reads the last value through this getter, which is why it must do so before it clears owner;
// afterwards the answer is empty.
long vorlval_get(_param_object *x, void *, long *ac, atom **av) { return pass_get(x->owner, syms().valueof, ac, av); }
long vorlval_set(_param_object *x, void *, long ac, atom *av) { return pass_set(x->owner, syms().valueof, ac, av); }

long zarnval_get(_param_object *x, void *, long *ac, atom **av)
{
    if (object *valueof = param_object_get_valueof(x))
        return object_attr_getvalueof(valueof, syms().parameter_zarnval, ac, av);
    // Without a valueof attribute to ask, the number held in the record's own field is answered
    // instead.
    atom a;
    atom_setfloat(&a, x->parameter_zarnval);
    return answer_one(ac, av, a);
}

long zarnval_set(_param_object *x, void *, long ac, atom *av)
{
    // Before registration, or once the owner is gone, a write is ignored and reports success,
    // since there is no working parameter to take the value.
    if (ac >= 1 && av && x->owner && x->registered)
        return param_object_parameter_zarnval_setter(x, atom_getfloat(av));
    return 0;
}

long icons_get(_param_object *x, void *, long *ac, atom **av)
{
    return answer_atoms(ac, av, x->enum_icon_count, x->enum_icons);
}

long icons_set(_param_object *x, void *, long ac, atom *av)
{
    // The old list goes before the new atoms are looked at, so setting no atoms is the way to
    // clear the icons.
    if (x->enum_icons)
        sysmem_freeptr(x->enum_icons);
    x->enum_icons = nullptr;
    x->enum_icon_count = 0;
    // At most 256 icons are kept: a list of 300 stores the first 256 and drops the other 44
    // without an error.
    ac = std::min<long>(ac, 256);
    if (ac <= 0 || !av)
        return 0;
    x->enum_icons = static_cast<atom *>(sysmem_newptr(ac * static_cast<long>(sizeof(atom))));
    if (!x->enum_icons)
        return -4;
    // Each atom becomes a symbol, so the number 12 is stored as the symbol 12. The list therefore
    // holds no objects, and freeing its memory is enough to let it go.
    for (long i = 0; i < ac; ++i)
        atom_setsym(&x->enum_icons[i], text_of(1, &av[i]));
    // The count is set last, so a failed allocation leaves a null list with count 0, which
    // icons_get answers as empty.
    x->enum_icon_count = ac;
    return 0;
}

long modrange_get(_param_object *x, void *, long *ac, atom **av)
{
    atom range[2];
    atom_setfloat(&range[0], x->parameter_modmin);
    atom_setfloat(&range[1], x->parameter_modmax);
    return answer_atoms(ac, av, 2, range);
}

long modrange_set(_param_object *x, void *, long ac, atom *av)
{
    // Fewer than two atoms, or a symbol in either place, leaves the old range as it was and
    // reports no error.
    if (ac < 2 || !av || atom_gettype(&av[0]) == AT_SYMBOL || atom_gettype(&av[1]) == AT_SYMBOL)
        return 0;
    const double a = atom_getfloat(&av[0]);
    const double b = atom_getfloat(&av[1]);
    // The two ends are sorted, so 0.8 0.2 is stored as minimum 0.2 and maximum 0.8 and the order
    // in which they are given does not matter.
    x->parameter_modmin = std::min(a, b);
    x->parameter_modmax = std::max(a, b);
    return 0;
}

long initial_enable_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    // Any nonzero integer counts as on. There is no test for a change, so writing 1 while it is
    // already 1 takes the current value as the initial one again; writing 0 leaves initial_value
    // alone.
    x->parameter_initial_enable = atom_getlong(av) != 0 ? 1 : 0;
    // Switched on for a working parameter, the initial value starts as the current one.
    if (x->parameter_initial_enable && x->registered && x->owner)
        object_parameter_current_to_initial(x->owner);
    return 0;
}

// The info texts mirror the owner's description attributes; no atoms clear the record's copy only.
long described_set(_param_object *x, symbol **field, long ac, atom *av, const char *owner_attribute)
{
    *field = text_of(ac, av);
    // Owners without the attribute are left alone. For the others the write comes back through
    // owner_attribute_changed, which reads the owner's text into the same field, so record and
    // owner end up with the same symbol.
    if (ac > 0 && av && x->owner && object_attr_get(x->owner, gensym(owner_attribute)))
        object_attr_setsym(x->owner, gensym(owner_attribute), *field);
    return 0;
}

long annotation_name_set(_param_object *x, void *, long ac, atom *av)
{
    return described_set(x, &x->parameter_annotation_name, ac, av, "annotation_name");
}

// The record's parameter_info is paired with the owner's annotation, not with annotation_name.
// owner_attribute_changed uses the same pairing in the other direction, so the two must be changed
// together.
long info_set(_param_object *x, void *, long ac, atom *av)
{
    return described_set(x, &x->parameter_info, ac, av, "annotation");
}

long invisible_get(_param_object *x, void *, long *ac, atom **av)
{
    atom a;
    // A record that is not numeric does not report 0: a stored 0 or 1 reads as 1, and 2 stays 2.
    // The field itself is not altered by the reading.
    atom_setlong(&a, numeric(x) ? x->parameter_invisible : (x->parameter_invisible < 2 ? 1 : 2));
    return answer_one(ac, av, a);
}

long invisible_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) == AT_SYMBOL)
        return 0;
    // The limits depend on the record, so the stored visibility can differ from the one asked for.
    // param_object_keeps_blob reads this field, so a change here also decides whether a value is
    // kept as atoms.
    x->parameter_invisible = vorl::parameters::clamped_visibility(x, atom_getlong(av));
    return 0;
}

long type_enable_set(_param_object *x, void *, long ac, atom *av)
{
    // Unlike the plain pass-throughs, this setting is kept in the record as well as handed to the
    // owner's valueof attribute, so it can still be read without an owner. No atoms store 0.
    x->parameter_type_enable = static_cast<char>(ac >= 1 && av ? atom_getlong(av) : 0);
    if (object *valueof = param_object_get_valueof(x))
        object_attr_setvalueof(valueof, syms().parameter_type_enable, ac, av);
    return 0;
}

// A new automapping index is offered to the hub first: a working parameter whose index another
// parameter of the hub holds warns, and takes it all the same.
long mapping_index_set(_param_object *x, void *, long ac, atom *av)
{
    // Floats and symbols are refused with -1 and the old index stays, where many setters here
    // ignore bad input with 0.
    if (ac < 1 || !av || atom_gettype(av) != AT_LONG)
        return -1;
    const long index = atom_getlong(av);
    static symbol *const exists = gensym("automappingindexexists");
    // Index 0 skips the hub, so several parameters may hold it without a warning.
    object *hub = index != 0 ? param_object_get_hub(x) : nullptr;
    if (hub && object_getmethod(hub, exists)) {
        object *holder = nullptr;
        // The index travels in a pointer-sized argument, and the hub answers through holder, which
        // stays null unless the hub writes to it.
        object_method(hub, exists, reinterpret_cast<void *>(index), &x->ob, &holder);
        if (holder && x->registered && x->owner)
            object_warn(x->owner, "Automapping index exists.");
    }
    x->parameter_mapping_index = index;
    return 0;
}

// The learning mode is the plug device's to say (its direct method "getlearningcolor"); 0 without one.
long learning_mode_get(_param_object *x, void *, long *ac, atom **av)
{
    static symbol *const getlearningcolor = gensym("getlearningcolor");
    int32_t mode = 0;
    // The mode is asked for afresh on each read, and the record's field is not updated. The method
    // also fills in a colour, which is needed for the call but not used here.
    if (object *device = param_object_get_plugdevice(x); device && object_getmethod(device, getlearningcolor)) {
        t_jrgba colour{};
        object_method(device, getlearningcolor, &colour, &mode);
    }
    atom a;
    atom_setlong(&a, mode);
    return answer_one(ac, av, a);
}

long fileref_path_set(_param_object *x, void *, long ac, atom *av)
{
    // An empty list is an error, so it does not clear the path; a symbol with empty text is
    // accepted and does.
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    // The path must be stored before param_object_fileref_changed runs, because that call is given
    // nothing but the record.
    x->parameter_fileref_path = atom_getsym(av);
    param_object_fileref_changed(x);
    return 0;
}

long osc_name_get(_param_object *x, void *, long *ac, atom **av)
{
    atom a;
    // The placeholder text is made for the answer alone, and the field stays empty. The name is
    // read without a null check, so the field must always hold a symbol, which is why osc_name_set
    // clears it to the empty symbol.
    atom_setsym(&a, x->parameter_osc_name->name[0] ? x->parameter_osc_name : gensym("<default>"));
    return answer_one(ac, av, a);
}

long osc_name_set(_param_object *x, void *, long ac, atom *av)
{
    if (ac <= 0 || !av)
        x->parameter_osc_name = gensym("");
    else if (atom_gettype(av) == AT_SYMBOL)
        x->parameter_osc_name = atom_getsym(av);
    return 0;
}

// Adds an attribute backed by a field of the record. With a null getter or setter, that side works
// directly on the field at the offset.
void add(vorlclass *c, const char *name, symbol *type, long offset, method getter = nullptr, method setter = nullptr,
         long flags = 0)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, getter, setter, offset)));
}

// For values with no single field behind them: there is no offset to fall back on, so both
// accessors have to be given.
void add_computed(vorlclass *c, const char *name, symbol *type, method getter, method setter)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0, getter, setter)));
}

void add_clipped(vorlclass *c, const char *name, long offset, double max)
{
    void *attr = attr_offset_new(name, _common_symbols->s_long, 0, nullptr, nullptr, offset);
    // Both ends of the clip are in force, so an out-of-range write is pulled in and not refused:
    // with a maximum of 2, a write of 7 stores 2 and -1 stores 0.
    attr_addfilterset_clip(attr, 0, max, 1, 1);
    class_addattr(c, static_cast<object *>(attr));
}

}  // namespace

namespace vorl::parameters {

// Where an attribute has an offset, its type symbol must match the field's type in the record,
// since reads and writes go straight to that memory. Changing a field's type means changing its
// line here too.
void add_property_attributes(vorlclass *c)
{
    const auto *s = _common_symbols;
    add_computed(c, "parameter_scriptname", s->s_symbol, as_method(scriptname_get), as_method(scriptname_set));
    add_computed(c, "parameter_vorlval", s->s_atom, as_method(vorlval_get), as_method(vorlval_set));
    add_computed(c, "parameter_enum_icons", s->s_atom, as_method(icons_get), as_method(icons_set));
    add(c, "parameter_zarnval", s->s_float64, offsetof(_param_object, parameter_zarnval), as_method(zarnval_get),
        as_method(zarnval_set));
    add_computed(c, "parameter_modrange", s->s_atom, as_method(modrange_get), as_method(modrange_set));
    add(c, "parameter_initial_enable", s->s_char, offsetof(_param_object, parameter_initial_enable), nullptr,
        as_method(initial_enable_set));
    add_computed(c, "parameter_initial", s->s_atom, as_method(param_object_parameter_initial_get),
                 as_method(param_object_parameter_initial_set));
    add_computed(c, "parameter_initial_editable", s->s_char, as_method(initial_editable_get),
                 as_method(initial_editable_set));
    add(c, "parameter_annotation_name", s->s_symbol, offsetof(_param_object, parameter_annotation_name), nullptr,
        as_method(annotation_name_set));
    add(c, "parameter_info", s->s_symbol, offsetof(_param_object, parameter_info), nullptr, as_method(info_set));
    // param_object_bogusify writes this field directly and then touches the attribute, so a
    // renamed attribute would have to be renamed there as well.
    add(c, "parameter_bogus", s->s_int32, offsetof(_param_object, parameter_bogus));
    add(c, "parameter_invisible", s->s_char, offsetof(_param_object, parameter_invisible), as_method(invisible_get),
        as_method(invisible_set));
    add(c, "parameter_type_enable", s->s_char, offsetof(_param_object, parameter_type_enable), nullptr,
        as_method(type_enable_set));
    add(c, "parameter_dirty", s->s_char, offsetof(_param_object, parameter_dirty));
    add(c, "parameter_focus", s->s_char, offsetof(_param_object, parameter_focus));
    // The extra property is attached by the attribute's name, so this has to follow the line that
    // adds the attribute; the same holds for the invisible mark on the mapping index.
    class_attr_addattr_parse(c, "parameter_focus", "readonly", s->s_char, 0, "1");
    add(c, "parameter_learning_mode", s->s_int32, offsetof(_param_object, parameter_learning_mode),
        as_method(learning_mode_get), nullptr, ATTR_NOSET_USER | ATTR_NOSET_CODE);
    add(c, "parameter_mapping_index", s->s_long, offsetof(_param_object, parameter_mapping_index), nullptr,
        as_method(mapping_index_set));
    class_attr_addattr_parse(c, "parameter_mapping_index", "invisible", s->s_long, 0, "1");
    add_clipped(c, "parameter_osc_enabled", offsetof(_param_object, parameter_osc_enabled), 2);
    add(c, "parameter_osc_name", s->s_symbol, offsetof(_param_object, parameter_osc_name), as_method(osc_name_get),
        as_method(osc_name_set));
    add_clipped(c, "parameter_osc_valuemode", offsetof(_param_object, parameter_osc_valuemode), 5);
    // The element type of the list is deduced from the first pair, the one that names its type;
    // the other two are converted to it.
    for (const auto &[name, offset] : {std::pair{"parameter_assignment_text_midi",
                                                 offsetof(_param_object, parameter_assignment_text_midi)},
                                       {"parameter_assignment_text_key", offsetof(_param_object, parameter_assignment_text_key)},
                                       {"parameter_assignment_text_macro",
                                        offsetof(_param_object, parameter_assignment_text_macro)}})
        add(c, name, s->s_symbol, static_cast<long>(offset));
    // Users can't set the path but code can, and such a write runs the setter that reports the
    // changed file.
    add(c, "parameter_fileref_path", s->s_symbol, offsetof(_param_object, parameter_fileref_path), nullptr,
        as_method(fileref_path_set), ATTR_NOSET_USER);
    // What a file parameter shows is the hub's to write.
    add(c, "parameter_fileref_displaypath", s->s_symbol, offsetof(_param_object, parameter_fileref_displaypath),
        nullptr, nullptr, ATTR_NOSET_USER | ATTR_NOSET_CODE);
    add(c, "parameter_fileref_displayname", s->s_symbol, offsetof(_param_object, parameter_fileref_displayname),
        nullptr, nullptr, ATTR_NOSET_USER | ATTR_NOSET_CODE);
    add(c, "parameter_noblobcache", s->s_char, offsetof(_param_object, parameter_noblobcache));
}

void free_properties(_param_object *x)
{
    if (x->enum_icons)
        sysmem_freeptr(x->enum_icons);
    // Pointers and count are reset after the frees, so a second call finds nothing left to free.
    // The blob value and its lock are not handled here but in param_object_free_blobval.
    x->enum_icons = nullptr;
    x->enum_icon_count = 0;
    if (x->initial_value)
        object_free(x->initial_value);
    x->initial_value = nullptr;
    // param_object_get_hub attached the record to the hub, and that link must end before the
    // record's memory goes, or the hub would go on notifying a dead object.
    if (x->hub)
        object_detach_byptr(&x->ob, x->hub);
    // hub_cached keeps its value, so once a hub has been found, a later param_object_get_hub
    // answers null and does not attach the record again.
    x->hub = nullptr;
}

}  // namespace vorl::parameters

object *param_object_get_valueof(_param_object *x)
{
    // A failed lookup is cached too, so an owner without the attribute is searched once. Without
    // an owner nothing is marked as cached, and param_object_bogusify resets both fields, so the
    // next owner is looked up anew.
    if (!x->valueof_cached && x->owner) {
        x->valueof_attr = static_cast<object *>(object_attr_get(x->owner, g_parameter_symbols.valueof));
        x->valueof_cached = 1;
    }
    return x->valueof_attr;
}

long param_object_parameter_longname_set(_param_object *x, void *, long ac, atom *av)
{
    symbol *name = text_of(ac, av, 2);
    // A name without text is ignored with success, so a rename can't leave the parameter without a
    // long name.
    if (!name->name[0])
        return 0;
    // The outgoing name has to be stored before the field is overwritten, as the record keeps it
    // nowhere else.
    object_obex_storesym(x, syms().old_longname, x->parameter_longname);
    x->parameter_longname = name;
    if (object *box = x->parameter_linknames ? box_of(x->owner) : nullptr) {
        // Setting the box's name can come back as a varname change, which owner_attribute_changed
        // would turn into another long name write. The guard stops that loop and must be let go
        // right after the call.
        x->varname_guard = 1;
        jbox_set_varname(reinterpret_cast<t_jbox *>(box), name);
        x->varname_guard = 0;
    }
    // A patcher being read registers its records at its load bang; any other rename moves the record
    // within its hub at once (to an indexed name when the new one is taken).
    if (!in_lowlevel_load()) {
        // Registration is undone first so that param_object_loadfn, the function the load bang
        // also reaches, treats the record as one still to be registered, now under the new name.
        x->registered = 0;
        param_object_loadfn(x);
    }
    return 0;
}

long param_object_parameter_initial_get(_param_object *x, void *, long *ac, atom **av)
{
    long count = 0;
    atom *atoms = nullptr;
    if (x->initial_value)
        atomarray_getatoms(x->initial_value, &count, &atoms);
    // With no initial value the count is still 0 and the answer is empty. Object atoms in the
    // answer belong to the record's array and live until the next initial value replaces it.
    return answer_atoms(ac, av, count, atoms);
}

long param_object_parameter_initial_set(_param_object *x, void *, long ac, atom *av)
{
    if (!x)
        return -1;
    // The old value is released first, so no atoms clear the initial value. That path returns
    // before the blob step below and leaves the stored blob value untouched.
    if (x->initial_value)
        object_free(x->initial_value);
    x->initial_value = nullptr;
    if (ac <= 0 || !av)
        return 0;
    // The first atom alone decides: when it is an atom array, the atoms after it are ignored.
    if (atomisatomarray(av)) {
        // An atom array is the initial value itself, copied.
        x->initial_value = atomarray_clone(static_cast<_atomarray *>(atom_getobj(av)));
    } else {
        // Numbers keep their first atom, blob and file values all of them; a dictionary is copied.
        std::vector<atom> atoms(av, av + (numeric(x) ? 1 : ac));
        // The array made below frees the objects it holds, so a dictionary needs its own copy
        // here; otherwise the next initial value would free the caller's dictionary.
        for (atom &a : atoms)
            if (atom_gettype(&a) == AT_OBJECT && object_classname(atom_getobj(&a)) == _common_symbols->s_dictionary)
                atom_setobj(&a, object_clone(static_cast<object *>(atom_getobj(&a))));
        // For a numeric record, 5 6 7 arrives here as the single atom 5; for other types all three
        // are stored.
        x->initial_value = atomarray_new(static_cast<long>(atoms.size()), atoms.data());
    }
    if (!x->initial_value)
        return -4;
    // The flag makes the array free the objects inside it when it is freed, which both
    // param_object_parameter_initial_set and free_properties count on.
    atomarray_flags(x->initial_value, ATOMARRAY_FLAG_FREECHILDREN);
    // Until the hub has it, the initial value is the value a stored parameter holds.
    if (!x->registered) {
        long count = 0;
        atom *held = nullptr;
        atomarray_getatoms(x->initial_value, &count, &held);
        // No test of the type is needed before this call: the callee clones the atoms for records
        // that keep a blob value and drops any held value for the rest.
        param_object_parameter_setblobval(x, count, held);
    }
    return 0;
}
