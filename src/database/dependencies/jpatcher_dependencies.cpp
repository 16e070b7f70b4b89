// jpatcher_dependencies.cpp: a patcher's explicit dependencies (kept in its object store as name and
// type pairs), written to and read from its dictionary, the patcher's dependency list kept as a cache,
// the dependency cache of saved top-level patchers, the "dependency" message and the table entries
// through which the patcher layer reaches all of these.
#include "database/dependencies/jpatcher_dependencies.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "database/dependencies/dependencylist_internal.h"
#include "files/collective/xpcoll.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "patcher/controller/jpatcher_dirty.h"
#include "patcher/editing/jpatchercontroller_grid.h"
#include "patcher/interface_jpatcher_impl.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/fileformat.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/systime.h"

using vorl::fourcc;

namespace {

// The explicit pairs and the cached dependency list sit under separate keys, so clearing one
// leaves the other. The pairs are what a save writes; the list is derived from the patcher and is
// built again on demand.
symbol *key_explicit() { return gensym("#jpatcher_dependencies"); }
symbol *key_list() { return gensym("#jpatcher_dependencylist"); }

bool is_patcher(object *p) { return p && ispatcher(p); }
_jpatcher *as_jpatcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

// The explicit entries as (name, type) atom pairs, or null while the patcher has none.
_atomarray *explicit_list(object *patcher)
{
    object *found = nullptr;
    if (!is_patcher(patcher) || object_obex_lookup(patcher, key_explicit(), &found) != VORL_ERR_NONE)
        return nullptr;
    // The array still belongs to the patcher's object store. Callers read it or append to it, and
    // forget is what takes it out and frees it.
    return reinterpret_cast<_atomarray *>(found);
}

// Hands back a copy, so a caller may change the patcher's entries while it goes through the
// result. Something that is not a patcher, or a patcher without entries, gives an empty vector.
std::vector<jpatcher_dependency_entry> explicit_entries(object *patcher)
{
    std::vector<jpatcher_dependency_entry> entries;
    long ac = 0;
    atom *av = nullptr;
    // Names and types alternate in one flat array, hence the step of two. The test on i + 1 drops
    // a name left without its type: with ac = 5, entries come from atoms 0 and 2, and atom 4 is
    // ignored.
    if (_atomarray *list = explicit_list(patcher); list && atomarray_getatoms(list, &ac, &av) == VORL_ERR_NONE)
        for (long i = 0; i + 1 < ac; i += 2)
            entries.push_back({atom_getsym(av + i), static_cast<long>(atom_getlong(av + i + 1))});
    return entries;
}

void forget(object *patcher, symbol *key)
{
    object *found = nullptr;
    if (!is_patcher(patcher) || object_obex_lookup(patcher, key, &found) != VORL_ERR_NONE || !found)
        return;
    // The object leaves the store before it is freed, so the store is not left holding a dead
    // pointer. When nothing is stored under the key this point is not reached, so clearing twice
    // does no more than clearing once.
    object_obex_chuck(patcher, key);
    object_free(found);
}

symbol *type_symbol(long type)
{
    // Type 0 is written as the empty symbol, and jpatcher_restoredependencies reads an empty type
    // back as 0, so an untyped entry survives a save and a reload.
    if (!type)
        return _common_symbols->s_empty;
    char text[8] = "";
    fileformat_typetostring(static_cast<uint32_t>(type), text);
    return gensym(text);
}

bool in_project(object *patcher) { return is_patcher(patcher) && as_jpatcher(patcher)->project; }

// Null stands both for an argument that is absent and for one that is not a symbol, which lets a
// command test for both at once. For "remove 3", index 1 gives null because 3 is a long.
symbol *arg_symbol(long argc, atom *argv, long index)
{
    return index < argc && atom_gettype(argv + index) == AT_SYMBOL ? atom_getsym(argv + index) : nullptr;
}

void dump_explicit(object *patcher)
{
    post("patcher dependencies:");
    for (const jpatcher_dependency_entry &e : explicit_entries(patcher))
        post("  %s (%s)", e.name->name, type_symbol(e.type)->name);
}

void dump_list(object *patcher)
{
    // Goes through the getter, so a dump may itself build the list, or refresh it when the patcher
    // is dirty.
    t_dependencylist *list = jpatcher_getdependencylist(patcher);
    const long count = dependencylist_getsize(list);
    post("dependencies: %d total\n", static_cast<int>(count));
    for (long i = 0; i < count; ++i) {
        t_dependency *d = dependencylist_getindex(list, i);
        post("  name=%s\n", d->name->name);
        post("    type=%lld\n", static_cast<long long>(d->type));
        std::string flags = "    flags=";
        if (d->flags & DEPENDENCY_FLAG_EXPLICIT)
            flags += "DEPENDENCY_FLAG_EXPLICIT";
        if (d->flags & DEPENDENCY_FLAG_FROMONLYFOLDER)
            flags += ", DEPENDENCY_FLAG_FROMONLYFOLDER";
        post("%s\n", flags.c_str());
        _datetime when{};
        systime_secondstodate(static_cast<int64_t>(d->moddate), &when);
        post("    diskfilemodtime=%.4d-%.2d-%.2d %.2d:%.2d:%.2d\n", static_cast<int>(when.year),
             static_cast<int>(when.month), static_cast<int>(when.day), static_cast<int>(when.hour),
             static_cast<int>(when.minute), static_cast<int>(when.second));
        post("    diskfilesize=%ld\n", static_cast<long>(d->size));
        std::string sources = "    sources=[";
        for (long s = 0; s < d->sourcecount; ++s)
            sources += std::string(s ? ", " : "") + d->sources[s]->name;
        post("%s]\n", sources.c_str());
    }
}

void build_collective(object *patcher)
{
    // A new list is made for the build instead of borrowing the cached one. It belongs to this
    // function, which frees it at the end whether or not a collective was written.
    t_dependencylist *list = dependencylist_new(patcher);
    if (!list)
        return;
    char name[VORL_PATH_CHARS];
    std::snprintf(name, sizeof name, "%s", object_attr_getsym(patcher, gensym("name"))
                                               ? object_attr_getsym(patcher, gensym("name"))->name
                                               : "");
    // The count of 2 given to the dialog below is the length of this array; the two must change
    // together.
    const uint32_t types[] = {fourcc("qj@c"), fourcc("APPL")};
    short folder = 0;
    uint32_t type = 0;
    dialog_setkey(fourcc("cbld"));
    saveas_autoextension(1);
    saveas_setselectedtype(fourcc("qj@c"));
    xpcoll *coll = nullptr;
    // The conditions run left to right and depend on each other: the dialog fills in name and
    // folder, and only when it returns 0 is a file begun with them.
    if (saveasdialog_extended(name, &folder, &type, types, 2) == 0 && xpcoll_beginwrite(name, folder, &coll) == 0 &&
        coll) {
        // Writing has to be ended before the collective object is freed, and the list must stay
        // alive until the build has returned.
        dependencylist_buildcollective(list, coll, 0);
        xpcoll_endwrite(coll);
        object_free(coll);
    }
    object_free(list);
}

// Entries of the dependency list that the cache keeps: with externals omitted, only those declared and
// those of a known type that is not an external's; never a file that was not found.
bool cached(const t_dependency *d, long omitexternals)
{
    // With omitexternals set, an undeclared entry of type iLaX or of type 0 is dropped, while the
    // same entry flagged explicit stays. With it zero, the type plays no part and only the path
    // test below decides.
    const bool wanted = !omitexternals || (d->flags & DEPENDENCY_FLAG_EXPLICIT) ||
                        (d->type && d->type != static_cast<long>(fourcc("iLaX")));
    return wanted && d->path != 0;
}

// The caller owns the returned dictionary. In the cache it passes to the atom array that is
// written out, or is freed early when another entry takes its name.
_dictionary *cache_entry(const t_dependency *d, _jpatcher *top)
{
    _dictionary *entry = dictionary_new();
    dictionary_appendsym(entry, gensym("name"), d->name);
    // Only a negative path id gets folder information. An entry with a positive id carries its
    // name and type, and perhaps the implicit mark, but no folder keys.
    if (d->path < 0) {
        char folder[VORL_PATH_CHARS] = "";
        char conformed[VORL_PATH_CHARS] = "";
        if (path_topathname(static_cast<short>(d->path), "", folder) == VORL_ERR_NONE &&
            path_nameconform(folder, conformed, 0, 10) == VORL_ERR_NONE && conformed[0]) {
            dictionary_appendstring(entry, gensym("bootpath"), conformed);
            // The relative path is an addition to bootpath, written only when the top patcher has
            // a folder of its own and the conformed path does not begin with the Q38 volume prefix
            // in either case. A folder conformed as "Q38:/media" therefore gets bootpath alone.
            char relative[VORL_PATH_CHARS] = "";
            if (top->vol && std::strncmp(conformed, "Q38:/", 5) != 0 && std::strncmp(conformed, "q38:/", 5) != 0 &&
                path_torelativepath(static_cast<short>(top->vol), folder, relative) == VORL_ERR_NONE)
                dictionary_appendstring(entry, gensym("patcherrelativepath"), relative);
        }
    }
    dictionary_appendsym(entry, gensym("type"), type_symbol(d->type));
    // The implicit key is present only when neither flag is set, so a reader must take its absence
    // as "not implicit". Flags of 0 give implicit 1; either flag leaves the key out.
    if (!(d->flags & (DEPENDENCY_FLAG_EXPLICIT | DEPENDENCY_FLAG_FROMONLYFOLDER)))
        dictionary_appendlong(entry, gensym("implicit"), 1);
    return entry;
}

// Fits the table-filling function to the callback form of jpatcher_iterate. The data pointer is
// cast back unchecked, so the walk must be started with a hash table.
long collect_externals(void *data, object *x)
{
    return jpatcher_unique3rdpartyexternslist(static_cast<_hashtab *>(data), x);
}

// Holds no state: each method passes the patcher it is given to the free function, so a single
// instance serves every patcher.
class dependencies_table final : public vorl::patcher::jpatcher_table {
public:
    void cleardependencies(object *patcher) override { ::jpatcher_cleardependencies(patcher); }
    void cleardependencylist(object *patcher) override { ::jpatcher_cleardependencylist(patcher); }
    void dependencycache_todictionary(object *patcher, _dictionary *d, long omitexternals) override
    {
        ::jpatcher_doappenddependencycachetodictionary(patcher, d, omitexternals);
    }
    void savedependencies(object *patcher, _dictionary *d) override { ::jpatcher_savedependencies(patcher, d); }
    void restoredependencies(object *patcher, _dictionary *d) override
    {
        ::jpatcher_restoredependencies(patcher, d);
    }
    void dependency(object *patcher, symbol *s, long argc, atom *argv) override
    {
        ::jpatcher_dependency(patcher, s, argc, argv);
    }
};

}  // namespace

