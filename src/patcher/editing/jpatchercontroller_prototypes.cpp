// jpatchercontroller_prototypes.cpp: applying a saved object prototype to a box as one undoable step:
// its attribute values set on the box where it is, or a box made from it taking the box's place.
#include <cstdio>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/editing/jpatchercontroller_prototypes.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/binbuf.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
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

// The prototype as a copy dictionary ("boxes" holding its box), the caller's; null without one. One in
// the older text form is pasted into a patcher made for it and its first box copied out.
_dictionary *prototype_boxes(symbol *classname, symbol *name)
{
    _dictionary *d = nullptr;
    if (prototype_getdictionary(classname, name, &d) == 0 && d)
        return d;
    binbuf *b = nullptr;
    if (prototype_getbinbuf(classname, name, &b) != 0 || !b)
        return nullptr;
    auto *scratch = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    if (scratch && jpatcher_pastefrombinbuf(scratch, b, 1) == 0) {
        const std::vector<void *> boxes = jpatcher_listitems(scratch->boxes);
        atom first;
        if (!boxes.empty()) {
            atom_setobj(&first, boxes.front());
            jpatchercontroller_copytodictionary(scratch->controller, 1, &first, &d);
        }
    }
    if (scratch)
        object_free(scratch);
    object_free(b);
    return d;
}

// "<Apply Prototype> (name)", at most 255 bytes.
void transaction_title(symbol *name, char (&title)[256])
{
    static symbol *const transactions = gensym("transactions");
    static symbol *const applyprototype = gensym("applyprototype");
    const char *label = interface_preferences_localize(transactions, applyprototype);
    std::snprintf(title, sizeof title, "%s (%s)", label ? label : "", name->name);
}

}  // namespace

long jpatchercontroller_applyboxprototype(object *controller, t_jbox *box, symbol *name, long flags)
{
    _dictionary *prototype = controller && box && name ? prototype_boxes(jbox_getclassname(box), name) : nullptr;
    if (!prototype)
        return -1;
    char title[256];
    transaction_title(name, title);
    jpatchercontroller_begintransaction(controller, title);
    atom target;
    atom_setobj(&target, box);
    jpatchercontroller_replaceboxes(controller, prototype, 1, &target, flags);
    jpatchercontroller_endtransaction(controller);
    object_free(prototype);
    return -1;
}

long jpatchercontroller_applychangesfromboxprototype(object *controller, t_jbox *box, symbol *name)
{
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
    char title[256];
    transaction_title(name, title);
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
