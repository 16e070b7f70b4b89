// regexp.h: the regular-expression class "vorlpcre" (namespace "nobox"), which other parts of the
// application make by name to match text and rewrite the matches. It is made with an optional pattern
// text and an optional substitution text (taken only with a pattern) and reached by messages:
//   "execute" (subject, _atomarray **result, _string **substituted): every non-overlapping match;
//   "execute_string" (same): the same with non-numbers as "string" objects instead of symbols;
//   "execute_string_offsets" (same, _atomarray **offsets): as "execute_string", with the byte offsets
//     of each match's start and end;
//   "match" (subject): whether the pattern matches anywhere, without building results: 0 for the
//     leftmost match (an empty match at the very end does not count, as with "execute"), -1 for none,
//     else the matcher's error from that first search;
//   "set" (pattern text): compiles and replaces the pattern, keeping the old one when it does not
//     compile;
//   "set_substitution_string" (text or null): replaces or removes the substitution template.
// The executions answer 0 when something matched, -1 when nothing did (or there is no pattern), -2
// without a subject or a result place, -4 when no result array can be had, and otherwise the
// matcher's negative error code (its match and depth limits among them). The result
// (and the substituted text and offsets, when asked for and made) are handed out only on success and
// belong to the caller; every place asked for is cleared first. An object is used by one thread at a
// time (it keeps the storage of its last search for the next).
#pragma once

extern "C" {
// Registers the class (once; later calls do nothing).
void vorlpcre_init(void);
}