// A query type of 0 matches any type, but a stored type of 0 matches only a query of 0. Stored (a,
// JSON) is found by (a, 0), while stored (a, 0) is not found by (a, JSON). Names are compared as
// symbol pointers, which works because gensym gives one symbol per spelling.
long jpatcher_finddependency(jpatcher_dependency_entry *entry, jpatcher_dependency_entry *query)
{
    return entry && query && entry->name == query->name && (!query->type || query->type == entry->type) ? 1 : 0;
}

// Returns 0 only when a new pair was appended. A duplicate gives -1 just as a failure does, so
// callers cannot tell the two apart.
long jpatcher_adddependency(object *patcher, symbol *name, long type)
{
    if (!is_patcher(patcher) || !name)
        return -1;
    jpatcher_dependency_entry query{name, type};
    for (jpatcher_dependency_entry &e : explicit_entries(patcher))
        if (jpatcher_finddependency(&e, &query))
            return -1;
    _atomarray *list = explicit_list(patcher);
    // The array is made with the first dependency, so a patcher that never had one has nothing in
    // its store under this key.
    if (!list) {
        list = atomarray_new(0, nullptr);
        if (!list || object_obex_store(patcher, key_explicit(), reinterpret_cast<object *>(list)) != VORL_ERR_NONE)
            return -1;
    }
    // Name and type go in with one call, which keeps the strict alternation that explicit_entries
    // relies on.
    atom pair[2];
    atom_setsym(pair, name);
    atom_setlong(pair + 1, type);
    if (atomarray_appendatoms(list, 2, pair) != VORL_ERR_NONE)
        return -1;
    // Told only after the pair is in place, so that an open editor reading the entries finds the
    // new one.
    jpatcher_updatedependencies(patcher);
    return 0;
}

