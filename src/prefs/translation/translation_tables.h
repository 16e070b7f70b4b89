// translation_tables.h: reading a translation's tables into the translation map. A table is a text of
// quoted pairs ("Open" "Ouvrir") or, when its name holds ".csv", lines of comma-separated fields whose
// first is the untranslated text and whose last is its translation. A later entry of the same text
// replaces an earlier one.
#pragma once

#include <string_view>

#include "vorl/hashtab.h"

namespace vorl::prefs {

// Each text is kept to its first 4,000 characters; larger table files are not read.
inline constexpr size_t table_string_chars = 4000;
inline constexpr long table_file_bytes = 4L << 20;

void read_quoted_pairs(std::string_view text, _hashtab *map);
void read_csv(std::string_view text, _hashtab *map);
// Reads the file of the folder into the map by its kind: 0; -1 when it cannot be read (or is too large).
long read_table_file(const char *name, short path, _hashtab *map);

}  // namespace vorl::prefs
