// dependencylist.cpp: the class "dependencylist": making, filling and refreshing a list, finding its
// entries by name, adding a dependency, the file-usage messages objects report their files with, and
// which entries a collective leaves out.
#include <cstring>

#include "database/dependencies/dependencylist_internal.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

using vorl::fourcc;

namespace {

vorlclass *s_dependencylist_class = nullptr;

// The list owns the entries in both vectors. Either vector may be null here: a list without a
// patcher has no entries, and there is a previous one only during a refresh.
void dependencylist_free(t_dependencylist *x)
{
    vorl::database::free_dependencies(x->entries);
    x->entries = nullptr;
    vorl::database::free_dependencies(x->previous);
    x->previous = nullptr;
}

// The file-usage flags kept: 1 gives 4, 4 gives 0x40.
long usage_flags(long flags)
{
    // Other bits are dropped: flags of 5 give 0x44, and flags of 2 give 0.
    return ((flags & 1) ? DEPENDENCY_FLAG_USAGE_ONE : 0) | ((flags & 4) ? DEPENDENCY_FLAG_USAGE_FOUR : 0);
}

// The fallback is still a symbol, so a report made with no source set is recorded under the empty
// name.
symbol *current_source(t_dependencylist *x) { return x->source ? x->source : _common_symbols->s_empty; }

void dependencylist_addpathname(t_dependencylist *x, long flags, symbol *name)
{
    dependencylist_addfilename(x, flags, name);
}

// These messages are accepted and do nothing, since a list only records files.
void dependencylist_ignore_copyfolder(t_dependencylist *, symbol *, long) {}
void dependencylist_ignore_makefolder(t_dependencylist *, symbol *) {}

// During a refresh, a file the last fill found in the same folder keeps its type: only its date and size
// are read again (which also tells that it is still there).
bool take_from_previous(t_dependencylist *x, t_dependency *entry, short path)
{
    // Without a folder the search path has to be asked again, as it may now find another file or
    // complete the name.
    if (!x->previous || !path)
        return false;
    // Entries of unknown type and folders are not taken over; they go through locate again.
    for (t_dependency *previous : *x->previous)
        if (previous->name == entry->name && previous->path == path && previous->type &&
            previous->type != static_cast<long>(fourcc("fold"))) {
            // These are set before it is known whether the file can still be read. When it cannot,
            // the caller overwrites type, folder, date and size, so nothing old stays in the
            // entry.
            entry->type = previous->type;
            entry->path = path;
            return path_getfiledatesandsize(entry->name->name, path, nullptr, &entry->moddate, nullptr,
                                            &entry->size) == VORL_ERR_NONE;
        }
    return false;
}

// Fills the list from its owner: the walk of the owner patcher, then consolidation.
void fill(t_dependencylist *x)
{
    // The walk reads the previous entries through take_from_previous, so they may be freed only
    // after it. Consolidation comes last because a folder can cover entries found before or after
    // it.
    dependencylist_appendpatcher(x, x->patcher, _common_symbols->s_empty, 0);
    vorl::database::free_dependencies(x->previous);
    x->previous = nullptr;
    dependencylist_consolidate(x);
}

// The type of a file that exists: its type in the folder restricted to the types, or, with no folder,
// where the search path finds it (which may complete the name).
uint32_t locate(symbol *&name, short &path, uint32_t *types, long count)
{
    // A request that allows a folder is answered at once, without looking at the disk, and leaves
    // name and path as the caller gave them.
    for (long i = 0; i < count; ++i)
        if (types[i] == fourcc("fold"))
            return fourcc("fold");
    if (path) {
        if (!path_exists(path, name->name)) {
            path = 0;  // a file not found has no folder
            // With a single type asked for, a missing file still gets that type, so the entry
            // tells what was wanted. With several there is no telling which, and the type is 0.
            return count == 1 ? types[0] : 0;
        }
        fileinfo info{};
        return path_extendedfileinfo(name->name, path, &info, types, count, 1) == VORL_ERR_NONE ? info.type : 0;
    }
    // The lookup works on a copy because it may rewrite the name, while the text of a symbol is
    // shared. strncpy leaves out the terminating zero when the name fills the space, hence the
    // explicit one.
    char found[VORL_PATH_CHARS];
    std::strncpy(found, name->name, sizeof found - 1);
    found[sizeof found - 1] = '\0';
    uint32_t type = 0;
    short folder = 0;
    if (locatefile_extended(found, &folder, &type, types, static_cast<short>(count)) != 0)
        return count == 1 ? types[0] : 0;  // not found: the one type asked for, when one was
    // Name and folder change only when the file is found; otherwise the folder stays 0 and the
    // name stays as reported.
    path = folder;
    name = gensym(found);
    return type;
}

}  // namespace

