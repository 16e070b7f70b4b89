// class_prototype.cpp: class prototype dictionaries, the attribute defaults of each box class, and the
// completion of box dictionaries from them.
#include "patcher/prototypes/class_prototype.h"

#include "kernel/dictionary/dictionary_build.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher_versions.h"
#include "kernel/object/overridden_prototype.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Defaults move in two stages: class_buildprototype walks a class's attributes and fills the
// dictionary that dictionary_prototypefromclass answers for it, and dictionary_copyunique_defaults
// later walks such a dictionary to complete that of a box. The first stage must have run for the
// class, or the second finds nothing to add unless the patcher being built supplies a prototype.
// Both walks go through callbacks; the second carries the target, the class and the choice of
// older defaults in a record on the stack.
symbol *s_default() { static symbol *const s = gensym("default"); return s; }
symbol *s_defaultname() { static symbol *const s = gensym("defaultname"); return s; }
symbol *s_legacydefault() { static symbol *const s = gensym("legacydefault"); return s; }

// The patcher being built, asked for a prototype of its own for the class; null when it has none.
_dictionary *overridden_prototype(vorlclass *c)
{
    // The binding of "#P" is read at each call, so it must be in place by the time a box
    // dictionary is completed.
    return object_overriddenprototype(static_cast<object *>(_common_symbols->s_pound_P->thing), c);
}

// The older default of the class's attribute of that name, when it has one of at least one atom.
bool append_legacy_default(_dictionary *d, vorlclass *c, symbol *key)
{
    long count = 0;
    atom *atoms = nullptr;
    // An answer with no atoms counts as not found, which sends the caller on to the prototype's
    // value.
    const bool found = class_attr_attr_getvalueof(c, key, s_legacydefault(), &count, &atoms) == 0 && count > 0;
    // One atom is stored plain and several as one atomarray: a four-number colour becomes a single
    // entry holding 4 atoms.
    if (found && count == 1)
        dictionary_appendatom(d, key, atoms);
    else if (found)
        dictionary_appendatomarray(d, key, reinterpret_cast<object *>(atomarray_new(count, atoms)));
    sysmem_freeptr(atoms);
    return found;
}

}  // namespace

long class_attr_prototype_cb(_attr *attr, vorlclass *c)
{
    if (!attr || !c)
        return 0;
    symbol *source = object_attr_get(attr, s_default())       ? s_default()
                     : object_attr_get(attr, s_defaultname()) ? s_defaultname()
                                                              : nullptr;
    if (!source)
        return 0;
    if (_dictionary *d = dictionary_prototypefromclass(c))
        dictionary_appendattribute(d, attr->name, source, &attr->ob);
    return 0;
}

void class_buildprototype(vorlclass *c)
{
    // The walk hands over each attribute first and c second, the order of the callback's
    // parameters.
    if (c && c->attributes)
        hashtab_objfunall(c->attributes, vorl::as_fn<linklist_item_fn>(vorl::as_method(class_attr_prototype_cb)), c);
}

_dictionary *class_cloneprototype(vorlclass *c)
{
    _dictionary *prototype = dictionary_prototypefromclass(c);
    _dictionary *copy = prototype ? dictionary_clone(prototype) : dictionary_new();
    // The mark is set after cloning, on the copy alone.
    if (copy)
        dictionary_readonly(copy, 1);
    return copy;
}

void dictionary_copyunique_defaults_cb(_dictionary_entry *entry, copyunique_defaults_record *record)
{
    symbol *key = dictionary_entry_getkey(entry);
    _dictionary *d = record->d;
    // A key already present wins whatever its value, so what a box saved is not overwritten.
    if (!key || dictionary_hasentry(d, key))
        return;
    // Without an older default for this key, the prototype's value is used below even in a legacy
    // load.
    if (record->legacy && append_legacy_default(d, record->c, key))
        return;
    atom value{};
    dictionary_entry_getvalue(entry, &value);
    if (atom_gettype(&value) != AT_OBJECT) {
        dictionary_appendatom(d, key, &value);
        return;
    }
    auto *inner = static_cast<object *>(atom_getobj(&value));
    // Cloning keeps the box dictionary from sharing an object with the prototype.
    if (inner && class_clonable(object_class(inner))) {
        dictionary_appendobject(d, key, static_cast<object *>(object_clone(inner)));
        return;
    }
    // An object atom holding null lands here too, hence the "<NULL>" in place of a class name.
    cpost("dictionary_copyunique_defaults_cb: non-clonable entity for key %s; class is %s", key->name,
          inner ? object_classname(inner)->name : "<NULL>");
    dictionary_appendobject(d, key, nullptr);
}

void dictionary_copyunique_defaults(_dictionary *d, vorlclass *c)
{
    if (!d || !c)
        return;
    // The patcher's prototype replaces the class's whole; keys it lacks are not looked up in the
    // class's.
    _dictionary *source = overridden_prototype(c);
    if (!source)
        source = dictionary_prototypefromclass(c);
    if (!source)
        return;
    copyunique_defaults_record record{d, c, jpatcher_dictionary_modernui(nullptr) == 0};
    dictionary_funall(source, vorl::as_method(dictionary_copyunique_defaults_cb), &record);
}
