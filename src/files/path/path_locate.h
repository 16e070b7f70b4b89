// path_locate.h: finding files by name: in one folder or collective volume, over a path list with the
// wanted types' suffixes tried on bare names, and on the whole search path in its fixed order
// (collectives, the patcher's folder, the default path, the path cache, the search list). Name buffers
// hold VORL_PATH_CHARS bytes; a found name replaces the name, a failed lookup restores it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "vorl/path.h"

// Flags of locatefile_extended_flags.
enum : long {
    LOCATEFILE_SKIP_COLLECTIVES = 1,
    LOCATEFILE_COLLECTIVES_AND_SUPPORT_ONLY = 2,
    LOCATEFILE_SKIP_CONTEXT_AND_DEFAULT = 8
};

// Resolves a bare, relative or absolute name against a folder (0: the name is a path name of its own):
// a file gives its folder and bare name, a folder itself and an empty name (with pack set a package is
// a file). 0 or -1.
short path_resolvefile_pack(char *name, short path, short *outpath, long pack);
// Looks for the name in one folder or collective volume; aliases are followed only with the alias flag,
// and *outpath is then the alias target's folder. 0, or non-zero.
short path_findfile(char *name, short path, short *outpath, uint32_t *outtype, const uint32_t *types,
                    uint32_t creator, long count, long alias);
// path_findfile on each list entry in order: 0, or 1 when none has the file.
short path_searchfilelist(pathlink *list, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                          uint32_t creator, long count, long alias);
// Tries the name with each suffix of each wanted type, types first, then their suffixes in registration
// order (those marked not to be substituted left out); the first candidate found becomes the name: 0.
// 1 when the name already carries a wanted suffix, no type is wanted or no candidate is found.
short path_suffixvariants(char *name, const uint32_t *types, long count, const std::function<bool(char *)> &found);
// The suffix variants, each tried in every list entry in order: 0 or 1 as above.
short path_pathlistextendedsearch(pathlink *list, char *name, short *outpath, uint32_t *outtype,
                                  const uint32_t *types, long count);
// A relative name, or one with separators, resolved directly: 0, or -1.
short path_searchpathname(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, uint32_t creator,
                          long count);
// The older lookups' walk of one list: a collective volume through its search, a folder when the file
// is readable, no alias, of the creator (0: any) and of a wanted type (count 0: any). 0 with the entry's
// folder and the type, or 1.
short path_searchlist_older(pathlink *list, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                            long count, uint32_t creator);
// A patcher file ('vrlb' or 'TEXT') in the entries of the list: 0 with the compiled flag, or 1.
short path_searchvorlfile(pathlink *list, char *name, short *outpath, short *compiled);
// The default path's folder, then the suffix variants there: 0 or -1.
short path_locatefile_defaultsearchpath(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                        long count);
// locatefile_extended with flags (LOCATEFILE_...): the project decides while the current event belongs
// to one, unless collectives alone are asked for.
short locatefile_extended_flags(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count,
                                long flags);
// The lookup proper and its collective part: 0 found, 1 not.
short locatefile_extended_flags_internal(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                         long count, long flags);
short locatefile_extended_flags_internal_xpcoll(char *name, short *outpath, uint32_t *outtype,
                                                const uint32_t *types, long count, long *fallback);
short path_xpcollextendedsearch(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count,
                                long *fallback);
// Any file of that name: a path name resolved directly, else the last component in the default and
// search lists. 0 or 1.
short locateanyfile(const char *name, char *outname, short *outpath);
// The search path of the current context into a new block of identifiers (free with sysmem_freeptr);
// answers the count, 0 when the context has none of its own.
long path_getsearchpath_forcontext(long *count, short **paths);
// Binds the lookup's symbols ("##locatefile_extended_flags##", "##path_getsearchpath_forcontext##").
void path_bindlocatesymbols();
