// dictobj_files.h: a dictionary box's files: JSON and YAML files read and written by the suffix rules,
// the file last used remembered and watched, and read again when it changes on disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/dictobj/dictobj_box.h"

namespace vorl::dictobj {

inline constexpr uint32_t filetype_json = 0x4a534f4e;  // 'JSON'
inline constexpr uint32_t filetype_yaml = 0x59414d4c;  // 'YAML'
inline constexpr uint32_t filetype_dict = 0x44494354;  // 'DICT'
inline constexpr size_t file_name_size = 2048;

// Makes the name and the type agree: with the type 'JSON' or 'YAML' the name gets that suffix unless it
// has it; with no type (0) the type follows the name's suffix and a name without one gets ".json"; other
// types change nothing. The name never grows past size. True when the name ends in ".yaml" or ".yml".
bool enforce_filesuffix(char *name, size_t size, uint32_t &type);

// Remembers the file (folder 0: found from its absolute path), or forgets any when it has no absolute path.
void cache_filepath(DictBox *x, short folder, const char *name);
// Watches the file in place of the one watched before.
void watch_begin(DictBox *x, short folder, const char *name);

// The operations as the main thread runs them, the file name in the first atom (none: a dialog):
// reading by the suffix rules (reported under the selector given), reading the name as it is and
// writing (reported as "read" and under the selector), and writing the file last used again.
void read_file(DictBox *x, symbol *s, long argc, atom *argv);
void read_file_as_named(DictBox *x, symbol *s, long argc, atom *argv);
void write_file(DictBox *x, symbol *s, long argc, atom *argv);
void write_again(DictBox *x, symbol *s, long argc, atom *argv);
// The watcher's report that the file changed: it is read again on the main thread.
void dict_filechanged(DictBox *x, const char *name, short folder);

// Reads the file named when the box was made, on the main thread.
void read_argument(DictBox *x, symbol *file);
// Stops watching, when the box goes.
void forget_files(DictBox *x);

// "read", "import", "readany", "write", "export", "readagain", "writeagain" and the watcher's report.
void add_file_methods(vorlclass *c);

}  // namespace vorl::dictobj