long jpatcher_getnumdependencies(object *patcher) { return static_cast<long>(explicit_entries(patcher).size()); }

long jpatcher_getdependencyat(object *patcher, long index, symbol **name, long *type)
{
    // The outputs are reset before the index is checked, so a bad index leaves a null name and
    // type 0 rather than old values. Either pointer may be null when the caller does not want that
    // part.
    if (name)
        *name = nullptr;
    if (type)
        *type = 0;
    const std::vector<jpatcher_dependency_entry> entries = explicit_entries(patcher);
    if (index < 0 || index >= static_cast<long>(entries.size()))
        return -1;
    if (name)
        *name = entries[static_cast<size_t>(index)].name;
    if (type)
        *type = entries[static_cast<size_t>(index)].type;
    return 0;
}

void jpatcher_cleardependencies(object *patcher) { forget(patcher, key_explicit()); }

// The editor is looked up in the patcher's object store; with none there, this does nothing.
void jpatcher_updatedependencies(object *patcher)
{
    object *editor = nullptr;
    if (is_patcher(patcher) && object_obex_lookup(patcher, gensym("dependencies_editor"), &editor) == VORL_ERR_NONE &&
        editor)
        object_method(editor, gensym("updatedependencies"));
}

void jpatcher_savedependencies(object *patcher, _dictionary *d)
{
    const std::vector<jpatcher_dependency_entry> entries = explicit_entries(patcher);
    // A project keeps the dependencies of its patchers itself.
    if (!d || in_project(patcher) || entries.empty())
        return;
    std::vector<atom> items(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        _dictionary *entry = dictionary_new();
        dictionary_appendsym(entry, gensym("name"), entries[i].name);
        dictionary_appendsym(entry, gensym("type"), type_symbol(entries[i].type));
        atom_setobj(&items[i], entry);
    }
    _atomarray *array = atomarray_new(static_cast<long>(items.size()), items.data());
    // With this flag the array owns the entry dictionaries and frees them along with itself, so
    // nothing here releases them.
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym("dependencies"), reinterpret_cast<object *>(array));
}

