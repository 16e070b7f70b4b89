// locatefile.cpp: finding a file by name on the search path, in a fixed order: the collectives of the
// current context, the folder of the patcher the current event concerns, the default path, the path
// cache, the search list. With the cache present the search list is walked only while slow but complete
// searching is on, except for the cached folders whose watch the system refused: those are looked at on
// disk, so that no file in them is missed. Also the older lookups externals still use.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/path/fileref_make.h"
#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "files/path/collective_lookup.h"
#include "files/settings/files_settings.h"
#include "kernel/interface/interface_vorlcore.h"
#include "files/interface/interface_project.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t startup_context = 1;
constexpr int64_t collective_load_context = 10;
constexpr uint32_t type_compiled = 0x76726C62;  // 'vrlb'

// The searches work in the caller's buffer and may leave a changed name there, so a failed lookup
// uses this to put the given one back. The buffer must hold VORL_PATH_CHARS; string copy adds no
// terminator, so it is set here.
void restore(char *name, const std::string &given)
{
    const std::size_t length = given.copy(name, VORL_PATH_CHARS - 1);
    name[length] = '\0';
}

// The name in composed form, cut to the buffer.
void compose(char *name)
{
    std::string composed;
    // Text that is not valid UTF-8 stays as it was given.
    if (nfc_text(name, composed))
        restore(name, composed);
}

// A list entry's folder, then the suffix variants over the list: whether either found the file.
bool search_list(pathlink *list, char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count)
{
    // The exact name is tried over the whole list before any variant. Variants need wanted types,
    // so with count 0 they are skipped. Both searches return 0 for found, which is turned into
    // true here.
    return path_searchfilelist(list, name, outpath, outtype, types, 0, count, 1) == 0 ||
           (count > 0 && path_pathlistextendedsearch(list, name, outpath, outtype, types, count) == 0);
}

// The folder of the top patcher of the innermost event that concerns a valid object with one, or 0.
short context_patcher_folder()
{
    // Contexts are walked from the innermost outwards. The first one with a top patcher decides,
    // even if that patcher's "vol" is 0; outer contexts are then not asked.
    for (const eventcontext *context = eventcontext_get(); context; context = context->previous) {
        if (!context->object || object_isnogood(context->object))
            continue;
        if (object *top = object_top_patcher(context->object))
            return static_cast<short>(object_attr_getlong(top, gensym("vol")));
    }
    return 0;
}

// The default path is shared by the whole program, so it is left alone while the event belongs to
// a project or lies inside the startup context.
bool may_change_default() { return !vorlcore_event_getproject(nullptr) && !eventcontext_insideclass(startup_context); }

// The current patcher's folder, searched as the default path for the time of the search; the default
// path is put back as it was, even when it was empty.
bool search_patcher_folder(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count)
{
    const short folder = context_patcher_folder();
    // When the patcher's folder is already the default path, the search of the default list that
    // follows covers it.
    if (!folder || folder == path_getdefault())
        return false;
    pathlink *saved = nullptr;
    const bool switched = folder < 0 && may_change_default();
    if (switched) {
        saved = g_path_pathlist_default;
        // The saved list is detached, not freed, and building starts from an empty list so that
        // the saved entries are not touched.
        g_path_pathlist_default = nullptr;
        path_build(&g_path_pathlist_default, folder, 0);
    }
    const bool found = search_list(g_path_pathlist_default, name, outpath, outtype, types, count);
    if (switched) {
        // The temporary list must be freed before the saved pointer goes back; in the other order
        // the call would free the saved default path and lose the temporary one.
        path_freelist(g_path_pathlist_default);
        g_path_pathlist_default = saved;
    }
    return found;
}

// The cached folders left unwatched, in search-list order, searched on disk: whether one has the file.
bool search_unwatched(pathcache_fast *cache, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                      long count)
{
    if (!pathcache_fast_hasunwatched(cache))
        return false;
    pathlink *unwatched = nullptr;
    // tail points at the link to fill next, so each copy goes to the end and the folders keep
    // their search-list order.
    pathlink **tail = &unwatched;
    for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
        if (pathcache_fast_folderunwatched(cache, entry->folder)) {
            auto *copy = static_cast<pathlink *>(sysmem_newptrclear(sizeof(pathlink)));
            // Running out of memory only shortens the list: the folders copied so far are still
            // searched.
            if (!copy)
                break;
            *copy = {entry->folder, entry->root, 0, nullptr, entry->parent, entry->recursive};
            *tail = copy;
            // Entries are copied because each needs its own next link; relinking the originals
            // would break the search list.
            tail = &copy->next;
        }
    const bool found = search_list(unwatched, name, outpath, outtype, types, count);
    path_freelist(unwatched);
    return found;
}

}  // namespace

