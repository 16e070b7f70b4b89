// collection_class.cpp: the collection, collection list and collection manager classes: making
// collections from atoms and dictionaries, their exported and dictionary forms, and the walks of
// containers by full name.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/collections/collection.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Turns collections from atoms and dictionaries into objects and back again. Making a collection
// and reading one from a dictionary call each other, as do the two export steps, so containers
// nest to any depth. Each direction copies strings and nested collections, so an object and its
// exported form share no owned contents. Full names are built in one place, with this limit in
// bytes, for both the walk that lists leaves and the walk that finds one.
constexpr size_t kFullNameChars = 2047;

vorlclass *s_collection_class = nullptr;
vorlclass *s_collectionlist_class = nullptr;
object *s_collection_manager = nullptr;

bool is_collection(object *o) { return o && object_classname(o) == gensym("collection"); }

// Gives null for an atom that holds no collection, which lets the walks and the export step over
// strings and plain atoms in a container.
t_collection *nested_of(const atom *a)
{
    object *o = atom_gettype(a) == AT_OBJECT ? static_cast<object *>(atom_getobj(a)) : nullptr;
    return is_collection(o) ? reinterpret_cast<t_collection *>(o) : nullptr;
}

void append_atom(t_collection *x, const atom &a)
{
    // The list is made with the first atom, so a collection without atoms keeps null contents.
    if (!x->contents) {
        x->contents = linklist_new();
        linklist_flags(x->contents, 4);
    }
    // Each atom gets its own block because the list stores pointers, and the atom passed in may be
    // a local of the caller.
    auto *block = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    if (!block)
        return;
    *block = a;
    linklist_append(x->contents, block);
}

void collection_free(t_collection *x)
{
    // The objects inside the atoms are freed first, while the list can still reach its blocks. A
    // nested collection comes back through this function, so a whole container is taken apart from
    // here.
    for (long i = 0; i < linklist_getsize(x->contents); ++i) {
        auto *a = static_cast<atom *>(linklist_getindex(x->contents, i));
        if (atom_gettype(a) == AT_OBJECT && atom_getobj(a))
            object_free(atom_getobj(a));
    }
    if (x->contents)
        object_free(x->contents);
    x->contents = nullptr;
}

void collectionlist_free(t_collectionlist *x)
{
    if (x->collections)
        object_free(x->collections);
    x->collections = nullptr;
}

// The atoms are copied but not the objects they point to, which still belong to the collection. A
// caller that hands an object on must copy it first.
std::vector<atom> atoms_of(_linklist *contents)
{
    std::vector<atom> atoms;
    for (long i = 0; i < linklist_getsize(contents); ++i)
        atoms.push_back(*static_cast<atom *>(linklist_getindex(contents, i)));
    return atoms;
}

std::string full_name(const std::string &prefix, const char *name)
{
    // An empty prefix adds no slash: "" and "Kicks" give "Kicks", while "Drums" and "Kicks" give
    // "Drums/Kicks".
    std::string full = prefix.empty() ? name : prefix + "/" + name;
    if (full.size() > kFullNameChars)
        full.resize(kFullNameChars);
    return full;
}

}  // namespace

