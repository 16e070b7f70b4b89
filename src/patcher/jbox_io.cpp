// jbox_io.cpp: how a box shows the inlets and outlets of the object it stands for. An object box
// mirrors the held object's chains; inlet 0 is the held object itself when the box draws its first
// inlet. Each inlet of the chain carries its horizontal place on the box, kept here.
#include <cmath>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "patcher/jbox_io.h"
#include "patcher/jpatcher.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The first inlet of a chain, past the extension store that may head it.
inlet *first_inlet(void *chain)
{
    // Skips every leading link that is not an inlet and gives null for an empty chain or one
    // without inlets.
    auto *x = static_cast<inlet *>(chain);
    while (x && !is_inlet(x))
        x = x->next;
    return x;
}

// Goes through first_inlet again so that a link of another kind further along is not counted or
// handed out as an inlet.
inlet *next_inlet(inlet *x) { return first_inlet(x->next); }

template <class Iolet, class Next>
long chain_length(Iolet *x, Next next)
{
    long n = 0;
    for (; x; x = next(x))
        ++n;
    return n;
}

template <class Iolet, class Next>
Iolet *chain_nth(Iolet *x, long n, Next next)
{
    // Running out of links leaves n above 0 or x null, and both end in null. A negative n skips
    // the loop and also gives null.
    for (; x && n > 0; --n)
        x = next(x);
    return n == 0 ? x : nullptr;
}

outlet *next_outlet(outlet *x) { return x->next; }

}  // namespace

long jbox_numinlets(t_jbox *box)
{
    if (!box)
        return 0;
    // The held object counts as one inlet without being in the chain: two chained inlets with
    // drawfirstin set make 3.
    return (box->drawfirstin ? 1 : 0) + chain_length(first_inlet(box->b_ob.inlets), next_inlet);
}

long jbox_numoutlets(t_jbox *box)
{
    return box ? chain_length(static_cast<outlet *>(box->b_ob.outlets), next_outlet) : 0;
}

void *jbox_getinlet(t_jbox *box, long n)
{
    if (!box || n < 0)
        return nullptr;
    // Index 0 is then the held object and not an inlet structure, so callers must tell the two
    // kinds of pointer apart. The chain shifts by one: n = 2 is its second inlet.
    if (box->drawfirstin) {
        if (n == 0)
            return jbox_getobject(box);
        --n;
    }
    return chain_nth(first_inlet(box->b_ob.inlets), n, next_inlet);
}

void *jbox_getoutlet(t_jbox *box, long n)
{
    if (!box || n < 0)
        return nullptr;
    return chain_nth(static_cast<outlet *>(box->b_ob.outlets), n, next_outlet);
}

