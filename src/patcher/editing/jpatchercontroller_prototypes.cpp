// jpatchercontroller_prototypes.cpp: applying the attribute values of a saved object prototype to a box
// as one undoable step, leaving the box where it is.
#include <cstdio>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_prototypes.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The first box dictionary of a prototype's "boxes"; null when any part is missing.
_dictionary *first_box(_dictionary *prototype)
{
    object *boxes = nullptr;
    atom first{};
    object *holder = nullptr;
    object *inner = nullptr;
    if (dictionary_getatomarray(prototype, gensym("boxes"), &boxes) != 0 || !boxes ||
        atomarray_getindex(reinterpret_cast<_atomarray *>(boxes), 0, &first) != 0 || atom_gettype(&first) != AT_OBJECT)
        return nullptr;
    holder = static_cast<object *>(atom_getobj(&first));
    if (dictionary_getdictionary(reinterpret_cast<_dictionary *>(holder), _common_symbols->s_box, &inner) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(inner);
}

// Whether the user may read the attribute on the box or on the object in it.
bool readable(t_jbox *box, symbol *name)
{
    object *held = jbox_get_object(box);
    return (object_attr_get(box, name) && object_attr_usercanget(box, name)) ||
           (held && held != &box->b_ob && object_attr_get(held, name) && object_attr_usercanget(held, name));
}

}  // namespace

long jpatchercontroller_applychangesfromboxprototype(object *controller, t_jbox *box, symbol *name)
{
    static symbol *const transactions = gensym("transactions");
    static symbol *const applyprototype = gensym("applyprototype");
    _dictionary *prototype = nullptr;
    if (!controller || !box || !name ||
        prototype_getdictionary(jbox_getclassname(box), name, &prototype) != 0 || !prototype)
        return -1;
    _dictionary *d = first_box(prototype);
    long count = 0;
    symbol **keys = nullptr;
    if (!d || dictionary_getkeys(d, &count, &keys) != 0) {
        object_free(prototype);
        return -1;
    }
    const char *label = interface_preferences_localize(transactions, applyprototype);
    char title[256];
    std::snprintf(title, sizeof title, "%s (%s)", label ? label : "", name->name);
    jpatchercontroller_begintransaction(controller, title);
    atom target;
    atom_setobj(&target, box);
    for (long i = 0; i < count; ++i) {
        symbol *key = keys[i];
        long argc = 0;
        atom *argv = nullptr;
        if (key == _common_symbols->s_patching_rect || key == _common_symbols->s_presentation_rect ||
            !readable(box, key) || dictionary_getatoms(d, key, &argc, &argv) != 0)
            continue;
        jpatchercontroller_setattr(controller, 1, &target, key, -1, argc, argv);
    }
    jpatchercontroller_endtransaction(controller);
    dictionary_freekeys(d, count, keys);
    object_free(prototype);
    return 0;
}
