// collection_files.cpp: collections on disk: one file per collection in the user's folder and the
// packages' folders, the application's list file, writing, renaming and deleting with the manager's
// notices, the names and dictionaries of each place, and finding one by name.
#include <cstring>
#include <string>
#include <vector>

#include "database/collections/collection.h"
#include "database/packages/packages.h"
#include "files/path/appfolders.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr const char *kSuffix = ".vorlcoll";
constexpr uint32_t kCollectionType = 0x76517572;  // 'vQur'
constexpr size_t kFileNameChars = 511;

std::string file_of(symbol *name) { return std::string(name->name) + kSuffix; }

// The names of the entries of a folder of a type, in the listing's order.
std::vector<std::string> entries_of(short folder, uint32_t wanted)
{
    std::vector<std::string> names;
    folderstate *state = path_openfolder(folder);
    if (!state)
        return names;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0))
        if (type == wanted)
            names.emplace_back(name);
    path_closefolder(state);
    return names;
}

// The collection names of a folder: its collection files' names before the suffix.
std::vector<std::string> names_in_folder(short folder)
{
    std::vector<std::string> names;
    for (const std::string &file : entries_of(folder, kCollectionType))
        if (const size_t at = file.find(kSuffix); at != std::string::npos)
            names.push_back(file.substr(0, at));
    return names;
}

void notify(const char *message, symbol *name)
{
    if (object *manager = collection_manager())
        object_notify(manager, gensym(message), name);
}

void append_symbols(_atomarray *array, long count, symbol **names)
{
    for (long i = 0; i < count; ++i) {
        atom a;
        atom_setsym(&a, names[i]);
        atomarray_appendatom(array, &a);
    }
}

// Appends copies of the atoms of one array (their objects copied) to another.
void append_copies(_atomarray *to, _atomarray *from)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(from, &count, &atoms);
    for (long i = 0; i < count; ++i) {
        atom a = atoms[i];
        if (atomisdictionary(atoms + i))
            atom_setobj(&a, dictionary_clone(static_cast<_dictionary *>(atom_getobj(atoms + i))));
        else if (atom_gettype(atoms + i) == AT_OBJECT)
            continue;
        atomarray_appendatom(to, &a);
    }
}

bool contains(long count, symbol **names, symbol *name)
{
    for (long i = 0; i < count; ++i)
        if (names[i] == name)
            return true;
    return false;
}

// The collection when the place's names hold it.
t_collection *found_in(const char *file, short folder, symbol *name)
{
    long count = 0;
    symbol **names = nullptr;
    if (collection_getnamesinvol(file, folder, &count, &names) != 0)
        return nullptr;
    const bool known = contains(count, names, name);
    sysmem_freeptr(names);
    return known ? collection_getnamedinvol(file, folder, name) : nullptr;
}

}  // namespace

bool collection_name_is_valid(symbol *name)
{
    return name && name->name[0] && name->name[0] != '.' && !std::strchr(name->name, '/') &&
           file_of(name).size() <= kFileNameChars;
}

short collection_userfolder(bool make) { return path_usersubfolder("collections", "Collections", make); }

short collection_factoryfolder()
{
    short interfaces = 0;
    return path_sysnameinpath("interfaces", &interfaces) == VORL_ERR_NONE ? interfaces : 0;
}

std::vector<collection_package_folder> collection_packagefolders()
{
    std::vector<collection_package_folder> folders;
    for (const package_subpath &p : packages_createsubpathlist_ext("collections", 1)) {
        char name[VORL_PATH_CHARS];
        if (path_topathname(p.path, "", name) != VORL_ERR_NONE)
            continue;
        std::string path = name;
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        const size_t own = path.rfind('/');
        const size_t parent = own == std::string::npos ? std::string::npos : path.rfind('/', own - 1);
        if (own == std::string::npos || parent == std::string::npos || own - parent < 2)
            continue;
        folders.push_back({path.substr(parent + 1, own - parent - 1), p.path});
    }
    return folders;
}