void collection_initclass()
{
    // Collection files are known by their type, which the file formats give them.
    symbol *suffix = nullptr;
    fileformat_typetofirstsuffix(0x76517572, &suffix);  // 'vQur'
    if (!suffix || !suffix->name[0])
        fileformat_add(gensym(".vorlcoll"), gensym("vQur"), 0, gensym("Collection"), nullptr);
    // Making a collection or a list calls this function each time, so everything below must run
    // only once. The file type check above stands before this guard and is repeated on each call.
    if (s_collection_class)
        return;
    s_collection_class =
        class_new("collection", nullptr, vorl::as_method(collection_free), sizeof(t_collection), nullptr, 0);
    class_addmethod(s_collection_class, vorl::as_method(collection_getname), "getname", AT_DIRECT, 0);
    class_addmethod(s_collection_class, vorl::as_method(collection_getcontents), "getcontents", AT_DIRECT, 0);
    class_addmethod(s_collection_class, vorl::as_method(collection_gettype), "gettype", AT_DIRECT, 0);
    class_addmethod(s_collection_class, vorl::as_method(collection_clone), "object_clone", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_collection_class);
    s_collectionlist_class = class_new("collectionlist", nullptr, vorl::as_method(collectionlist_free),
                                       sizeof(t_collectionlist), nullptr, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_getsize), "getsize", AT_DIRECT, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_getindex), "getindex", AT_DIRECT, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_getnamed), "getnamed", AT_DIRECT, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_write), "write", AT_DIRECT, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_todictionary), "todictionary", AT_DIRECT, 0);
    class_addmethod(s_collectionlist_class, vorl::as_method(collectionlist_getnames), "getnames", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_collectionlist_class);
    // The manager has no methods or fields of its own. It exists to be found through the symbol it
    // is bound to below.
    vorlclass *manager = class_new("collectionmanager", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_register(_common_symbols->s_nobox, manager);
    s_collection_manager = static_cast<object *>(object_alloc(manager));
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), s_collection_manager);
    gensym("##collectionmanager##")->thing = s_collection_manager;
    collection_condition_install();
}

object *collection_manager() { return s_collection_manager; }

symbol *collection_typesymbol(long type)
{
    switch (type) {
    case COLLECTION_TYPE_CONTAINER:
        return gensym("container");
    case COLLECTION_TYPE_FILELIST:
        return gensym("filelist");
    case COLLECTION_TYPE_QUERY:
        return gensym("query");
    default:
        return gensym("unknown");
    }
}

// An unknown or null type gives 0, which the function above turns into "unknown". A type such as
// "folder" therefore comes out as "unknown" after a round trip, and its own text is lost.
long collection_typecode(symbol *type)
{
    if (type == gensym("container"))
        return COLLECTION_TYPE_CONTAINER;
    if (type == gensym("filelist"))
        return COLLECTION_TYPE_FILELIST;
    if (type == gensym("query"))
        return COLLECTION_TYPE_QUERY;
    return 0;
}

// The atoms stay the caller's, since strings and dictionaries among them are turned into new
// objects. Contents can end up shorter than the count, because objects of other kinds are skipped.
t_collection *collection_new(symbol *name, long type, long count, const atom *atoms)
{
    if (!name || !name->name[0])
        return nullptr;
    collection_initclass();
    auto *x = static_cast<t_collection *>(object_alloc(s_collection_class));
    if (!x)
        return nullptr;
    x->name = name;
    x->type = type;
    x->contents = nullptr;
    for (long i = 0; atoms && i < count; ++i) {
        const atom &a = atoms[i];
        if (atom_gettype(&a) != AT_OBJECT) {
            append_atom(x, a);
            continue;
        }
        atom made;
        if (atomisstring(&a)) {
            atom_setobj(&made, string_new(string_getptr(static_cast<_string *>(atom_getobj(&a)))));
            append_atom(x, made);
        } else if (type == COLLECTION_TYPE_CONTAINER && atomisdictionary(&a)) {
            // The nested dictionary is read by the function that calls this one, which is how
            // deeper levels are built. A dictionary without a name or contents still takes up a
            // place, as an empty atom.
            if (t_collection *nested = collection_fromdictionary(static_cast<_dictionary *>(atom_getobj(&a))))
                atom_setobj(&made, nested);
            else
                made = atom{};
            append_atom(x, made);
        }
    }
    return x;
}

t_collection *collection_fromdictionary(_dictionary *d)
{
    symbol *name = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    // Name and contents are both required, so a dictionary with a name alone gives null.
    if (!d || dictionary_getsym(d, gensym("name"), &name) != VORL_ERR_NONE ||
        dictionary_getatoms(d, gensym("contents"), &count, &atoms) != VORL_ERR_NONE)
        return nullptr;
    symbol *type = nullptr;
    // The result is not checked because the type is optional: when it is absent the symbol stays
    // null, its code is 0, and the collection is still made.
    dictionary_getsym(d, gensym("type"), &type);
    return collection_new(name, collection_typecode(type), count, atoms);
}

