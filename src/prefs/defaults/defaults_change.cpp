// defaults_change.cpp: changing a named default and what follows: the change heard by patchers (at once
// or batched in a transaction), applied to every object that still holds the old default, and the
// default that applies to one object found and compared with its value.
#include <cmath>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "prefs/defaults/defaults_state.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dynamiccolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::prefs::defaults_of;

// Carries a change of a named default to the objects that use it. Setting a default either
// notifies at once or records the change until the transaction ends; a patcher hears the message
// in its notify handler and walks itself and its boxes. An object takes the new value only if it
// still holds the old one, unless it follows a dynamic colour, which is reapplied instead. A
// transaction must be begun before the changes it gathers and ended for them to be heard.
symbol *dsym(const char *s) { return gensym(s); }

// An object value (an atom array or dictionary) held as the default's one atom.
object *object_value(object *attr)
{
    long ac = 0;
    atom *av = nullptr;
    object *held = nullptr;
    if (object_attr_getvalueof(attr, dsym("value"), &ac, &av) == 0 && ac == 1 && atom_gettype(av) == AT_OBJECT)
        held = static_cast<object *>(atom_getobj(av));
    sysmem_freeptr(av);
    return held;
}

// An empty vector stands for no value, whether the count or the pointer says so.
std::vector<atom> atoms_of(long ac, const atom *av) { return ac > 0 && av ? std::vector<atom>(av, av + ac) : std::vector<atom>{}; }

// The defaults object an object's own defaults override the global ones with: its own, else its
// patcher's.
object *own_defaults(object *x)
{
    object *own = nullptr;
    if (object_obex_lookup(x, dsym("defaults"), &own) == 0 && defaults_of(own))
        return own;
    object *patcher = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0 && patcher &&
        object_obex_lookup(patcher, dsym("defaults"), &own) == 0 && defaults_of(own))
        return own;
    return nullptr;
}

// Only one set of own defaults is consulted: if x has its own but they lack this attribute, the
// lookup goes straight to the global ones and passes over its patcher's.
object *applicable_default(object *x, symbol *attrname)
{
    symbol *classname = object_classname(x);
    if (object *own = own_defaults(x))
        if (object *attr = defaults_class_attr_get(own, classname, attrname))
            return attr;
    return defaults_class_attr_get(defaults_getinstance(), classname, attrname);
}

bool has_named_default(object *x, symbol *attrname)
{
    return object_attr_attr_get(x, attrname, dsym("defaultname")) != nullptr;
}

// The object's value still equal to the old default (most values fit the caller's room) takes the new one.
void set_if_untouched(object *x, t_defaults_change *change)
{
    atom room[16];
    long ac = 16;
    atom *av = room;
    object_attr_getvalueof(x, change->attrname, &ac, &av);
    const bool untouched = vorl::prefs::same_atoms(ac, av, change->oldcount, change->oldvalues);
    // Only memory the getter put in place of the array on the stack may be freed.
    if (av != room)
        sysmem_freeptr(av);
    if (untouched)
        object_attr_setvalueof(x, change->attrname, change->newcount, change->newvalues);
}

// The patcher, then each of its boxes' objects. The box list is read straight: asking each box for the
// next through the patcher interface costs an attribute lookup per box.
void apply_to_boxes(object *patcher, void (*apply)(object *x, void *data), void *data)
{
    apply(patcher, data);
    for (void *box : jpatcher_listitems(reinterpret_cast<_jpatcher *>(patcher)->boxes))
        if (object *x = jbox_get_object(static_cast<t_jbox *>(box)))
            apply(x, data);
}

// One change applied to a patcher and its boxes. What the class declares of the attribute (a named
// default, a dynamic colour) is asked once per class, not per box: under 10,000 boxes of one class
// those questions would cost more than the change itself.
struct ChangeApplication {
    t_defaults_change *change;
    vorlclass *checked = nullptr;
    bool named = false, dynamic = false;
};

