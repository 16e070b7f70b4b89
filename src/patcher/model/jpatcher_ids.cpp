// jpatcher_ids.cpp: what names things inside a patcher and keeps its lists: box ids from the patcher's
// counter, origin ids from a process-wide counter with their table, the id replacements recorded while
// a paste runs, linking boxes and cords into the patcher's lists, and the record of the boxes made
// meanwhile that callers may keep. The box-id table is a full index:
// a box enters it when it is linked and leaves it when it is unlinked, so a lookup never walks the
// list and a patcher of N boxes loads in time linear in N.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_packedrects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/owned.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

// The box-id index: a map of references, a fraction of what a hash table's entry objects and slot
// lists cost per box. Lookups may come from any thread while the patcher's own thread changes it.
// Without memory for it a box stays out of the index, as it did out of a table that could not grow.
class BoxIndex {
public:
    t_jbox *find(symbol *id) const
    {
        std::shared_lock lock(mutex_);
        const auto found = boxes_.find(id);
        return found != boxes_.end() ? found->second : nullptr;
    }
    void enter(symbol *id, t_jbox *box)
    {
        std::unique_lock lock(mutex_);
        try {
            boxes_.insert_or_assign(id, box);
        } catch (const std::bad_alloc &) {
        }
    }
    // Only while the id still names this box.
    void forget(symbol *id, const t_jbox *box)
    {
        std::unique_lock lock(mutex_);
        if (auto found = boxes_.find(id); found != boxes_.end() && found->second == box)
            boxes_.erase(found);
    }
    // Room for that many boxes at once, so that a load does not grow the index step by step.
    void expect(size_t count)
    {
        std::unique_lock lock(mutex_);
        try {
            boxes_.reserve(count);
        } catch (const std::bad_alloc &) {
        }
    }
    void clear()
    {
        std::unique_lock lock(mutex_);
        boxes_.clear();
    }

private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<symbol *, t_jbox *> boxes_;
};

BoxIndex *new_box_index() { return new (std::nothrow) BoxIndex; }

void free_box_index(BoxIndex *&index)
{
    delete index;
    index = nullptr;
}

}  // namespace vorl::patcher

namespace {

std::atomic<long> g_next_originid{1};

// Origin id to patcher; the entries are references, made once with the class.
_hashtab *origin_table()
{
    static _hashtab *const table = [] {
        _hashtab *t = hashtab_new(497);
        hashtab_flags(t, HASHTAB_FLAG_NOT_OWNED);
        return t;
    }();
    return table;
}

void enter_id(_jpatcher *p, t_jbox *box)
{
    if (p->boxesbyid && box->id && box->id != _common_symbols->s_empty)
        p->boxesbyid->enter(box->id, box);
}

void forget_id(_jpatcher *p, t_jbox *box)
{
    if (p->boxesbyid && box->id)
        p->boxesbyid->forget(box->id, box);
}

void boxes_changed(_jpatcher *p)
{
    if (p->packedrects)
        p->packedrects->boxes_changed();
}

void cords_changed(_jpatcher *p)
{
    if (p->packedrects)
        p->packedrects->cords_changed();
}

}  // namespace

symbol *jpatcher_newobjid(_jpatcher *p)
{
    char text[512];
    for (;;) {
        const long n = static_cast<long>(p->nextboxid++);
        if (p->boxidprefix && p->boxidprefix->name[0])
            std::snprintf(text, sizeof text, "obj-%s-%ld", p->boxidprefix->name, n);
        else
            std::snprintf(text, sizeof text, "obj-%ld", n);
        symbol *id = gensym(text);
        if (!jpatcher_getboxfromid(p, id))
            return id;
    }
}

t_jbox *jpatcher_getnamedbox(_jpatcher *p, symbol *name)
{
    object *found = nullptr;
    if (!p || !name || !p->namedboxes || hashtab_lookup(p->namedboxes, name, &found) != 0)
        return nullptr;
    return reinterpret_cast<t_jbox *>(found);
}

t_jbox *jpatcher_getboxfromid(_jpatcher *p, symbol *id)
{
    return p && id && p->boxesbyid ? p->boxesbyid->find(id) : nullptr;
}

void jpatcher_assignoriginid(_jpatcher *p)
{
    char text[64];
    std::snprintf(text, sizeof text, "pat-%ld", g_next_originid.fetch_add(1, std::memory_order_relaxed));
    p->originid = gensym(text);
    hashtab_storeflags(origin_table(), p->originid, &p->p_ob, HASHTAB_FLAG_NOT_OWNED);
}

void jpatcher_removeoriginid(_jpatcher *p)
{
    if (p->originid)
        hashtab_chuckkey(origin_table(), p->originid);
}

