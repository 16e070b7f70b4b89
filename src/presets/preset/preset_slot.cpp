// preset_slot.cpp: the content of a preset slot. A store collects each object's messages into a buffer,
// which becomes message dictionaries (consecutive messages of one object gathered into a group); a
// dictionary names its object by the name it is registered under in "box" and keeps the pointer as a
// check, so that a recall never reaches a freed object. The saved form names boxes by id instead, and
// loaded dictionaries are bound to the boxes of the preset's patcher at load bang.
#include "presets/preset/preset_slot.h"

#include <cstdarg>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/preset.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace vorl::presets {

namespace {

// The switch adds reports and changes nothing else: an unbound dictionary is refused and a name is
// returned whether it is on or off.
bool g_debug = false;
// Both class pointers are null until make_classes runs, which sets them together, so code outside
// it goes through preobj_class() and vpreset_class().
vorlclass *g_preobj = nullptr;
vorlclass *g_vpreset = nullptr;

symbol *slot_sym(const char *text) { return gensym(text); }
// Each key is interned once, on first call. gensym gives the same symbol for the same text, so
// keys can be compared as pointers, as fields_of does.
symbol *k_object() { static symbol *const s = gensym("object"); return s; }
symbol *k_pointer() { static symbol *const s = gensym("pointer"); return s; }
symbol *k_id() { static symbol *const s = gensym("id"); return s; }
symbol *k_classname() { static symbol *const s = gensym("classname"); return s; }
symbol *k_message() { static symbol *const s = gensym("message"); return s; }
symbol *k_arguments() { static symbol *const s = gensym("arguments"); return s; }
symbol *k_list() { return _common_symbols->s_list; }
symbol *empty() { return _common_symbols->s_empty; }

bool is_dictionary(object *o) { return o && object_classname(o) == _common_symbols->s_dictionary; }

// The record holder of an old-format patcher: its slot list, until a preset box takes it over.
struct t_vpreset {
    // Has to stay the first member, since object_alloc's result is used directly as a t_vpreset
    // and &x->ob is what "#X" is bound to.
    object ob;
    // Null means the list has been taken: vpreset_append then ignores further lines and
    // vpreset_free leaves the slots to their new owner.
    _linklist *slots;
};

// An old-format line: slot, an unused flag, then the atoms of one old record or more.
void vpreset_append(t_vpreset *x, symbol *, long argc, atom *argv)
{
    if (argc < 1 || !x->slots)
        return;
    const long n = atom_getlong(argv);
    // Slot numbers count from 1. The upper bound also keeps a wild number in a file from growing
    // the list without end in the loop below.
    if (n < 1 || n > kPresetSlotsMax)
        return;
    // Slots may arrive with gaps: with two in the list, a line for slot 5 adds three, and those
    // that get no line of their own keep stored 0.
    while (linklist_getsize(x->slots) < n)
        linklist_append(x->slots, preobj_new());
    auto *slot = static_cast<t_preobj *>(linklist_getindex(x->slots, n - 1));
    slot->stored = 1;
    slot->oldflag = 1;
    // The slot number and the flag are left out: a line of 7 atoms brings 5 atoms of record.
    const long rest = argc > 2 ? argc - 2 : 0;
    // The first line of a slot sets its content and later ones extend it, so one slot's records
    // can be spread over several lines.
    if (atomarray_getsize(slot->messages) < 2)
        atomarray_setatoms(slot->messages, rest, argv + 2);
    else
        atomarray_appendatoms(slot->messages, rest, argv + 2);
}

void *vpreset_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_vpreset *>(object_alloc(vpreset_class()));
    if (!x)
        return nullptr;
    x->slots = linklist_new();
    linklist_flags(x->slots, 1);
    // The newest holder takes "#X" over from any earlier one.
    slot_sym("#X")->thing = &x->ob;
    return x;
}