void apply_change(object *x, void *data)
{
    auto *a = static_cast<ChangeApplication *>(data);
    // Only the class last seen is remembered, so the answers hold for a run of boxes: for classes
    // A A B A the questions are asked at the first, third and fourth. The patcher itself comes
    // first and is checked in the same way.
    if (vorlclass *c = object_class(x); c != a->checked) {
        a->checked = c;
        a->named = object_classname(x) == a->change->classname && has_named_default(x, a->change->attrname);
        a->dynamic = a->named && object_attr_dynamiccolor_supported(x, a->change->attrname) != 0;
    }
    if (!a->named)
        return;
    // Whether the dynamic colour is switched on can differ between boxes of one class, so unlike
    // the support for it this is asked for each box.
    if (a->dynamic && object_attr_dynamiccolor_geton(x, a->change->attrname)) {
        object_attr_dynamiccolor_apply(x, a->change->attrname);
        return;
    }
    set_if_untouched(x, a->change);
}

struct TransactionApply {
    object *defaults;
};

void apply_transaction(object *x, void *data)
{
    defaults_update_transaction_object_apply(static_cast<TransactionApply *>(data)->defaults, x);
}

// Boxes made after a change start from the new default: their class prototype holds it.
void follow_in_prototype(symbol *classname, symbol *attrname, long ac, atom *av)
{
    vorlclass *c = class_findbyname(_common_symbols->s_box, classname);
    if (!c)
        c = class_findbyname(_common_symbols->s_nobox, classname);
    // Only an attribute the prototype already has is rewritten; a class without a prototype, or a
    // prototype without the entry, is left as it is.
    if (_dictionary *prototype = c && attrname ? dictionary_prototypefromclass(c) : nullptr)
        if (dictionary_hasentry(prototype, attrname))
            dictionary_appendatoms(prototype, attrname, ac, av);
}

}  // namespace

// The result is a copy, so it outlives a later change of the default; defaults_attr_set relies on
// this for the old values.
std::vector<atom> vorl::prefs::default_value(object *attr)
{
    long ac = 0;
    atom *av = nullptr;
    if (object *held = object_value(attr))
        object_method(held, dsym("getatoms"), &ac, &av);
    else
        object_attr_getvalueof(attr, dsym("value"), &ac, &av);
    std::vector<atom> value = atoms_of(ac, av);
    sysmem_freeptr(av);
    return value;
}

// Numbers match within 1e-6 whatever their kind, so 1 equals 1.0 and 0.5 equals 0.5000005. Symbols
// and objects match by pointer, so two objects with equal contents differ. The counts must agree,
// and two empty lists are the same.
bool vorl::prefs::same_atoms(long ac, const atom *av, long bc, const atom *bv)
{
    if (ac != bc)
        return false;
    for (long i = 0; i < ac; ++i) {
        if (atom_gettype(av + i) == AT_FLOAT && atom_gettype(bv + i) == AT_FLOAT) {
            if (std::fabs(av[i].value.floatval - bv[i].value.floatval) > 1e-6)
                return false;
            continue;
        }
        const bool a_number = atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT;
        const bool b_number = atom_gettype(bv + i) == AT_LONG || atom_gettype(bv + i) == AT_FLOAT;
        if (a_number && b_number) {
            if (std::fabs(atom_getfloat(av + i) - atom_getfloat(bv + i)) > 1e-6)
                return false;
        } else if (atom_gettype(av + i) != atom_gettype(bv + i) ||
                   (atom_gettype(av + i) == AT_SYMBOL ? atom_getsym(av + i) != atom_getsym(bv + i)
                                                       : atom_getobj(av + i) != atom_getobj(bv + i))) {
            return false;
        }
    }
    return true;
}

bool &vorl::prefs::defaults_changed_mark()
{
    static bool changed = false;
    return changed;
}

