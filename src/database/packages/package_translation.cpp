// package_translation.cpp: the packages a translation ships in its own "packages" folder. Such a package
// stands in for the installed package of the same name, whose folder it keeps as "basepath" and
// "basevol" so that what the translation leaves out is still found there; with no installed counterpart
// it is a package of its own. The table is made once, when the translation is chosen at start-up, and
// kept until the packages are freed at quit.
#include "database/packages/packages.h"
#include "database/packages/packages_internal.h"
#include "files/path/appfolders.h"
#include "vorl/fileformat.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::database::packages {
namespace {

_dictionary *s_translation_packages = nullptr;

}  // namespace

_dictionary *translation_package(symbol *name)
{
    object *info = nullptr;
    if (!s_translation_packages || dictionary_getdictionary(s_translation_packages, name, &info) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(info);
}

std::vector<symbol *> translation_package_names()
{
    std::vector<symbol *> names;
    long count = 0;
    symbol **keys = nullptr;
    if (!s_translation_packages ||
        dictionary_getkeys_ordered(s_translation_packages, &count, &keys) != VORL_ERR_NONE || !keys)
        return names;
    names.assign(keys, keys + count);
    dictionary_freekeys(s_translation_packages, count, keys);
    return names;
}

}  // namespace vorl::database::packages

using namespace vorl::database::packages;

void packages_settranslation(const char *, short folder)
{
    std::lock_guard lock(table_mutex());
    if (s_translation_packages)
        return;
    s_translation_packages = dictionary_new();
    const short packages = vorl::files::subfolder(folder, "packages");
    folderstate *entries = packages ? path_openfolder(packages) : nullptr;
    if (!entries)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(entries, &type, name, 0)) {
        short package = 0;
        char path_name[VORL_PATH_CHARS];
        if (type != FILETYPE_FOLDER || path_getpath(packages, name, &package) != VORL_ERR_NONE ||
            path_topathname(package, "", path_name) != VORL_ERR_NONE)
            continue;
        _dictionary *info = read_package_info(package);
        if (!info) {
            info = dictionary_new();
            dictionary_appendstring(info, gensym("name"), name);
        }
        dictionary_appendstring(info, gensym("path"), path_name);
        dictionary_appendlong(info, gensym("vol"), package);
        dictionary_appenddictionary(s_translation_packages, gensym(name), reinterpret_cast<object *>(info));
    }
    path_closefolder(entries);
}

void packages_free()
{
    std::lock_guard lock(table_mutex());
    for (_dictionary **table : {&s_package_infos, &s_translation_packages})
        if (*table) {
            object_free(*table);
            *table = nullptr;
        }
}
