// pathobject.h: path objects, the records behind negative path identifiers, and the path table that
// maps identifiers to them. Whoever reads a registered object works on a copy taken under the table's
// mutex; the table keeps its objects for the life of the process.
#pragma once

#include <atomic>
#include <string>

#include "vorl/path.h"

struct pathobject {
    short id = 0;                      // 0 while not registered (or not yet looked up)
    fsref ref{};                       // the folder's reference
    char name[VORL_PATH_CHARS] = {};   // absolute native name, NFC; empty until needed
    symbol *key = nullptr;             // name reversed and lower-cased; null until the name is filled
};

// The symbol of the text reversed, each character lower-cased.
symbol *pathobject_revlowerhash(const char *text);
// 1 when both name the same file system object. Refills stale caches (see the file).
long pathobject_equal(pathobject *a, pathobject *b);
// The identifier of an equal registered object (stored into the object), or 0.
short pathobject_lookup(pathobject *x);
// Registers a copy in the first free slot: the new identifier (stored into the object), or 0.
short path_newfrompathobject(pathobject *x);
// The object's identifier; else that of an equal registered object; else a new registration.
short pathobject_genpath_pack(pathobject *x);
short pathobject_genpath_dir(pathobject *x);
// Copies the registered object of the identifier (0: the default path's folder): 0 or -1.
vorl_err path_resolve(short path, pathobject *out);

// The folder object of an absolute name and the file name in it (flags 1: no alias resolution).
vorl_err pathobject_parse(const char *name, pathobject *out, char *filename, long flags);
// The record of the named object in the folder (empty name: the folder itself).
vorl_err pathobject_getfileref_name_doit(pathobject *folder, fileref *ref, const char *name, long resolve);
// The folder's last name component.
vorl_err pathobject_getname(pathobject *x, char *name);
// The absolute name in the default style ("vol:/a/b").
vorl_err pathobject_tostring(pathobject *x, char *out);
// The object of an existing folder named by an absolute name of any form.
vorl_err pathobject_fromstring(pathobject *out, const char *name);
// The name of a file in the folder (see path_topotentialname).
vorl_err pathobject_topotentialname(pathobject *x, const char *file, char *out, long check);
// The object of the named subfolder (packages: when pack is set they count as folders).
vorl_err pathobject_subfolder(pathobject *folder, const char *name, pathobject *out);
// Fills the cached native name and key when they are empty: 0, or -1 when no path can be had.
vorl_err pathobject_fillname(pathobject *x);

// The folder of a reference as an unregistered path object.
pathobject pathobject_fromfsref(const fsref &ref);

// Slots in use, for the folder walks and the benchmarks.
long path_table_maxindex();

// References: made from a native path (the object must exist; follow: through a final symbolic
// link), with the object's status when wanted.
namespace vorl::platform {
struct FsStatus;
}
bool fsref_fromnative(const char *native, fsref &ref, vorl::platform::FsStatus *status, bool follow);
// The native path of the referenced object; empty when the path no longer names that object.
std::string fsref_nativepath(const fsref &ref);
// Whether two references name the same object.
bool fsref_same(const fsref &a, const fsref &b);
