// jpatcher_boxmessages.cpp: removing boxes, their drawing order and background layer, neighbours and
// downstream boxes. Messages over sets of boxes mark the set on a temporary mark level of their own,
// so they may run inside a caller's own level; they walk a copy of the box list, since the boxes they
// talk to may reorder it.
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_paste.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "patcher/boxes/jbox_busy.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;

t_jbox *as_box(void *item) { return static_cast<t_jbox *>(item); }

// A new atom array of the boxes (null when none).
long out_boxes(const std::vector<t_jbox *> &boxes, long *count, atom **out)
{
    *count = 0;
    *out = nullptr;
    if (boxes.empty())
        return 0;
    *out = static_cast<atom *>(sysmem_newptr(static_cast<long>(boxes.size() * sizeof(atom))));
    if (!*out)
        return -1;
    for (t_jbox *box : boxes)
        atom_setobj(*out + (*count)++, box);
    return 0;
}

// Runs the action on every named box of the patcher, in list order (or reversed), clearing each mark
// as it goes.
template <class Action>
void on_named_boxes(_jpatcher *p, long argc, atom *argv, bool last_first, Action action)
{
    if (!p || !p->boxes || jpatcher_box_pushtemp(p) != 0)
        return;
    jpatcher_box_cleartemp(p);
    jpatcher_box_marktemp(p, argc, argv);
    std::vector<void *> boxes = jpatcher_listitems(p->boxes);
    if (last_first)
        std::reverse(boxes.begin(), boxes.end());
    for (void *item : boxes) {
        if (!jpatcher_box_checktemp(p, as_box(item)))
            continue;
        jpatcher_box_settemp(p, as_box(item), 0);
        action(as_box(item));
    }
    jpatcher_box_poptemp(p);
}

// Sends the box the drawing-order message when its class answers it.
void send_order(t_jbox *box, symbol *message)
{
    if (object_getmethod(box, message))
        object_method(box, message);
}

long order(_jpatcher *p, long argc, atom *argv, symbol *message, bool last_first)
{
    on_named_boxes(p, argc, argv, last_first, [message](t_jbox *box) { send_order(box, message); });
    return 0;
}

long background(_jpatcher *p, long argc, atom *argv, char on)
{
    on_named_boxes(p, argc, argv, true, [on](t_jbox *box) { jbox_set_background(box, on); });
    return 0;
}

// The named boxes of this patcher, each once. A queued "remove" may name boxes freed since it was
// queued, so its object atoms count only when they are boxes still in the list; a direct call may also
// name a box by the object it holds or by a moniker.
std::vector<t_jbox *> boxes_to_remove(_jpatcher *p, long argc, atom *argv, bool queued)
{
    // Sorted once, so that each name is one search and the check costs no allocation per box.
    std::vector<void *> present = jpatcher_listitems(p->boxes);
    std::sort(present.begin(), present.end());
    const auto listed = [&present](void *x) { return std::binary_search(present.begin(), present.end(), x); };
    std::vector<t_jbox *> named;
    for (long i = 0; i < argc; ++i) {
        t_jbox *box = nullptr;
        if (atom_gettype(argv + i) == AT_SYMBOL)
            box = jpatcher_getboxfromid(p, atom_getsym(argv + i));
        else if (atom_gettype(argv + i) == AT_OBJECT && listed(atom_getobj(argv + i)))
            box = as_box(atom_getobj(argv + i));
        else if (!queued)
            box = jpatcher_ownboxfromatom(p, argv + i);
        if (box && listed(box))
            named.push_back(box);
    }
    vorl::patcher::keep_first_namings(named);
    return named;
}

void remove_later(_jpatcher *p, symbol *, long argc, atom *argv);

// A box whose own method is running is freed after the current event, by the main thread's queue.
long remove_boxes(_jpatcher *p, long argc, atom *argv, bool queued)
{
    if (!p || argc <= 0 || !argv || msg_debug_intraceloop())
        return -1;
    for (t_jbox *box : boxes_to_remove(p, argc, argv, queued)) {
        if (vorl::patcher::box_method_running(box)) {
            atom later;
            atom_setobj(&later, box);
            defer_low(p, as_method(remove_later), _common_symbols->s_remove, 1, &later);
        } else {
            object_free(box);
        }
    }
    return 0;
}

void remove_later(_jpatcher *p, symbol *, long argc, atom *argv) { remove_boxes(p, argc, argv, true); }

}  // namespace

long jpatcher_getboxes(_jpatcher *p, long *count, atom **boxes)
{
    if (!count || !boxes)
        return -1;
    std::vector<t_jbox *> all;
    if (p && p->boxes)
        for (void *item : jpatcher_listitems(p->boxes))
            all.push_back(as_box(item));
    return out_boxes(all, count, boxes);
}

