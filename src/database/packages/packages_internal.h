// packages_internal.h: what the files of the package table share: the table and the folders it is
// scanned from, the lock that serialises scans and sub-path lists, and the pieces of a scan.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vorl/dictionary.h"

namespace vorl::database::packages {

// The identifier by which the package code names the folder users install packages into.
inline constexpr short user_package_folder = 32767;

enum Domain : long {
    domain_builtin = 1,
    domain_elsewhere = 2,
    domain_user = 4,
    domain_user_alias = 16,
    domain_packages_folder = 32,
};

extern short s_package_path_q38;   // the support folder's "packages"
extern short s_package_path_app;   // "./packages/"
extern short s_package_path_user;  // the user folder's "Packages", 0 when there is none
extern _dictionary *s_package_infos;

// Scans and sub-path lists change the table and the folder map; one of them runs at a time, on
// whichever thread asks (a first build's scan runs on the update thread).
std::recursive_mutex &table_mutex();

// Whether packages are off: safe mode or the development target.
bool suspended();
long info_long(_dictionary *info, const char *key, long otherwise);
// The domain of a package of that name found in the folder.
long packages_pathtodomain(symbol *name, short container);
// "package-info.json" of the folder, read only from a regular file of at most 1 MiB; null otherwise.
_dictionary *read_package_info(short folder);
// Whether the package may load here: its "os" entry for this system, posting why not.
bool packages_verifyversions(symbol *name, _dictionary *info);
// Whether the copy of the package in the domain's folder is newer than the information; when it is
// and out is given, that copy (with "domain" 32) is handed out for the caller to free.
bool packages_is_domain_newer_than_info(symbol *name, long domain, _dictionary *info, _dictionary **out);
// The next question about the packages preferences reads their file again.
void packages_reread_preferences();
// Forgets the folder map and rebuilds it from the lists of the searched sub-folders, putting the folders
// of enabled packages on the search path.
void packages_build_searchpaths();
// The logical names found during one scan; null until the next one.
void logicalnames_begin();
void logicalnames_end();
// The translation's package of that name, null when the translation ships none; the names of all it ships.
_dictionary *translation_package(symbol *name);
std::vector<symbol *> translation_package_names();

}  // namespace vorl::database::packages