// The caller's buffer is used when it has room; with room for 2 atoms and a value of 4, a new
// block is put into av instead. A default without a value gives a count of 0 and success, leaving
// av alone; -4 means the allocation failed.
long defaults_attr_get(object *, object *attr, long *ac, atom **av)
{
    std::vector<atom> value = vorl::prefs::default_value(attr);
    if (value.empty()) {
        *ac = 0;
        return 0;
    }
    if (!*av || *ac < static_cast<long>(value.size())) {
        *av = static_cast<atom *>(sysmem_newptr(static_cast<long>(value.size() * sizeof(atom))));
        if (!*av)
            return -4;
    }
    std::copy(value.begin(), value.end(), *av);
    *ac = static_cast<long>(value.size());
    return 0;
}

long defaults_attr_set(object *x, object *attr, long ac, atom *av)
{
    vorl::prefs::t_defaults *d = defaults_of(x);
    std::vector<atom> old = vorl::prefs::default_value(attr);
    // A default that holds no value yet is not set here, and the answer is still 0.
    if (!d || old.empty() || ac < 1 || !av)
        return 0;
    std::vector<atom> fresh(av, av + ac);
    // The change points into old and fresh, so it is good only during this call; a transaction
    // copies the vectors instead.
    t_defaults_change change{x,
                             static_cast<long>(old.size()),
                             old.data(),
                             object_attr_getsym(attr, dsym("attrname")),
                             object_attr_getsym(attr, dsym("classname")),
                             ac,
                             fresh.data(),
                             reinterpret_cast<_attr *>(attr)->name};
    if (d->state->intransaction) {
        // The first old value and the last new one are kept: 10 to 12 to 14 within one transaction
        // is recorded as 10 to 14, so objects still at 10 match at the end although the default
        // has held 12 in between.
        auto [at, first] = d->state->transaction.try_emplace({change.classname, change.attrname});
        if (first)
            at->second.oldvalues = old;
        at->second.newvalues = fresh;
        at->second.defaultname = change.defaultname;
    } else {
        // Sent before the default itself is stored: a listener that reads the default now still
        // gets the old value, and finds the new one in the change.
        object_notify(x, dsym("defaultvaluechanged"), &change);
    }
    // A held object stays in place and only its contents are replaced; setting the attribute would
    // put plain atoms where the object was.
    if (object *held = object_value(attr))
        object_method(held, dsym("setatoms"), ac, av);
    else
        object_attr_setvalueof(attr, dsym("value"), ac, fresh.data());
    // Class prototypes are not tied to one patcher, so a change to a patcher's or an object's own
    // defaults must not reach them.
    if (x == defaults_getinstance()) {
        vorl::prefs::defaults_changed_mark() = true;
        follow_in_prototype(change.classname, change.attrname, ac, fresh.data());
    }
    return 0;
}

// The allocated flag tells who frees the atoms: 1 means the caller, with sysmem_freeptr, and 0
// means the caller must leave them alone. The answer is -1 when no default applies, and av is then
// not written.
long defaults_attr_getvalueof(object *x, symbol *attrname, long *ac, atom **av, char *allocated)
{
    if (allocated)
        *allocated = 0;
    object *attr = x && attrname ? applicable_default(x, attrname) : nullptr;
    if (!attr)
        return -1;
    if (object *held = object_value(attr)) {
        object_method(held, dsym("getatoms"), ac, av);
        return 0;
    }
    *ac = 0;
    *av = nullptr;
    object_attr_getvalueof(attr, dsym("value"), ac, av);
    if (allocated)
        *allocated = 1;
    return 0;
}

// Gives 0 both for a differing value and where no default applies, so 0 alone does not show that
// the value was changed.
long defaults_comparevalue(object *x, symbol *attrname)
{
    long dc = 0, vc = 0;
    atom *dv = nullptr, *vv = nullptr;
    char allocated = 0;
    if (defaults_attr_getvalueof(x, attrname, &dc, &dv, &allocated) != 0)
        return 0;
    object_attr_getvalueof(x, attrname, &vc, &vv);
    const bool same = vorl::prefs::same_atoms(vc, vv, dc, dv);
    sysmem_freeptr(vv);
    if (allocated)
        sysmem_freeptr(dv);
    return same ? 1 : 0;
}

