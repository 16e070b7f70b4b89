// jbox_redraw.cpp: redraw requests, coalesced. A box marks what it wants redrawn (contents, or the
// whole box, which covers the contents) in its redraw byte and sets its patcher's redraw queue element;
// the element runs once on the main thread for all the marks set meanwhile. Requests may come from any
// thread: the mark is set atomically and the queue element is safe to set anywhere. A patcher that is
// not shown (its outermost patcher counts no visible view) keeps the marks for when it is.
#include "patcher/boxes/jbox_redraw.h"

#include <atomic>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysqelem.h"

namespace {

enum : uint8_t { REDRAW_CONTENTS = 1, REDRAW_WHOLE = 2 };

std::atomic_ref<uint8_t> redraw_mark(t_jbox *box) { return std::atomic_ref<uint8_t>(box->redrawflags); }

// The patcher whose views show this one: up through the patchers shown inside a patcher box.
_jpatcher *showing_patcher(_jpatcher *p)
{
    while (p->box && isbpatcher(&p->box->b_ob) && p->box->patcher)
        p = reinterpret_cast<_jpatcher *>(p->box->patcher);
    return p;
}

void request(t_jbox *box, uint8_t kind)
{
    if (!box)
        return;
    redraw_mark(box).fetch_or(kind, std::memory_order_relaxed);
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    if (!p)
        return;
    const int32_t visible = showing_patcher(p)->visviews;
    if (visible > 0) {
        if (!p->views)
            post("patcher visviews positive, but no views");
        if (p->redrawqelem)
            sysqelem_set(reinterpret_cast<sysqelem *>(p->redrawqelem));
    } else if (visible < 0) {
        post("patcher visviews negative");
    }
}

float as_float(double value) { return static_cast<float>(value); }

}  // namespace

void jbox_redraw(t_jbox *box) { request(box, REDRAW_WHOLE); }

void jbox_redrawcontents(t_jbox *box) { request(box, REDRAW_CONTENTS); }

void jbox_redrawpeers(t_jbox *box)
{
    auto *p = box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr;
    if (!p || p->teardown || !p->boxes)
        return;
    linklist_funall(
        p->boxes,
        [](void *item, void *arg) -> long {
            auto *other = static_cast<t_jbox *>(item);
            auto *asking = static_cast<t_jbox *>(arg);
            if (other != asking && object_class(other) == object_class(asking))
                jbox_redraw(other);
            return 0;
        },
        box);
}

void jbox_boxnotifyredrawifspooled(t_jbox *box)
{
    const uint8_t mark = redraw_mark(box).exchange(0, std::memory_order_relaxed);
    if (mark == 0 || !box->patcher)
        return;
    symbol *message = mark & REDRAW_WHOLE ? _common_symbols->s_redraw : _common_symbols->s_redrawcontents;
    jpatcher_boxnotify(reinterpret_cast<_jpatcher *>(box->patcher), box, message);
}

namespace {

// Finds the first box the test answers true for, under the box list's lock held once: a walk would give
// it back and take it again around every box. The tests only read or clear a box's mark.
t_jbox *first_box(_jpatcher *p, long (*test)(void *box, void *))
{
    void *found = nullptr;
    if (p && p->boxes)
        linklist_findfirst(p->boxes, &found, test, nullptr);
    return static_cast<t_jbox *>(found);
}

long marked(void *box, void *) { return redraw_mark(static_cast<t_jbox *>(box)).load(std::memory_order_relaxed) != 0; }

// Never answers true, so that the search clears every box's mark.
long forget_mark(void *box, void *)
{
    redraw_mark(static_cast<t_jbox *>(box)).store(0, std::memory_order_relaxed);
    return 0;
}

}  // namespace

// Telling a box's views runs their code, so the boxes are walked for it; a view showing its patcher
// asks here after its boxes' marks were cleared and mostly finds none, which the search tells first.
void jpatcher_redrawpendingnow(_jpatcher *p)
{
    if (!first_box(p, marked))
        return;
    linklist_funall(
        p->boxes,
        [](void *item, void *) -> long {
            jbox_boxnotifyredrawifspooled(static_cast<t_jbox *>(item));
            return 0;
        },
        nullptr);
}

void jpatcher_forgetpendingredraws(_jpatcher *p) { first_box(p, forget_mark); }

void jpatcher_redrawqfn(_jpatcher *p) { jpatcher_redrawpendingnow(p); }

void jbox_getdrawparams(t_jbox *box, object *, t_jboxdrawparams *params)
{
    auto *p = box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr;
    if (!p || !params)
        return;
    params->inletheight = as_float(p->inletheight);
    params->inletoffset = as_float(p->inletoffset);
    params->outletheight = as_float(p->outletheight);
    params->outletoffset = as_float(p->outletoffset);
    params->cornersize = as_float(p->cornersize);
    params->borderthickness = box->drawframe ? as_float(p->borderthickness) : 0.0f;
    params->bordercolor = p->bordercolor;
    params->boxfillcolor = p->boxfillcolor;
}
