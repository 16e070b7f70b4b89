// jpreset_interp.cpp: sending states between slots. A fraction between two neighbouring slots mixes
// each numeric argument of the messages both slots hold for an object (symbols come from the first);
// "recallmulti" mixes any number of slots by the fractional parts of its numbers. An object that has
// "presetinterp" or "presetinterpmulti" does the mixing itself. The box shows the weights.
#include "presets/preset/jpreset.h"

#include <cmath>
#include <vector>

#include "kernel/base/method_cast.h"
#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/preset.h"

namespace {

namespace presets = vorl::presets;

using interp_fn = void (*)(object *, _dictionary *, _dictionary *, double);
using interpmulti_fn = void (*)(object *, _dictionary **, long, atom *, double);

method interp_hook(object *o, const char *name) { return zgetfn(o, gensym(name)); }

// The whole part of a number names a slot and the fraction is its weight: 2.75 is slot 2 at 0.75,
// and 3.0 is slot 3 at weight 0.
long trunc_of(double x) { return static_cast<long>(std::trunc(x)); }
double frac_of(double x) { return x - std::trunc(x); }

// Halves away from zero.
long rounded(double v) { return static_cast<long>(std::round(v)); }

void interp_send(object *o, symbol *selector, std::vector<atom> &args)
{
    atom result;
    object_method_typed(o, selector, static_cast<long>(args.size()), args.data(), &result);
}

// The first dictionary of the slot (a top-level one) bound to the object with the selector (any
// selector when null).
_dictionary *find_in(t_preobj *slot, object *o, symbol *selector)
{
    for (_dictionary *d : presets::slot_dictionaries(slot))
        if (presets::getobject(d) == o && (!selector || presets::dict_selector(d) == selector))
            return d;
    return nullptr;
}

// Arguments without a counterpart are copied as they are, and for mixed numbers the type in a
// decides the type sent. With integers 10 20 in a, 20 40 7 in b and t 0.25, the first mixes to
// 12.5 and rounds to 13, the second gives 25, and the 7 goes out unmixed.
void interpmessage(object *o, symbol *selector, _dictionary *a, _dictionary *b, double t)
{
    long na = 0, nb = 0;
    atom *aa = nullptr, *ab = nullptr;
    presets::dict_arguments(a, na, aa);
    presets::dict_arguments(b, nb, ab);
    const long n = na > nb ? na : nb;
    std::vector<atom> out(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        atom &v = out[static_cast<size_t>(i)];
        // This test comes first because aa has no element at i past its own length; the next
        // branch may then read the type in aa, and it keeps ab from being read past its end.
        if (i >= na) {
            v = ab[i];
        } else if (i >= nb || atom_gettype(aa + i) == AT_SYMBOL) {
            v = aa[i];
        } else {
            const double from = atom_getfloat(aa + i), to = atom_getfloat(ab + i);
            const double mixed = (to - from) * t + from;
            if (atom_gettype(aa + i) == AT_LONG)
                atom_setlong(&v, rounded(mixed));
            else
                atom_setfloat(&v, mixed);
        }
    }
    interp_send(o, selector, out);
}

void interp_members(object *o, _dictionary *a, _dictionary *b, double t, bool nested);

void interpdictarray(object *o, _dictionary *a, _dictionary *b, double t) { interp_members(o, a, b, t, true); }

// Members are paired by position up to the end of the shorter group and sent under the selector of
// the member in a. The nested flag ends the descent: a group within a group is still mixed, one
// inside that is left out.
void interp_members(object *o, _dictionary *a, _dictionary *b, double t, bool nested)
{
    if (method m = interp_hook(o, "presetinterp")) {
        vorl::as_fn<interp_fn>(m)(o, a, b, t);
        return;
    }
    const std::vector<_dictionary *> ma = presets::dict_members(a), mb = presets::dict_members(b);
    for (size_t i = 0; i < ma.size() && i < mb.size(); ++i) {
        if (!presets::dict_isgroup(ma[i]))
            interpmessage(o, presets::dict_selector(ma[i]), ma[i], mb[i], t);
        else if (!nested)
            interpdictarray(o, ma[i], mb[i], t);
    }
}

// One object of a multi-slot mix: Pi is the object's first dictionary in slot trunc(xi).
void sendinterpmulti(t_jpreset *x, object *o, _dictionary *d, long argc, atom *argv)
{
    // This runs parallel to argv, with null where a slot holds nothing for the object; args_of and
    // the object's own method share that index.
    std::vector<_dictionary *> found(static_cast<size_t>(argc), nullptr);
    bool any = false;
    double sum = 0.0;
    for (long i = 0; i < argc; ++i) {
        const double xi = atom_getfloat(argv + i);
        found[static_cast<size_t>(i)] = find_in(jpreset_slot(x, trunc_of(xi)), o, nullptr);
        any = any || found[static_cast<size_t>(i)];
        sum += frac_of(xi);
    }
    // The factor scales the fractions to a total of 1. For 1.5 2.25 the sum is 0.75 and norm is
    // 1.333, so a 30 in slot 1 and a 60 in slot 2 give 20 + 20 = 40. The 1.0 avoids a division by
    // zero.
    const double norm = sum != 0.0 ? 1.0 / sum : 1.0;
    if (!any)
        return;
    // Builds m arguments and sends them under the selector. args_of fetches what the slot at
    // position i of argv holds for this message and returns false where it has none; symbols and
    // lists too short for position j are passed over too.
    auto mix = [&](symbol *selector, long m, auto args_of) {
        std::vector<atom> out(static_cast<size_t>(m));
        for (long j = 0; j < m; ++j) {
            double acc = 0.0;
            int kind = 0;  // of the first contributing argument
            for (long i = 0; i < argc; ++i) {
                long count = 0;
                atom *args = nullptr;
                if (!args_of(i, count, args) || count <= j || atom_gettype(args + j) == AT_SYMBOL)
                    continue;
                if (kind == 0)
                    kind = static_cast<int>(atom_gettype(args + j));
                acc += atom_getfloat(args + j) * frac_of(atom_getfloat(argv + i)) * norm;
            }
            if (kind == AT_LONG)
                atom_setlong(&out[static_cast<size_t>(j)], rounded(acc));
            else
                atom_setfloat(&out[static_cast<size_t>(j)], acc);
        }
        interp_send(o, selector, out);
    };
    if (presets::dict_isgroup(d)) {
        if (method m = interp_hook(o, "presetinterpmulti")) {
            vorl::as_fn<interpmulti_fn>(m)(o, found.data(), argc, argv, norm);
            return;
        }
        // Without its own mixing, each member of the leading group is mixed with the members at the
        // same position in the other slots' groups of the object.
        const std::vector<_dictionary *> members = presets::dict_members(d);
        for (size_t k = 0; k < members.size(); ++k) {
            if (presets::dict_isgroup(members[k]))
                continue;
            long m = 0;
            atom *own = nullptr;
            presets::dict_arguments(members[k], m, own);
            mix(presets::dict_selector(members[k]), m, [&](long i, long &count, atom *&args) {
                _dictionary *p = found[static_cast<size_t>(i)];
                if (!p)
                    return false;
                const std::vector<_dictionary *> pm = presets::dict_members(p);
                if (k >= pm.size())
                    return false;
                presets::dict_arguments(pm[k], count, args);
                return true;
            });
        }
        return;
    }
    long m = 0;
    atom *own = nullptr;
    presets::dict_arguments(d, m, own);
    mix(presets::dict_selector(d), m, [&](long i, long &count, atom *&args) {
        _dictionary *p = found[static_cast<size_t>(i)];
        if (!p)
            return false;
        presets::dict_arguments(p, count, args);
        return true;
    });
}

void setmultigains(t_jpreset *x, long argc, atom *argv)
{
    for (t_preobj *slot : jpreset_slotlist(x))
        slot->weight = 0.0;
    double sum = 0.0;
    for (long i = 0; i < argc; ++i)
        if (jpreset_slot(x, trunc_of(atom_getfloat(argv + i))))
            sum += frac_of(atom_getfloat(argv + i));
    if (sum == 0.0)
        return;
    for (long i = 0; i < argc; ++i)
        if (t_preobj *slot = jpreset_slot(x, trunc_of(atom_getfloat(argv + i))))
            slot->weight = frac_of(atom_getfloat(argv + i)) / sum;
    // Mode 2 goes with a mix of several slots; jpreset_visualizeinterp sets 1, and a plain recall
    // in jpreset_doexecute goes back to 0.
    x->displaymode = 2;
    jpreset_redraw(x);
}

}  // namespace