long collection_write(t_collection *x, short folder)
{
    if (!x || (x->type != COLLECTION_TYPE_QUERY && x->type != COLLECTION_TYPE_FILELIST))
        return 0;
    if (!collection_name_is_valid(x->name))
        return -1;
    _dictionary *d = collection_todictionary(x);
    const long rc = dictionary_write(d, file_of(x->name).c_str(), folder);
    object_free(d);
    if (rc != 0)
        return rc;
    notify("modified", x->name);
    return 0;
}

t_collection *collection_getnamedinvol(const char *file, short folder, symbol *name)
{
    if (!folder && !(folder = collection_userfolder(false)))
        return nullptr;
    if (!name)
        return nullptr;
    if (!file) {
        if (!collection_name_is_valid(name))
            return nullptr;
        _dictionary *d = nullptr;
        if (dictionary_read(file_of(name).c_str(), folder, &d) != 0 || !d)
            return nullptr;
        t_collection *x = collection_fromdictionary(d);
        object_free(d);
        return x;
    }
    t_collectionlist *list = nullptr;
    if (collectionlist_read(file, folder, &list) != 0)
        return nullptr;
    t_collection *x = collection_clone(collectionlist_getnamed(list, name));
    object_free(list);
    return x;
}

long collectionlist_read(const char *file, short folder, t_collectionlist **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    _dictionary *d = nullptr;
    if (!file || dictionary_read(file, folder, &d) != 0 || !d)
        return -1;
    *out = collectionlist_fromdictionary(d);
    object_free(d);
    return *out ? 0 : -1;
}

long collection_deletenamed(symbol *name)
{
    const short folder = collection_userfolder(false);
    if (!folder || !collection_name_is_valid(name) || path_deletefile(file_of(name).c_str(), folder) != 0)
        return -1;
    notify("delete", name);
    return 0;
}

long collection_renamenamed(symbol *oldname, symbol *newname)
{
    const short folder = collection_userfolder(false);
    if (!folder || !collection_name_is_valid(newname))
        return -1;
    t_collection *x = collection_getnamedinvol(nullptr, folder, oldname);
    if (!x)
        return -1;
    x->name = newname;
    const long rc = collection_write(x, folder);
    object_free(x);
    if (rc != 0)
        return -1;
    if (oldname != newname)
        collection_deletenamed(oldname);
    return 0;
}

long collection_updatefromdictionary(_dictionary *d)
{
    t_collectionlist *list = d ? collectionlist_fromdictionary(d) : nullptr;
    if (!list)
        return -1;
    const short folder = collection_userfolder(true);
    for (long i = 0; folder && i < collectionlist_getsize(list); ++i)
        collection_write(collectionlist_getindex(list, i), folder);
    object_free(list);
    return 0;
}

long collection_getnamesinvol(const char *file, short folder, long *count, symbol ***names)
{
    *count = 0;
    *names = nullptr;
    if (!folder && !(folder = collection_userfolder(false)))
        return -1;
    if (file) {
        t_collectionlist *list = nullptr;
        if (collectionlist_read(file, folder, &list) != 0)
            return -1;
        collectionlist_getnames(list, count, names);
        object_free(list);
        return 0;
    }
    const std::vector<std::string> found = names_in_folder(folder);
    *count = static_cast<long>(found.size());
    *names = static_cast<symbol **>(sysmem_newptr(std::max<size_t>(found.size(), 1) * sizeof(symbol *)));
    for (size_t i = 0; *names && i < found.size(); ++i)
        (*names)[i] = gensym(found[i].c_str());
    return 0;
}

long collection_dogetallnames(_atomarray *array, const char *file, short folder)
{
    long count = 0;
    symbol **names = nullptr;
    if (collection_getnamesinvol(file, folder, &count, &names) != 0)
        return 0;
    append_symbols(array, count, names);
    sysmem_freeptr(names);
    return count;
}

long collection_getallnames(_atomarray *array, long flags)
{
    if (!array)
        return -1;
    long found = 0;
    if (flags & COLLECTION_FLAGS_USER)
        if (const short user = collection_userfolder(false))
            found += collection_dogetallnames(array, nullptr, user);
    if (flags & COLLECTION_FLAGS_FACTORY)
        if (const short factory = collection_factoryfolder())
            found += collection_dogetallnames(array, kCollectionFactoryFile, factory);
    if (flags & COLLECTION_FLAGS_PACKAGES)
        for (const collection_package_folder &p : collection_packagefolders())
            found += collection_dogetallnames(array, nullptr, p.folder);
    return found > 0 ? 0 : -1;
}

