// dict_doubles.h: stand-ins of the classes outside the application that the dictionary box trades
// with: a "yaml" reader and writer whose files are JSON under a first line "# yaml", so that a test
// tells which of the two formats a file was written in, and a "coll" (namespace "box") that binds its
// shared data to its name, made by the first coll of a name and freed with the last, and takes "store".
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "kernel/base/method_cast.h"
#include "objects/dictobj/coll_data.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/jsonwriter.h"
#include "vorl/linklist.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

inline constexpr const char *yaml_header = "# yaml\n";

inline std::string native_name(const char *name, short path)
{
    char absolute[VORL_PATH_CHARS * 4];
    return path_toabsolutesystempath(path, name, absolute) == 0 ? absolute : "";
}

inline vorl_err yaml_read(object *, const char *name, short path, _dictionary **out)
{
    std::ifstream in(native_name(name, path));
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    if (!in || all.rfind(yaml_header, 0) != 0)
        return VORL_ERR_GENERIC;
    return dictobj_dictionaryfromstring(out, all.c_str() + std::char_traits<char>::length(yaml_header), 1, nullptr);
}

inline vorl_err yaml_write(object *, const _dictionary *d, const char *name, short path)
{
    t_jsonwriter *writer = jsonwriter_new();
    char **handle = nullptr;
    jsonwriter_writedictionary(writer, const_cast<object *>(&d->ob));
    jsonwriter_getoutput(writer, &handle);
    std::ofstream(native_name(name, path)) << yaml_header << (handle && *handle ? *handle : "");
    object_free(writer);
    return VORL_ERR_NONE;
}

inline void *yaml_new()
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, gensym("yaml"));
    return object_alloc(c);
}

inline void register_yaml()
{
    static const bool registered = [] {
        vorlclass *c = class_new("yaml", as_method(yaml_new), nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, as_method(yaml_read), "dictionary_yamlread", AT_DIRECT, 0);
        class_addmethod(c, as_method(yaml_write), "dictionary_yamlwrite", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)registered;
}

// The coll's shared data, with the count of colls that share it.
struct CollShared {
    dictobj::CollData data;
    long users;
};

struct Coll {
    object ob;
    CollShared *shared;
};

inline vorlclass *coll_data_class()
{
    static vorlclass *const c = class_new(dictobj::coll_data_class, nullptr, nullptr, sizeof(CollShared), nullptr, 0);
    return c;
}

// The entry of an integer (symbol null) or symbol key, with copies of the atoms.
inline void coll_put(dictobj::CollData &data, long key, symbol *symkey, long count, const atom *atoms)
{
    auto *entry = static_cast<dictobj::CollEntry *>(sysmem_newptrclear(sizeof(dictobj::CollEntry)));
    entry->flags = symkey ? dictobj::coll_key_symbol : dictobj::coll_key_long;
    entry->key = key;
    entry->symkey = symkey;
    entry->count = count;
    entry->atoms = static_cast<atom *>(sysmem_newptr(sizeof(atom) * (count ? count : 1)));
    for (long i = 0; i < count; ++i)
        entry->atoms[i] = atoms[i];
    linklist_append(data.entries, entry);
}

inline long coll_free_entry(void *item, void *)
{
    auto *entry = static_cast<dictobj::CollEntry *>(item);
    sysmem_freeptr(entry->atoms);
    sysmem_freeptr(entry);
    return 0;
}

inline void *coll_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("coll"));
    auto *x = static_cast<Coll *>(object_alloc(c));
    symbol *name = argc >= 1 ? atom_getsym(argv) : gensym("");
    if (auto *bound = static_cast<object *>(name->thing); bound && object_classname(bound) == gensym(dictobj::coll_data_class)) {
        x->shared = reinterpret_cast<CollShared *>(bound);
    } else {
        x->shared = static_cast<CollShared *>(object_alloc(coll_data_class()));
        x->shared->data.name = name;
        x->shared->data.entries = linklist_new();
        linklist_flags(x->shared->data.entries, 2);
        name->thing = x->shared;
    }
    ++x->shared->users;
    return x;
}

inline void coll_free(Coll *x)
{
    if (--x->shared->users > 0)
        return;
    x->shared->data.name->thing = nullptr;
    linklist_funall(x->shared->data.entries, coll_free_entry, nullptr);
    object_free(x->shared->data.entries);
    object_free(x->shared);
}

// "store" key atoms: an integer or symbol key; the stand-in appends.
inline void coll_store(Coll *x, symbol *, long argc, atom *argv)
{
    if (argc < 1)
        return;
    symbol *symkey = argv[0].type == AT_SYMBOL ? argv[0].value.sym : nullptr;
    coll_put(x->shared->data, symkey ? 0 : atom_getlong(argv), symkey, argc - 1, argv + 1);
}

inline void register_coll()
{
    static const bool registered = [] {
        vorlclass *c = class_new("coll", as_method(coll_new), as_method(coll_free), sizeof(Coll), nullptr, AT_VARARGS, 0);
        class_addmethod(c, as_method(coll_store), "store", AT_VARARGS, 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)registered;
}

}  // namespace vorl::test
