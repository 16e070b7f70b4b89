// fileformat.h: what the path layer asks of the file types: whether a folder is a package (a folder
// treated as one file), and the type of a file in a folder.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/fileref.h"

// 1 when the referenced folder is a package, with its suffix (from the last dot, the dot included) and
// type when wanted; 0 otherwise.
long fileformat_ispackage(const fsref *ref, std::string *extension, uint32_t *type);
// The type of the named file in the folder: 1 with *type set, or 0 when nothing types it.
short fileformat_filetype_foldertest(const char *name, short path, uint32_t *type, const uint32_t *types,
                                     long count, long sniff, long foldertest);

namespace vorl::files {

// Registers a suffix ("." included) under which folders are packages of the type; a suffix already
// registered keeps its first type.
void fileformat_addpackagesuffix(const char *suffix, uint32_t type);

}  // namespace vorl::files
