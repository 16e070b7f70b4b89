// jpatcher_marks.cpp: temporary mark levels, and moving the midpoints of cords between marked boxes.
// The patcher's current mark is the bit of the innermost open level; each box keeps one word whose bits
// belong to the levels, so nested users never touch each other's marks.
#include "patcher/model/jpatcher_marks.h"

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

uint64_t current(_jpatcher *p) { return static_cast<uint64_t>(p->tempmark); }

}  // namespace

long jpatcher_box_pushtemp(_jpatcher *p)
{
    if (!p)
        return -1;
    const uint64_t mark = current(p);
    if (mark >> 63) {
        object_bug(&p->p_ob, "jpatcher_box_pushtemp: too many levels");
        return -1;
    }
    p->tempmark = static_cast<int64_t>(mark ? mark << 1 : 1);
    return 0;
}

void jpatcher_box_poptemp(_jpatcher *p)
{
    if (p)
        p->tempmark = static_cast<int64_t>(current(p) >> 1);
}

void jpatcher_box_cleartemp(_jpatcher *p)
{
    if (!p || !p->boxes)
        return;
    // A find that never finds: it clears every box's bit under the list's lock held once, where a walk
    // would give the lock back and take it again around each box (it runs nothing that could change the
    // list). Every bulk update starts here, over all the patcher's boxes.
    void *none = nullptr;
    linklist_findfirst(p->boxes, &none, [](void *box, void *mark) -> long {
        static_cast<t_jbox *>(box)->tempmarks &= ~*static_cast<uint64_t *>(mark);
        return 0;
    }, &p->tempmark);
}

void jpatcher_box_marktemp(_jpatcher *p, long argc, atom *argv)
{
    if (!p)
        return;
    if (!current(p)) {
        object_bug(&p->p_ob, "jpatcher_box_marktemp: not inside jpatcher_box_pushtemp!");
        return;
    }
    for (long i = 0; i < argc && argv; ++i)
        jpatcher_box_settemp(p, jpatcher_boxfromatom(p, argv + i), 1);
}

void jpatcher_box_settemp(_jpatcher *p, t_jbox *box, long flag)
{
    if (!p || !box)
        return;
    if (flag)
        box->tempmarks |= current(p);
    else
        box->tempmarks &= ~current(p);
}

uint64_t jpatcher_box_checktemp(_jpatcher *p, t_jbox *box) { return p && box ? box->tempmarks & current(p) : 0; }

long jbox_cleartemp(t_jbox *box, jpatcher_tempcount *record)
{
    if (record)
        jpatcher_box_settemp(record->patcher, box, 0);
    return 0;
}

long jbox_counttemp(t_jbox *box, jpatcher_tempcount *record)
{
    if (record && jpatcher_box_checktemp(record->patcher, box))
        ++record->count;
    return 0;
}

long jpatchline_cleartemp(object *cord, long *)
{
    if (cord)
        reinterpret_cast<_jpatchline *>(cord)->marked = 0;
    return 0;
}

long jpatchline_counttemp(object *cord, long *count)
{
    if (cord && count && reinterpret_cast<_jpatchline *>(cord)->marked)
        ++*count;
    return 0;
}
