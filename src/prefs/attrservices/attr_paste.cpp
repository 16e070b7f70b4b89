// attr_paste.cpp: pasting one copied attribute value onto objects: a fill's entries, else the first
// copied value that fits the attribute (a colour, an on/off, values of the same count and kinds), over
// an object list as one undoable step of its patcher's controller.
#include <cstring>
#include <vector>

#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dynamiccolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/objectlist.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace {

// Pastes values kept in a dictionary onto one object or a whole object list. The list version
// finds the controller of the first object's patcher and runs the single-object version over the
// list inside one transaction, between two saves of the attribute. The single-object version goes
// by name first and, failing that, takes the first entry that suits the attribute's style and
// current value. The key list it walks is held by a guard that frees it on every return.
struct Keys {
    long count = 0;
    symbol **names = nullptr;
    _dictionary *d;
    explicit Keys(_dictionary *from) : d(from) { dictionary_getkeys_ordered(d, &count, &names); }
    Keys(const Keys &) = delete;
    Keys &operator=(const Keys &) = delete;
    ~Keys() { dictionary_freekeys(d, count, names); }
};

// Gives -1 when the key cannot be read, so nothing is set, and otherwise the setter's own result.
long apply_key(_dictionary *d, symbol *key, object *x, symbol *name)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(d, key, &count, &atoms) != 0)
        return -1;
    return object_attr_setvalueof_ext(x, name, count, atoms);
}

bool numeric(const atom &a) { return a.type == AT_LONG || a.type == AT_FLOAT; }

// Numbers from 0 to 1, as colour channels are.
bool in_unit_range(long count, const atom *atoms)
{
    for (long i = 0; i < count; ++i)
        if (!numeric(atoms[i]) || atom_getfloat(atoms + i) < 0 || atom_getfloat(atoms + i) > 1)
            return false;
    return true;
}

// Whether copied values fit an attribute of that style holding the current values.
bool fits(object *x, symbol *name, symbol *style, long count, const atom *values, const vorl::owned_atoms &current)
{
    static symbol *const rgba = gensym("rgba");
    static symbol *const onoff = gensym("onoff");
    if (style == rgba) {
        // A colour that follows dynamic colours takes any count, three colour values (no alpha) too.
        const bool dynamic = object_attr_dynamiccolor_supported(x, name);
        // With four values held, 0.2 0.4 0.6 1 fits any colour, but 0.2 0.4 0.6 fits only a
        // dynamic one.
        return (atoms_could_be_rgba(count, const_cast<atom *>(values)) || (dynamic && count == 3 && in_unit_range(3, values))) &&
               (count == current.ac || dynamic);
    }
    if (count != current.ac)
        return false;
    // The value must be a long: 1 fits, while 2 and the float 1.0 do not.
    if (current.ac == 1 && style == onoff)
        return values[0].type == AT_LONG && atom_getlong(values) <= 1;
    for (long i = 0; i < count; ++i) {
        // Long and float stand in for each other, so 3 fits where 2.5 is held, but a symbol does
        // not.
        const atom &now = current.av[i], &given = values[i];
        if (now.type != given.type && !(numeric(now) && numeric(given)))
            return false;
    }
    return true;
}

}  // namespace

long atoms_could_be_rgba(long count, atom *atoms)
{
    // Only the first four values are looked at; a longer list passes on them alone, and fits
    // compares the count itself.
    return count >= 4 && atoms && in_unit_range(4, atoms) ? 1 : 0;
}

long dictionary_applyattributes(_dictionary *attributes, object *x, symbol *name)
{
    if (!attributes || !x || !name)
        return -1;
    Keys keys(attributes);
    // A fill is spread over attributes whose names begin with its own: for a fill abc, the keys
    // abc_x and abc_y are each set under their own name. An exact key ends the search with its
    // result, whereas prefixed keys count as success whatever the setter answers.
    if (object_attr_getfill(x, name)) {
        bool applied = false;
        const size_t length = std::strlen(name->name);
        for (long i = 0; i < keys.count; ++i) {
            symbol *key = keys.names[i];
            if (key == name)
                return apply_key(attributes, key, x, name);
            if (std::strncmp(key->name, name->name, length) == 0) {
                apply_key(attributes, key, x, key);
                applied = true;
            }
        }
        if (applied)
            return 0;
    } else if (dictionary_hasentry(attributes, name)) {
        return apply_key(attributes, name, x, name);
    }
    symbol *style = object_attr_attr_getsym(x, name, _common_symbols->s_style);
    vorl::owned_atoms current;
    object_attr_getvalueof_ext(x, name, &current.ac, &current.av);
    // Keys are tried in the dictionary's order, so of two fitting entries the earlier one is set.
    for (long i = 0; i < keys.count; ++i) {
        long count = 0;
        atom *values = nullptr;
        if (dictionary_getatoms(attributes, keys.names[i], &count, &values) == 0 && values &&
            fits(x, name, style, count, values, current))
            return object_attr_setvalueof_ext(x, name, count, values);
    }
    return -1;
}

void objectlist_apply(objectlist *x, symbol *name, _dictionary *attributes)
{
    static symbol *const pasteattr = gensym("pasteattr");
    object *first = x ? objectlist_getfirst(&x->ob) : nullptr;
    if (!first || !name || !attributes)
        return;
    object *patcher = nullptr;
    object_obex_lookup(first, _common_symbols->s_pound_P, &patcher);
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    long count = 0;
    atom *things = nullptr;
    objectlist_toatoms(x, &count, &things);
    if (controller) {
        jpatchercontroller_begintransaction_localized(controller, pasteattr);
        // Saved once before the first value is set and once after the last, over the same atoms,
        // so things must live until both are done.
        jpatchercontroller_saveattr(controller, 0, count, things, name);
    }
    for (long i = 0; i < x->count; ++i)
        if (x->objects[i])
            dictionary_applyattributes(attributes, x->objects[i], name);
    if (controller) {
        jpatchercontroller_saveattr(controller, 1, count, things, name);
        jpatchercontroller_endtransaction(controller);
    }
    sysmem_freeptr(things);
}