void vpreset_free(t_vpreset *x)
{
    // A later holder may own "#X" by now, so the binding is cleared only when it is still this
    // one's.
    if (slot_sym("#X")->thing == &x->ob)
        slot_sym("#X")->thing = nullptr;
    // The slots are freed one by one through preobj_free, which also frees their dictionaries, and
    // only then does the list itself go.
    if (x->slots) {
        for (long i = 0; i < linklist_getsize(x->slots); ++i)
            preobj_free(static_cast<t_preobj *>(linklist_getindex(x->slots, i)));
        linklist_chuck(x->slots);
    }
}

// "append" of a slot record: one buffer record for the object's message.
void preobj_append(t_preobj *x, object *o, symbol *selector, long count, atom *atoms)
{
    // The length counts itself and the three header atoms. Two arguments give 6: [6, object, class
    // name, selector, a, b], the layout that each_record walks.
    std::vector<atom> record(static_cast<size_t>(count) + 4);
    atom_setlong(&record[0], count + 4);
    atom_setobj(&record[1], o);
    atom_setsym(&record[2], object_classname(o));
    atom_setsym(&record[3], selector);
    for (long i = 0; i < count; ++i)
        record[static_cast<size_t>(i) + 4] = atoms[i];
    atomarray_appendatoms(x->messages, static_cast<long>(record.size()), record.data());
}

void make_classes()
{
    if (g_preobj)
        return;
    // The class has no constructor and no free method. Slots are made with preobj_new and ended
    // with preobj_free, because object_free alone would leave the message array and its
    // dictionaries behind.
    g_preobj = class_new("preobj", nullptr, nullptr, sizeof(t_preobj), nullptr, 0, 0);
    class_addmethod(g_preobj, as_method(preobj_append), "append", AT_DIRECT, 0);
    g_vpreset = class_new("vpreset", as_method(vpreset_new), as_method(vpreset_free), sizeof(t_vpreset), nullptr,
                          AT_VARARGS, 0);
    class_addmethod(g_vpreset, as_method(vpreset_append), "append", AT_VARARGS, 0);
    // The old loader makes the holder by class name in "box".
    class_register(_common_symbols->s_box, g_vpreset);
}

// The name the object is registered under in "box", registering it under a fresh one when it has none.
symbol *registered_name(object *o)
{
    symbol *name_space = nullptr, *name = nullptr;
    // An existing name is used again, so all the dictionaries of one object carry the same name
    // and a new binding does not disturb older ones.
    if (object_findregisteredbyptr(&name_space, &name, o) == 0 && name) {
        if (name_space != _common_symbols->s_box && g_debug)
            object_error(o, "we are trying to attach to a non box class object");
        return name;
    }
    name = symbol_unique();
    object_register(_common_symbols->s_box, name, o);
    return name;
}

// Writes both halves of a binding, and bound_object refuses a dictionary that lacks either. The
// object must be alive, as it may be registered here.
void bind(_dictionary *d, object *o)
{
    dictionary_appendsym(d, k_object(), registered_name(o));
    dictionary_appendobject_flags(d, k_pointer(), o, 1);
}

// A slot's dictionaries live on the main thread with their slot: they take no lock of their own.
_dictionary *slot_dictionary()
{
    _dictionary *d = dictionary_new();
    dictionary_readonly(d, 1);
    return d;
}

_dictionary *message_dictionary(object *o, symbol *classname, symbol *selector, long count, const atom *atoms)
{
    _dictionary *d = slot_dictionary();
    if (o)
        bind(d, o);
    // The id is the box's at this moment. Without an object it is the empty symbol, which
    // resolvemessage takes as no id at all.
    dictionary_appendsym(d, k_id(), o ? boxid_of(o) : empty());
    dictionary_appendsym(d, k_classname(), classname);
    dictionary_appendsym(d, k_message(), selector);
    dictionary_appendatoms(d, k_arguments(), count, atoms);
    return d;
}