namespace vorl::database {

type_list::type_list(long kind) { typelist_make(types, kind, &count); }

// Frees the entries and the vector itself. A pointer obtained from dependencylist_getindex or
// dependencylist_getnamed is dead after this.
void free_dependencies(std::vector<t_dependency *> *entries)
{
    if (!entries)
        return;
    for (t_dependency *entry : *entries)
        object_free(entry);
    delete entries;
}

}  // namespace vorl::database

void dependencylist_initclass()
{
    if (s_dependencylist_class)
        return;
    dependency_initclass();
    vorlclass *c = class_new("dependencylist", nullptr, vorl::as_method(dependencylist_free),
                             sizeof(t_dependencylist), nullptr, 0);
    using vorl::as_method;
    // The class pointer is stored only at the end of this function, after the class has been
    // registered.
    class_addmethod(c, as_method(dependencylist_refresh), "refresh", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_getsize), "getsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_getindex), "getindex", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_getfilteredsize), "getfilteredsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_getnamed), "getnamed", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_funall), "funall", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_buildcollective), "buildcollective", AT_DIRECT, 0);
    class_addmethod(c, as_method(dependencylist_buildtofile), "buildtofile", AT_DIRECT, 0);
    // The types listed must follow the parameters after the list itself: here flags, name and
    // folder. The 0 ends them.
    class_addmethod(c, as_method(dependencylist_addfile), "addfile", AT_LONG, AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(dependencylist_addfilename), "addfilename", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(dependencylist_addpathname), "addpathname", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(dependencylist_addfolder), "addfolder", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(dependencylist_addpackage), "addpackage", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(dependencylist_ignore_copyfolder), "copyfolder", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(dependencylist_ignore_makefolder), "makefolder", AT_SYMBOL, 0);
    class_register(_common_symbols->s_nobox, c);
    s_dependencylist_class = c;
}

