// array_routepass.cpp: "array.routepass", which sends its whole input array out of the outlet whose
// match value equals the array's first element, or out of the rightmost outlet when none does. Each
// match value has an inlet of its own that replaces it. The object has as many inlets and outlets as
// its arguments ask for, so it locks them through spans sized to it.
#include <cstdio>
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "objects/common/box_conventions.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

struct Matches {
    std::mutex mutex;          // taken before the object's locks, never during an output
    std::vector<atom> values;  // objects among them retained
    std::vector<_atomarray *> outs;  // the outlet arrays while locked
};

struct Routepass {
    object ob;
    Matches *matches;
};

vorlclass *s_routepass = nullptr;

void release(atom &a)
{
    if (a.type == AT_OBJECT)
        object_release(a.value.obj);
    atom_setlong(&a, 0);
}

void *routepass_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Routepass *>(object_alloc(s_routepass));
    if (!x)
        return nullptr;
    x->matches = new Matches();
    x->matches->values.assign(argv, argv + argc);
    arrayobj_retain_atoms(argc, argv);
    x->matches->outs.resize(static_cast<size_t>(argc) + 1);
    arrayobj_setupobject_direct(&x->ob, argc + 1, argc + 1);
    return x;
}

void routepass_free(Routepass *x)
{
    for (atom &a : x->matches->values)
        release(a);
    delete x->matches;
}

// What a match value becomes of the first atom received: empty values stand as their words.
atom match_value(const atom &first)
{
    atom value = first;
    if (first.type != AT_OBJECT)
        return value;
    object *o = first.value.obj;
    if (atomisatomarray(&first) && atomarray_getsize(reinterpret_cast<_atomarray *>(o)) == 0)
        atom_setsym(&value, arrayobj_sym_emptyarray());
    else if (atomisstring(&first) && !*string_getptr(reinterpret_cast<_string *>(o)))
        atom_setsym(&value, arrayobj_sym_emptystring());
    else if (atomisdictionary(&first) && dictionary_getentrycount(reinterpret_cast<_dictionary *>(o)) == 0)
        atom_setsym(&value, arrayobj_sym_emptydict());
    else
        object_retain(o);
    return value;
}

long routepass_atomproc(Routepass *x, long count, atom *atoms, long kind)
{
    const long arrival = arrayobj_arrival_inlet(&x->ob);
    if (arrival == 0)
        return arrayobj_atomproc_default(&x->ob, count, atoms, kind);
    Matches &m = *x->matches;
    std::lock_guard lock(m.mutex);
    atom &value = m.values[static_cast<size_t>(arrival - 1)];
    if (count > 0 && atoms) {
        release(value);
        value = match_value(atoms[0]);
    } else if (kind == ARRAYOBJ_KIND_ARRAY) {
        release(value);
        atom_setsym(&value, arrayobj_sym_emptyarray());
    }
    return 1;
}

// The outlet the input goes to: that of the first match value equal to its first element, or of
// the first "<empty>" for an empty input; the last outlet when none.
size_t chosen_outlet(const _atomarray *in, const std::vector<atom> &values)
{
    static symbol *const empty = gensym("<empty>");
    for (size_t k = 0; k < values.size(); ++k) {
        const atom &v = values[k];
        if (in->count == 0 ? v.type == AT_SYMBOL && v.value.sym == empty
                           : arrayobj_compare_atoms_complex(&in->atoms[0], &v) == 0)
            return k;
    }
    return values.size();
}

void routepass_bang(Routepass *x)
{
    Matches &m = *x->matches;
    size_t chosen = m.values.size();
    bool routed = false;
    {
        std::lock_guard lock(m.mutex);
        _atomarray *in = nullptr;
        arrayobj_lock_ports(&x->ob, {&in, 1}, m.outs);
        if (in) {
            chosen = chosen_outlet(in, m.values);
            if (_atomarray *out = m.outs[chosen]) {
                arr::set_output(out, static_cast<long>(in->count), in->atoms);
                routed = true;
            }
        }
        arrayobj_unlock_ports(&x->ob, {&in, 1}, m.outs);
    }
    if (routed)
        arrayobj_send_outlet(&x->ob, static_cast<long>(chosen));
}

void routepass_assist(Routepass *x, void *, long m, long a, char *s)
{
    if (m == vorl::objects::assist_inlet) {
        arr::assist_from(m, 0, {"array in"}, {}, s);
        return;
    }
    Matches &matches = *x->matches;
    std::lock_guard lock(matches.mutex);
    const long n = static_cast<long>(matches.values.size());
    if (a < 0 || a > n)
        return;
    if (a == n) {
        arr::assist_from(m, 0, {}, {"array out if there are no matches"}, s);
        return;
    }
    const atom &v = matches.values[static_cast<size_t>(a)];
    const bool has_text = v.type == AT_LONG || v.type == AT_FLOAT || v.type == AT_SYMBOL;
    std::snprintf(s, vorl::objects::assist_size, "array out if comparison matches '%s'",
                  has_text ? atom_string(&v) : "<invalid>");
}

}  // namespace

void array_routepass_initclass()
{
    s_routepass = arr::op_class({"array.routepass", as_method(routepass_new), as_method(routepass_free),
                                 sizeof(Routepass), 0, 0, as_method(routepass_bang), as_method(routepass_assist),
                                 AT_VARARGS},
                                [](vorlclass *c) {
                                    class_addmethod(c, as_method(routepass_atomproc), "atomproc", AT_DIRECT, 0);
                                });
}