// Makes a group by leaving out "message", the key whose absence dict_isgroup tests. Id and class
// name are passed in because a loaded group has no object to ask yet.
_dictionary *group_dictionary(object *o, symbol *id, symbol *classname, const std::vector<_dictionary *> &members)
{
    _dictionary *d = slot_dictionary();
    if (o)
        bind(d, o);
    dictionary_appendsym(d, k_id(), id);
    dictionary_appendsym(d, k_classname(), classname);
    std::vector<atom> list(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        atom_setobj(&list[i], members[i]);
    _atomarray *array = atomarray_new(static_cast<long>(list.size()), list.data());
    // The group owns its members through this flag: freeing the group frees them too, so they must
    // not also be put in a slot or freed on their own.
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, k_list(), &array->ob);
    return d;
}

// A loaded message dictionary ("id", "classname", "message", "arguments"), its four keys stored at
// once: made here, it is no other's yet, and a file of thousands of slots makes thousands of them.
_dictionary *loaded_dictionary(symbol *id, symbol *classname, const atom *selector, long count, const atom *args)
{
    _dictionary *d = slot_dictionary();
    _atomarray *array = atomarray_new(count, args);
    // The dictionary returned here has no keys, so it reads as a group without members and binds
    // to nothing.
    if (!array)
        return d;
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary::Member members[4] = {{k_id(), {}}, {k_classname(), {}}, {k_message(), {}}, {k_arguments(), {}}};
    atom_setsym(&members[0].value, id);
    atom_setsym(&members[1].value, classname);
    atom_setsym(&members[2].value, atom_getsym(selector));
    atom_setobj(&members[3].value, array);
    // The array is the last of the four, so a count below 4 means the dictionary did not take it
    // and it is still to be freed here.
    if (dictionary::append_unshared(d, members, 4) < 4)
        object_free(array);
    return d;
}

// The id and class name stay, so the dictionary can be bound again later.
void unbind(_dictionary *d)
{
    dictionary_deleteentry(d, k_object());
    dictionary_deleteentry(d, k_pointer());
}

// Records are walked by their lengths; a length below 4 or past the data ends the walk.
template <typename Fn>
void each_record(long count, const atom *atoms, Fn fn)
{
    // With 9 atoms, a length of 5 at 0 and of 4 at 5, the walk makes two calls and stops at 9.
    // Were the second length 6, then 5 + 6 > 9 ends the walk after the first record. The lower
    // bound of 4 also guarantees that the walk moves on, and fn gets pointers into the caller's
    // atoms.
    long at = 0;
    while (at < count) {
        const long length = atom_getlong(atoms + at);
        if (atom_gettype(atoms + at) != AT_LONG || length < 4 || at + length > count)
            return;
        fn(atoms + at, length);
        at += length;
    }
}

// The object of a box that the stored class name fits: the class of a "newobj" box's object, else the
// box's class, the candidate's "realclass", then for a "newobj" box the class of its object.
object *fitting_object(t_jbox *box, symbol *classname, bool loading)
{
    static symbol *const newobj = gensym("newobj"), *const realclass = gensym("realclass");
    object *held = jbox_get_object(box);
    symbol *boxclass = jbox_get_vorlclass(box);
    // After a paste there is a single candidate, the held object of a "newobj" box or else the box
    // itself, and either its class name or its "realclass" has to match.
    if (!loading) {
        object *o = boxclass == newobj ? held : &box->b_ob;
        if (!o)
            return nullptr;
        if (object_classname(o) == classname || object_attr_getsym(o, realclass) == classname)
            return o;
        return nullptr;
    }
    // A stored "newobj" accepts whatever the box holds, which is null for a box without an object.
    if (classname == newobj)
        return held;
    if (boxclass == classname)
        return &box->b_ob;
    if (object_attr_getsym(&box->b_ob, realclass) == classname)
        return &box->b_ob;
    // Tried last: a stored class "foo" matches a "newobj" box that holds a foo, and the messages
    // then go to the held object rather than to the box.
    if (boxclass == newobj && held && object_classname(held) == classname)
        return held;
    return nullptr;
}

