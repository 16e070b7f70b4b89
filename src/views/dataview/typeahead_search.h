// typeahead_search.h: finding the row that type-ahead selects in a cache of upper-cased cell texts:
// the search over the texts in their case-insensitive order, and the same answer found without
// ordering the texts whenever the typed text's first letter starts some text.
#pragma once

#include "views/dataview/jdataview_record.h"

namespace vorl::views::dataview {

void upper_case(char *text);
// Copies at most size - 1 bytes of the text upper-cased into out, ended by a zero.
void copy_upper_case(char *out, const char *text, size_t size);
// The order of the cache: case-insensitive, as the C library compares.
bool before(const NavEntry &a, const NavEntry &b);
// The search over entries in their sorted order, with the typed text upper-cased; null for no row.
void *typeahead_search_in_order(const std::vector<NavEntry> &entries, const char *typed);
// The row the ordered search finds for the typed text (at most 63 bytes are used), ordering the cache
// only when it must; null for no row.
void *typeahead_search(NavCache &cache, const char *text);

}  // namespace vorl::views::dataview
