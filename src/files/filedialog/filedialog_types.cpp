// filedialog_types.cpp: the save dialog's file-type choices and the answers both dialogs make from the
// files chosen. Which list entry each extension came from is remembered for the process (a later
// mapping of the same extension replaces it), so that a saved file answers with its entry.
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "files/filedialog/filedialog.h"
#include "files/filetypes/filetypes.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::files {

namespace {

// The table is shared by every save dialog of the process. Its keys are symbol pointers, which
// works because gensym gives one symbol for each text.
std::unordered_map<symbol *, filetypelist_entry> &s_type2type()
{
    static std::unordered_map<symbol *, filetypelist_entry> table;
    return table;
}

// The list holds only the type 0 or "TEXT": a plain dialog.
bool only_plain_text(const filetypelist *list)
{
    // The list must not be null, which savedialog_typemappings tests first. Only a single entry
    // counts: a list of two entries is never plain here, even if both are "TEXT".
    return list->count == 1 && list->entries[0].kind == FILETYPELIST_TYPE &&
           (list->entries[0].value.type == 0 || list->entries[0].value.type == FILETYPE_TEXT);
}

void add_suffix(TypeMappingList &choices, symbol *suffix, symbol *description, const filetypelist_entry &entry)
{
    // A suffix without a description gets no choice. If this happens to all entries, the choices
    // stay empty and savedialog_entry answers as for a plain dialog.
    if (!suffix || !description || !description->name[0])
        return;
    // ".txt" is stored as "txt", the form name_extension returns and typemapping_for_extension
    // compares.
    const char *extension = suffix->name[0] == '.' ? suffix->name + 1 : suffix->name;
    savedialog_addtypemapping(choices, extension, description->name, entry);
}

// The text after the name's last dot, empty when it has none.
std::string name_extension(const char *name)
{
    // "a.tar.gz" gives "gz"; a name ending in a dot gives an empty extension, just like one
    // without a dot.
    const char *dot = name ? std::strrchr(name, '.') : nullptr;
    return dot ? std::string(dot + 1) : std::string();
}

}  // namespace

void savedialog_addtypemapping(TypeMappingList &choices, const std::string &extension, const std::string &description,
                               const filetypelist_entry &entry)
{
    TypeMapping *same = nullptr;
    // Descriptions are compared as raw text, so extensions must be added before
    // savedialog_complete_descriptions runs: "Text" would no longer equal "Text (*.txt)".
    for (TypeMapping &choice : choices)
        if (choice.description == description)
            same = &choice;
    if (same)
        same->extensions.push_back(extension);
    else
        choices.push_back({{extension}, description});
    // Recorded under the extension alone, without the list it belongs to, so savedialog_entry has
    // to check the current choices before it trusts a hit.
    s_type2type()[gensym(extension.c_str())] = entry;
}

void savedialog_complete_descriptions(TypeMappingList &choices)
{
    // Extensions "aif" and "aiff" under "Audio" give "Audio (*.aif, *.aiff)". Run this once per
    // list, since a second pass would append the patterns again.
    for (TypeMapping &choice : choices) {
        std::string patterns;
        for (const std::string &extension : choice.extensions)
            patterns += (patterns.empty() ? "*." : ", *.") + extension;
        choice.description += " (" + patterns + ")";
    }
}

TypeMappingList savedialog_typemappings(const filetypelist *list, const char *proposed_name)
{
    TypeMappingList choices;
    if (!list || list->count == 0 || only_plain_text(list))
        return choices;
    for (int64_t i = 0; i < list->count; ++i) {
        const filetypelist_entry &entry = list->entries[i];
        if (entry.kind == FILETYPELIST_SUFFIX) {
            add_suffix(choices, entry.value.suffix, fileformat_suffixtodesc(entry.value.suffix), entry);
        } else if (entry.kind == FILETYPELIST_TYPE) {
            symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
            symbol *descriptions[FILEFORMAT_MAX_SUFFIXES];
            long count = 0;
            // The two arrays run in parallel: descriptions[s] belongs to suffixes[s]. Suffixes of
            // one type with different descriptions end up in different choices.
            fileformat_typetosuffix_description(entry.value.type, suffixes, descriptions, &count);
            for (long s = 0; s < count; ++s)
                add_suffix(choices, suffixes[s], descriptions[s], entry);
        }
    }
    const std::string proposed = name_extension(proposed_name);
    // The matching choice trades places with the first one, and the others stay put: for A, B, C
    // and a name that fits C, the order becomes C, B, A. An unknown extension changes nothing.
    if (choices.size() > 1 && !proposed.empty()) {
        if (const TypeMapping *first = typemapping_for_extension(choices, proposed); first && first != &choices[0])
            std::swap(choices[0], choices[static_cast<size_t>(first - choices.data())]);
    }
    // Comes last because the grouping above needs the descriptions without their patterns.
    savedialog_complete_descriptions(choices);
    return choices;
}