void insert_store(const char *format, va_list args)
{
    // The buffer is bound to its symbol only during a store, so a message sent at another time is
    // dropped. The class check covers the symbol being bound to something else.
    auto *buffer = static_cast<object *>(s_preset_buffer()->thing);
    if (!buffer || object_classname(buffer) != slot_sym("binbuf"))
        return;
    binbuf_valistinsert(reinterpret_cast<binbuf *>(buffer), format, args);
}

}  // namespace

symbol *s_preset_buffer() { return _common_symbols->s__preset; }
symbol *s_presetobj() { static symbol *const s = gensym("_presetobj"); return s; }

bool preset_debug() { return g_debug; }
void preset_set_debug(bool on) { g_debug = on; }

vorlclass *preobj_class()
{
    make_classes();
    return g_preobj;
}

vorlclass *vpreset_class()
{
    make_classes();
    return g_vpreset;
}

t_preobj *preobj_new()
{
    auto *x = static_cast<t_preobj *>(object_alloc(preobj_class()));
    if (!x)
        return nullptr;
    x->messages = atomarray_new(0, nullptr);
    x->stored = 0;
    x->weight = 0.0;
    // An unnamed slot has the empty symbol here and not null, as after clear_preobj.
    x->slotname = empty();
    return x;
}

void preobj_free(t_preobj *x)
{
    if (!x)
        return;
    // Comes first because it reads the dictionaries out of slot->messages, which the next line
    // frees.
    clear_preobj(x);
    object_free(x->messages);
    object_free(x);
}

// The pointers returned still belong to the slot and are good until it is cleared or set again. A
// null slot gives an empty result.
std::vector<_dictionary *> slot_dictionaries(t_preobj *slot)
{
    std::vector<_dictionary *> dicts;
    long count = 0;
    atom *atoms = nullptr;
    if (!slot || atomarray_getatoms(slot->messages, &count, &atoms) != 0)
        return dicts;
    // Atoms that are no dictionaries are passed over, so a slot still holding the raw records of
    // vpreset_append gives none.
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT && is_dictionary(static_cast<object *>(atom_getobj(atoms + i))))
            dicts.push_back(reinterpret_cast<_dictionary *>(atom_getobj(atoms + i)));
    return dicts;
}

namespace {
void free_dictionaries(t_preobj *slot)
{
    // The message array is made without the flag that frees children, so its dictionaries are
    // freed here. Clearing it afterwards leaves no pointers to freed ones.
    for (_dictionary *d : slot_dictionaries(slot))
        object_free(d);
    atomarray_clear(slot->messages);
}
}  // namespace

// Leaves the weight as it is. The slot must not be null.
void clear_preobj(t_preobj *slot)
{
    free_dictionaries(slot);
    slot->stored = 0;
    slot->slotname = empty();
}

void slot_setdictionaries(t_preobj *slot, const std::vector<_dictionary *> &dicts)
{
    // The old content is freed before the new is added, so dicts must not contain a dictionary the
    // slot already holds.
    free_dictionaries(slot);
    slot_appenddictionaries(slot, dicts);
}

// The slot takes ownership of each dictionary. Adding one twice, or to two slots, would free it
// twice.
void slot_appenddictionaries(t_preobj *slot, const std::vector<_dictionary *> &dicts)
{
    for (_dictionary *d : dicts) {
        atom a;
        atom_setobj(&a, d);
        atomarray_appendatom(slot->messages, &a);
    }
}

