// dictobj_messages.cpp: the messages of the box "dict" that change its dictionary: "set", "replace",
// "append", "remove", "parse", "setparse", "clear", "clone" and "dictionary" (and "bang", which sends
// its name), each followed by the change notice.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/dictobj/dictobj_box.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary_path.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::dictobj {

static void dict_bang(DictBox *x) { vorl::dictobj::send_name(x); }

// Empties the dictionary in place, so boxes of the same name, which hold the same dictionary, see
// it empty too. The null passed to the notice means that no nested dictionary needs one of its
// own.
void dict_clear(DictBox *x)
{
    dictionary_clear(x->dictionary);
    vorl::dictobj::notify_modified(x, nullptr);
}

// Copies the dictionary of the name into the box's: false for its own name (warned) or none.
static bool clone_from(DictBox *x, symbol *name)
{
    // Symbols are compared by pointer. The test comes before the lookup, so that the box's
    // dictionary is never cloned onto itself.
    if (name == x->name) {
        object_warn(&x->ob, "cannot clone dictionary '%s' to itself.", name->name);
        return false;
    }
    // The lookup takes a reference on the dictionary found, so it stays alive during the copy; the
    // release below gives it back. An unregistered name returns false here without a message.
    _dictionary *found = dictobj_findregistered_retain(name);
    if (!found)
        return false;
    // The contents go into the existing dictionary and x->dictionary keeps its pointer, which the
    // registry and other boxes of the name rely on.
    dictionary_clone_to_existing(found, x->dictionary);
    dictobj_release(found);
    return true;
}

// Sends nothing out of the box; the notice follows a copy that was made, not a name that was
// refused or not found.
void dict_clone(DictBox *x, symbol *name)
{
    if (clone_from(x, name))
        vorl::dictobj::notify_modified(x, nullptr);
}

static void dict_dictionary(DictBox *x, symbol *name)
{
    if (clone_from(x, name))
        vorl::dictobj::notify_modified(x, nullptr);
    // This stands outside the test above: at inlet 0 the name is sent even when nothing was
    // copied, for instance when the box receives its own name.
    if (proxy_getinlet(&x->ob) == 0)
        vorl::dictobj::send_name(x);
}

// Stores the converted atoms under the place: one value by its type, several as an array; with an
// index, one value replaces that element (an array frees the object it held there).
static void store(DictBox *x, const Place &p, long count, atom *values)
{
    // An index of 0 or more addresses one element. The caller has already made sure that one value
    // came with it.
    if (p.index >= 0) {
        long held = 0;
        atom *atoms = nullptr;
        // Valid indices run from 0 to held - 1: with three values held, index 2 passes and index 3
        // is refused.
        if (dictionary_getatoms(p.d, p.key, &held, &atoms) != VORL_ERR_NONE || p.index >= held) {
            // The converted object belongs to this call until it is stored, so a refused one must
            // be freed here or it would leak.
            if (values[0].type == AT_OBJECT)
                object_free(values[0].value.obj);
            if (!x->quiet)
                object_error(&x->ob, "index out of range for key %s", p.key->name);
            return;
        }
        object *array = nullptr;
        if (dictionary_getatomarray(p.d, p.key, &array) == VORL_ERR_NONE && array) {
            // The new list is built apart and handed over whole at its old length: 1 2 3 with
            // index 1 and value 9 becomes 1 9 3.
            std::vector<atom> replaced(atoms, atoms + held);
            replaced[static_cast<std::size_t>(p.index)] = values[0];
            atomarray_setatoms(reinterpret_cast<_atomarray *>(array), held, replaced.data());
        } else {
            // No array lies under the key, so the value goes under the key itself, as with index 0
            // of a lone value.
            dictionary_appendatom(p.d, p.key, values);
        }
        return;
    }
    if (count != 1) {
        dictionary_appendatoms(p.d, p.key, count, values);
        return;
    }
    switch (values[0].type) {
    case AT_LONG:
    case AT_FLOAT:
    case AT_SYMBOL:
    case AT_OBJECT:
        dictionary_appendatom(p.d, p.key, values);
        return;
    default:
        object_error(&x->ob, "can't set key with this data type");
    }
}

// Shared body of "set" and "replace", which differ in the create flag handed to the path
// resolution. The path must resolve before any value is converted, so a bad path leaves nothing to
// free.
static void set_or_replace(DictBox *x, long argc, atom *argv, bool create)
{
    Place p;
    if (!resolve(x, argc, argv, 1, create, true, p))
        return;
    // argc counts the key as well, so one value means argc == 2: a key with an index followed by 5
    // 6 gives argc 3 and is refused, as is such a key with no value.
    if (p.index >= 0 && argc != 2) {
        object_error(&x->ob, "wrong number of values for setting array member %s", vorl::dictobj::atom_to_key(argv)->name);
        return;
    }
    // A key without values is still stored, with ps_ as its value.
    if (argc == 1) {
        dictionary_appendsym(p.d, p.key, ps_);
    } else {
        std::vector<atom> converted(static_cast<std::size_t>(argc - 1));
        // The vector has room for one atom per argument after the key; the count stored is the one
        // the conversion returns.
        const long n = dictobj_convertatoms2(argc - 1, argv + 1, converted.data());
        store(x, p, n, converted.data());
    }
    // p.d may be a dictionary nested inside the box's. Passing it lets its own listeners hear of
    // the change before those of the box's dictionary.
    vorl::dictobj::notify_modified(x, p.d);
}

