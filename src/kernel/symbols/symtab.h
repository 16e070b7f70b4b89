// symtab.h: the kernel's side of the symbol table: building it, its hash, its size, and the helpers
// that other kernel parts use on symbols.
#pragma once

#include <cstdint>

#include "vorl/symbol.h"

struct _hashtab;

// Builds the symbol table, the built-in symbols and the common-symbol table. Called once, on the
// main thread, after the mutex-creation lock exists and before anything makes a symbol.
void mess_init();
// Points the built-in ps_ symbols at their records.
void symbols_init();

// The hash of a text: over its first 16 bytes, or over the last 16 of an "obj:" name of 17 or more.
uint64_t rawhash(const char *text);

// Posts the size of the static table and answers it plus the number of symbols made at run time.
long symtab_total();

// 1 when a's text sorts before or equal to b's (byte-wise), else 0.
long symbol_compare(symbol *a, symbol *b);
// The symbol of the text between a leading and a trailing double quote, or s when it has not both.
symbol *symbol_stripquotes(symbol *s);
// Whether an address is the record of a symbol of the table. The address is never read, so any
// number or pointer may be asked about (a slow walk: for reports, not for hot paths).
bool symbol_isinterned(const void *address);

// Sets _common_symbols; the last step of building the symbol table.
void common_symbols_init();
// Builds the common-symbol table unless it exists.
void common_symbols_init_internal();

// Installs (or, with null, removes) the map from interface texts to their translations.
void translation_core_map(struct _hashtab *map);