std::vector<atom> convertbinbuf(binbuf *b)
{
    std::vector<atom> records;
    if (!b)
        return records;
    // Every semicolon is replaced by the length of the next record, and the first record adds one
    // more, hence the count plus 1.
    records.reserve(static_cast<size_t>(b->count) + 1);
    atom length;
    atom_setlong(&length, 0);
    records.push_back(length);
    // An index and not a pointer, since the vector may move as it grows.
    size_t length_slot = 0;
    long type_index = 0, value_offset = 0;
    atom a;
    while (binbuf_getatom(b, &type_index, &value_offset, &a) == 0) {
        if (atom_gettype(&a) == AT_SEMICOLON) {
            // The length is known only at the semicolon. For "obj cls set 5 ;" the placeholder at
            // 0 becomes 5, giving [5, obj, cls, set, 5], and the next placeholder goes in at index
            // 5.
            atom_setlong(&records[length_slot], static_cast<long>(records.size() - length_slot));
            length_slot = records.size();
            records.push_back(length);
        } else {
            records.push_back(a);
        }
    }
    // Drops the last placeholder together with any atoms that no semicolon closed.
    records.resize(length_slot);
    return records;
}

std::vector<_dictionary *> atoms2dictionaries(long count, const atom *atoms)
{
    struct Record {
        const atom *at;
        long length;
    };
    std::vector<Record> records;
    // The records are collected first so that the loop below can look ahead for the end of a run.
    each_record(count, atoms, [&](const atom *at, long length) { records.push_back({at, length}); });
    std::vector<_dictionary *> dicts;
    for (size_t i = 0; i < records.size();) {
        object *o = static_cast<object *>(atom_getobj(records[i].at + 1));
        size_t end = i + 1;
        // Only neighbours are gathered: records for A, A, B, A become a group for A, a message for
        // B and a message for A, which keeps the order of sending.
        while (end < records.size() && atom_getobj(records[end].at + 1) == o)
            ++end;
        // Records without an object are dropped, as there would be nothing to bind or send them
        // to.
        if (!o) {
            i = end;
            continue;
        }
        auto args = [](const Record &r) { return r.at + 4; };
        if (end - i == 1) {
            const Record &r = records[i];
            dicts.push_back(message_dictionary(o, atom_getsym(r.at + 2), atom_getsym(r.at + 3), r.length - 4, args(r)));
        } else {
            std::vector<_dictionary *> members;
            for (size_t k = i; k < end; ++k)
                members.push_back(message_dictionary(o, object_classname(o), atom_getsym(records[k].at + 3),
                                                     records[k].length - 4, args(records[k])));
            dicts.push_back(group_dictionary(o, boxid_of(o), object_classname(o), members));
        }
        i = end;
    }
    return dicts;
}

// Each attribute becomes a message whose selector is the attribute's name, so a recall sets it by
// sending that message. The caller owns the result, which is null when nothing qualifies.
_dictionary *captureobject(t_jpreset *x, object *o)
{
    long flags = 0;
    if (!class_is_ui(object_class(o)))
        flags |= 1;
    if (x->paramonly)
        flags |= 2;
    _linklist *names = nullptr;
    object_getattrlist(o, flags, &names);
    if (!names)
        return nullptr;
    std::vector<_dictionary *> members;
    for (long i = 0; i < linklist_getsize(names); ++i) {
        auto *name = static_cast<symbol *>(linklist_getindex(names, i));
        long ac = 0;
        atom *av = nullptr;
        // Attributes that can't be read or have no value are left out, and so are those whose
        // first value is a generated symbol, since such a name means nothing in another session.
        if (object_attr_getvalueof(o, name, &ac, &av) == 0 && ac > 0 &&
            !(atom_gettype(av) == AT_SYMBOL && symbol_is_unique(atom_getsym(av))))
            members.push_back(message_dictionary(o, object_classname(o), name, ac, av));
        sysmem_freeptr(av);
    }
    object_free(names);
    if (members.empty())
        return nullptr;
    // A lone attribute needs no group around it; two or more are wrapped in one.
    if (members.size() == 1)
        return members.front();
    return group_dictionary(o, boxid_of(o), object_classname(o), members);
}

