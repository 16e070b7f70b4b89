// package_exports.cpp: the package table's exported C face: sub-path lists as linked lists of path
// identifiers and the files of a sub-path list as a dictionary of memory blocks.
#include <cstdint>

#include "database/packages/packages.h"
#include "vorl/atom.h"
#include "vorl/linklist.h"
#include "vorl/packages.h"
#include "vorl/sysmem.h"

namespace {

// A list that owns nothing, of the folders' identifiers.
_linklist *folder_list(const std::vector<package_subpath> &folders)
{
    _linklist *list = linklist_new();
    linklist_flags(list, 1);
    for (const package_subpath &folder : folders)
        linklist_append(list, reinterpret_cast<void *>(static_cast<intptr_t>(folder.path)));
    return list;
}

}  // namespace

_linklist *packages_createsubpathlist(const char *name, short pathflag)
{
    return folder_list(packages_createsubpathlist_ext(name, pathflag));
}

long packages_getsubpathcontents(const char *name, const char *suffix, short pathflag, _linklist **pathlist,
                                 _dictionary **entries)
{
    std::vector<package_subpath> folders;
    std::vector<t_package_subpath_file> files;
    packages_subpath_files(name, suffix, pathflag, &folders, entries ? &files : nullptr);
    if (pathlist)
        *pathlist = folder_list(folders);
    if (entries) {
        *entries = dictionary_new();
        for (const t_package_subpath_file &file : files) {
            auto *block = static_cast<t_package_subpath_file *>(sysmem_newptr(sizeof(t_package_subpath_file)));
            *block = file;
            atom a;
            atom_setobj(&a, block);
            dictionary_appendatom_flags(*entries, file.name, &a, DICTIONARY_ENTRY_MEMORY);
        }
    }
    return 0;
}
