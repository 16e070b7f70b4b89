// array_sets.cpp: "array.union", "array.unique" and "array.sect": the elements of two arrays combined
// as sets (union, difference, intersection), each kept once in the order it first occurs.
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/array_ops.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

enum Mode : char { union_mode = 0, unique_mode = 1, sect_mode = 2 };

struct Sets {
    object ob;
    char mode;
};

vorlclass *s_union = nullptr;

symbol *name_of(char mode)
{
    static symbol *const names[] = {gensym("array.union"), gensym("array.unique"), gensym("array.sect")};
    return names[static_cast<int>(mode)];
}

void *sets_new(symbol *name, long, atom *)
{
    auto *x = static_cast<Sets *>(object_alloc(s_union));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    x->mode = name == name_of(unique_mode) ? unique_mode : (name == name_of(sect_mode) ? sect_mode : union_mode);
    return x;
}

bool contains(const std::vector<atom> &kept, const atom &a)
{
    for (const atom &k : kept)
        if (arrayobj_compare_atoms(&k, &a) == 0)
            return true;
    return false;
}

bool in_array(const _atomarray *b, const atom &a)
{
    for (long i = 0; b && i < b->count; ++i)
        if (arrayobj_compare_atoms(&b->atoms[i], &a) == 0)
            return true;
    return false;
}

// Elements are made fit for output (nested values become reference symbols) and the references that
// takes are held until the output has returned, so that the names resolve while the result leaves and
// the values go with the inputs that hold them afterwards.
void sets_bang(Sets *x)
{
    std::vector<atom> kept;
    std::vector<object *> held;
    const auto take = [&](const atom &element, const _atomarray *b) {
        atom prepared;
        object *holder = nullptr;
        arrayobj_prep_atom_for_output(&element, &prepared, &holder, 0);
        if (holder)
            held.push_back(holder);
        const bool wanted = x->mode == union_mode || (x->mode == sect_mode) == in_array(b, element);
        if (wanted && !contains(kept, prepared))
            kept.push_back(prepared);
    };
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        _atomarray *a = h.arrays[0];
        _atomarray *b = h.arrays[1];
        if (!a || !h.arrays[arrayobj_max_ports])
            return;
        for (long i = 0; i < a->count; ++i)
            take(a->atoms[i], b);
        for (long i = 0; x->mode == union_mode && b && i < b->count; ++i)
            take(b->atoms[i], nullptr);
        arr::set_output(h.arrays[arrayobj_max_ports], static_cast<long>(kept.size()), kept.data());
    });
    for (object *o : held)
        object_release(o);
}

void sets_assist(object *, void *, long m, long a, char *s) { arr::assist_from(m, a, {"array in", "array in"}, {"array out"}, s); }

void sets_helpname(Sets *x, char *buffer) { arr::write_helpname(name_of(x->mode), buffer); }

}  // namespace

void array_union_initclass()
{
    s_union = arr::op_class({"array.union", as_method(sets_new), nullptr, sizeof(Sets), 2, 1, as_method(sets_bang),
                             as_method(sets_assist), AT_VARARGS},
                            [](vorlclass *c) { class_addmethod(c, as_method(sets_helpname), "helpname", AT_DIRECT, 0); });
    class_alias(s_union, name_of(unique_mode));
    class_alias(s_union, name_of(sect_mode));
}