symbol *dict_selector(_dictionary *d)
{
    symbol *s = nullptr;
    return dictionary_getsym(d, k_message(), &s) == 0 && s ? s : k_list();
}

// The absence of the key decides, so a dictionary with no keys at all also counts as a group.
bool dict_isgroup(_dictionary *d) { return !dictionary_hasentry(d, k_message()); }

// The members returned still belong to the group.
std::vector<_dictionary *> dict_members(_dictionary *d)
{
    std::vector<_dictionary *> members;
    long count = 0;
    atom *atoms = nullptr;
    if (!dict_isgroup(d) || dictionary_getatoms(d, k_list(), &count, &atoms) != 0)
        return members;
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT && is_dictionary(static_cast<object *>(atom_getobj(atoms + i))))
            members.push_back(reinterpret_cast<_dictionary *>(atom_getobj(atoms + i)));
    return members;
}

// The atoms are the dictionary's own, to be used before it changes and not to be freed. On failure
// both outputs are reset, so callers can loop over count without a check.
void dict_arguments(_dictionary *d, long &count, atom *&atoms)
{
    count = 0;
    atoms = nullptr;
    if (dictionary_getatoms(d, k_arguments(), &count, &atoms) != 0) {
        count = 0;
        atoms = nullptr;
    }
}

namespace {

// The keys of a slot dictionary that binding and saving read, found in one walk of its few entries
// rather than a lookup each: a file of thousands of slots reads them from hundreds of thousands.
struct Fields {
    symbol *name = nullptr;  // "object"
    bool has_pointer = false;
    object *pointer = nullptr;
    symbol *id = nullptr;
    symbol *classname = nullptr;
    // Kept apart from the value: a "message" that is no symbol still marks a message and not a
    // group, and it is saved with the selector "list".
    bool has_message = false;
    symbol *message = nullptr;
};

symbol *symbol_value(const atom &a) { return atom_gettype(&a) == AT_SYMBOL ? atom_getsym(&a) : nullptr; }

Fields fields_of(_dictionary *d)
{
    Fields f;
    // The keys may come in any order, and one that is missing leaves its field at null or false.
    dictionary::for_each_entry(d, [&f](_dictionary_entry *e) {
        if (e->key == k_object()) {
            f.name = symbol_value(e->value);
        } else if (e->key == k_pointer()) {
            f.has_pointer = true;
            if (atom_gettype(&e->value) == AT_OBJECT)
                f.pointer = e->value.value.obj;
        } else if (e->key == k_id()) {
            f.id = symbol_value(e->value);
        } else if (e->key == k_classname()) {
            f.classname = symbol_value(e->value);
        } else if (e->key == k_message()) {
            f.has_message = true;
            f.message = symbol_value(e->value);
        }
    });
    return f;
}

object *bound_object(const Fields &f)
{
    if (!f.name) {
        if (g_debug && f.has_pointer)
            error("no name at object, weird");
        return nullptr;
    }
    // The pointer is only compared, never looked into: its object may be gone.
    if (!f.pointer)
        return nullptr;
    object *found = object_findregistered(_common_symbols->s_box, f.name);
    if (!found) {
        if (g_debug)
            error("registered object %s is gone", f.name->name);
        return nullptr;
    }
    // Name and pointer check each other: a new object registered under the old name has another
    // address, and a new object at the old address has another name.
    if (found != f.pointer) {
        if (g_debug)
            error("stored object is not registered object");
        return nullptr;
    }
    return found;
}

}  // namespace

object *getobject(_dictionary *d) { return d ? bound_object(fields_of(d)) : nullptr; }

// An unbound dictionary is skipped without an error, so a recall carries on with the others.
void executemessage(_dictionary *d)
{
    if (object *o = getobject(d))
        preset_executedictionary(o, d);
}

