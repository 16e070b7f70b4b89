// fileformat_filetype.cpp: the type of a file: a folder or package by what the file system says, else
// by its registered suffix, with sniffing settling suffixes that several types share and typing files
// whose suffix says nothing.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/filetypes/filetypes.h"
#include "files/filetypes/sniffers.h"
#include "platform/bundles.h"
#include "vorl/symbol.h"

namespace fs = std::filesystem;

namespace {

// The answer is settled in stages: folder or package first, then the registered suffix, then the
// leading bytes. filetype_native runs them in that order, and each stage may end the search. The
// sniffing functions each build a SniffState for one request and let it try a list of types, so
// the order of that list decides between several matches.
bool is_folder(const char *native_path)
{
    std::error_code error;
    return fs::is_directory(native_path, error);
}

}  // namespace

short fileformat_sniffdata(const void *data, int64_t length, uint32_t *type, const uint32_t *types, long count)
{
    // Null data is given length 0, so nothing is copied from it.
    vorl::files::SniffState state(data, data ? length : 0);
    return state.run(type, types, count);
}

namespace vorl::files {

short sniffambiguous_native(const char *native_path, const fileformat *record, uint32_t *type)
{
    // The types come in registration order and the first whose sniffer accepts the file wins; for
    // ".pat" that is "vrlb" before "TEXT".
    const std::vector<uint32_t> types = fileformat_types_of_suffix(record->suffix->name);
    SniffState state(native_path);
    return state.run(type, types.data(), static_cast<long>(types.size()));
}

short ispkg_native(const char *native_path, char *suffix, uint32_t *type)
{
    *type = 0;
    if (!is_folder(native_path))
        return 0;
    std::string taken = name_suffix(fs::path(native_path).filename().c_str());
    const char *bundle_type = platform::bundle_type_of_suffix(taken.c_str());
    if (!bundle_type)
        return 0;
    lower_string(taken.data());
    // The suffix was already cut to FILEFORMAT_SUFFIX_CHARS - 1 characters, so the caller's buffer
    // needs FILEFORMAT_SUFFIX_CHARS.
    std::strcpy(suffix, taken.c_str());
    fileformat_symtofiletype(gensym(bundle_type), type);
    return 1;
}

short sniff_native(const char *native_path, uint32_t *type, const uint32_t *types, long count)
{
    SniffState state(native_path);
    return state.run(type, types, count);
}

short filetype_native(const char *name, const char *native_path, uint32_t *type, const uint32_t *types, long count,
                      bool sniff, bool foldertest)
{
    if (!fileformat_registry_exists())
        return 0;
    char suffix[FILEFORMAT_SUFFIX_CHARS] = "";
    uint32_t system_type = 0;
    bool package = false;
    if (foldertest) {
        package = ispkg_native(native_path, suffix, &system_type);
        // A package is a folder and has no leading bytes to sniff, so only its suffix can type it.
        if (package) {
            sniff = false;
        } else if (is_folder(native_path)) {
            *type = FILETYPE_FOLDER;
            return 1;
        }
    }
    if (!package)
        std::strcpy(suffix, name_suffix(name).c_str());
    if (*suffix) {
        // This must come before the lookup, so that "x.foo.xml" is looked up as ".foo.xml".
        fileformat_isxml_doublesuffix(name, suffix);
        lower_string(suffix);
        if (const fileformat *format = fileformat_find(suffix)) {
            // Sniffing only chooses between types sharing the suffix; if none matches, the first
            // registered type stands.
            if (!sniff || !format->ambiguous || !sniffambiguous_native(native_path, format, type))
                *type = format->type;
            return 1;
        }
        // An unregistered suffix still counts as an answer: the type is the package's, or 0, and
        // the result is 1.
        if (!sniff) {
            *type = system_type;
            return 1;
        }
    } else if (!sniff) {
        return 0;
    }
    // Reached with sniffing on and no registered suffix; the caller's types limit which sniffers
    // run.
    return sniff_native(native_path, type, types, count);
}

}  // namespace vorl::files
