// packages.h: the package table: one information dictionary per package found in the application's
// package folders and the user's, keyed by package name, with the five built-in packages first; the map
// from every package folder to its package; and the sub-path lists through which the rest of the
// application finds, for one kind of content ("interfaces", "help", ...), the folders of the
// application and of every enabled package that hold it.
#pragma once

#include <string>
#include <vector>

#include "kernel/interface/interface_vorlcore.h"
#include "vorl/dictionary.h"
#include "vorl/packages.h"

// Rescans the package folders and rebuilds the table, the folder map and the packages' folders on the
// search path; nothing in safe mode or in the development target.
void packages_path_build();
// The package's information dictionary, owned by the table until the next scan; null when unknown.
_dictionary *packages_getpackageinfo(symbol *name);
// A copy of the table for the caller to free: flag 0 the whole table; flag 1 package name to version
// (the empty symbol without one) for every package but the application's own unversioned ones (installed with it,
// not removable). Null before the first scan.
_dictionary *packages_cloneinfo(long flag);
// The name as the table holds it: itself, else the first name equal to it without regard to case, else
// the empty symbol.
symbol *packages_verifypackagename(symbol *name);
// packages_getpackagepath (vorl/packages.h) after finding the name as the table holds it.
short packages_getpackagepath_caseinsensitive(const char *name);
// The name of the package this one extends ("extends", when that package is "extensible"), else its own.
symbol *packages_getlogicalname(symbol *name);
// The folders of that name: first the application's own by the path flag (0 none, negative that folder,
// positive the first folder of the name on the search path, or the support folder for "."), then one
// per enabled package that has one (for "." the package folders themselves); empty before the first
// scan. Each folder, and every folder below it, is mapped to its package.
std::vector<package_subpath> packages_createsubpathlist_ext(const char *name, short pathflag);
// The files of that suffix directly in the folders of a sub-path list, by the name without the suffix;
// of files of the same name the first folder's is kept (a warning says so once per name). Into
// entries (sorted by the first letter of the file name, case aside) and folders when asked for.
void packages_subpath_files(const char *name, const char *suffix, short pathflag, std::vector<package_subpath> *folders,
                            std::vector<t_package_subpath_file> *entries);
// The names of the sub-folders that the application's support folder and the packages put on the
// search path, in order ("snippets" folders are mapped, never searched).
std::vector<std::string> packages_getsearchpaths();
// The package a folder was mapped to by the last sub-path lists, or null.
symbol *packages_folder_package(short path);
// Leaves in the list only the names of packages the table does not hold and no placeholder object names
// (null and empty names go too).
void packages_getmissingpackages(std::vector<symbol *> &names);
// The packages the file database's placeholder objects name (kept with them, vorldb_fakeobject.cpp).
std::vector<symbol *> fakeobject_getpackages();
// The package's "enable" in the packages preferences (1 when it has no entry) and the domain chosen for
// it there (0 when none).
long packages_getenable(symbol *name);
long packages_getactivedomain(symbol *name);
// Reads, once per run, the packages the chosen translation ships in the "packages" folder of its folder:
// the next scans let each stand in for the installed package of its name.
void packages_settranslation(const char *name, short folder);
// Frees the package table and the translation's packages (at quit).
void packages_free();