_jpatcher *jpatcher_frompatcherid(symbol *originid)
{
    object *found = nullptr;
    if (!originid || hashtab_lookup(origin_table(), originid, &found) != 0)
        return nullptr;
    return reinterpret_cast<_jpatcher *>(found);
}

void jpatcher_appendnamechange(_jpatcher *p, symbol *oldid, symbol *newid)
{
    if (p && p->namechanges && oldid && newid)
        dictionary_appendsym(p->namechanges, oldid, newid);
}

symbol *jpatcher_getnamechange(_jpatcher *p, symbol *oldid)
{
    symbol *newid = nullptr;
    if (p && p->namechanges && dictionary_getsym(p->namechanges, oldid, &newid) == 0 && newid)
        return newid;
    return oldid;
}

void jpatcher_linkbox(_jpatcher *p, t_jbox *box)
{
    linklist_insertindex(p->boxes, box, 0);
    enter_id(p, box);
    boxes_changed(p);
}

void jpatcher_unlinkbox(_jpatcher *p, t_jbox *box)
{
    if (!p->teardown)
        linklist_chuckobject(p->boxes, box);
    forget_id(p, box);
    boxes_changed(p);
}

void jpatcher_expectboxes(_jpatcher *p, long count)
{
    if (p && p->boxesbyid && count > 0)
        p->boxesbyid->expect(static_cast<size_t>(linklist_getsize(p->boxes) + count));
}

void jpatcher_linkview(_jpatcher *p, object *view)
{
    linklist_append(p->views, view);
    object_notify(p, gensym("linkview"), view);
}

void jpatcher_unlinkview(_jpatcher *p, object *view)
{
    if (p->teardown || linklist_objptr2index(p->views, view) < 0)
        return;
    object_notify(p, gensym("unlinkview"), view);
    linklist_chuckobject(p->views, view);
}

void jpatcher_linkline(_jpatcher *p, object *line)
{
    linklist_insertindex(p->lines, line, 0);
    if (p->cordsbysource)
        p->cordsbysource->linked(reinterpret_cast<_jpatchline *>(line));
    cords_changed(p);
}

void jpatcher_unlinkline(_jpatcher *p, object *line)
{
    if (p->cordsbysource)
        p->cordsbysource->unlinked(reinterpret_cast<_jpatchline *>(line));
    if (!p->teardown)
        linklist_chuckobject(p->lines, line);
    cords_changed(p);
}

namespace {

// Installs the new list and frees the old list object, not its items.
void swap_list(_linklist *&field, _linklist *list)
{
    _linklist *old = field;
    field = list;
    if (old)
        linklist_chuck(old);
}

}  // namespace

void jpatcher_swapboxlist(_jpatcher *p, _linklist *boxes)
{
    if (!p || !boxes)
        return;
    swap_list(p->boxes, boxes);
    if (p->boxesbyid) {
        p->boxesbyid->clear();
        p->boxesbyid->expect(static_cast<size_t>(linklist_getsize(boxes)));
    }
    linklist_funall(boxes, [](void *box, void *patcher) -> long {
        enter_id(static_cast<_jpatcher *>(patcher), static_cast<t_jbox *>(box));
        return 0;
    }, p);
    boxes_changed(p);
}

void jpatcher_swaplinelist(_jpatcher *p, _linklist *lines)
{
    if (!p || !lines)
        return;
    swap_list(p->lines, lines);
    if (p->cordsbysource)
        p->cordsbysource->invalidate();
    cords_changed(p);
}

long jpatcher_beginlognewobjects(_jpatcher *p)
{
    if (p && !p->newobjectslog)
        p->newobjectslog = linklist_new();
    return 0;
}

long jpatcher_getnewobjects(_jpatcher *p, long *count, atom **boxes)
{
    if (!p || !count || !boxes || !p->newobjectslog)
        return -1;
    const std::vector<void *> made = jpatcher_listitems(p->newobjectslog);
    if (made.empty())
        return -1;
    *boxes = static_cast<atom *>(sysmem_newptr(static_cast<long>(made.size() * sizeof(atom))));
    if (!*boxes)
        return -1;
    *count = 0;
    for (void *box : made)
        atom_setobj(*boxes + (*count)++, box);
    return 0;
}

long jpatcher_getnewobjectssize(_jpatcher *p)
{
    return p && p->newobjectslog ? static_cast<long>(linklist_getsize(p->newobjectslog)) : 0;
}

long jpatcher_endlognewobjects(_jpatcher *p)
{
    // The record only lends its boxes: they belong to the patcher.
    if (p)
        vorl::patcher::drop_list(p->newobjectslog);
    return 0;
}