// Groups are flattened here. The members of one group come out as consecutive records with the
// same id, from which fromsaveformat builds the group again.
std::vector<atom> dictionaries2atoms(const std::vector<_dictionary *> &dicts)
{
    std::vector<atom> saved;
    auto write = [&saved](symbol *id, symbol *classname, _dictionary *m, symbol *selector) {
        long count = 0;
        atom *args = nullptr;
        dict_arguments(m, count, args);
        atom a;
        // A message with 3 arguments is written with length 7, the four header atoms included.
        atom_setlong(&a, count + 4);
        saved.push_back(a);
        atom_setsym(&a, id);
        saved.push_back(a);
        atom_setsym(&a, classname);
        saved.push_back(a);
        atom_setsym(&a, selector ? selector : k_list());
        saved.push_back(a);
        saved.insert(saved.end(), args, args + count);
    };
    for (_dictionary *d : dicts) {
        const Fields f = fields_of(d);
        object *o = bound_object(f);
        if (!o) {
            if (g_debug)
                post("refusing to write out dictionary for %s", f.classname ? f.classname->name : "");
            continue;
        }
        // Taken from the live object rather than from the dictionary, so a box whose id has
        // changed is saved under its present one.
        symbol *id = boxid_of(o), *classname = object_classname(o);
        if (f.has_message) {
            write(id, classname, d, f.message);
            continue;
        }
        // Members are written under the group's object, and their own bindings are not looked at.
        for (_dictionary *m : dict_members(d))
            write(id, classname, m, dict_selector(m));
    }
    return saved;
}

std::vector<_dictionary *> fromsaveformat(long count, const atom *atoms)
{
    struct Record {
        const atom *at;
        long length;
    };
    std::vector<Record> records;
    each_record(count, atoms, [&](const atom *at, long length) {
        // Filtered before the grouping, so records of the same id on either side of a dropped one
        // become neighbours and end up in one group.
        if (atom_getsym(at + 1) != empty())
            records.push_back({at, length});
    });
    std::vector<_dictionary *> dicts;
    for (size_t i = 0; i < records.size();) {
        symbol *id = atom_getsym(records[i].at + 1);
        // The class name of the first record stands for the whole run, since a run is told by its
        // id alone.
        symbol *classname = atom_getsym(records[i].at + 2);
        size_t end = i + 1;
        while (end < records.size() && atom_getsym(records[end].at + 1) == id)
            ++end;
        auto loaded = [&](const Record &r) {
            return loaded_dictionary(id, classname, r.at + 3, r.length - 4, r.at + 4);
        };
        if (end - i == 1) {
            dicts.push_back(loaded(records[i]));
        } else {
            std::vector<_dictionary *> members;
            for (size_t k = i; k < end; ++k)
                members.push_back(loaded(records[k]));
            // Without an object the group has no binding, so nothing can be sent from it until
            // resolvemessage finds its box.
            dicts.push_back(group_dictionary(nullptr, id, classname, members));
        }
        i = end;
    }
    return dicts;
}

namespace {

_jpatcher *patcher_of(t_jpreset *x) { return reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box)); }

void bind_found(_dictionary *d, object *o)
{
    bind(d, o);
    // A member with a working binding keeps it. A message dictionary has no members, so the loop
    // does nothing for it.
    for (_dictionary *m : dict_members(d))
        if (!getobject(m))
            bind(m, o);
}

}  // namespace

void resolvemessage(t_jpreset *x, _dictionary *d)
{
    const Fields f = fields_of(d);
    // A working binding is left alone, which makes a repeated call harmless. Without an id there
    // is no box to look for.
    if (!bound_object(f) && f.id && f.id != empty()) {
        _jpatcher *p = patcher_of(x);
        t_jbox *box = p ? jpatcher_getboxfromid(p, f.id) : nullptr;
        if (object *o = box && f.classname ? fitting_object(box, f.classname, true) : nullptr)
            bind_found(d, o);
    }
    // A group's members: bound with it, or else each by its own id.
    if (!f.has_message)
        for (_dictionary *m : dict_members(d))
            resolvemessage(x, m);
}