void jpatcher_restoredependencies(object *patcher, _dictionary *d)
{
    if (!is_patcher(patcher))
        return;
    object *array = nullptr;
    long ac = 0;
    atom *av = nullptr;
    // A dictionary without the array means the patcher has no explicit dependencies, so existing
    // ones are cleared. When the array is present, its entries are added to those already there,
    // and jpatcher_adddependency turns away duplicates.
    if (!d || dictionary_getatomarray(d, gensym("dependencies"), &array) != VORL_ERR_NONE || !array ||
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &ac, &av) != VORL_ERR_NONE) {
        jpatcher_cleardependencies(patcher);
        return;
    }
    // For a patcher in a project the entries are handed to the project and not stored on the
    // patcher, the counterpart of jpatcher_savedependencies writing none for such a patcher.
    object *project = as_jpatcher(patcher)->project;
    for (long i = 0; i < ac; ++i) {
        auto *entry = atom_gettype(av + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(av + i)) : nullptr;
        if (!entry || object_classname(entry) != gensym("dictionary"))
            continue;
        auto *dict = reinterpret_cast<_dictionary *>(entry);
        symbol *name = nullptr;
        symbol *typesym = nullptr;
        if (dictionary_getsym(dict, gensym("name"), &name) != VORL_ERR_NONE || !name)
            continue;
        // Stays 0 when the type is missing or empty, which makes the entry an untyped one.
        uint32_t type = 0;
        if (dictionary_getsym(dict, gensym("type"), &typesym) == VORL_ERR_NONE && typesym && typesym->name[0])
            fileformat_symtofiletype(typesym, &type);
        if (!project) {
            jpatcher_adddependency(patcher, name, static_cast<long>(type));
            continue;
        }
        // A folder is passed to the project by its path id, so it has to be found on the search
        // path first; one that is not found is passed over.
        if (type == fourcc("fold")) {
            short folder = 0;
            if (nameinpath(name->name, &folder) == VORL_ERR_NONE)
                object_method(project, gensym("addfolder"), reinterpret_cast<void *>(static_cast<intptr_t>(folder)));
            continue;
        }
        short folder = 0;
        char file[VORL_PATH_CHARS] = "";
        if (path_frompathname(name->name, &folder, file) == VORL_ERR_NONE)
            object_method(project, gensym("add"), file, reinterpret_cast<void *>(static_cast<intptr_t>(folder)));
    }
    // One update after the loop covers all the entries added, and it is sent even when the array
    // held none.
    if (project)
        object_method(project, gensym("update"));
}

