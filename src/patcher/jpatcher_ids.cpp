// jpatcher_ids.cpp: what names things inside a patcher and keeps its lists: box ids from the patcher's
// counter, origin ids from a process-wide counter with their table, the id replacements recorded while
// a paste runs, and linking boxes and cords into the patcher's lists.
#include <atomic>
#include <cstdio>

#include "patcher/jpatcher.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

// Shared by all patchers of the process and only ever counted up, so a number is not given out
// again after its patcher is gone.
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

// Ids are compared as pointers, which is enough because gensym returns the same symbol for equal
// text.
long box_has_id(void *item, void *id) { return static_cast<t_jbox *>(item)->id == static_cast<symbol *>(id); }

}  // namespace

// Counts up until an id is free in this patcher. With nextboxid at 3 and a box already called
// "obj-3", the first pass finds it taken, the second returns "obj-4", and the counter is left at
// 5.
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

// Asks the id table first and falls back to walking the box list.
t_jbox *jpatcher_getboxfromid(_jpatcher *p, symbol *id)
{
    if (!p || !id)
        return nullptr;
    object *found = nullptr;
    if (p->boxesbyid && hashtab_lookup(p->boxesbyid, id, &found) == 0 && found)
        return reinterpret_cast<t_jbox *>(found);
    void *hit = nullptr;
    linklist_findfirst(p->boxes, &hit, box_has_id, id);
    // Keeps what the walk found, so the next lookup of this id is answered by the table.
    if (hit && p->boxesbyid)
        hashtab_storeflags(p->boxesbyid, id, static_cast<object *>(hit), HASHTAB_FLAG_NOT_OWNED);
    return static_cast<t_jbox *>(hit);
}

void jpatcher_assignoriginid(_jpatcher *p)
{
    char text[64];
    // fetch_add gives the value before the increment, so the first id is "pat-1". Relaxed order
    // suffices because only distinct numbers are needed.
    std::snprintf(text, sizeof text, "pat-%ld", g_next_originid.fetch_add(1, std::memory_order_relaxed));
    p->originid = gensym(text);
    hashtab_storeflags(origin_table(), p->originid, &p->p_ob, HASHTAB_FLAG_NOT_OWNED);
}

// Must run before the patcher's memory goes, since jpatcher_frompatcherid would otherwise still
// return the pointer kept in the table.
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

// Answers the id itself when no replacement is recorded, so callers can use the result without a
// test.
symbol *jpatcher_getnamechange(_jpatcher *p, symbol *oldid)
{
    symbol *newid = nullptr;
    if (p && p->namechanges && dictionary_getsym(p->namechanges, oldid, &newid) == 0 && newid)
        return newid;
    return oldid;
}

// Index 0 puts the newest box at the head of the list.
void jpatcher_linkbox(_jpatcher *p, t_jbox *box) { linklist_insertindex(p->boxes, box, 0); }

void jpatcher_unlinkbox(_jpatcher *p, t_jbox *box)
{
    if (!p->teardown)
        linklist_chuckobject(p->boxes, box);
    // Done during teardown too, because the table entry is only a reference and would outlive the
    // box.
    if (p->boxesbyid && box->id)
        hashtab_chuckkey(p->boxesbyid, box->id);
}

void jpatcher_linkline(_jpatcher *p, object *line) { linklist_insertindex(p->lines, line, 0); }

void jpatcher_unlinkline(_jpatcher *p, object *line)
{
    if (!p->teardown)
        linklist_chuckobject(p->lines, line);
}