const TypeMapping *typemapping_for_extension(const TypeMappingList &choices, const std::string &extension)
{
    // The pointer returned leads into the caller's list and holds only until that list is changed
    // or destroyed.
    for (const TypeMapping &choice : choices)
        for (const std::string &candidate : choice.extensions)
            if (candidate == extension)
                return &choice;
    return nullptr;
}

std::string savedialog_panelfilename(const char *proposed_name, bool typed)
{
    std::string name = proposed_name ? proposed_name : "";
    // Only the last suffix goes: "take.1.wav" becomes "take.1". A name without a dot stays whole.
    if (typed)
        if (const auto dot = name.rfind('.'); dot != std::string::npos)
            name.erase(dot);
    return name;
}

filetypelist_entry savedialog_entry(const filetypelist *list, const TypeMappingList &choices,
                                    const std::string &extension)
{
    // Zeroed first, so each path that finds nothing answers kind 0 and code 0.
    filetypelist_entry entry{};
    if (!choices.empty()) {
        // The extension must belong to these choices first, because the table also remembers
        // extensions mapped for earlier dialogs with other lists.
        if (typemapping_for_extension(choices, extension))
            if (const auto found = s_type2type().find(gensym(extension.c_str())); found != s_type2type().end())
                entry = found->second;
    } else if (list && list->count > 0) {
        entry = list->entries[0];
    }
    return entry;
}

long savedialog_result(const char *native_path, char *name, short *path)
{
    if (!native_path || !native_path[0])
        return -1;
    // A file that exists is split as the open dialog's; a new one is named in its folder.
    if (opendialog_result(native_path, name, path) == 0)
        return 0;
    // For a new file only the parent folder can be looked up. It must resolve to a folder alone,
    // which shows as an empty file part.
    const std::filesystem::path chosen(native_path);
    short folder = 0;
    char file[VORL_PATH_CHARS];
    const std::string filename = chosen.filename().string();
    // A path ending in a slash has no file name and fails, as does a name that leaves no room for
    // its terminating zero.
    if (filename.empty() || filename.size() >= VORL_PATH_CHARS ||
        path_frompathname(chosen.parent_path().c_str(), &folder, file) != VORL_ERR_NONE || file[0])
        return -1;
    // The outputs are written only after every check, so a result of -1 leaves them as they were.
    std::strcpy(name, filename.c_str());
    *path = folder;
    return 0;
}

long opendialog_result(const char *native_path, char *name, short *path)
{
    // The lookup fills locals, so a failure cannot touch the caller's outputs. The name buffer
    // must have room for VORL_PATH_CHARS bytes, as the copy below has no limit of its own.
    short folder = 0;
    char file[VORL_PATH_CHARS];
    if (!native_path || path_frompathname(native_path, &folder, file) != VORL_ERR_NONE)
        return 1;
    std::strcpy(name, file);
    *path = folder;
    return 0;
}

void opendialog_type(const char *name, const uint32_t *types, long count, uint32_t *type)
{
    // Without wanted codes there is no list to match against, so the file's registered type is
    // asked for directly.
    if (!types || count <= 0) {
        fileformat_type(name, type);
        return;
    }
    filetypelist *list = filetypelist_from_types(types, count);
    filetypelist_entry entry{};
    // The entry receives the list entry that matched. One that matched by suffix has no code to
    // give, hence the 0.
    if (list && fileformat_filetypelist_containsfiletype(name, &entry, list))
        *type = entry.kind == FILETYPELIST_TYPE ? entry.value.type : 0;
    sysmem_freeptr(list);
}

_linklist *opendialog_items(const std::vector<std::string> &native_paths)
{
    if (native_paths.empty())
        return nullptr;
    _linklist *items = linklist_new();
    for (const std::string &native_path : native_paths) {
        // Cleared memory leaves the type at 0 if fileformat_type sets none.
        auto *item = static_cast<opendialog_item *>(sysmem_newptrclear(sizeof(opendialog_item)));
        char file[VORL_PATH_CHARS];
        // A path that cannot be resolved, or a name of more than 513 bytes, is left out and the
        // remaining items still go in. The item is not in the list yet, so it must be freed here.
        if (path_frompathname(native_path.c_str(), &item->path, file) != VORL_ERR_NONE ||
            std::strlen(file) >= sizeof item->name) {
            sysmem_freeptr(item);
            continue;
        }
        std::strcpy(item->name, file);
        // An empty file part means that the path named a folder, which item->path already refers
        // to.
        if (item->name[0])
            fileformat_type(item->name, &item->type);
        else
            item->type = FILETYPE_FOLDER;
        linklist_append(items, item);
    }
    linklist_flags(items, 4);  // frees its memory blocks
    // Set after the loop, when the last item has been appended.
    linklist_readonly(items, 1);
    return items;
}

}  // namespace vorl::files
