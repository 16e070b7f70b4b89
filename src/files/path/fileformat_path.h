// fileformat_path.h: typing an item named by a folder identifier and a name, or by a file system
// reference: the path code finds the item's native path and asks the native typing, sniffing, package
// and kind lookups of files/filetypes (the exported forms are in vorl/fileformat.h).
#pragma once

#include <cstdint>
#include <string>

#include "files/filetypes/filetypes.h"

// Typing an item named by a folder identifier and a name. With the folder test, packages take the type
// of their suffix without sniffing and other folders are "fold".
short fileformat_filetype_foldertest(const char *name, short path, uint32_t *type, const uint32_t *types,
                                     long count, long sniff, long foldertest);
// The sniffers wanting only the types registered for the record's suffix, in registration order.
short fileformat_sniffambiguous(const char *name, short path, const fileformat *record, uint32_t *type);
// 1 when the item is a package (a folder whose suffix is a registered format): suffix (room for
// FILEFORMAT_SUFFIX_CHARS) gets that suffix and type its type. Else 0 and type 0.
short fileformat_ispkg(const char *name, short path, char *suffix, uint32_t *type);
// The same for a file system reference; extension and type are set only when wanted.
long fileformat_ispackage(const fsref *ref, std::string *extension, uint32_t *type);

// The item's type (sniffed, folder test on) as a symbol, the empty symbol when none, and its suffix
// for that type, else its own suffix lowered, else the empty symbol.
vorl_err filekind_gettypeandsuffix(const char *name, short path, symbol **type, symbol **suffix);
// The kind of the item, refined by its enclosing folders: 0, or -1 when none.
vorl_err filekind_getobj(const char *name, short path, object **kind);
