// dictobj_coll.cpp: "pull_from_coll" and "push_to_coll": a dictionary box trades its entries with a
// named coll, reading the coll's shared data bound to its name and storing through a temporary coll
// of that name. Both run on the main thread, queued as calls owned by the box when sent from elsewhere.
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "objects/dictobj/coll_data.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "objects/dictobj/dictobj_box.h"
#include "vorl/atomarray.h"
#include "vorl/string_object.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::dictobj::CollData;
using vorl::dictobj::CollEntry;
using vorl::dictobj::DictBox;

// The shared data bound to the name, checked to be a coll's before any of its fields is read; null,
// with the error posted, otherwise.
CollData *bound_coll(DictBox *x, symbol *name)
{
    if (!name->thing) {
        object_error(&x->ob, "%s is not an object reference", name->name);
        return nullptr;
    }
    static symbol *const data_class = gensym(vorl::dictobj::coll_data_class);
    object *bound = vorl::symbol_boundobject(name);
    auto *coll = reinterpret_cast<CollData *>(bound);
    if (!bound || object_classname(bound) != data_class || coll->name != name) {
        object_error(&x->ob, "%s is not a valid coll reference", name->name);
        return nullptr;
    }
    return coll;
}

long pull_entry(void *item, void *arg)
{
    const auto *entry = static_cast<const CollEntry *>(item);
    auto *d = static_cast<_dictionary *>(arg);
    symbol *key = nullptr;
    if (entry->flags & vorl::dictobj::coll_key_symbol) {
        key = entry->symkey;
    } else if (entry->flags & vorl::dictobj::coll_key_long) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(entry->key));
        key = gensym(text);
    }
    if (key) {
        dictionary_deleteentry(d, key);
        dictionary_appendatoms(d, key, entry->count, entry->atoms);
    }
    return 0;
}

void do_pullcoll(DictBox *x, symbol *, long argc, atom *argv)
{
    CollData *coll = argc >= 1 ? bound_coll(x, atom_getsym(argv)) : nullptr;
    if (!coll || !coll->entries)
        return;
    linklist_funall(coll->entries, pull_entry, x->dictionary);
    vorl::dictobj::notify_modified(x, nullptr);
}

// The atoms of one entry as the coll stores them, into message: the key, then the atoms with a string
// as its text and each dictionary as "dictionary" and its name, or "dictionary" alone when it has none.
void store_message(std::vector<atom> &message, symbol *key, long count, const atom *atoms)
{
    message.resize(1);
    atom_setsym(message.data(), key);
    for (long i = 0; i < count; ++i) {
        if (atoms[i].type != AT_OBJECT) {
            message.push_back(atoms[i]);
            continue;
        }
        if (atomisstring(atoms + i)) {
            const char *text = string_getptr(reinterpret_cast<_string *>(atoms[i].value.obj));
            atom_setsym(&message.emplace_back(), gensym(text ? text : ""));
            continue;
        }
        if (!atomisdictionary(atoms + i)) {
            message.push_back(atoms[i]);
            continue;
        }
        atom_setsym(&message.emplace_back(), _common_symbols->s_dictionary);
        symbol *name = dictobj_namefromptr(atoms[i].value.obj);
        if (name && name->name[0])
            atom_setsym(&message.emplace_back(), name);
    }
}

void do_pushcoll(DictBox *x, symbol *, long argc, atom *argv)
{
    symbol *name = argc >= 1 ? atom_getsym(argv) : gensym("");
    CollData *data = bound_coll(x, name);
    if (!data || !data->entries)
        return;
    atom args[2];
    atom_setsym(args, name);
    atom_setlong(args + 1, 1);
    object *coll = object_new_typed(_common_symbols->s_box, gensym("coll"), 2, args);
    if (!coll)
        return;
    // The temporary coll's "store" is looked up once for every entry.
    static symbol *const store = gensym("store");
    messlist *store_method = typedmess_lookup(coll, store, 0);
    if (!store_method) {
        object_free(coll);
        return;
    }
    dictionary_transaction_lock(x->dictionary);
    std::vector<atom> message;
    vorl::dictionary::for_each_entry(x->dictionary, [&](_dictionary_entry *e) {
        if (e->flags & DICTIONARY_ENTRY_MEMORY)
            return;
        long count = 1;
        atom *atoms = &e->value;
        if (atomisatomarray(&e->value))
            atomarray_getatoms(reinterpret_cast<_atomarray *>(e->value.value.obj), &count, &atoms);
        if (count < 1)
            return;
        store_message(message, e->key, count, atoms);
        object_method_typedfun(coll, store_method, store, static_cast<long>(message.size()), message.data(), nullptr);
    });
    dictionary_transaction_unlock(x->dictionary);
    object_free(coll);
}

}  // namespace

void vorl::dictobj::dict_pullcoll(DictBox *x, symbol *s, long argc, atom *argv) { on_main_thread(x, do_pullcoll, s, argc, argv); }
void vorl::dictobj::dict_pushcoll(DictBox *x, symbol *s, long argc, atom *argv) { on_main_thread(x, do_pushcoll, s, argc, argv); }

void vorl::dictobj::add_coll_methods(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(dict_pullcoll), "pull_from_coll", AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(dict_pushcoll), "push_to_coll", AT_VARARGS, 0);
}