t_dependencylist *dependencylist_new(object *patcher)
{
    dependencylist_initclass();
    auto *x = static_cast<t_dependencylist *>(object_alloc(s_dependencylist_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    x->entries = nullptr;
    x->source = _common_symbols->s_empty;
    x->walkfile = _common_symbols->s_empty;
    x->foldermode = 0;
    x->previous = nullptr;
    if (patcher) {
        // The vector must exist before the walk, since dependencylist_adddependency refuses a list
        // without one. A list made without a patcher keeps a null vector, so its size is 0 and
        // additions to it do nothing.
        x->entries = new std::vector<t_dependency *>;
        fill(x);
    }
    return x;
}

// The present entries become the previous ones, from which the new walk can take the types of
// files still in place. Entry pointers held by callers are invalid afterwards. A list without a
// patcher is left alone.
void dependencylist_refresh(t_dependencylist *x)
{
    if (!x || !x->patcher)
        return;
    vorl::database::free_dependencies(x->previous);
    x->previous = x->entries;
    x->entries = new std::vector<t_dependency *>;
    fill(x);
}

long dependencylist_getsize(t_dependencylist *x)
{
    return x && x->entries ? static_cast<long>(x->entries->size()) : 0;
}

t_dependency *dependencylist_getindex(t_dependencylist *x, long index)
{
    if (index < 0 || index >= dependencylist_getsize(x))
        return nullptr;
    return (*x->entries)[static_cast<size_t>(index)];
}

// This is a count only, not a limit for dependencylist_getindex, whose indexes run over excluded
// entries too.
long dependencylist_getfilteredsize(t_dependencylist *x, long flags)
{
    long n = 0;
    for (long i = 0; i < dependencylist_getsize(x); ++i) {
        t_dependency *entry = dependencylist_getindex(x, i);
        if (!dependencylist_isexcludedfromcollective(entry, flags) &&
            !(entry->type == static_cast<long>(fourcc("fold")) && entry->path))
            ++n;
    }
    return n;
}

// The query "kick" with types matches "kick.wav" when one of them has the suffix ".wav": the first
// four characters agree, a dot follows and the rest equals the suffix, dot included.
// "kick.loud.wav" does not match, because all of ".loud.wav" is compared. With a count of 0 only
// the exact name matches.
long dependencylist_findname(t_dependency *entry, dependency_query *query)
{
    if (!entry || !query || !query->name)
        return 0;
    if (entry->name == query->name)
        return 1;
    const size_t length = std::strlen(query->name->name);
    // The order matters: once the first characters agree, the entry's name is at least that long,
    // so reading the character after them stays inside the text.
    if (query->count < 1 || std::strncmp(entry->name->name, query->name->name, length) != 0 ||
        entry->name->name[length] != '.')
        return 0;
    for (long i = 0; i < query->count; ++i) {
        symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
        long n = 0;
        fileformat_typetosuffix(query->types[i], suffixes, &n);
        for (long s = 0; s < n; ++s)
            if (suffixes[s] && std::strcmp(entry->name->name + length, suffixes[s]->name) == 0)
                return 1;
    }
    return 0;
}

// The first match in list order wins, even if a later entry has the exact name and this one
// matched through a suffix.
t_dependency *dependencylist_getnamed(t_dependencylist *x, symbol *name, uint32_t *types, long count)
{
    dependency_query query{name, types, count};
    for (long i = 0; i < dependencylist_getsize(x); ++i)
        if (dependencylist_findname(dependencylist_getindex(x, i), &query))
            return dependencylist_getindex(x, i);
    return nullptr;
}

void dependencylist_funall(t_dependencylist *x, method fn, void *arg)
{
    if (!fn)
        return;
    // The size is read again on each turn, so entries the function appends are visited as well.
    // The function must really have the signature it is cast to.
    for (long i = 0; i < dependencylist_getsize(x); ++i)
        reinterpret_cast<void (*)(t_dependency *, void *)>(fn)(dependencylist_getindex(x, i), arg);
}

long dependencylist_buildtofile(t_dependencylist *) { return -1; }

t_dependency *dependencylist_adddependency(t_dependencylist *x, symbol *name, short path, uint32_t *types,
                                           long count, long flags, symbol *source, symbol *client, long flags2)
{
    if (!x || !x->entries || !name)
        return nullptr;
    // The folder plays no part in this search: a second report of the name merges into the first
    // entry, which keeps its type, folder and client.
    t_dependency *entry = dependencylist_getnamed(x, name, types, count);
    if (!entry) {
        entry = dependency_new(name, 0);
        if (!entry)
            return nullptr;
        if (!take_from_previous(x, entry, path)) {
            // locate may change both name and path, so the entry takes them only after the call.
            const uint32_t type = locate(name, path, types, count);
            entry->name = name;
            entry->type = static_cast<long>(type);
            entry->path = path;
            entry->moddate = 0;
            entry->size = 0;
            // Folders, files not found and files of unknown type keep a date and size of 0.
            if (path && type && type != fourcc("fold"))
                path_getfiledatesandsize(name->name, path, nullptr, &entry->moddate, nullptr, &entry->size);
        }
        entry->client = client;
        // Set only on a new entry, so listing a folder does not mark a file that was already
        // reported directly. In the other order, a file first met in a folder listing has 0x2
        // until a report outside folder mode clears it below.
        if (x->foldermode)
            entry->flags = DEPENDENCY_FLAG_FROMONLYFOLDER;
        // The entry goes in before it is investigated: a patcher that leads back to itself then
        // finds its own entry instead of being investigated again without end. Entries added
        // meanwhile may move the vector's storage, but not the entry this pointer refers to.
        x->entries->push_back(entry);
        if (!(flags2 & DEPENDENCY_ADD_NOINVESTIGATE))
            vorl::database::investigate_dependency(x, entry);
    }
    entry->flags |= flags;
    if (!x->foldermode)
        entry->flags &= ~DEPENDENCY_FLAG_FROMONLYFOLDER;
    // The source is the name the report is made on behalf of and may be null. The origin is the
    // file being walked, which can be another one.
    if (source)
        dependency_addsource(entry, source);
    dependency_addorigin(entry, x->walkfile);
    return entry;
}

void dependencylist_addfile(t_dependencylist *x, long flags, symbol *name, long path)
{
    // The accepted types bound the search and also let a name without a suffix match an entry that
    // has one.
    vorl::database::type_list types(43);
    dependencylist_adddependency(x, name, static_cast<short>(path), types.types, types.count, usage_flags(flags),
                                 current_source(x), nullptr, 0);
}

void dependencylist_addfilename(t_dependencylist *x, long flags, symbol *name)
{
    // A folder of 0 leaves the file to the search path.
    dependencylist_addfile(x, flags, name, 0);
}

// Splits the folder into its own name and its parent, so a folder "drums" inside "media" becomes
// the entry "drums" with the path of "media". A path of 0 or a folder that gives no name is
// ignored. The contents are not listed, as the entry is not investigated.
void dependencylist_addfolder(t_dependencylist *x, long path, long flag)
{
    char name[VORL_PATH_CHARS] = "";
    short parent = 0;
    if (!path || path_getname(static_cast<short>(path), name, &parent) != VORL_ERR_NONE || !name[0])
        return;
    uint32_t fold = fourcc("fold");
    const long flags = DEPENDENCY_FLAG_REPORTEDFOLDER | (flag ? DEPENDENCY_FLAG_FOLDERFLAG : 0);
    dependencylist_adddependency(x, gensym(name), parent, &fold, 1, flags, current_source(x), nullptr,
                                 DEPENDENCY_ADD_NOINVESTIGATE);
}

void dependencylist_addpackage(t_dependencylist *x, symbol *package, symbol *)
{
    if (!x || !x->entries || !package)
        return;
    uint32_t pkg = fourcc("pkg@");
    // A count of 0 restricts the match to the exact name, since a package has no suffix to try.
    dependency_query query{package, &pkg, 0};
    t_dependency *entry = nullptr;
    // dependencylist_getnamed would stop at the first entry of that name, which may be an ordinary
    // file, so the type is tested here too.
    for (t_dependency *e : *x->entries)
        if (dependencylist_findname(e, &query) && e->type == static_cast<long>(pkg))
            entry = e;
    if (!entry) {
        // A package is added directly: there is no file to locate, and no origin is recorded for
        // it.
        entry = dependency_new(package, static_cast<long>(pkg));
        if (!entry)
            return;
        x->entries->push_back(entry);
    }
    entry->flags |= DEPENDENCY_FLAG_PACKAGE;
    dependency_addsource(entry, current_source(x));
}

long dependencylist_isexcludedfromcollective(t_dependency *entry, long flags)
{
    if (!entry)
        return 1;
    // Bit 8 leaves out packages whatever their type. Bit 1, below, leaves out files whose factory
    // property is "yes", so flags of 9 ask for both.
    if ((flags & 8) && (entry->flags & DEPENDENCY_FLAG_PACKAGE))
        return 1;
    if (entry->type != static_cast<long>(fourcc("iLaX")))
        return 0;
    // Each symbol is looked up once and kept, and the properties are then compared by address.
    static symbol *const factory = gensym("q38factoryexternal");
    static symbol *const exclude = gensym("q38excludefromcollectives");
    static symbol *const yes = gensym("yes");
    if ((flags & 1) && classfilename_getproperty(entry->name->name, factory) == yes)
        return 1;
    // This property excludes the file whatever the flags are.
    return classfilename_getproperty(entry->name->name, exclude) == yes ? 1 : 0;
}
