// xpcoll_lookup.cpp: finding a collective's entries by name, type and flags, opening an entry as a
// file (a window on the collective's file, or its bytes in memory, through its decryptor when it has
// one), and the searches of the search path in one collective, in any, or in the collective of the
// patcher being built.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/collective/xpcoll.h"
#include "files/collective/xpcoll_index.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/fourcc.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;

namespace {

// The context a patcher opens while it builds its contents from a dictionary.
constexpr int64_t collective_load_context = 10;

xpcentry *find(xpcoll *coll, symbol *lookupname, uint32_t type)
{
    if (!coll)
        return nullptr;
    if (lookupname)
        return xpcoll_index_find(coll, lookupname, type);
    // The main entry: a walk of the list.
    xpcoll_key key{lookupname, type};
    void *found = nullptr;
    linklist_findfirst(
        coll->entries, &found,
        [](void *item, void *arg) -> long {
            return xpcoll_findentry(static_cast<xpcentry *>(item), static_cast<xpcoll_key *>(arg));
        },
        &key);
    return static_cast<xpcentry *>(found);
}

// The entry of the name (null: the main entry), any type.
xpcentry *find_named(xpcoll *coll, const char *name) { return find(coll, xpcoll_lookupname(name), 0); }

bool wanted(uint32_t type, const uint32_t *types, long count)
{
    if (!types || count <= 0)
        return true;
    for (long i = 0; i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

// Whether the collective's cache of extracted files knows the name: 0 with its folder and type.
long cache_locate(xpcoll *coll, const char *name, short *path, uint32_t *type, const uint32_t *types, long count)
{
    if (!coll->pathcache || !name)
        return -1;
    char buffer[VORL_PATH_CHARS];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    short found = 0;
    uint32_t foundtype = 0;
    if (pathcache_fast_locatefile(coll->pathcache, buffer, &found, &foundtype, types, count) != 0)
        return -1;
    if (path)
        *path = found;
    if (type)
        *type = foundtype;
    return 0;
}

// Closing an entry's file gives its reference back to the collective.
void hold_for(xpcoll *coll, sysfile_handle file)
{
    xpcoll_reference(coll);
    sysfile_setobject(file, &coll->ob);
}

// Restores an encrypted entry through its decryptor class: the decrypted file, or null.
sysfile_handle decrypt(xpcentry *entry, sysfile_handle file)
{
    object *decryptor = static_cast<object *>(newinstance(entry->decryptor, 0, nullptr));
    if (!decryptor) {
        sysfile_close(file);
        return nullptr;
    }
    char **result = nullptr;
    if (method fn = zgetfn(decryptor, gensym("decrypt")))
        vorl::as_fn<void (*)(object *, sysfile_handle, char ***)>(fn)(decryptor, file, &result);
    sysfile_close(file);
    object_free(decryptor);
    sysfile_handle decrypted = nullptr;
    if (result && sysfile_openhandle(result, SYSFILE_DISPOSE, &decrypted) != VORL_ERR_NONE) {
        sysmem_freehandle(result);
        return nullptr;
    }
    return decrypted;
}

const char *entry_name(const xpcentry *entry) { return entry->name ? entry->name->name : ""; }

// Whether the entry's window lies inside the collective's data.
bool window_fits(xpcoll *coll, const xpcentry *entry)
{
    int64_t length = 0;
    if (sysfile_geteof(coll->file, &length) != VORL_ERR_NONE)
        return false;
    return static_cast<int64_t>(entry->offset) + static_cast<int64_t>(entry->size) <= length;
}

}  // namespace

long xpcoll_findentry(xpcentry *entry, xpcoll_key *key)
{
    if (!entry || !key || (entry->flags & XPCENTRY_NOT_BY_NAME))
        return 0;
    if (!key->name)
        return (entry->flags & XPCENTRY_MAIN) ? 1 : 0;
    return entry->lookupname == key->name && (!key->type || key->type == entry->type);
}

xpcentry *xpcoll_getnamedentry(xpcoll *coll, const char *name)
{
    return coll && name ? find_named(coll, name) : nullptr;
}

long xpcoll_findname(xpcoll *coll, symbol *lookupname)
{
    if (!coll || !lookupname)
        return 0;
    if (find(coll, lookupname, 0))
        return 1;
    return cache_locate(coll, lookupname->name, nullptr, nullptr, nullptr, 0) == 0;
}

long xpcoll_countmatchingentries(xpcoll *coll, const char *text)
{
    return xpcoll_copymatchingentries(coll, text, nullptr, 0);
}

long xpcoll_copymatchingentries(xpcoll *coll, const char *text, xpcentry **array, long max)
{
    if (!coll || !text)
        return 0;
    long found = 0;
    const long count = linklist_getsize(coll->entries);
    for (long i = 0; i < count; ++i) {
        auto *entry = static_cast<xpcentry *>(linklist_getindex(coll->entries, i));
        if (!entry || !entry->lookupname || !std::strstr(entry->lookupname->name, text))
            continue;
        if (array && found < max)
            array[found] = entry;
        ++found;
    }
    return array ? std::min(found, max) : found;
}

void xpcoll_renameentry(xpcoll *coll, const char *oldname, const char *newname)
{
    if (!coll || !newname)
        return;
    if (xpcentry *entry = find_named(coll, oldname)) {
        entry->name = gensym(newname);
        entry->lookupname = xpcoll_lookupname(newname);
        xpcoll_index_invalidate(coll);
    }
}

long xpcoll_getentryflags(xpcoll *coll, const char *name)
{
    const xpcentry *entry = find_named(coll, name);
    return entry ? entry->flags : 0;
}

void xpcoll_setentryflags(xpcoll *coll, const char *name, long flags)
{
    if (xpcentry *entry = find_named(coll, name))
        entry->flags = flags;
}

long xpcoll_haslowpriority(xpcoll *coll)
{
    if (!coll)
        return 0;
    void *found = nullptr;
    linklist_findfirst(
        coll->entries, &found,
        [](void *item, void *) -> long { return (static_cast<xpcentry *>(item)->flags & XPCENTRY_LOW_PRIORITY) != 0; },
        nullptr);
    return found ? 1 : 0;
}

long xpcoll_openentry(xpcoll *coll, xpcentry *entry, sysfile_handle *file)
{
    if (!coll || !entry || !file || !coll->file)
        return -1;
    *file = nullptr;
    sysfile_handle opened = nullptr;
    if (!window_fits(coll, entry)) {
        // A directory that points past the collective's data: the entry cannot be read.
        error("Unable to open entry %s", entry_name(entry));
        return -1;
    }
    if (coll->path == XPCOLL_IN_MEMORY_PATH) {
        if (!coll->file->data || !*coll->file->data)
            return -1;
        char *memory = *coll->file->data + coll->file->window_start;
        if (sysfile_openptrsize(memory + entry->offset, entry->size, 0, &opened) != VORL_ERR_NONE)
            return -1;
    } else {
        if (path_opensysfile(coll->name->name, coll->path, &opened, READ_PERM) != VORL_ERR_NONE)
            return -1;
        sysfile_subfile(opened, entry->offset, entry->size);
    }
    if (entry->decryptor && *entry->decryptor->name) {
        opened = decrypt(entry, opened);
        if (!opened) {
            error("Unable to open entry %s", entry_name(entry));
            return -1;
        }
    }
    hold_for(coll, opened);
    *file = opened;
    return 0;
}

long xpcoll_openfile(const char *name, short vol, sysfile_handle *file, short permission)
{
    if (!file)
        return -1;
    *file = nullptr;
    xpcoll *coll = xpcoll_fromvolid(vol);
    if (!coll) {
        if (!name)
            return -1;
        char located[VORL_PATH_CHARS];
        std::snprintf(located, sizeof located, "%s", name);
        short path = 0;
        uint32_t type = 0;
        if (locatefile_extended(located, &path, &type, nullptr, 0) != 0 || path > 0)
            return -1;
        return path_opensysfile(located, path, file, permission) == VORL_ERR_NONE ? 0 : -1;
    }
    short cached = 0;
    if (name && cache_locate(coll, name, &cached, nullptr, nullptr, 0) == 0) {
        char located[VORL_PATH_CHARS];
        std::snprintf(located, sizeof located, "%s", name);
        if (path_opensysfile(located, cached, file, permission) != VORL_ERR_NONE)
            return -1;
        hold_for(coll, *file);
        return 0;
    }
    xpcentry *entry = find_named(coll, name);
    return entry ? xpcoll_openentry(coll, entry, file) : -1;
}

long xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type)
{
    xpcoll *coll = xpcoll_fromvolid(vol);
    if (!coll)
        return -1;
    uint32_t found = 0;
    if (cache_locate(coll, name, nullptr, &found, types, count) != 0) {
        const xpcentry *entry = find_named(coll, name);
        if (!entry || !wanted(entry->type, types, count))
            return -1;
        found = entry->type;
    }
    if (type)
        *type = found;
    return 0;
}

long xpcoll_filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types, long count,
                       long *lowpriority)
{
    xpcoll *coll = nullptr;
    if (vol) {
        coll = xpcoll_fromvolid(vol);
    } else if (name) {
        coll = xpcoll_findopen(
            [](xpcoll *c, void *arg) -> long { return xpcoll_findname(c, static_cast<symbol *>(arg)); },
            xpcoll_lookupname(name));
    } else {
        coll = xpcoll_findopen([](xpcoll *c, void *) -> long { return find(c, nullptr, 0) != nullptr; }, nullptr);
    }
    if (!coll || coll->vol == 0)
        return -1;
    if (name && cache_locate(coll, name, path, type, nullptr, 0) == 0) {
        if (lowpriority)
            *lowpriority = 0;
        return 0;
    }
    const xpcentry *entry = find_named(coll, name);
    if (!entry || !wanted(entry->type, types, count))
        return -1;
    if (entry->type == fourcc("iLaX") && single_check())
        return -1;
    if (type)
        *type = entry->type;
    if (path)
        *path = coll->vol;
    if (lowpriority)
        *lowpriority = (entry->flags & XPCENTRY_LOW_PRIORITY) ? 1 : 0;
    return 0;
}

short event_locatefile_collectiveload(char *name, short *path, uint32_t *type, const uint32_t *types, long count)
{
    if (!name)
        return 1;
    for (const eventcontext *context = eventcontext_get(); context; context = context->previous) {
        if (context->kind != collective_load_context || !context->object)
            continue;
        auto *patcher = static_cast<object *>(context->object);
        const long vol = object_attr_getlong(patcher, gensym("vol"));
        if (vol <= 0) {
            symbol *filename = object_attr_getsym(patcher, gensym("filename"));
            cpost("bad trigger of collective load for patcher %s\n", filename ? filename->name : "");
            continue;
        }
        long low = 0;
        if (xpcoll_filesearch(name, static_cast<short>(vol), path, type, types, count, &low) == 0 && !low)
            return 0;
        // The name with each suffix of the wanted types; a match on disk wins over a low-priority one.
        const short variant = path_suffixvariants(name, types, count, [&](char *candidate) {
            return xpcoll_filesearch(candidate, static_cast<short>(vol), path, type, types, count, &low) == 0;
        });
        return variant == 0 && !low ? 0 : 1;
    }
    return 1;
}
