// fileformat_path.cpp: file typing for items named by a folder identifier and a name. Each call finds
// the item's native path and asks the native typing, sniffing, package and kind lookups.
#include "files/path/fileformat_path.h"

#include <cstring>
#include <string>

#include "files/path/path_native.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

using vorl::files::file_native;

namespace {

// The item's own name: identifier 0 also takes a full path, whose folders' dots are no suffix.
const char *leaf(const char *name)
{
    // "/a.b/take" gives "take", and a name without a slash comes back unchanged. The result points
    // into the caller's text, so it lives no longer than that text does.
    const char *slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

}  // namespace

short fileformat_filetype(const char *name, short path, uint32_t *type, const uint32_t *types, long count, long sniff)
{
    // The folder test is on here. fileref_getfiletype goes to the longer form with 0 instead,
    // since its record already tells a file from a folder.
    return fileformat_filetype_foldertest(name, path, type, types, count, sniff, 1);
}

short fileformat_filetype_foldertest(const char *name, short path, uint32_t *type, const uint32_t *types, long count,
                                     long sniff, long foldertest)
{
    // A null argument gives the same 0 as an item without a type, and *type is left as it was.
    if (!name || !type)
        return 0;
    // The string file_native returns is a temporary that lasts until the end of this statement, so
    // its text may be passed down but must not be kept in a pointer for later.
    return vorl::files::filetype_native(leaf(name), file_native(name, path).c_str(), type, types, count, sniff != 0,
                                        foldertest != 0);
}

short fileformat_sniff(const char *name, short path, uint32_t *type, const uint32_t *types, long count)
{
    if (!name || !type)
        return 0;
    return vorl::files::sniff_native(file_native(name, path).c_str(), type, types, count);
}

short fileformat_sniffambiguous(const char *name, short path, const fileformat *record, uint32_t *type)
{
    if (!name || !record || !type)
        return 0;
    return vorl::files::sniffambiguous_native(file_native(name, path).c_str(), record, type);
}

short fileformat_ispkg(const char *name, short path, char *suffix, uint32_t *type)
{
    uint32_t found = 0;
    char taken[FILEFORMAT_SUFFIX_CHARS] = "";
    const short package = name ? vorl::files::ispkg_native(file_native(name, path).c_str(), taken, &found) : 0;
    // The caller's buffer is written only for a package and otherwise keeps what it held. The copy
    // has no length check, so the buffer must have room for FILEFORMAT_SUFFIX_CHARS.
    if (package && suffix)
        std::strcpy(suffix, taken);
    if (type)
        *type = found;
    return package;
}

long fileformat_ispackage(const fsref *ref, std::string *extension, uint32_t *type)
{
    uint32_t found = 0;
    char taken[FILEFORMAT_SUFFIX_CHARS] = "";
    // A reference already carries its native path, so no folder identifier has to be resolved. A
    // null reference or path counts as no package.
    const short package = ref && ref->path ? vorl::files::ispkg_native(ref->path, taken, &found) : 0;
    if (package && extension)
        *extension = taken;
    if (type)
        *type = found;
    return package;
}

vorl_err filekind_gettypeandsuffix(const char *name, short path, symbol **type, symbol **suffix)
{
    if (!name || !type || !suffix)
        return VORL_ERR_INVALID_PTR;
    // Success only means that the arguments were usable; whether a type or suffix was found shows
    // in the two symbols.
    vorl::files::filekind_typeandsuffix_native(leaf(name), file_native(name, path).c_str(), type, suffix);
    return VORL_ERR_NONE;
}

// The kind's name, refined by the folders that enclose the item.
vorl_err kind_name(const char *name, short path, symbol **kind)
{
    // Neither argument is tested here: leaf passes the name straight to strrchr, so callers must
    // rule out null first.
    return vorl::files::filekind_native(leaf(name), file_native(name, path).c_str(), kind);
}

vorl_err filekind_getobj(const char *name, short path, object **kind)
{
    symbol *found = nullptr;
    if (!name || !kind)
        return VORL_ERR_INVALID_PTR;
    // When no kind name is found, *kind stays untouched; when the name has no object, *kind
    // becomes null. Both cases return the generic error.
    if (kind_name(name, path, &found) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *kind = vorl::files::filekind_find(found);
    return *kind ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err filekind_getname(const char *name, short path, symbol **kind)
{
    if (!name || !kind)
        return VORL_ERR_INVALID_PTR;
    // Even on failure *kind gets a symbol to show, "folder" or "file", so a caller that only
    // displays the kind may ignore the error.
    if (kind_name(name, path, kind) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *kind = gensym(path_namesfolder(path, name, 1) ? "folder" : "file");
    return VORL_ERR_GENERIC;
}