// Only dictionaries without a working binding are touched. If a paste renamed "obj-3" to "obj-7",
// the stored "obj-3" leads to "obj-7", and that box is taken if the stored class fits it.
void updatemessageboxid(t_jpreset *x, _dictionary *d)
{
    if (getobject(d))
        return;
    symbol *id = nullptr, *classname = nullptr;
    dictionary_getsym(d, k_id(), &id);
    dictionary_getsym(d, k_classname(), &classname);
    _jpatcher *p = patcher_of(x);
    symbol *renamed = p && id ? jpatcher_getnamechange(p, id) : nullptr;
    t_jbox *box = p && renamed ? jpatcher_getboxfromid(p, renamed) : nullptr;
    object *o = box && classname ? fitting_object(box, classname, false) : nullptr;
    if (!o) {
        // Without its name the dictionary counts as unbound, while the id and class name stay for
        // a later attempt.
        dictionary_deleteentry(d, k_object());
        return;
    }
    unbind(d);
    bind_found(d, o);
    // Stores the new id, so that a later lookup by id starts from the name the box has now.
    dictionary_appendsym(d, k_id(), renamed);
}

// A group posts "<no message>" with 0 arguments, and an unbound dictionary posts a null pointer.
void dumpmessage(t_jpreset *x, _dictionary *d)
{
    symbol *selector = nullptr, *classname = nullptr;
    dictionary_getsym(d, k_message(), &selector);
    dictionary_getsym(d, k_classname(), &classname);
    long count = 0;
    atom *args = nullptr;
    dict_arguments(d, count, args);
    object_post(&x->box.b_ob, "%s to %s (%p), ac %ld", selector ? selector->name : "<no message>",
                classname ? classname->name : "<no classname>", static_cast<void *>(getobject(d)), count);
}

t_jbox *box_of(object *o)
{
    object *box = nullptr;
    // The box an object sits in comes first; only an object without one is tried as a box itself.
    if (o && object_obex_lookup(o, _common_symbols->s_pound_B, &box) == 0 && box)
        return reinterpret_cast<t_jbox *>(box);
    return o && class_is_box(object_class(o)) ? reinterpret_cast<t_jbox *>(o) : nullptr;
}

// Returns the empty symbol and never null, so callers can compare the result directly or store it.
symbol *boxid_of(object *o)
{
    t_jbox *box = box_of(o);
    symbol *id = box ? jbox_get_id(box) : nullptr;
    return id ? id : empty();
}

}  // namespace vorl::presets

void preset_store(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vorl::presets::insert_store(format, args);
    va_end(args);
}

// The letters of the format describe the arguments in order: object, symbol, symbol, long. They
// have to agree in number and type, as a variadic call checks neither. The order is that of a
// record after its length.
void preset_set(object *x, long value) { preset_store("ossl", x, object_classname(x), gensym("set"), value); }

void preset_int(object *x, long value) { preset_store("ossl", x, object_classname(x), _common_symbols->s_int, value); }

void preset_executedictionary(object *x, _dictionary *d)
{
    if (!x || !d)
        return;
    using namespace vorl::presets;
    symbol *selector = nullptr;
    // The message goes to the x given, whatever object the dictionary is bound to; executemessage
    // does the check of the binding beforehand.
    if (dictionary_getsym(d, vorl::presets::k_message(), &selector) == 0 && selector) {
        long count = 0;
        atom *args = nullptr;
        dict_arguments(d, count, args);
        atom result;
        object_method_typed(x, selector, count, args, &result);
        return;
    }
    // The members of a group are sent in stored order, all to the same x.
    for (_dictionary *m : dict_members(d))
        preset_executedictionary(x, m);
}