_atomarray *collection_getatomarrayforvol(const char *file, short folder)
{
    if (!folder && !(folder = collection_userfolder(false)))
        return nullptr;
    _atomarray *out = atomarray_new(0, nullptr);
    atomarray_flags(out, 1);
    if (file) {
        t_collectionlist *list = nullptr;
        if (collectionlist_read(file, folder, &list) == 0) {
            for (long i = 0; i < collectionlist_getsize(list); ++i) {
                atom a;
                atom_setobj(&a, collection_todictionary(collectionlist_getindex(list, i)));
                atomarray_appendatom(out, &a);
            }
            object_free(list);
        }
        return out;
    }
    for (const std::string &name : names_in_folder(folder)) {
        _dictionary *d = nullptr;
        if (dictionary_read((name + kSuffix).c_str(), folder, &d) != 0 || !d)
            continue;
        atom a;
        atom_setobj(&a, d);
        atomarray_appendatom(out, &a);
    }
    return out;
}

long collection_getall(_atomarray *array, long flags)
{
    const auto gather = [array](const char *file, short folder) {
        if (_atomarray *found = folder ? collection_getatomarrayforvol(file, folder) : nullptr) {
            append_copies(array, found);
            object_free(found);
        }
    };
    if (flags & COLLECTION_FLAGS_USER)
        gather(nullptr, collection_userfolder(false));
    if (flags & COLLECTION_FLAGS_FACTORY)
        gather(kCollectionFactoryFile, collection_factoryfolder());
    if (flags & COLLECTION_FLAGS_PACKAGES)
        for (const collection_package_folder &p : collection_packagefolders())
            gather(nullptr, p.folder);
    return 0;
}

t_collection *collection_findnamed(symbol *name, long flags)
{
    t_collection *found = nullptr;
    if (flags & COLLECTION_FLAGS_USER)
        if (const short user = collection_userfolder(false))
            found = found_in(nullptr, user, name);
    if (!found && (flags & COLLECTION_FLAGS_FACTORY))
        if (const short factory = collection_factoryfolder())
            found = found_in(kCollectionFactoryFile, factory, name);
    if (flags & COLLECTION_FLAGS_PACKAGES)
        for (const collection_package_folder &p : collection_packagefolders())
            if (!found)
                found = found_in(nullptr, p.folder, name);
    return found;
}

long unibrowser_search_collection_getall(_dictionary *d)
{
    if (!d)
        return -1;
    _atomarray *factory = atomarray_new(0, nullptr);
    atomarray_flags(factory, 1);
    collection_getall(factory, COLLECTION_FLAGS_FACTORY);
    dictionary_appendatomarray(d, gensym("factory"), reinterpret_cast<object *>(factory));
    _atomarray *user = atomarray_new(0, nullptr);
    atomarray_flags(user, 1);
    collection_getall(user, COLLECTION_FLAGS_USER);
    dictionary_appendatomarray(d, gensym("collections"), reinterpret_cast<object *>(user));
    _atomarray *packages = atomarray_new(0, nullptr);
    atomarray_flags(packages, 1);
    for (const collection_package_folder &p : collection_packagefolders()) {
        _atomarray *found = collection_getatomarrayforvol(nullptr, p.folder);
        if (!found || atomarray_getsize(found) == 0) {
            if (found)
                object_free(found);
            continue;
        }
        _dictionary *package = dictionary_new();
        dictionary_appendstring(package, gensym("name"), p.package.c_str());
        dictionary_appendstring(package, gensym("type"), "container");
        dictionary_appendatomarray(package, gensym("contents"), reinterpret_cast<object *>(found));
        atom a;
        atom_setobj(&a, package);
        atomarray_appendatom(packages, &a);
    }
    dictionary_appendatomarray(d, gensym("packages"), reinterpret_cast<object *>(packages));
    return -1;
}
