// nametab.h: the name table inside the kernel. Object names map to entries (file, help name, help
// tab); each file keeps the list of its entries; each help name the files that use it; and five small
// tables map class names, box texts, patcher tags, general help names and categories to help
// categories and entries. The tables are filled and read on the main thread and are never freed.
#pragma once

#include <cstdint>

#include "vorl/hashtab.h"
#include "vorl/nametab.h"

// One object name's record, owned by its file's list.
struct nametab_objectentry {
    symbol *object;
    symbol *file;  // without suffix
    symbol *help;  // the file when no help name was given
    symbol *tab;   // the empty symbol or null for none
};

inline constexpr long NAMETAB_HELPFILES_MAX = 16;

// The files that share one help name.
struct nametab_filenamelist {
    int64_t count;
    symbol *names[NAMETAB_HELPFILES_MAX];
};

// Recording and looking up names.
void nametab_add(symbol *name, symbol *file, symbol *help, symbol *tab);
int nametab_helpname(char *buffer, symbol *name);
symbol *nametab_helptab(symbol *name);
nametab_filenamelist *nametab_filenames_for_helpname(symbol *help);
long nametab_objectlist_findbyobjectname(void *entry, void *name);

// The objects of a file, the file named with or without a suffix of a patcher, text or external.
_linklist *nametab_oblist(const char *filename, symbol **stem);
long nametab_objectcount(const char *filename);
int nametab_objectname(const char *filename, symbol **out);
int nametab_objectname_index(const char *filename, long index, symbol **out);

// Help categories.
void nametab_appendsym(_hashtab *table, symbol *key, symbol *value);
void nametab_defineclassnamehelpcategory(void *receiver, symbol *key, symbol *category);
void nametab_definetexthelpcategory(void *receiver, symbol *key, symbol *category);
void nametab_definetaghelpcategory(void *receiver, symbol *key, symbol *category);
void nametab_definegeneralhelpcategory(void *receiver, symbol *key, symbol *category);
void nametab_definehelpnameforcategory(void *receiver, symbol *category, symbol *helpfile, symbol *item);
void nametab_entriesforcategory(symbol *category, _linklist *files, _linklist *items);
void nametab_generalhelpforbox(object *box, long *count, symbol ***files, symbol ***items);

namespace vorl::nametab {

// The object-name table, or null before the first nametab_add.
_hashtab *objectnames();
// The object-name table's entry for a name, or null.
nametab_objectentry *entry_of(symbol *name);
// A file's list of entries (by its stem), or null.
_linklist *objectlist(symbol *file);

// The tables of what help categories apply to.
enum class Keyed { classname, text, tag, generalhelp };
// Appends the help files and items of every category the table holds under key.
void add_entries_for(Keyed table, symbol *key, _linklist *files, _linklist *items);

}  // namespace vorl::nametab
