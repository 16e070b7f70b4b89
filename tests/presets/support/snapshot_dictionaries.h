// snapshot_dictionaries.h: the snapshot dictionaries and containers the presets tests build, and
// reading back the files written for them.
#pragma once

#include <filesystem>
#include <string>

struct _dictionary;
struct symbol;

namespace vorl::test {

// A snapshot of that name and of type "patcher", embedded, holding the state {"value": value} (no state
// when stateless), and, unless filename is null, referring to that file in the folder.
_dictionary *snapshot_dictionary(const std::string &name, long value, const char *filename,
                                 const std::string &folder, bool stateless = false);
// A container of that ID holding the snapshot of that name, whose file is "<name>.vorlsnap" in the folder.
_dictionary *snapshot_container(const std::string &id, const std::string &name, long value,
                                const std::string &folder);
// The native path of a file named by the system's path name of its folder and its name.
std::filesystem::path native_file(const char *folder, const char *name);
// A new snapshot file of that name in the user's snapshots folder, none there by that name before.
std::filesystem::path fresh_snapshot_file(const char *name);
// The keys of the dictionary in their order, space-separated.
std::string keys_in_order(_dictionary *d);
// A new dictionary of the JSON text, or null.
_dictionary *dictionary_of_json(const char *json);
// The dictionary of a JSON file, or null when it cannot be read.
_dictionary *read_dictionary_file(const std::filesystem::path &file);

}  // namespace vorl::test
