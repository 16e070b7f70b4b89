// dictobj_atoms.cpp: values inside lists of atoms. Incoming messages name values by reference pairs
// ("dictionary d1") or reference symbols ("obj:dictionary:d1"), which become clones the receiving
// container owns; outgoing atoms that hold values become reference symbols that name them.
#include <cstring>
#include <string>

#include "kernel/registry/registry_names.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::dictobj::value_namespace;

// The value object a reference symbol names, when it names a value.
object *resolved_value(symbol *s)
{
    if (std::strncmp(s->name, "obj:", 4) != 0)
        return nullptr;
    object *x = nullptr;
    if (reg_object_singlesym_split_resolve(s, nullptr, nullptr, &x) != VORL_ERR_NONE)
        return nullptr;
    return value_namespace(x) ? x : nullptr;
}

// The value a pair "<namespace> <name>" at in[0], in[1] names, when it names one of that kind.
object *paired_value(long count, const atom *in)
{
    static symbol *const array = gensym("array");
    symbol *space = in[0].value.sym;
    if (count < 2 || in[1].type != AT_SYMBOL ||
        (space != _common_symbols->s_dictionary && space != array && space != _common_symbols->s_string))
        return nullptr;
    object *x = object_findregistered(space, in[1].value.sym);
    return value_namespace(x) == space ? x : nullptr;
}

// A value object as the clone the receiving container owns; another object as it is.
void set_converted(atom *out, object *x)
{
    auto *copy = value_namespace(x) ? static_cast<object *>(object_clone(x)) : x;
    atom_setobj(out, copy ? copy : x);
}

long convert(long count, const atom *in, atom *out, bool pairs)
{
    long written = 0;
    for (long i = 0; i < count; ++i) {
        const atom &a = in[i];
        atom &o = out[written++];
        if (a.type == AT_OBJECT && a.value.obj) {
            set_converted(&o, a.value.obj);
        } else if (a.type == AT_SYMBOL && resolved_value(a.value.sym)) {
            set_converted(&o, resolved_value(a.value.sym));
        } else if (a.type == AT_SYMBOL && pairs && paired_value(count - i, &a)) {
            set_converted(&o, paired_value(count - i, &a));
            ++i;
        } else {
            o = a;
        }
    }
    return written;
}

// Registers an unnamed value under a fresh unique name in its namespace: the name, or null.
symbol *register_fresh(object *x, symbol *space)
{
    static symbol *const array = gensym("array");
    symbol *name = nullptr;
    if (space == _common_symbols->s_dictionary)
        dictobj_register(reinterpret_cast<_dictionary *>(x), &name);
    else if (space == array)
        arrayobj_register(x, &name);
    else
        stringobj_register(x, &name);
    return vorl::registry::name_in(space, x) ? name : nullptr;
}

// The reference symbol of a registered name; made directly, with an error, when the kernel has none.
symbol *reference_symbol(symbol *space, symbol *name)
{
    if (symbol *s = reg_object_singlesym(space, name))
        return s;
    object_error(nullptr, "could not create registered object single symbol for %s", name->name);
    return gensym(("obj:" + std::string(space->name) + ":" + name->name).c_str());
}

}  // namespace

long dictobj_convertatoms(long count, const atom *in, long *, atom *out) { return convert(count, in, out, false); }
long dictobj_convertatoms2(long count, const atom *in, atom *out) { return convert(count, in, out, true); }

long dictobj_atom_safety(atom *a) { return dictobj_atom_safety_flags(a, 0); }

long dictobj_atom_safety_flags(atom *a, long flags)
{
    static symbol *const other = gensym("<other-object>");
    if (!a || a->type != AT_OBJECT)
        return 0;
    object *x = a->value.obj;
    symbol *space = value_namespace(x);
    if (!space) {
        atom_setsym(a, other);
        return 1;
    }
    symbol *name = vorl::registry::name_in(space, x);
    if (!name && flags != 1) {
        atom_setsym(a, gensym((std::string(object_classname(x)->name) + "_object").c_str()));
        return 0;
    }
    if (!name)
        name = register_fresh(x, space);
    if (!name) {
        atom_setsym(a, other);
        return 1;
    }
    if (flags == 1)
        object_retain(x);
    atom_setsym(a, reference_symbol(space, name));
    return 0;
}

void dictobj_atom_release(atom *a)
{
    if (a && (atomisdictionary(a) || atomisatomarray(a)))
        object_release(a->value.obj);
}