// The returned list belongs to the patcher's object store: callers must not free it, and it is
// gone after jpatcher_cleardependencylist. A list just made is returned as it is; one found in the
// store is refreshed first if the patcher is dirty.
t_dependencylist *jpatcher_getdependencylist(object *patcher)
{
    if (!is_patcher(patcher))
        return nullptr;
    object *found = nullptr;
    if (object_obex_lookup(patcher, key_list(), &found) != VORL_ERR_NONE || !found) {
        t_dependencylist *made = dependencylist_new(patcher);
        if (made)
            object_obex_store(patcher, key_list(), reinterpret_cast<object *>(made));
        return made;
    }
    auto *list = reinterpret_cast<t_dependencylist *>(found);
    // jpatcher_isdirty asks for a patcher that can be saved and came from no collective, and looks at the
    // editing histories of the patcher and its embedded subpatchers.
    if (jpatcher_isdirty(as_jpatcher(patcher)))
        dependencylist_refresh(list);
    return list;
}

void jpatcher_cleardependencylist(object *patcher) { forget(patcher, key_list()); }

// Maps a class name to its file name, "foo" to "foo.qjo", for classes that come from an external
// file. It returns 0 whether or not it added something, so the result is in the table alone.
long jpatcher_unique3rdpartyexternslist(_hashtab *table, object *x)
{
    if (!table || !x)
        return 0;
    vorlclass *c = object_class(x);
    symbol *name = object_classname(x);
    constexpr uint64_t kWrapper = uint64_t{1} << 27;
    // An object whose class has this flag bit stands for another class, named by its
    // clientclassname attribute. If that class cannot be found among the box classes, the
    // wrapper's own class and name are used.
    if (c && (c->flags & kWrapper))
        if (symbol *client = object_attr_getsym(x, gensym("clientclassname")); client && client->name[0])
            if (vorlclass *wrapped = class_findbyname(_common_symbols->s_box, client)) {
                // Class and name change together; otherwise the path and property tests would
                // concern one class and the recorded file name another.
                c = wrapped;
                name = client;
            }
    static symbol *const yes = gensym("yes");
    // A class without a path is left out, as is one whose properties mark it as a factory external
    // or exclude it from collectives.
    if (!c || !name || !class_getpath(c) || class_getproperty(c, gensym("q38factoryexternal")) == yes ||
        class_getproperty(c, gensym("q38excludefromcollectives")) == yes)
        return 0;
    symbol *known = nullptr;
    // The table is keyed by class name, so many boxes of one class give one entry.
    if (hashtab_lookupsym(table, name, &known) != VORL_ERR_NONE || !known)
        hashtab_storesym(table, name, gensym((std::string(name->name) + ".qjo").c_str()));
    return 0;
}