// Answers 0 with rect filled in, or -1 with rect untouched. Places are relative to the box, and
// the patcher's measures apply when it has one.
long jbox_ioplacement(t_jbox *box, long, long index, t_rect *rect, double *extra, long is_outlet)
{
    const long n = is_outlet ? jbox_numoutlets(box) : jbox_numinlets(box);
    if (!box || !rect || index >= n)
        return -1;
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    const double target = p ? p->inlettargetwidth : 7.0;
    const double ratio = p ? p->inletscaleratio : 0.85;
    const double inset = p ? p->inletinset : 6.0;
    const double corner = p ? p->cornersize : 0.0;
    const double width_box = box->patching_rect.width;
    if (is_outlet) {
        const float height = p ? static_cast<float>(p->outletheight) : 8.0f;
        const float offset = p ? static_cast<float>(p->outletoffset) : 0.0f;
        rect->height = height;
        // Centres the outlet on the bottom edge: in a box 22 high with the fallback measures, y is
        // 22 - 0 - 4 = 18. Inlets are centred on the top edge in the same way, at y = -4.
        rect->y = static_cast<float>(box->patching_rect.height) - offset - height / 2.0f;
    } else {
        const float height = p ? static_cast<float>(p->inletheight) : 8.0f;
        const float offset = p ? static_cast<float>(p->inletoffset) : 0.0f;
        rect->height = height;
        rect->y = offset - height / 2.0f;
    }
    // left is the centre of the first place, not its edge; the width is subtracted only at the
    // end.
    double left = target / 2.0 + inset;
    double width = target;
    if (n < 2) {
        const double edge = width_box - 3.0;
        if (target / 2.0 + left <= edge)
            width = target;
        else if (edge - left >= 3.0)
            width = 2.0 * (edge - left);
        else {
            // A box too narrow for the usual place gets a small one and returns early, past the
            // adjustments below. With the fallback measures a box 12 wide gives x = 3 and width 6;
            // one 5 wide gives x = 0.5 and width 4.
            rect->x = edge - 6.0 > 1.0 ? edge - 6.0 : 0.1 * width_box;
            rect->width = 0.8 * width_box <= 6.0 ? 0.8 * width_box : 6.0;
            if (extra && p)
                *extra = p->ioletextra;
            return 0;
        }
    } else {
        // Solves n * m = ratio * (span + m), where span runs from the first centre to the last, so
        // the places together fill that ratio of the row. For n = 5 in a box 40 wide, m = 21 *
        // 0.85 / 4.15, about 4.3. Dividing by n - ratio needs the n of at least 2 that this branch
        // has.
        const double m = (width_box - 2.0 * left) * ratio / (static_cast<double>(n) - ratio);
        if (target < m)
            width = target;
        else if (m < 4.0) {
            width = 4.0;
            // When places of width 4 no longer fit between the usual centres, the row spreads
            // outward. Ten in a box 40 wide move left to (40 - 36) / 2 = 2, so the centres are 4
            // apart and the last place ends at 40.
            if (n * 4.0 > width_box - 2.0 * left + 4.0)
                left = std::fmax(0.3 * corner, (width_box - 4.0 * static_cast<double>(n - 1)) / 2.0);
        } else
            width = m;
        if (index > 0)
            left += (width_box - 2.0 * left) * static_cast<double>(index) / static_cast<double>(n - 1);
    }
    double x = left - width / 2.0;
    if (x < 0.0)
        x = 0.0;
    if (index == 0 && x > inset) {
        x = inset;
        width = target;
    }
    rect->x = x;
    rect->width = width;
    // Without a patcher extra is not written, so the caller must give it a value beforehand.
    if (extra && p)
        *extra = p->ioletextra;
    return 0;
}

void jbox_io(t_jbox *box)
{
    if (!box)
        return;
    object *held = box->object;
    if (!held) {
        box->b_ob.inlets = nullptr;
        box->b_ob.outlets = nullptr;
        return;
    }
    if (held != &box->b_ob) {
        // Copies only the heads of the chains; the links still belong to the held object, so this
        // must run again if a head changes. A box that is its own object keeps its own chains. The
        // copy comes before the placing loop because jbox_ioplacement counts inlets through the
        // box.
        box->b_ob.inlets = first_inlet(held->inlets);
        box->b_ob.outlets = held->outlets;
    }
    // Chained inlets start at index 1 when the held object takes place 0, matching jbox_getinlet.
    long index = box->drawfirstin ? 1 : 0;
    for (inlet *x = first_inlet(box->b_ob.inlets); x; x = next_inlet(x), ++index) {
        t_rect place{};
        if (jbox_ioplacement(box, 0, index, &place, nullptr, 0) == 0)
            x->position = static_cast<int16_t>(std::trunc(place.x));
    }
}

void jbox_setinlet(t_jbox *box, object *x)
{
    if (!box)
        return;
    static symbol *const imbed = gensym("imbed");
    // Cleared first so that nothing from the previous object shows if x is null or sets the box up
    // itself.
    box->drawfirstin = 0;
    box->object = x;
    box->b_ob.inlets = nullptr;
    box->b_ob.outlets = nullptr;
    if (!x)
        return;
    // An object that places itself in a box (a patcher) sets the box up on its own.
    if (zgetfn(x, imbed)) {
        object_method(x, imbed, box);
        return;
    }
    // Must be set before jbox_io, which uses it to number and place the inlets.
    box->drawfirstin = object_class(x)->no_inlet ? 0 : 1;
    jbox_io(box);
}