void jpreset_visualizeinterp(t_jpreset *x, long a, long b, double t)
{
    x->displaymode = 1;
    for (t_preobj *slot : jpreset_slotlist(x))
        slot->weight = 0.0;
    if (t_preobj *slot = jpreset_slot(x, a))
        slot->weight = 1.0 - t;
    if (t_preobj *slot = jpreset_slot(x, b))
        slot->weight = t;
    jpreset_redraw(x);
}

void jpreset_execute_interp(t_jpreset *x, long a, long b, double t)
{
    // Loaded slots must be bound to their objects before find_in can match the two slots by object
    // pointer.
    jpreset_pendingwork(x);
    if (a <= 0 || b <= 0 || x->busy)
        return;
    t_preobj *sa = jpreset_slot(x, a), *sb = jpreset_slot(x, b);
    if (!sa)
        return;
    if (!sb) {
        jpreset_recall(x, a, false);
        return;
    }
    // The storage gets a single float, slot 3 with t 0.25 as 3.25, and b is not passed on.
    if (object *storage = jpreset_storage(x)) {
        atom f;
        atom_setfloat(&f, static_cast<double>(a) + t);
        atom result;
        object_method_typed(storage, _common_symbols->s_float, 1, &f, &result);
    } else {
        // While this is set, stores, clears and further mixes set off by the sent messages return
        // at once. It has to be lowered after the loop, so the loop skips with continue and does
        // not return.
        x->busy = 1;
        // The first slot decides who is addressed: a message without a counterpart goes out
        // unchanged, a group without one is skipped, and objects found in the second slot alone
        // get nothing.
        for (_dictionary *d : presets::slot_dictionaries(sa)) {
            object *o = presets::getobject(d);
            if (!o)
                continue;
            symbol *selector = presets::dict_selector(d);
            _dictionary *other = find_in(sb, o, selector);
            if (!presets::dict_isgroup(d)) {
                if (other)
                    interpmessage(o, selector, d, other, t);
                else
                    preset_executedictionary(o, d);
            } else if (other) {
                interp_members(o, d, other, t, false);
            }
        }
        x->busy = 0;
    }
    jpreset_visualizeinterp(x, a, b, t);
}

void jpreset_execute_interpmulti(t_jpreset *x, long argc, atom *argv)
{
    static symbol *const recallmulti = gensym("recallmulti");
    if (x->busy)
        return;
    jpreset_pendingwork(x);
    if (object *storage = jpreset_storage(x)) {
        atom result;
        object_method_typed(storage, recallmulti, argc, argv, &result);
        setmultigains(x, argc, argv);
        // setmultigains returns without a redraw when the fractions sum to zero, so the box is
        // redrawn here in either case.
        jpreset_redraw(x);
        return;
    }
    // The first number that names an existing slot supplies the objects, the messages and their
    // order. For 0.5 2.25 3.5 the whole part 0 names no slot, so slot 2 leads if it exists.
    t_preobj *leading = nullptr;
    for (long i = 0; i < argc && !leading; ++i)
        leading = jpreset_slot(x, trunc_of(atom_getfloat(argv + i)));
    if (!leading)
        return;
    x->busy = 1;
    for (_dictionary *d : presets::slot_dictionaries(leading))
        if (object *o = presets::getobject(d))
            sendinterpmulti(x, o, d, argc, argv);
    x->busy = 0;
    setmultigains(x, argc, argv);
}
