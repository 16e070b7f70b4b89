// dictobj_outlet.cpp: sending values fetched from dictionaries. A dictionary, array or string leaves
// as its namespace and a registered name, several values as reference symbols; the references taken
// so that the receivers find them are given back once the output has returned.
#include <cstdint>
#include <vector>

#include "kernel/inout/outlet_list_long.h"
#include "kernel/registry/registry_names.h"
#include "logging/vorllog.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::dictobj::value_namespace;

bool no_selector(symbol *s) { return !s || s == ps_; }

// outlet_atoms for a count of any size: past 16 bits, numbers first leave as a "list" and a symbol first
// as its message, whole.
void *send_atoms(outlet *x, long count, atom *atoms)
{
    if (count <= INT16_MAX)
        return outlet_atoms(x, static_cast<short>(count), atoms);
    if (atoms[0].type == AT_SYMBOL)
        return outlet_anything_long(x, atoms[0].value.sym, count - 1, atoms + 1);
    if (atoms[0].type == AT_LONG || atoms[0].type == AT_FLOAT)
        return outlet_list_long(x, ps_list, count, atoms);
    return nullptr;
}

// The natural form of a value's name: "dictionary" as an ordinary message, "array" and "string" through
// the outlet layer, which casts them for receivers that take no values.
void *send_named(outlet *x, symbol *space, symbol *name)
{
    if (space != _common_symbols->s_dictionary)
        return outlet_object(x, space, name);
    atom a;
    atom_setsym(&a, name);
    return outlet_anything(x, space, 1, &a);
}

// Sends a value by its namespace and name, registering it under a fresh unique name when it has none
// (it keeps that name while it lives).
void *send_value(outlet *x, symbol *selector, object *value, symbol *space)
{
    object_retain(value);
    atom held;
    atom_setobj(&held, value);
    void *result = nullptr;
    symbol *name = vorl::registry::name_in(space, value);
    if (!name && dictobj_atom_safety_flags(&held, 1) == 0) {
        object_release(value);  // the name stays; the reference it came with is this send's own
        name = vorl::registry::name_in(space, value);
    }
    if (name && no_selector(selector)) {
        result = send_named(x, space, name);
    } else if (name) {
        atom pair[2];
        atom_setsym(pair, space);
        atom_setsym(pair + 1, name);
        result = outlet_anything(x, selector, 2, pair);
    }
    object_release(value);
    return result;
}

// Atoms whose values were given reference symbols, each with the reference taken for it, dropped when
// the output has returned.
class ReferencedAtoms {
public:
    ReferencedAtoms(long count, const atom *atoms) : atoms_(atoms, atoms + count) {}
    ~ReferencedAtoms()
    {
        for (object *x : held_)
            object_release(x);
    }
    ReferencedAtoms(const ReferencedAtoms &) = delete;
    ReferencedAtoms &operator=(const ReferencedAtoms &) = delete;

    void name_values()
    {
        for (atom &a : atoms_) {
            object *value = a.type == AT_OBJECT && value_namespace(a.value.obj) ? a.value.obj : nullptr;
            if (dictobj_atom_safety_flags(&a, 1) == 0 && value)
                held_.push_back(value);
        }
    }
    long count() const { return static_cast<long>(atoms_.size()); }
    atom *data() { return atoms_.data(); }

private:
    std::vector<atom> atoms_;
    std::vector<object *> held_;
};

}  // namespace

void *outlet_atoms_prefix(outlet *x, symbol *selector, long count, atom *atoms)
{
    if (!no_selector(selector))
        return outlet_anything_long(x, selector, count, atoms);
    if (count == 1 && atoms[0].type == AT_OBJECT) {
        object *value = atoms[0].value.obj;
        symbol *space = value_namespace(value);
        symbol *name = space ? vorl::registry::name_in(space, value) : nullptr;
        if (!name) {
            vorllogger_log(nullptr, VORLLOG_INFO, "outlet_atoms_prefix: bad object: %s",
                           value ? object_classname(value)->name : "NULL");
            return nullptr;
        }
        return send_named(x, space, name);
    }
    return send_atoms(x, count, atoms);
}

void *outlet_atomarray(outlet *x, _atomarray *array)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_copyatoms(array, &count, &atoms);
    void *result = nullptr;
    if (count <= 0)
        result = outlet_list(x, ps_list, 0, nullptr);
    else if (atoms[0].type == AT_SYMBOL)
        result = outlet_anything_long(x, atoms[0].value.sym, count - 1, atoms + 1);
    else
        result = outlet_list_long(x, ps_list, count, atoms);
    sysmem_freeptr(atoms);
    return result;
}

void *dictobj_outlet_atoms_prefix_ext(outlet *x, symbol *selector, long count, atom *atoms, long legacy)
{
    static symbol *const other = gensym("<other-object>");
    if (count == 1 && atoms[0].type == AT_OBJECT) {
        object *value = atoms[0].value.obj;
        if (symbol *space = value_namespace(value))
            return send_value(x, selector, value, space);
        atom a;
        atom_setsym(&a, other);
        return outlet_atoms_prefix(x, selector, 1, &a);
    }
    if (count > 1 && atoms[0].type == AT_OBJECT) {
        if (legacy) {
            ReferencedAtoms copy(count, atoms);
            copy.name_values();
            return outlet_atoms_prefix(x, selector, copy.count(), copy.data());
        }
        _atomarray *array = atomarray_new(count, atoms);
        if (!array)
            return nullptr;
        atom a;
        atom_setobj(&a, &array->ob);
        ReferencedAtoms named(1, &a);
        named.name_values();
        void *result = outlet_atoms_prefix(x, selector, 1, named.data());
        object_free(&array->ob);
        return result;
    }
    return outlet_atoms_prefix(x, selector, count, atoms);
}

void *dictobj_outlet_atoms_prefix(outlet *x, symbol *selector, long count, atom *atoms)
{
    return dictobj_outlet_atoms_prefix_ext(x, selector, count, atoms, 0);
}

void *dictobj_outlet_atoms(outlet *x, long count, atom *atoms)
{
    return dictobj_outlet_atoms_prefix_ext(x, nullptr, count, atoms, 0);
}
