// snapshot_dictionaries.h: the snapshot dictionaries and containers the presets tests build, and
// reading back the files written for them.
#pragma once

#include <filesystem>
#include <string>

struct _dictionary;

namespace vorl::test {

// A snapshot of that name and of type "patcher", embedded, holding the state {"value": value} (no state
// when stateless), and, unless filename is null, referring to that file in the folder.
_dictionary *snapshot_dictionary(const std::string &name, long value, const char *filename,
                                 const std::string &folder, bool stateless = false);
// A container of that ID holding the snapshot of that name, whose file is "<name>.vorlsnap" in the folder.
_dictionary *snapshot_container(const std::string &id, const std::string &name, long value,
                                const std::string &folder);
// The dictionary of a JSON file, or null when it cannot be read.
_dictionary *read_dictionary_file(const std::filesystem::path &file);

}  // namespace vorl::test