short locatefile_extended_flags_internal_xpcoll(char *name, short *outpath, uint32_t *outtype,
                                                const uint32_t *types, long count, long *fallback)
{
    // Outside a project both stay 0, and volume 0 makes xpcoll_filesearch look in any open
    // collective.
    short first = 0;
    short second = 0;
    if (object *project = vorlcore_event_getproject(nullptr)) {
        object *frozen = nullptr;
        if (object_method(project, gensym("isfrozendevice"), &frozen) && frozen)
            first = xpcoll_getvol(reinterpret_cast<xpcoll *>(frozen));
        if (object *device = static_cast<object *>(object_method(project, gensym("getdevice"), nullptr)))
            second = xpcoll_getvol(reinterpret_cast<xpcoll *>(object_attr_getobj(device, gensym("openfile_xpcoll"))));
        // If only the device's own collective is open, say first 0 and second 3, they become 3 and
        // 0. Passing the 0 on as first would search every open collective.
        if (!first)
            std::swap(first, second);
        // A project without a collective gets a miss here, not a hit from a collective that
        // belongs to something else.
        if (!first)
            return 1;
    }
    long mark = 0;
    long found = xpcoll_filesearch(name, first, outpath, outtype, types, count, &mark);
    // The second collective is asked only after the first has failed, so a file in both comes from
    // the first.
    if (found != 0 && second)
        found = xpcoll_filesearch(name, second, outpath, outtype, types, count, &mark);
    // The mark is passed on only with a hit; a miss reports 0.
    if (fallback)
        *fallback = found == 0 ? mark : 0;
    return found == 0 ? 0 : 1;
}

short path_xpcollextendedsearch(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count,
                                long *fallback)
{
    // Each candidate goes through the same choice of collectives as the plain name. The lookup
    // returns 0 for found, while path_suffixvariants expects true.
    return path_suffixvariants(name, types, count, [&](char *candidate) {
        return locatefile_extended_flags_internal_xpcoll(candidate, outpath, outtype, types, count, fallback) == 0;
    });
}

short locatefile_extended_flags_internal(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                         long count, long flags)
{
    if (!name)
        return 1;
    const std::string given = name;
    const bool exclusive = vorl::files::files_settings().collectiveexclusive != 0;
    // The name is first taken as a path, so one that already leads to a file is settled before any
    // collective or list is asked.
    if (path_searchpathname(name, outpath, outtype, types, 0, count) == 0)
        return 0;
    short flag = 0;
    // A name with separators that is not relative points to one place only. As that has just
    // failed, searching the lists for it would make no sense.
    if (path_namehasseparators(name, &flag) && !path_nameisrelative(name, nullptr)) {
        restore(name, given);
        return 1;
    }
    long fallback = 0;
    if (!(flags & LOCATEFILE_SKIP_COLLECTIVES)) {
        // A hit marked as fallback does not end the search: a file found further on takes
        // precedence, and the fallback counts only when nothing else turns up.
        if (locatefile_extended_flags_internal_xpcoll(name, outpath, outtype, types, count, &fallback) == 0 &&
            !fallback)
            return 0;
        if (count > 0 && path_xpcollextendedsearch(name, outpath, outtype, types, count, &fallback) == 0 && !fallback)
            return 0;
    }
    // In this mode only the support list follows the collectives, and a fallback is accepted at
    // once because no later place could offer a better file.
    if ((flags & LOCATEFILE_COLLECTIVES_AND_SUPPORT_ONLY) || exclusive) {
        if (fallback || search_list(g_path_pathlist_support, name, outpath, outtype, types, count))
            return 0;
        // The message uses the saved text because the searches may have changed the buffer.
        object_error(nullptr, "%s: no such file in collective", given.c_str());
        restore(name, given);
        return 1;
    }
    if (!(flags & LOCATEFILE_SKIP_CONTEXT_AND_DEFAULT)) {
        if (search_patcher_folder(name, outpath, outtype, types, count))
            return 0;
        if (search_list(g_path_pathlist_default, name, outpath, outtype, types, count))
            return 0;
    }
    const bool slow = vorl::files::files_settings().slowbutcompletesearching != 0;
    if (pathcache_fast *cache = path_getcache()) {
        // The cache is asked before any list walk, as it answers without going through the folders
        // on disk one by one.
        if (pathcache_fast_locatefile(cache, name, outpath, outtype, types, count) == 0)
            return 0;
        // With slow searching on, the walk over the whole search list below takes in the unwatched
        // folders too, so they are searched separately only when it is off.
        if (!slow && search_unwatched(cache, name, outpath, outtype, types, count))
            return 0;
    }
    // Without a cache this walk is the only way to reach the search list, whatever the setting
    // says.
    if ((!path_getcache() || slow) && search_list(g_path_pathlist_search, name, outpath, outtype, types, count))
        return 0;
    if (fallback)
        return 0;
    restore(name, given);
    return 1;
}