_atomarray *collection_linklist_toatomarray(_linklist *contents)
{
    _atomarray *out = atomarray_new(0, nullptr);
    // The flag goes with the loop below, which puts only newly made objects into the array, so
    // freeing the array leaves the collection untouched.
    atomarray_flags(out, 1);
    for (const atom &a : atoms_of(contents)) {
        atom made = a;
        // A nested collection becomes a dictionary, whose own contents come back through this
        // function. Objects that are neither collections nor strings are left out, since appending
        // one would share it with the collection.
        if (t_collection *nested = nested_of(&a))
            atom_setobj(&made, collection_todictionary(nested));
        else if (atomisstring(&a))
            atom_setobj(&made, string_new(string_getptr(static_cast<_string *>(atom_getobj(&a)))));
        else if (atom_gettype(&a) == AT_OBJECT)
            continue;
        atomarray_appendatom(out, &made);
    }
    return out;
}

_dictionary *collection_todictionary(t_collection *x)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("name"), x->name);
    dictionary_appendsym(d, gensym("type"), collection_typesymbol(x->type));
    // The new array is handed over to the dictionary and not freed here.
    dictionary_appendatomarray(d, gensym("contents"), reinterpret_cast<object *>(collection_getcontents(x)));
    return d;
}

symbol *collection_getname(t_collection *x) { return x->name; }

_atomarray *collection_getcontents(t_collection *x) { return collection_linklist_toatomarray(x->contents); }

symbol *collection_gettype(t_collection *x) { return collection_typesymbol(x->type); }

t_collection *collection_clone(t_collection *x)
{
    // Containers are refused because collection_new accepts nested collections only as
    // dictionaries. Given the collection objects themselves, it would drop them and return a
    // container without its leaves.
    if (!x || (x->type != COLLECTION_TYPE_QUERY && x->type != COLLECTION_TYPE_FILELIST))
        return nullptr;
    // These atoms still point at the original's strings. collection_new makes new ones, so the two
    // collections can be freed in either order.
    const std::vector<atom> atoms = atoms_of(x->contents);
    return collection_new(x->name, x->type, static_cast<long>(atoms.size()), atoms.data());
}

t_collectionlist *collectionlist_new()
{
    collection_initclass();
    auto *x = static_cast<t_collectionlist *>(object_alloc(s_collectionlist_class));
    if (x)
        x->collections = linklist_new();
    return x;
}

// Entries that are not dictionaries, or lack a name or contents, are skipped: of three entries
// with one nameless, two are kept.
t_collectionlist *collectionlist_fromdictionary(_dictionary *d)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!d || dictionary_getatoms(d, gensym("collections"), &count, &atoms) != VORL_ERR_NONE || count < 1)
        return nullptr;
    t_collectionlist *x = collectionlist_new();
    for (long i = 0; x && i < count; ++i)
        if (atomisdictionary(atoms + i))
            if (t_collection *c = collection_fromdictionary(static_cast<_dictionary *>(atom_getobj(atoms + i))))
                linklist_append(x->collections, c);
    // When no entry could be used the list is freed and null returned, so a caller that gets a
    // list can count on at least one collection.
    if (x && linklist_getsize(x->collections) == 0) {
        object_free(x);
        return nullptr;
    }
    return x;
}

_dictionary *collectionlist_todictionary(t_collectionlist *x)
{
    if (!x || linklist_getsize(x->collections) == 0)
        return nullptr;
    _atomarray *array = atomarray_new(0, nullptr);
    // The same flag as for exported contents: the dictionaries made below are new and go with the
    // array.
    atomarray_flags(array, 1);
    for (long i = 0; i < linklist_getsize(x->collections); ++i) {
        atom a;
        atom_setobj(&a, collection_todictionary(collectionlist_getindex(x, i)));
        atomarray_appendatom(array, &a);
    }
    _dictionary *d = dictionary_new();
    dictionary_appendatomarray(d, gensym("collections"), reinterpret_cast<object *>(array));
    return d;
}

