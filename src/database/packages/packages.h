// packages.h: the package table: one information dictionary per package found in the application's
// package folders, keyed by package name, with the five built-in packages first; the map from every
// package folder to its package; and the sub-path lists through which the rest of the application
// finds, for one kind of content ("interfaces", "help", ...), the folders of the application and of
// every enabled package that hold it.
#pragma once

#include <string>
#include <vector>

#include "kernel/interface/vorlcore_interface.h"
#include "vorl/dictionary.h"

// Rescans the package folders and rebuilds the table and the folder map; nothing in safe mode or in
// the development target.
void packages_path_build();
// The package's information dictionary, owned by the table until the next scan; null when unknown.
_dictionary *packages_getpackageinfo(symbol *name);
// The package's folder ("vol"), else its folder for the current project; 0 when neither.
short packages_getpackagepath(const char *name);
// The folders of that name: first the application's own by the path flag (0 none, negative that folder,
// positive the first folder of the name on the search path, or the support folder for "."), then one
// per enabled package that has one (for "." the package folders themselves); empty before the first
// scan. Each folder, and every folder below it, is mapped to its package.
std::vector<package_subpath> packages_createsubpathlist_ext(const char *name, short pathflag);
// The names of the sub-folders that the application's support folder and the packages put on the
// search path, in order ("snippets" folders are mapped, never searched).
std::vector<std::string> packages_getsearchpaths();
// The package a folder was mapped to by the last sub-path lists, or null.
symbol *packages_folder_package(short path);