void jpatcher_doappenddependencycachetodictionary(object *patcher, _dictionary *d, long omitexternals)
{
    // Only a top-level patcher writes a cache; for a subpatcher the dictionary is left untouched.
    if (!is_patcher(patcher) || !d || jpatcher_gettoppatcher(as_jpatcher(patcher)) != as_jpatcher(patcher))
        return;
    _jpatcher *top = as_jpatcher(patcher);
    std::unordered_map<symbol *, _dictionary *> cache;
    // Keeps one dictionary per file name, the latest winning. The one it replaces is freed here
    // because only the map refers to it. If the list gave foo.qjo with folder keys and the box
    // walk below gives foo.qjo again, the second entry stands, with name and type only.
    auto store = [&cache](symbol *key, _dictionary *entry) {
        if (auto [at, added] = cache.try_emplace(key, entry); !added) {
            object_free(at->second);
            at->second = entry;
        }
    };
    t_dependencylist *list = jpatcher_getdependencylist(patcher);
    for (long i = 0; i < dependencylist_getsize(list); ++i)
        if (t_dependency *dep = dependencylist_getindex(list, i); cached(dep, omitexternals))
            store(dep->name, cache_entry(dep, top));
    // The walk goes down into subpatchers and runs whatever omitexternals says, so externals that
    // the filter above left out can still enter the cache from here.
    if (top->classnamespace == _common_symbols->s_box) {
        _hashtab *externals = hashtab_new(0);
        jpatcher_iterate(top, collect_externals, externals, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_BOXNAMESPACE);
        long count = 0;
        symbol **keys = nullptr;
        hashtab_getkeys(externals, &count, &keys);
        for (long i = 0; i < count; ++i) {
            symbol *file = nullptr;
            if (hashtab_lookupsym(externals, keys[i], &file) != VORL_ERR_NONE || !file)
                continue;
            _dictionary *entry = dictionary_new();
            dictionary_appendsym(entry, gensym("name"), file);
            dictionary_appendsym(entry, gensym("type"), gensym("iLaX"));
            store(file, entry);
        }
        // The key array was allocated by hashtab_getkeys and is separate from the table, so each
        // is released on its own.
        if (keys)
            sysmem_freeptr(keys);
        object_free(externals);
    }
    std::vector<symbol *> names;
    for (const auto &[name, entry] : cache)
        names.push_back(name);
    // The map is ordered by hashes of symbol pointers, which can differ from run to run. Sorting
    // by name keeps the saved order steady for the same set of files.
    symbolarray_sort(static_cast<long>(names.size()), names.data());
    std::vector<atom> items(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        atom_setobj(&items[i], cache[names[i]]);
    // The array takes over the dictionaries that the map pointed to. Unlike the explicit
    // dependencies, an empty cache is still written, as an empty array.
    _atomarray *array = atomarray_new(static_cast<long>(items.size()), items.data());
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym("dependency_cache"), reinterpret_cast<object *>(array));
}

// The first argument picks the command and the rest belong to it; an unknown word, or a first
// argument that is not a symbol, is ignored.
void jpatcher_dependency(object *patcher, symbol *, long argc, atom *argv)
{
    symbol *command = arg_symbol(argc, argv, 0);
    if (!is_patcher(patcher) || !command)
        return;
    object *controller = as_jpatcher(patcher)->controller;
    const std::string c = command->name;
    if (c == "addfolder") {
        if (symbol *name = arg_symbol(argc, argv, 1))
            jpatchercontroller_adddependency(controller, patcher, name);
    } else if (c == "remove") {
        if (symbol *name = arg_symbol(argc, argv, 1)) {
            // Only the first entry of that name is chosen, whatever its type: with entries a, b,
            // a, removing a gives index 0 and leaves the later one.
            long index = -1;
            const std::vector<jpatcher_dependency_entry> entries = explicit_entries(patcher);
            for (size_t i = 0; i < entries.size() && index < 0; ++i)
                if (entries[i].name == name)
                    index = static_cast<long>(i);
            jpatchercontroller_removedependencyat(controller, index);
        }
    } else if (c == "removeat") {
        // The index must be an integer atom; a float or a symbol leaves the entries as they are.
        if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
            jpatchercontroller_removedependencyat(controller, static_cast<long>(atom_getlong(argv + 1)));
    } else if (c == "add") {
        if (symbol *name = arg_symbol(argc, argv, 1)) {
            uint32_t type = 0;
            fileformat_type(name->name, &type);
        }
    } else if (c == "dump") {
        dump_explicit(patcher);
    } else if (c == "dumpall") {
        dump_list(patcher);
    } else if (c == "cleardependencylist") {
        jpatcher_cleardependencylist(patcher);
    } else if (c == "build") {
        build_collective(patcher);
    }
}

interface_jpatcher &vorl::database::jpatcher_dependencies_interface()
{
    // Made on the first call and kept until the program ends, so the returned reference may be
    // held.
    static dependencies_table table;
    return table;
}
