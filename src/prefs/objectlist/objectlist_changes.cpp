// objectlist_changes.cpp: changing, adding and deleting an attribute on every object of a list, through
// the patcher controller where the change is to be undoable, and attaching, notifying and redrawing
// all of them.
#include <vector>

#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher_notify.h"
#include "prefs/objectlist/objectlist_members.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/objectlist.h"
#include "vorl/style.h"

using vorl::prefs::members;

namespace {

// What the controller edits for an object: the box holding it, else the object itself (a cord).
atom edited_atom(object *o)
{
    // The lookup fills box before box is tested, so a failed lookup and a null result both fall
    // back to o.
    object *box = nullptr;
    atom a;
    atom_setobj(&a, object_obex_lookup(o, _common_symbols->s_pound_B, &box) == 0 && box ? box : o);
    return a;
}

std::vector<atom> edited_atoms(objectlist *x)
{
    // Null members are left out, so the result can be shorter than the list and its indices need
    // not match the list's.
    std::vector<atom> out;
    for (object *o : members(x))
        if (o)
            out.push_back(edited_atom(o));
    return out;
}

// The answer depends on o as well as on the name, so callers ask again for each object instead of
// reusing one result.
symbol *mapped_name(object *o, symbol *name) { return object_attr_attrname_forstylemap(o, name); }

}  // namespace

// Hands all the objects to the controller in one call and returns its result; a list without a
// single non-null member gives -1.
long objectlist_setattr(objectlist *x, symbol *name, object *controller, long count, atom *values)
{
    std::vector<atom> things = edited_atoms(x);
    if (!controller || !name || things.empty() || count < 0 || (count > 0 && !values))
        return -1;
    const long n = static_cast<long>(things.size());
    // Only a lone dictionary atom takes the dictionary route; with more than one value the atoms
    // are passed on as they are. Symbols are unique, so class names compare by pointer.
    if (count == 1 && atom_gettype(values) == AT_OBJECT &&
        object_classname(atom_getobj(values)) == _common_symbols->s_dictionary)
        return jpatchercontroller_dictionary_setattr(controller, name, static_cast<_dictionary *>(atom_getobj(values)),
                                                     -1, n, things.data());
    return jpatchercontroller_setattr(controller, n, things.data(), name, -1, count, values);
}

// Makes one controller call per object, since the resolved name can differ between them. The
// results of those calls are dropped: an empty list returns 0 here, where objectlist_setattr
// returns -1.
long objectlist_setmappedattr(objectlist *x, symbol *name, object *controller, long count, atom *values)
{
    if (!controller || !name || count < 0 || (count > 0 && !values))
        return -1;
    for (object *o : members(x)) {
        if (!o)
            continue;
        atom thing = edited_atom(o);
        jpatchercontroller_setattr(controller, 1, &thing, mapped_name(o, name), -1, count, values);
    }
    return 0;
}

// Sends each object's present value back through the controller together with flag, in the place
// where the two setters above pass -1. An object whose value can't be read is skipped and the
// result is still 0.
long objectlist_setinherited(objectlist *x, symbol *name, object *controller, long flag)
{
    if (!controller || !name)
        return -1;
    for (object *o : members(x)) {
        if (!o)
            continue;
        symbol *own = mapped_name(o, name);
        // Declared inside the loop so that no count or pointer carries over from the previous
        // object.
        vorl::owned_atoms value;
        if (object_attr_getvalueof(o, own, &value.ac, &value.av) != 0)
            continue;
        atom thing = edited_atom(o);
        jpatchercontroller_setattr(controller, 1, &thing, own, flag, value.ac, value.av);
    }
    return 0;
}

// Takes no controller from the caller: a patcher that has one goes through it, and everything
// else, a patcher without one included, is set directly.
long objectlist_attr_setvalueof(objectlist *x, symbol *name, long count, atom *values)
{
    if (!name || count < 0 || (count > 0 && !values))
        return -1;
    for (object *o : members(x)) {
        if (!o)
            continue;
        // Stays null when no patcher is found for the object; the event context then gets a null
        // top patcher.
        object *patcher = nullptr;
        const bool is_patcher = object_classname(o) == _common_symbols->s_jpatcher;
        if (is_patcher)
            patcher = o;
        else
            object_obex_lookup(o, _common_symbols->s_pound_P, &patcher);
        // A change made here counts as the user's, in the patcher it happens in.
        eventcontext_begin(0, 0, 0, patcher ? jpatcher_get_toppatcher(patcher) : nullptr);
        if (object *controller = is_patcher ? jpatcher_get_controller(o) : nullptr)
            jpatchercontroller_setpatcherattr(controller, name, count, values);
        else
            object_attr_setvalueof(o, name, count, values);
        // Closes the context begun above for this same object, so nothing between the two may
        // leave the loop body early.
        eventcontext_end();
    }
    return 0;
}

// Returns the first attribute that was really added, or null if none was; a failure on one object
// does not stop the others.
object *objectlist_addattr(objectlist *x, symbol *name, symbol *type, long flags, long count, atom *values)
{
    object *first = nullptr;
    if (!name)
        return nullptr;
    for (object *o : members(x)) {
        auto *attr = o ? static_cast<object *>(attribute_new(name->name, type, flags, nullptr, nullptr)) : nullptr;
        if (!attr)
            continue;
        // A refused attribute belongs to no object and is freed here; an accepted one must not be.
        if (object_addattr(o, attr) != 0) {
            object_free(attr);
            continue;
        }
        // The value and "instanceattr" both reach the attribute by name, so they can follow only
        // once it has been added.
        object_attr_setvalueof(o, name, count, values);
        object_attr_addattr_parse(o, name->name, "instanceattr", _common_symbols->s_long, 0, "1");
        if (!first)
            first = attr;
    }
    return first;
}

void objectlist_deleteattr(objectlist *x, symbol *name)
{
    for (object *o : members(x))
        if (o && name)
            object_deleteattr(o, name);
}

void objectlist_attach(objectlist *x, object *client)
{
    // The loop runs over the copy that members returns, so it is not disturbed if a call adds to
    // or removes from the list itself.
    for (object *o : members(x))
        if (o && client)
            object_attach_byptr_register(client, o, _common_symbols->s_box);
}

void objectlist_detach(objectlist *x, object *client)
{
    for (object *o : members(x))
        if (o && client)
            object_detach_byptr(client, o);
}

void objectlist_notify(objectlist *x, symbol *message, void *data)
{
    for (object *o : members(x))
        if (o)
            object_notify(o, message, data);
}

void objectlist_redraw(objectlist *x)
{
    static symbol *const changed = gensym("changed");
    for (object *o : members(x)) {
        symbol *classname = o ? object_classname(o) : nullptr;
        if (!classname)
            continue;
        // Patchers and cords are picked out first because the last branch casts to a box; there
        // edited_atom turns an object held by a box into that box.
        if (classname == _common_symbols->s_jpatcher)
            jpatcher_redraw(reinterpret_cast<_jpatcher *>(o));
        else if (classname == _common_symbols->s_jpatchline)
            object_notify(o, changed, nullptr);
        else
            jbox_redraw(reinterpret_cast<t_jbox *>(edited_atom(o).value.obj));
    }
}
