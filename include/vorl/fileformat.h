/* fileformat.h: four-character file types, the suffixes registered for them, the sniffers that tell a
   type from a file's leading bytes, the lists by which callers say which files they want, and the
   named kinds that group suffix-and-type pairs. Registration happens on the main thread; lookups may
   run on any thread while no registration runs.
   Implemented by the files layer. */
#ifndef VORL_FILEFORMAT_H
#define VORL_FILEFORMAT_H

#include "vorl/atom.h"
#include "vorl/base.h"
#include "vorl/sysfile.h"

VORL_BEGIN_C

/* The type code of a folder ("fold") and of text ("TEXT"); 0 means no type. */
enum { FILETYPE_FOLDER = 0x666F6C64, FILETYPE_TEXT = 0x54455854 };

/* Room callers give fileformat_typetosuffix, and the length a suffix is cut to. */
enum { FILEFORMAT_MAX_SUFFIXES = 64, FILEFORMAT_SUFFIX_CHARS = 64 };

/* Text to type code (first four characters, short texts filled out with blanks) and back. */
void fileformat_cstrtofiletype(const char *text, uint32_t *type);
void fileformat_symtofiletype(symbol *s, uint32_t *type);
/* The four characters and a terminating zero. */
void fileformat_typetostring(uint32_t type, char *text);
/* A symbol of the characters, trailing blanks removed (the first character always stays). */
void fileformat_filetypetosym(uint32_t type, symbol **s);

/* A sniffer's test: the open file (null for a memory block), the leading bytes, the offset (0), the
   number of bytes available, the file's size and the sniffer's match data; non-zero when it accepts. */
typedef long (*fileformat_sniffer_fn)(sysfile_handle file, const unsigned char *bytes, long offset, long count,
                                      int64_t size, const short *matchdata);
/* Appends a sniffer unless one of that type is installed already. Match data (may be null) is copied:
   length entries, each a byte value or -1 for any byte. */
void fileformat_installsniffer(uint32_t type, fileformat_sniffer_fn fn, long length, const short *matchdata);

/* Types a block of memory by its first 256 bytes at most; wanted types (count 0: any) are tried in
   order. 1 with *type set, or 0 with *type untouched. */
short fileformat_sniffdata(const void *data, int64_t length, uint32_t *type, const uint32_t *types, long count);

/* Types the item called name in the folder of the path identifier: a package by its suffix, another
   folder "fold", a file by its registered suffix (sniffing, when on, settles suffixes several types
   share) or, when sniffing is on, by its leading bytes. 1 with *type set, else 0. */
short fileformat_filetype(const char *name, short path, uint32_t *type, const uint32_t *types, long count,
                          long sniff);
/* Types that file by its leading bytes only; wanted types (count 0: any) are tried in order. */
short fileformat_sniff(const char *name, short path, uint32_t *type, const uint32_t *types, long count);

/* Suffixes (with their dot; comparisons ignore case). */
uint32_t fileformat_suffixtotype(symbol *suffix);
/* Every suffix registered for the type, in registration order, into room for FILEFORMAT_MAX_SUFFIXES;
   answers the count. */
long fileformat_typetosuffix(uint32_t type, symbol **suffixes, long *count);
/* The name's suffix lowered, as the wanted types accept it (empty when they do not). */
void fileformat_typesuffix(const char *name, char *suffix, const uint32_t *types, long count);
/* Cuts that suffix off the name in place, except a suffix marked not to be substituted. */
void fileformat_stripsuffix(char *name, const uint32_t *types, long count);
/* Copies the name's suffix (from its last dot) and answers the dot in the name, or null with an empty
   buffer. */
const char *fileformat_suffix(const char *name, char *suffix);
/* The name up to its last dot and the rest with the dot; a leading dot does not count. */
void fileformat_divide(const char *name, char *suffix, char *base);

/* The list by which a caller says which files it wants; empty wants every file. */
enum { FILETYPELIST_MAX = 128, FILETYPELIST_TYPE = 0, FILETYPELIST_SUFFIX = 1 };
typedef struct filetypelist_entry {
    char kind; /* FILETYPELIST_TYPE or FILETYPELIST_SUFFIX */
    union {
        uint32_t type;
        symbol *suffix;
    } value;
} filetypelist_entry;
typedef struct filetypelist {
    filetypelist_entry entries[FILETYPELIST_MAX];
    int64_t count;
} filetypelist;

/* Type codes and suffixes side by side. */
typedef struct types_and_suffixes {
    uint32_t *types;
    int64_t typecount;
    symbol **suffixes;
    int64_t suffixcount;
} types_and_suffixes;

/* A new list of the codes as type entries (at most 128); free it with sysmem_freeptr. */
filetypelist *filetypelist_from_types(const uint32_t *types, long count);
/* Adds symbol atoms (".x" a suffix, else a type), after emptying the list when replace is set. 1 when
   every atom looked at was a symbol. */
long filetypelist_addtypes(filetypelist *list, long count, const atom *atoms, long replace);
/* The entry as a symbol, null out of range. */
symbol *filetypelist_gettypesym(const filetypelist *list, long index);
/* The first entries as symbol atoms ("????" where an entry has no value); 1 when none was needed. */
long filetypelist_gettypes(const filetypelist *list, long count, atom *atoms);
/* 1 when the list is empty (*index -1) or an entry matches the name or type (*index that entry). */
long filetypelist_file_matches(const filetypelist *list, const char *name, uint32_t type, long *index);
/* A new record with the list's types and suffixes, in list order; 0 when it cannot be had. */
long filetypelist_to_types_and_suffixes(const filetypelist *list, types_and_suffixes **record);
/* A new list of all types, then all suffixes; 0 when they exceed 128 or there is no out-parameter. */
long filetypelist_from_types_and_suffixes(const types_and_suffixes *record, filetypelist **list);
void types_and_suffixes_setup(types_and_suffixes *record, long capacity);
void types_and_suffixes_cleanup(types_and_suffixes *record);
void types_and_suffixes_free(types_and_suffixes *record);

/* The name of the item's kind: 0, or -1 with "folder" for a folder and "file" otherwise. */
vorl_err filekind_getname(const char *name, short path, symbol **kind);
/* The type codes of a kind's pairs, in a new block (free with sysmem_freeptr): -1 when no kind has the
   name, else 0. */
vorl_err filekind_getfiletypes(symbol *kind, long *count, uint32_t **types, char *hastypes);

VORL_END_C

#endif
