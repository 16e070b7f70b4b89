// outlet_object.cpp: sending an array or string value by the name it is registered under. Targets
// that take such objects by reference get the name; the others get the value as plain atoms, made
// once per send on the first target that needs them, so that a plain list or message object works.
#include <array>

#include "kernel/class/class_flags.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/send.h"
#include "kernel/registry/registry_names.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"


namespace {

using namespace vorl::inout;

bool takes_objects(object *x) { return x && (vorl::class_flags(object_class(x)) & CLASS_FLAG_BY_REFERENCE); }

// A target that takes objects: such an object, or an inlet whose owner is one.
bool native(void *target)
{
    if (is_inlet(target))
        return takes_objects(static_cast<inlet *>(target)->owner);
    return takes_objects(static_cast<object *>(target));
}

// The value of one send as plain atoms, made on the first target that does not take the object.
struct Conversion {
    // A constructor, not aggregate initialisation, which would zero the room on every send.
    Conversion(symbol *class_name, symbol *name) : c(class_name), n(name) {}
    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;

    symbol *c;
    symbol *n;
    bool done = false;
    long count = 0;
    atom *atoms = nullptr;
    bool as_list = false;
    bool as_message = false;
    bool looked_up = false;
    symbol *object_symbol = nullptr;
    // Where the atoms of an array of up to 128 elements are read, so that most casts allocate nothing.
    std::array<atom, 128> room;

    void make(void *target)
    {
        done = true;
        const bool array = c == array_symbol();
        if (vorl::kernel::kernel_settings().postobjectcasts)
            object_warn(static_cast<object *>(target), "casting %s object to %s", c->name, array ? "list" : "symbol");
        char found = 0;
        const long err = array ? vorl::registry::array_to_atoms(n, &count, &atoms, &found, room)
                               : stringobj_toatomlist(n, &count, &atoms, &found);
        if (err == 0 && count > 0) {
            as_list = array && (atoms[0].type == AT_LONG || atoms[0].type == AT_FLOAT);
            as_message = !array || atoms[0].type == AT_SYMBOL;
            return;
        }
        if (found) {
            atoms = room.data();
            static symbol *const emptyarray = gensym("emptyarray");
            static symbol *const emptystring = gensym("emptystring");
            atom_setsym(atoms, array ? emptyarray : emptystring);
            count = 1;
            as_message = true;
        }
    }

    // The symbol that names the registered object, looked for once per send.
    symbol *registered_symbol()
    {
        if (!looked_up) {
            looked_up = true;
            if (object_findregistered(c, n))
                object_symbol = reg_object_singlesym(c, n);
        }
        return object_symbol;
    }

    ~Conversion()
    {
        if (atoms && atoms != room.data())
            sysmem_freeptr(atoms);
    }
};

template <typename Tracer>
Step deliver(const Tracer &tr, void *target, dll *node, messlist *m, symbol *s, long ac, atom *av)
{
    if (monitor_flags(node) & 0x1)
        dll_notify(node, s, ac, av);
    if (!tr.step(node))
        return Stop;
    typedmess_fun(target, m, s, ac, av);
    return Called;
}

template <typename Tracer>
Step send_one(const Tracer &tr, Conversion &conv, void *target, dll *node, atom *named)
{
    symbol *c = conv.c;
    const bool by_reference = native(target);
    if (messlist *m = typedmess_lookup_quiet(target, c, by_reference ? 0 : 1))
        return deliver(tr, target, node, m, c, 1, named);
    if (!conv.done)
        conv.make(target);
    if (conv.atoms) {
        if (conv.as_list) {
            messlist *m = typedmess_lookup_quiet(target, ps_list, 0);
            return m ? deliver(tr, target, node, m, ps_list, conv.count, conv.atoms) : Skipped;
        }
        if (conv.as_message) {
            messlist *m = typedmess_lookup_quiet(target, c, 0);
            return m ? deliver(tr, target, node, m, conv.atoms[0].value.sym, conv.count - 1, conv.atoms + 1)
                     : Skipped;
        }
        return Skipped;
    }
    if (symbol *object_symbol = conv.registered_symbol()) {
        messlist *m = typedmess_lookup_quiet(target, object_symbol, 0);
        return m ? deliver(tr, target, node, m, object_symbol, 0, nullptr) : Skipped;
    }
    messlist *m = typedmess_lookup_quiet(target, c, 0);
    return m ? deliver(tr, target, node, m, c, 1, named) : Skipped;
}

template <bool debug>
void *send_object(outlet *x, symbol *c, symbol *n)
{
    atom named;
    atom_setsym(&named, n);
    if (cache_wanted()) [[unlikely]]
        outlet_cache(x, c, 1, &named);
    return run_send<debug>(x, c, 1, &named, [&](const auto &tr) {
        Conversion conv{c, n};
        walk_atoms(x, true, [&](void *target, dll *node) { return send_one(tr, conv, target, node, &named); });
    });
}

}  // namespace

namespace vorl::inout {

symbol *array_symbol()
{
    static symbol *const s = gensym("array");
    return s;
}

symbol *string_symbol() { return _common_symbols->s_string; }

bool passes_objects(const outlet *x) { return x && takes_objects(x->owner); }

}  // namespace vorl::inout

void *real_outlet_object(outlet *x, symbol *c, symbol *n)
{
    if (!x || (flags(x) & OUTLET_FLAG_DISABLED) || (c != array_symbol() && c != string_symbol()))
        return nullptr;
    if (debugging_on()) [[unlikely]]
        return send_object<true>(x, c, n);
    return send_object<false>(x, c, n);
}

void *outlet_object(outlet *x, symbol *c, symbol *n)
{
    if (debugging_on() && x && debugger_holds(x)) [[unlikely]] {
        atom names[2];
        atom_setsym(names, c);
        atom_setsym(names + 1, n);
        hold_send(x, _common_symbols->s_object, 2, names, false);
        return walked;
    }
    return real_outlet_object(x, c, n);
}

void *outlet_array(outlet *x, symbol *n) { return outlet_object(x, array_symbol(), n); }
void *outlet_string(outlet *x, symbol *n) { return outlet_object(x, string_symbol(), n); }