short locatefile_extended_flags(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count,
                                long flags)
{
    if (!name)
        return 1;
    // Composing first lets an accented name typed in decomposed form match the composed names kept
    // in file records.
    compose(name);
    // A project does its own lookup, but not when the search is confined to collectives. Its miss
    // is returned as -1 while the internal search returns 1, so callers should test for nonzero.
    if (!vorl::files::files_settings().collectiveexclusive && !(flags & LOCATEFILE_COLLECTIVES_AND_SUPPORT_ONLY))
        if (object *project = vorlcore_event_getproject(nullptr))
            return interface_project_object_locatefile(project, name, outpath, outtype, types, count, flags) == 0 ? 0
                                                                                                                  : -1;
    return locatefile_extended_flags_internal(name, outpath, outtype, types, count, flags);
}

short locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    if (!name)
        return 1;
    compose(name);
    // The collective a patcher is being built from comes before everything else, so that the
    // patcher finds the files packed with it.
    if (event_locatefile_collectiveload(name, outpath, outtype, types, count) == 0)
        return 0;
    // Unlike locatefile_extended_flags, this hands over to the project whatever the
    // collectiveexclusive setting is.
    if (object *project = vorlcore_event_getproject(nullptr))
        return interface_project_object_locatefile(project, name, outpath, outtype, types, count, 0) == 0 ? 0 : -1;
    return locatefile_extended_flags_internal(name, outpath, outtype, types, count, 0);
}

short locatefile(char *name, short *outpath, short *compiled)
{
    if (!name)
        return 1;
    long fallback = 0;
    uint32_t type = 0;
    // Volume 0 asks all open collectives, and a count of 0 accepts any type. A hit marked as
    // fallback is taken like any other here.
    if (xpcoll_filesearch(name, 0, outpath, &type, nullptr, 0, &fallback) == 0) {
        if (compiled)
            *compiled = type == type_compiled ? 1 : 0;
        return 0;
    }
    if (vorl::files::files_settings().collectiveexclusive) {
        object_error(nullptr, "%s: can't find in collective", name);
        return 1;
    }
    return path_searchvorlfile(g_path_pathlist_default, name, outpath, compiled) == 0 ||
                   path_searchvorlfile(g_path_pathlist_search, name, outpath, compiled) == 0
               ? 0
               : 1;
}

namespace {

// The older lookups' walk over the default list, then the search list.
short search_older(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count, uint32_t creator)
{
    // The lists are read from the globals at each call, so a default path that was switched in the
    // meantime is respected.
    for (pathlink *list : {g_path_pathlist_default, g_path_pathlist_search})
        if (path_searchlist_older(list, name, outpath, outtype, types, count, creator) == 0)
            return 0;
    return 1;
}

}  // namespace

short locatefiletype(char *name, short *outpath, uint32_t type, uint32_t creator)
{
    if (!name)
        return 1;
    long fallback = 0;
    uint32_t found = 0;
    // A type of 0 means any type and is passed on as a null list with count 0, here and in the
    // older search below.
    if (xpcoll_filesearch(name, 0, outpath, &found, type ? &type : nullptr, type ? 1 : 0, &fallback) == 0 &&
        !fallback)
        return 0;
    if (vorl::files::files_settings().collectiveexclusive)
        return fallback ? 0 : 1;
    if (search_older(name, outpath, &found, type ? &type : nullptr, type ? 1 : 0, creator) == 0)
        return 0;
    // A fallback found in a collective answers only now, after the default and search lists have
    // failed.
    return fallback ? 0 : 1;
}