// Unlike apply_change, this does not check the class or the named default; the caller has to have
// done so, as the transaction's loop does.
void defaults_setdefaultvalue(object *x, t_defaults_change *change)
{
    if (!x || !change || !change->attrname)
        return;
    if (object_attr_dynamiccolor_supported(x, change->attrname) && object_attr_dynamiccolor_geton(x, change->attrname)) {
        object_attr_dynamiccolor_apply(x, change->attrname);
        return;
    }
    set_if_untouched(x, change);
}

// This is a flag and not a count: a second begin changes nothing, and the first end closes the
// transaction.
void defaults_update_transaction_begin(object *defaults)
{
    if (vorl::prefs::t_defaults *d = defaults_of(defaults))
        d->state->intransaction = true;
}

void defaults_update_transaction_end(object *defaults)
{
    vorl::prefs::t_defaults *d = defaults_of(defaults);
    if (!d || !d->state->intransaction)
        return;
    // Patchers read the recorded changes while this notification runs, so the record may be
    // cleared only afterwards.
    object_notify(defaults, dsym("defaultupdatetransaction"), nullptr);
    d->state->transaction.clear();
    d->state->intransaction = false;
}

void defaults_update_transaction_object_apply(object *defaults, object *x)
{
    vorl::prefs::t_defaults *d = defaults_of(defaults);
    if (!d || !x)
        return;
    symbol *classname = object_classname(x);
    for (auto &[key, recorded] : d->state->transaction) {
        if (key.first != classname || !has_named_default(x, key.second))
            continue;
        t_defaults_change change{defaults,
                                 static_cast<long>(recorded.oldvalues.size()),
                                 recorded.oldvalues.data(),
                                 key.second,
                                 key.first,
                                 static_cast<long>(recorded.newvalues.size()),
                                 recorded.newvalues.data(),
                                 recorded.defaultname};
        defaults_setdefaultvalue(x, &change);
    }
}

long defaults_setowndefaults(object *x, object *defaults)
{
    if (!x || !defaults_of(defaults) || object_obex_store(x, dsym("defaults"), defaults) != 0)
        return -1;
    // A patcher has to be attached to its own defaults to hear their changes; for other objects
    // they are only stored for lookup.
    if (object_classname(x) == dsym("jpatcher"))
        object_attach_byptr(x, defaults);
    return 0;
}

void defaults_attachpatcher(object *patcher)
{
    if (object *global = patcher ? defaults_getinstance() : nullptr)
        object_attach_byptr(patcher, global);
}

void defaults_detachpatcher(object *patcher)
{
    if (object *global = patcher ? defaults_getinstance() : nullptr)
        object_detach_byptr(patcher, global);
    vorl::prefs::patcher_defaults_forget(patcher);
}

void defaults_patcher_notify(object *patcher, symbol *message, void *sender, void *data)
{
    static symbol *const changed = dsym("defaultvaluechanged");
    static symbol *const transaction = dsym("defaultupdatetransaction");
    if (!patcher || (message != changed && message != transaction) || !defaults_of(static_cast<object *>(sender)))
        return;
    object *own = nullptr;
    if (object_obex_lookup(patcher, dsym("defaults"), &own) != 0 || !defaults_of(own))
        own = nullptr;
    if (message == changed) {
        auto *change = static_cast<t_defaults_change *>(data);
        // The patcher's own defaults hide a change made elsewhere only if they have that class and
        // attribute themselves; otherwise the change goes on to the boxes.
        if (!change || (own && own != sender && defaults_class_attr_get(own, change->classname, change->attrname)))
            return;
        ChangeApplication application{change};
        apply_to_boxes(patcher, apply_change, &application);
    } else {
        // This message carries no change, so there is no single attribute to look up; only the
        // sender is compared with the patcher's own defaults.
        if (own && own != sender)
            return;
        TransactionApply apply{static_cast<object *>(sender)};
        apply_to_boxes(patcher, apply_transaction, &apply);
    }
}
