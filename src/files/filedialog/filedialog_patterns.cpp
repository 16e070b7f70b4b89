// filedialog_patterns.cpp: the wildcard patterns of the open dialog, made from type lists and codes,
// and which items they let the dialog show.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/filedialog/filedialog.h"
#include "files/filetypes/filetypes.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::files {

namespace {

namespace fs = std::filesystem;

// The suffix brings its own dot, so ".txt" added to "*.json" gives "*.json,*.txt".
void add_pattern(std::string &patterns, const char *suffix)
{
    if (!patterns.empty())
        patterns += ',';
    patterns += '*';
    patterns += suffix;
}

bool matches_any(const std::vector<std::string> &patterns, const std::string &name)
{
    // FNM_PATHNAME is not set, so a '*' also runs across slashes. dialog_shows depends on this
    // when it matches a link's whole target path instead of a bare name.
    return std::any_of(patterns.rbegin(), patterns.rend(), [&](const std::string &pattern) {
        return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
    });
}

bool is_package(const std::string &native_path)
{
    char suffix[FILEFORMAT_SUFFIX_CHARS];
    uint32_t type = 0;
    return ispkg_native(native_path.c_str(), suffix, &type) != 0;
}

}  // namespace

std::string typelist_patterns(const filetypelist *list)
{
    std::string patterns;
    // A null list ends the loop at once and gives the same empty text as an empty list.
    for (int64_t i = 0; list && i < list->count; ++i) {
        const filetypelist_entry &entry = list->entries[i];
        if (entry.kind == FILETYPELIST_SUFFIX && entry.value.suffix) {
            add_pattern(patterns, entry.value.suffix->name);
        } else if (entry.kind == FILETYPELIST_TYPE) {
            symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
            long count = 0;
            // One type can have several suffixes registered; each becomes a pattern of its own,
            // and repeats are kept.
            fileformat_typetosuffix(entry.value.type, suffixes, &count);
            for (long s = 0; s < count; ++s)
                add_pattern(patterns, suffixes[s]->name);
        }
    }
    return patterns;
}

std::string codes_patterns(const uint32_t *types, long count)
{
    if (!types || count <= 0)
        return {};
    std::unique_ptr<filetypelist, void (*)(void *)> list(filetypelist_from_types(types, count), sysmem_freeptr);
    return typelist_patterns(list.get());
}

std::vector<std::string> split_patterns(const char *patterns)
{
    std::vector<std::string> out;
    std::string piece;
    // Ends the current piece. " *.txt ; ,*.json" arrives as " *.txt ", " " and "*.json"; the blank
    // one is dropped, leaving "*.txt" and "*.json".
    auto finish = [&] {
        const auto first = piece.find_first_not_of(" \t\r\n");
        if (first != std::string::npos)
            out.push_back(piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1));
        piece.clear();
    };
    for (const char *c = patterns ? patterns : ""; *c; ++c) {
        if (*c == ',' || *c == ':' || *c == ';')
            finish();
        else
            piece += *c;
    }
    // The last piece has no separator behind it, so it is finished here.
    finish();
    return out;
}

bool patterns_offer_packages(const std::vector<std::string> &patterns)
{
    return std::find(patterns.begin(), patterns.end(), "*.kvxd") != patterns.end();
}

bool dialog_shows(const std::vector<std::string> &patterns, const std::string &native_path)
{
    if (patterns.empty())
        return true;
    const fs::path item(native_path);
    if (matches_any(patterns, item.filename().string()))
        return true;
    // Links are tested before folders because is_directory follows them. A link to a package is
    // therefore shown, while the package itself needs a matching name.
    std::error_code error;
    if (fs::is_symlink(item, error)) {
        // A link whose target is gone cannot be resolved and stays hidden.
        const fs::path target = fs::canonical(item, error);
        if (error)
            return false;
        return fs::is_directory(target, error) || matches_any(patterns, target.string());
    }
    return fs::is_directory(item, error) && !is_package(native_path);
}

}  // namespace vorl::files