short locatefilelist(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, short count)
{
    // Collectives are not asked here, and the creator is passed as 0.
    return name ? search_older(name, outpath, outtype, types, count, 0) : 1;
}

short locateanyfile(const char *name, char *outname, short *outpath)
{
    if (!name || !outname)
        return 1;
    short flag = 0;
    if (path_nameisrelative(name, nullptr) || path_namehasseparators(name, &flag)) {
        // Resolving rewrites the name in place and the given name is const, so the work is done in
        // outname, which must hold VORL_PATH_CHARS.
        restore(outname, name);
        short folder = 0;
        fileinfo info{};
        // Resolving splits the path into folder and name; the file information call then confirms
        // that the item is there. If either fails, the search goes on with the last part of the
        // name.
        if (path_resolvefile_pack(outname, 0, &folder, 0) == 0 &&
            path_extendedfileinfo(outname, folder, &info, nullptr, 0, 0) == VORL_ERR_NONE) {
            if (outpath)
                *outpath = folder;
            return 0;
        }
    }
    // This starts again from the given name and replaces whatever the failed attempt left in
    // outname.
    path_namefrompathname(name, outname);
    for (pathlink *list : {g_path_pathlist_default, g_path_pathlist_search})
        if (path_searchfilelist(list, outname, outpath, nullptr, nullptr, 0, 0, 1) == 0)
            return 0;
    return 1;
}

long path_getsearchpath_forcontext(long *count, short **paths)
{
    if (!count || !paths)
        return 0;
    *count = 0;
    *paths = nullptr;
    // The innermost context that is a collective load or belongs to a project decides, and the
    // walk ends there.
    for (const eventcontext *context = eventcontext_get(); context; context = context->previous) {
        // A patcher being built from a collective searches the collective's own temporary folder.
        if (context->kind == collective_load_context) {
            // Only a positive "vol" can name a collective's volume, as folders on disk have
            // negative identifiers.
            const long vol = context->object ? object_attr_getlong(context->object, gensym("vol")) : 0;
            const short folder = vol > 0 ? xpcoll_gettemppath_forinstance(
                                               xpcoll_fromvolid(static_cast<short>(vol)))
                                         : 0;
            if (folder) {
                *paths = static_cast<short *>(sysmem_newptr(sizeof(short)));
                // The array is handed to the caller, and nothing here keeps it. If memory runs
                // out, the count stays 0 with a null pointer.
                if (*paths) {
                    **paths = folder;
                    *count = 1;
                }
            }
            // The walk ends even if no temporary folder was found; the count is then 0 and outer
            // contexts are not tried.
            break;
        }
        if (object *project = vorlcore_event_getproject(static_cast<object *>(context->object))) {
            object_method(project, gensym("getsearchpath"), count, paths);
            break;
        }
    }
    return *count;
}

void path_bindlocatesymbols()
{
    // Code that reaches these functions through the symbols must cast the pointer back to the
    // exact signature, so a change of parameters here has to be made there too.
    gensym("##locatefile_extended_flags##")->thing = reinterpret_cast<void *>(locatefile_extended_flags);
    gensym("##path_getsearchpath_forcontext##")->thing = reinterpret_cast<void *>(path_getsearchpath_forcontext);
}

short updatepath_pathhaschanged(const char *name, short path)
{
    if (!name)
        return 0;
    char located[VORL_PATH_CHARS];
    // The lookup may rewrite the name, so it runs on a copy and the original stays for the
    // comparison below.
    std::snprintf(located, sizeof located, "%s", name);
    short found = 0;
    uint32_t type = 0;
    if (locatefile_extended_flags(located, &found, &type, nullptr, 0, LOCATEFILE_SKIP_COLLECTIVES) != 0)
        return found;
    // 0 means unchanged. With path -5, a file found in -8 gives -8 and the same name in -5 gives
    // 0, but "kick" found as "kick.wav" in -5 gives -5, because a changed name counts as well.
    return found != path || std::strcmp(located, name) != 0 ? found : 0;
}
