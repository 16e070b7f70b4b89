// filedialog.h: what the open and save dialogs make of the system's file types, apart from the windows
// that show them: the wildcard patterns of a type list and which items they show, the save dialog's
// file-type choices ("Desc (*.a, *.b)") with the list entry each extension came from, and the answers
// made from the chosen files.
#pragma once

#include <string>
#include <vector>

#include "vorl/fileformat.h"
#include "vorl/linklist.h"

namespace vorl::files {

// One choice of the save dialog: the extensions (without the dot) that share one description.
struct TypeMapping {
    std::vector<std::string> extensions;
    std::string description;
};
using TypeMappingList = std::vector<TypeMapping>;

// The comma-separated patterns of a type list ("*.txt,*.json"): a suffix entry gives its own, a type
// entry one per suffix registered for it; empty for an empty list.
std::string typelist_patterns(const filetypelist *list);

// The patterns of a pattern text: commas and colons count as semicolons, which separate them; each is
// trimmed and empty ones are dropped.
std::vector<std::string> split_patterns(const char *patterns);
// Whether the open dialog shows the item at the native path: with no patterns, always; else when its
// name matches a pattern (ignoring case), when it is a symbolic link to a folder or to a file whose
// path matches, or when it is a folder that is not a package.
bool dialog_shows(const std::vector<std::string> &patterns, const std::string &native_path);
// Whether the patterns offer device files, whose packages the open dialog can show as folders.
bool patterns_offer_packages(const std::vector<std::string> &patterns);

// Adds an extension with its description: to the choice of the same description, else as a new choice;
// either way the entry is recorded as where the extension came from.
void savedialog_addtypemapping(TypeMappingList &choices, const std::string &extension, const std::string &description,
                               const filetypelist_entry &entry);
// Each description becomes "Desc (*.a, *.b)".
void savedialog_complete_descriptions(TypeMappingList &choices);
// The save dialog's completed choices for a type list, the choice of the proposed name's suffix
// first; none (a plain dialog) for an empty list or one holding only the type 0 or "TEXT".
TypeMappingList savedialog_typemappings(const filetypelist *list, const char *proposed_name);
// The first choice that holds the extension (without its dot, compared exactly), or null.
const TypeMapping *typemapping_for_extension(const TypeMappingList &choices, const std::string &extension);
// The name the save dialog proposes: unchanged when plain, without its last suffix when typed.
std::string savedialog_panelfilename(const char *proposed_name, bool typed);
// The list entry a saved file answers with: typed, the entry its extension was recorded from; plain,
// the list's first entry; kind 0 and code 0 when there is none.
filetypelist_entry savedialog_entry(const filetypelist *list, const TypeMappingList &choices,
                                    const std::string &extension);
// Splits a chosen path that may not exist yet into folder and name: 0, or -1 when it cannot be had.
long savedialog_result(const char *native_path, char *name, short *path);

// Splits the chosen file's path into folder and name: 0, else 1 with the outputs untouched.
long opendialog_result(const char *native_path, char *name, short *path);
// The type the open dialog answers for the chosen file and the wanted codes: a type entry it matches
// gives its code, a suffix entry 0, no codes the file's registered type; else the type is untouched.
void opendialog_type(const char *name, const uint32_t *types, long count, uint32_t *type);
// The open dialog's patterns for the wanted codes.
std::string codes_patterns(const uint32_t *types, long count);

// One item of a multiple-file choice.
struct opendialog_item {
    short path;
    char name[514];
    uint32_t type;  // 'fold' for a folder, whose name is empty
};
// A read-only list of the items, in order, which frees them with itself; null when there are none.
_linklist *opendialog_items(const std::vector<std::string> &native_paths);

}  // namespace vorl::files