void dict_set(DictBox *x, symbol *, long argc, atom *argv) { set_or_replace(x, argc, argv, false); }
void dict_replace(DictBox *x, symbol *, long argc, atom *argv) { set_or_replace(x, argc, argv, true); }

void dict_append(DictBox *x, symbol *, long argc, atom *argv)
{
    Place p;
    // Resolved with create on, because appending to a key that is not there yet acts as "replace".
    if (!resolve(x, argc, argv, 1, true, true, p))
        return;
    object *array = nullptr;
    long held = 0;
    atom *atoms = nullptr;
    const bool has_value = dictionary_getatoms(p.d, p.key, &held, &atoms) == VORL_ERR_NONE && held > 0;
    // An absent or empty key is handed on whole. set_or_replace resolves the path, converts the
    // values and sends the notice itself, hence the return: going on would convert and notify
    // twice.
    if (!has_value) {
        p.index = -1;
        set_or_replace(x, argc, argv, true);
        return;
    }
    std::vector<atom> added(static_cast<std::size_t>(argc - 1));
    const long n = dictobj_convertatoms2(argc - 1, argv + 1, added.data());
    if (dictionary_getatomarray(p.d, p.key, &array) == VORL_ERR_NONE && array) {
        auto *a = reinterpret_cast<_atomarray *>(array);
        // An existing array grows in place, so it remains the same object under the key.
        for (long i = 0; i < n; ++i)
            atomarray_appendatom(a, added.data() + i);
    } else {
        // What the key holds is converted into a separate list before the key is written, since
        // atoms still refers to the dictionary's own values. A key holding 5, appended with 6 7,
        // ends up with 5 6 7.
        std::vector<atom> joined(static_cast<std::size_t>(held));
        const long kept = dictobj_convertatoms(held, atoms, nullptr, joined.data());
        // Trims the list to the count really converted, so that no unfilled atom sits between the
        // old values and the new.
        joined.resize(static_cast<std::size_t>(kept));
        joined.insert(joined.end(), added.begin(), added.begin() + n);
        dictionary_appendatoms(p.d, p.key, static_cast<long>(joined.size()), joined.data());
    }
    vorl::dictobj::notify_modified(x, p.d);
}

void dict_remove(DictBox *x, symbol *, long argc, atom *argv)
{
    Place p;
    if (!resolve(x, argc, argv, 1, false, true, p)) {
        // A quiet box given a key still sends its notice when the path does not resolve. No inner
        // dictionary was reached, so null is passed.
        if (argc >= 1 && x->quiet)
            vorl::dictobj::notify_modified(x, nullptr);
        return;
    }
    // When the deletion fails, a quiet box notifies all the same, while another reports the error
    // and sends no notice.
    if (dictionary_deleteentry_ex(p.d, p.key, p.index) == VORL_ERR_NONE || x->quiet)
        vorl::dictobj::notify_modified(x, p.d);
    else
        object_error(&x->ob, "failed to remove key named '%s'", vorl::dictobj::atom_to_key(argv)->name);
}

void dict_parse(DictBox *x, symbol *, long argc, atom *argv)
{
    // The atoms are read into a dictionary of their own first, so input that does not parse leaves
    // the box's contents as they were and sends no notice.
    _dictionary *read = nullptr;
    if (dictobj_dictionaryfromatoms_extended(&read, nullptr, argc, argv) != VORL_ERR_NONE)
        return;
    dictionary_clear(x->dictionary);
    dictionary_clone_to_existing(read, x->dictionary);
    // The box's dictionary received a clone, so the one that was read is finished with and is
    // freed here.
    object_free(&read->ob);
    vorl::dictobj::notify_modified(x, nullptr);
}

void dict_setparse(DictBox *x, symbol *, long argc, atom *argv)
{
    Place p;
    // Asks for two atoms, the key and the first word of its value. No index is requested, so the
    // value goes under the key as a whole.
    if (!resolve(x, argc, argv, 2, false, false, p))
        return;
    object *value = nullptr;
    // The value may come back as a dictionary, an array or a string. The null test is needed
    // besides the error code, since the JSON route can return no error and still give no object.
    if (vorl::dictobj::objectfromatoms_extended(&value, argc - 1, argv + 1) != VORL_ERR_NONE || !value)
        return;
    atom a;
    atom_setobj(&a, value);
    // The object is handed over with the atom; nothing here frees it afterwards.
    dictionary_appendatom(p.d, p.key, &a);
    vorl::dictobj::notify_modified(x, p.d);
}

}  // namespace vorl::dictobj

void vorl::dictobj::add_change_methods(vorlclass *c)
{
    using vorl::as_method;
    // The argument types listed must fit each handler's parameters: AT_SYMBOL ones take one
    // symbol, AT_VARARGS ones the selector, a count and the atoms.
    class_addmethod(c, as_method(dict_bang), "bang", 0);
    class_addmethod(c, as_method(dict_clear), "clear", 0);
    class_addmethod(c, as_method(dict_clone), "clone", AT_SYMBOL, 0);
    class_addmethod(c, as_method(dict_dictionary), "dictionary", AT_SYMBOL, 0);
    class_addmethod(c, as_method(dict_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_replace), "replace", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_append), "append", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_remove), "remove", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_parse), "parse", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_setparse), "setparse", AT_VARARGS, 0);
}