t_jbox *jpatcher_getnthobject(_jpatcher *p, long n)
{
    return p && p->boxes && n >= 0 ? as_box(linklist_getindex(p->boxes, n)) : nullptr;
}

long jpatcher_box_check_no(_jpatcher *, t_jbox *box)
{
    static symbol *const no = gensym("No");
    object *value = nullptr;
    if (!box || object_obex_lookup(jbox_getobject(box), no, &value) != 0)
        return 0;
    return static_cast<long>(reinterpret_cast<intptr_t>(value));
}

long jpatcher_remove(_jpatcher *p, symbol *s, long argc, atom *argv)
{
    if (!p || argc <= 0 || !argv || msg_debug_intraceloop())
        return -1;
    if (!systhread_ismainthread()) {
        defer_low(p, as_method(remove_later), s, static_cast<short>(argc), argv);
        return 0;
    }
    return remove_boxes(p, argc, argv, false);
}

void jpatcher_deleteobj(_jpatcher *p, t_jbox *box)
{
    if (!p || !box)
        return;
    atom a;
    atom_setobj(&a, box);
    jpatcher_remove(p, _common_symbols->s_remove, 1, &a);
}

long jpatcher_bringtofront(_jpatcher *p, symbol *, long argc, atom *argv)
{
    return order(p, argc, argv, _common_symbols->s_bringtofront, false);
}

long jpatcher_sendtoback(_jpatcher *p, symbol *, long argc, atom *argv)
{
    return order(p, argc, argv, _common_symbols->s_sendtoback, true);
}

long jpatcher_bringforward(_jpatcher *p, symbol *, long argc, atom *argv)
{
    return order(p, argc, argv, _common_symbols->s_bringforward, false);
}

long jpatcher_sendbackward(_jpatcher *p, symbol *, long argc, atom *argv)
{
    return order(p, argc, argv, _common_symbols->s_sendbackward, true);
}

long jpatcher_includebg(_jpatcher *p, symbol *, long argc, atom *argv) { return background(p, argc, argv, 1); }

long jpatcher_excludebg(_jpatcher *p, symbol *, long argc, atom *argv) { return background(p, argc, argv, 0); }

long jpatcher_getneighbors(_jpatcher *p, t_jbox *box, long flags, long wanted, symbol **classes, long *count,
                           atom **boxes)
{
    if (!p || !box || !count || !boxes)
        return -1;
    *count = 0;
    *boxes = nullptr;
    if (wanted <= 0 || !p->boxes)
        return 0;
    std::vector<t_jbox *> held(static_cast<size_t>(wanted));
    std::vector<double> distances(static_cast<size_t>(wanted));
    const t_rect &r = box->patching_rect;
    jpatcher_neighbors search{box, {r.x + r.width / 2.0, r.y + r.height}, flags, classes, wanted, 0,
                              held.data(), distances.data()};
    linklist_funall(p->boxes, [](void *item, void *arg) -> long {
        return jpatcher_getneighbors_iterfun(as_box(item), static_cast<jpatcher_neighbors *>(arg));
    }, &search);
    held.resize(static_cast<size_t>(search.count));
    return out_boxes(held, count, boxes);
}

long jpatcher_findconnected(_jpatcher *p, long argc, atom *argv, long *count, atom **boxes)
{
    if (!count || !boxes)
        return -1;
    *count = 0;
    *boxes = nullptr;
    // The closure uses the mark words and the patcher's mark as plain counters: no level may be open.
    if (!p || !p->boxes || p->tempmark != 0)
        return -1;
    const std::vector<void *> items = jpatcher_listitems(p->boxes);
    for (void *item : items)
        as_box(item)->tempmarks = 0;
    std::vector<t_jbox *> starts;
    for (long i = 0; i < argc && argv; ++i)
        if (t_jbox *box = jpatcher_ownboxfromatom(p, argv + i); box && box->tempmarks == 0) {
            box->tempmarks = 1;
            starts.push_back(box);
        }
    p->tempmark = static_cast<int64_t>(starts.size());
    for (t_jbox *box : starts)
        jpatcher_markconnected(p, box);
    std::vector<t_jbox *> reached;
    for (void *item : items)
        if (as_box(item)->tempmarks)
            reached.push_back(as_box(item));
    // The counter must not be taken for an open level afterwards.
    p->tempmark = 0;
    return out_boxes(reached, count, boxes);
}

void jbox_messages_addmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpatcher_remove), "remove", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_replace), "replace", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_newobject), "newobject", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_deleteobj), "deleteobj", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_bringtofront), "bringtofront", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_sendtoback), "sendtoback", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_bringforward), "bringforward", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_sendbackward), "sendbackward", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_includebg), "includebg", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_excludebg), "excludebg", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_getneighbors), "getneighbors", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_findconnected), "findconnected", AT_DIRECT, 0);
}

