// dependencylist_collective.cpp: consolidating a dependency list (entries inside a folder dependency
// are dropped) and building a collective from it: the owner patcher's text as the collective's main
// entry and, when asked for low priority, the marker entry that makes files of the same name on disk
// win. The global object's "buildcollective" and "lowprioritycollectives".
#include <cstring>

#include "database/dependencies/dependencylist_internal.h"
#include "files/collective/xpcoll.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"
#include "vorl/systime.h"

using vorl::fourcc;

long g_vorl_lowprioritycollectives = 0;

namespace {

constexpr long kCollectiveMainEntry = XPCENTRY_LOAD | XPCENTRY_MAIN;  // 17
constexpr const char *kLowPriorityMarker = "fff888aaakkkeee";

// The folder an entry stands for: a folder its own, any other file the folder holding it.
bool folder_of(const t_dependency *entry, short &folder)
{
    if (entry->type != static_cast<long>(fourcc("fold"))) {
        folder = static_cast<short>(entry->path);
        return folder != 0;
    }
    return path_getpath(static_cast<short>(entry->path), entry->name->name, &folder) == VORL_ERR_NONE && folder;
}

symbol *collective_entry_name(object *patcher)
{
    for (const char *attr : {"filename", "name", "title"}) {
        symbol *s = object_attr_getsym(patcher, gensym(attr));
        if (s && s->name[0])
            return s;
    }
    return _common_symbols->s_empty;
}

char **marker_handle()
{
    static char **const handle = sysmem_newhandleclear(16);
    return handle;
}

void add_owner(t_dependencylist *x, xpcoll *coll)
{
    if (!x->patcher || !ispatcher(x->patcher))
        return;
    char **text = nullptr;
    jpatcher_savetohandle(reinterpret_cast<_jpatcher *>(x->patcher), &text);
    if (!text)
        return;  // a patcher that cannot be saved stays out; the rest of the build goes on
    xpcoll_addhandle(coll, text, collective_entry_name(x->patcher)->name, fourcc("JSON"), 0, 0,
                     kCollectiveMainEntry, static_cast<uint32_t>(systime_seconds()));
    sysmem_freehandle(text);
}

// Each file on disk that the build does not exclude is copied in under its own name, type and date,
// so that the collective runs where its abstractions and media are not installed. Folders and packages
// stand for what they hold and add nothing themselves.
void add_dependency_to_collective(t_dependency *entry, xpcoll *coll, long flags)
{
    const auto type = static_cast<uint32_t>(entry->type);
    if (entry->path >= 0 || !type || type == fourcc("fold") || type == fourcc("pkg@") ||
        dependencylist_isexcludedfromcollective(entry, flags))
        return;
    sysfile_handle file = nullptr;
    if (path_opensysfile(entry->name->name, static_cast<short>(entry->path), &file, READ_PERM) != VORL_ERR_NONE ||
        !file)
        return;
    char **bytes = nullptr;
    if (sysfile_readtohandle(file, &bytes) == VORL_ERR_NONE && bytes) {
        xpcoll_addhandle(coll, bytes, entry->name->name, type, 0, 0, 0, static_cast<uint32_t>(entry->moddate));
        sysmem_freehandle(bytes);
    }
    sysfile_close(file);
}

long vorl_buildcollective(object *, symbol *, long, atom *) { return 0; }

void vorl_lowprioritycollectives(object *, long on) { g_vorl_lowprioritycollectives = on ? 1 : 0; }

}  // namespace

void dependencylist_consolidate(t_dependencylist *x)
{
    if (!x || !x->entries)
        return;
    std::vector<t_dependency *> &entries = *x->entries;
    for (t_dependency *cover : entries) {
        short covering = 0;
        if (cover->type != static_cast<long>(fourcc("fold")) || !folder_of(cover, covering))
            continue;
        for (t_dependency *entry : entries) {
            if (entry == cover || !(entry->flags & (DEPENDENCY_FLAG_REPORTEDFOLDER | DEPENDENCY_FLAG_USAGE_FOUR)) ||
                (entry->flags & DEPENDENCY_FLAG_COVERED))
                continue;
            short own = 0;
            if (!folder_of(entry, own))
                continue;
            if (own == covering || path_inpath(own, covering))
                entry->flags |= DEPENDENCY_FLAG_COVERED;
        }
    }
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i]->flags & DEPENDENCY_FLAG_COVERED) {
            object_free(entries[i]);
            entries.erase(entries.begin() + static_cast<long>(i));
        }
}

long dependencylist_buildcollective(t_dependencylist *x, xpcoll *coll, long flags)
{
    if (!x || !coll)
        return 0;
    add_owner(x, coll);
    dependencylist_consolidate(x);
    for (long i = 0; i < dependencylist_getsize(x); ++i)
        add_dependency_to_collective(dependencylist_getindex(x, i), coll, flags);
    if ((flags & 2) && !xpcoll_haslowpriority(coll)) {
        cpost("adding the fake data thingie\n");
        if (char **marker = marker_handle())
            xpcoll_addhandle(coll, marker, kLowPriorityMarker, fourcc("bJAM"), 0, 0, XPCENTRY_LOW_PRIORITY,
                             static_cast<uint32_t>(systime_seconds()));
    }
    return 0;
}

void vorlobj_register_collective(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(vorl_buildcollective), "buildcollective", AT_VARARGS, 0);
    if (object *entry = class_getmethod_object(c, gensym("buildcollective")))
        object_addattr_parse(entry, "undocumented", _common_symbols->s_long, 0, "1");
    class_addmethod(c, vorl::as_method(vorl_lowprioritycollectives), "lowprioritycollectives", AT_LONG, 0);
}
