// filetypes.h: the file layer's own side of file typing: the format registry and its records, the
// sniffers, the kinds, and typing an item given by its native path, on which the calls that name files
// by folder identifier and name stand (files/path/fileformat_path.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/fileformat.h"
#include "vorl/fileref.h"

// One registered format.
struct fileformat {
    symbol *suffix;       // with its dot, as registered
    uint32_t type;
    int64_t flags;        // FILEFORMAT_FLAG_NOSUBSTITUTION
    symbol *description;  // the empty symbol when none was given
    int16_t ambiguous;    // 1 when more than one record carries this suffix (ignoring case)
};

// A suffix so marked is not tried on bare names and not stripped.
enum { FILEFORMAT_FLAG_NOSUBSTITUTION = 0x1 };

// The registry: made with the built-in formats and sniffers, and freed with the kinds.
void fileformat_init();
void fileformat_shutdown();
// Registers a format (a null description reads as none); a kind name other than the empty symbol
// gets the pair.
void fileformat_add(symbol *suffix, symbol *type, long flags, symbol *description, symbol *kind);
void fileformat_addmulti(symbol *suffix, symbol *type, long flags, symbol *description, long kindcount,
                         symbol **kinds);
// Posts every record as "%s -> %s, flags %ld, ambiguous %d".
void fileformat_printlist();
void fileformat_printentry(const fileformat *format);

// The sniffers' tests.
long fileformat_textsniffer(sysfile_handle file, const unsigned char *bytes, long offset, long count, int64_t size,
                            const short *matchdata);
long fileformat_vrlbsniffer(sysfile_handle file, const unsigned char *bytes, long offset, long count, int64_t size,
                            const short *matchdata);
long fileformat_matchdatasniffer(sysfile_handle file, const unsigned char *bytes, long offset, long count, int64_t size,
                                 const short *matchdata);
// The message "definesniffer": a type symbol, then the match entries (an integer: that byte; a symbol:
// its first character; "*" and anything else: any byte).
void fileformat_definesniffer(object *x, symbol *s, long ac, atom *av);

// Lookups by suffix and type.
symbol *fileformat_suffixtodesc(symbol *suffix);
long fileformat_subok(symbol *suffix);
const fileformat *fileformat_typelist_findtype(const char *name, symbol **suffix);
short fileformat_type(const char *name, uint32_t *type);
long fileformat_typetosuffix_description(uint32_t type, symbol **suffixes, symbol **descriptions, long *count);
void fileformat_typetofirstsuffix(uint32_t type, symbol **suffix);
void fileformat_stripsuffixnosub(char *name, const uint32_t *types, long count, long nosub);
short fileformat_suffixcouldmap(const char *name, uint32_t type);
// When the suffix buffer holds ".xml" and the name has an earlier dot, the buffer takes both suffixes.
short fileformat_isxml_doublesuffix(const char *name, char *suffix);
void lower_string(char *text);

// The first entry of a non-empty list that the name matches; with no list or an empty one, the entry
// that describes the name itself (0 when it has no suffix).
short fileformat_filetypelist_containsfiletype(const char *name, filetypelist_entry *entry,
                                               const filetypelist *list);

// Kinds.
void filekind_initclass();
void filekind_shutdown();
void filekind_add(symbol *kind, symbol *suffix, symbol *type);
// The message "definekind": the kind's name, then "@parent", "@showextension" and "@folder" values.
void filekind_define(object *x, symbol *s, long ac, atom *av);
vorl_err filekind_getname_fromfilename(const char *name, uint32_t type, symbol **kind);
vorl_err filekind_suffixtokindname(symbol *suffix, symbol *type, symbol **kind);
symbol *filekind_geticonfileforname(symbol *kind);
// The names of all kinds, sorted, in a new block (free with sysmem_freeptr).
void filekind_getnames(long *count, symbol ***names);
// The message "dumpkinds".
void filekind_dump();

namespace vorl::files {

// The name's suffix from its last dot, cut to 63 characters; empty when it has none.
std::string name_suffix(const char *name);
// The first record with the suffix (ignoring case), or null; whether the registry exists.
const fileformat *fileformat_find(const char *suffix);
bool fileformat_registry_exists();
// The types of every record with the suffix (ignoring case), in registration order.
std::vector<uint32_t> fileformat_types_of_suffix(const char *suffix);
// The kind of that name, or null.
object *filekind_find(symbol *kind);
// Sets a kind's icon file.
void filekind_seticonfile(symbol *kind, symbol *iconfile);

// Typing the item called name whose native path is native_path: the folder test, the registered
// suffixes and sniffing, as fileformat_filetype_foldertest (files/path/fileformat_path.h) does for a
// folder identifier and a name.
short filetype_native(const char *name, const char *native_path, uint32_t *type, const uint32_t *types, long count,
                      bool sniff, bool foldertest);
// Runs the sniffers on the file at the native path only.
short sniff_native(const char *native_path, uint32_t *type, const uint32_t *types, long count);
// sniff_native wanting only the types registered for the record's suffix, in registration order.
short sniffambiguous_native(const char *native_path, const fileformat *record, uint32_t *type);
// 1 when the item is a package: a folder whose suffix is registered; suffix gets that suffix and type
// its registered type. Else 0 and type 0.
short ispkg_native(const char *native_path, char *suffix, uint32_t *type);
// The pair by which an item's kind is looked up: see filekind_gettypeandsuffix.
void filekind_typeandsuffix_native(const char *name, const char *native_path, symbol **type, symbol **suffix);
// The kind of the item (refined by the enclosing folders' names): 0, or -1 when none.
vorl_err filekind_native(const char *name, const char *native_path, symbol **kind);

}  // namespace vorl::files