long collectionlist_getsize(t_collectionlist *x) { return x ? linklist_getsize(x->collections) : 0; }

t_collection *collectionlist_getindex(t_collectionlist *x, long index)
{
    return x ? static_cast<t_collection *>(linklist_getindex(x->collections, index)) : nullptr;
}

// Collections are tried in list order, so an earlier match hides a later one of the same name. For
// "Drums/Kicks", the container "Drums" is searched with the prefix "Drums", and its leaf "Kicks"
// then compares equal. Asking for "Drums" alone does not return the container.
t_collection *collectionlist_getnamed(t_collectionlist *x, symbol *name)
{
    if (!name)
        return nullptr;
    for (long i = 0; i < collectionlist_getsize(x); ++i) {
        t_collection *c = collectionlist_getindex(x, i);
        t_collection *found = nullptr;
        if (c->type != COLLECTION_TYPE_CONTAINER && c->name == name)
            return c;
        if (c->type == COLLECTION_TYPE_CONTAINER && collection_findbyname(c, &found, name->name, c->name->name))
            return found;
    }
    return nullptr;
}

// The dictionary exists only for the writing and is freed whether or not that succeeds. Past the
// empty case, the result is whatever dictionary_write returned.
long collectionlist_write(t_collectionlist *x, const char *file, short folder)
{
    _dictionary *d = collectionlist_todictionary(x);
    if (!d)
        return -1;
    const long rc = dictionary_write(d, file, folder);
    object_free(d);
    return rc;
}

// The array has room for at least one pointer, so an empty list asks for a real block too. The
// caller owns the array but not the symbols in it.
long collectionlist_getnames(t_collectionlist *x, long *count, symbol ***names)
{
    std::vector<symbol *> found;
    for (long i = 0; i < collectionlist_getsize(x); ++i) {
        t_collection *c = collectionlist_getindex(x, i);
        if (c->type == COLLECTION_TYPE_CONTAINER)
            collection_getnames(c, found, c->name->name);
        else
            found.push_back(c->name);
    }
    *count = static_cast<long>(found.size());
    *names = static_cast<symbol **>(sysmem_newptr(std::max<size_t>(found.size(), 1) * sizeof(symbol *)));
    if (*names)
        std::copy(found.begin(), found.end(), *names);
    return 0;
}

// Searches depth first and stops at the first match. The output is written only on success, and
// the collection it receives still belongs to its container.
bool collection_findbyname(t_collection *container, t_collection **out, const std::string &name,
                           const std::string &prefix)
{
    for (const atom &a : atoms_of(container->contents)) {
        t_collection *nested = nested_of(&a);
        if (!nested)
            continue;
        const std::string full = full_name(prefix, nested->name->name);
        // A container only lengthens the prefix and is never a result itself: under "a", the
        // container "b" with the leaf "c" is searched as "a/b" and matches "a/b/c".
        if (nested->type == COLLECTION_TYPE_CONTAINER) {
            if (collection_findbyname(nested, out, name, full))
                return true;
        } else if (full == name) {
            *out = nested;
            return true;
        }
    }
    return false;
}

// Visits the leaves in the same order and with the same names as the search above, so a listed
// name can be looked up again. Names that occur twice are listed twice, and the search returns the
// first. A container without leaves adds nothing.
void collection_getnames(t_collection *container, std::vector<symbol *> &names, const std::string &prefix)
{
    for (const atom &a : atoms_of(container->contents)) {
        t_collection *nested = nested_of(&a);
        if (!nested)
            continue;
        const std::string full = full_name(prefix, nested->name->name);
        if (nested->type == COLLECTION_TYPE_CONTAINER)
            collection_getnames(nested, names, full);
        else
            names.push_back(gensym(full.c_str()));
    }
}
