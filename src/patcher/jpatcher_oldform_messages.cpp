// jpatcher_oldform_messages.cpp: the messages a patcher of the older text form sends to itself while it
// is read: the end of a subpatcher's description, cords with their midpoints and colours, hidden boxes,
// the locked background colour, and the small settings of the holding box.
#include <algorithm>
#include <vector>

#include "patcher/editing/jpatchline_messages.h"
#include "patcher/jpatcher_class.h"
#include "kernel/base/method_cast.h"
#include "patcher/jpatcher_messages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/views/jpatcher_vis.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// Replays the settings and cords of an older text description as messages, which reach these
// handlers by the names that jpatcher_oldform_addmethods registers. Several handlers act on what
// an earlier message left in the patcher, so order matters: jpatcher_fasten leaves its cord in
// lastfastenline, where jpatcher_lcolor finds it, and jpatcher_noclick marks the box in
// lastnewbox. Results go out through attributes of the cord, the patcher or its holding box, or
// straight into patcher fields.
symbol *s_locked_bgcolor()
{
    static symbol *const s = gensym("locked_bgcolor");
    return s;
}

// A subpatcher's "pop" shows it only when nothing holds subpatchers back.
bool may_show_subpatcher()
{
    // The last test uses a symbol's thing as a process-wide switch: while it is non-null,
    // subpatchers stay hidden.
    return !(vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN) && !jpatcher_getdontshowsubpatcher() &&
           !gensym("##inhibit_subpatcher_vis##")->thing;
}

// A value of the holding box's attribute, when the box has that attribute.
void set_holder_attribute(_jpatcher *p, symbol *name, long argc, atom *argv)
{
    // A patcher without a holding box has nowhere to put the value, so the message is dropped.
    object *box = p->box ? &p->box->b_ob : nullptr;
    if (box && object_attr_get(box, name))
        object_attr_setvalueof(box, name, argc, argv);
}

}  // namespace

void jpatcher_pop(_jpatcher *p, long show)
{
    // The description is ended whatever "show" says; only the showing below is optional.
    jpatcher_enddescription(p);
    if (show && may_show_subpatcher()) {
        // The event context surrounds the showing alone, and the begin and end calls must stay
        // paired.
        eventcontext_begin(0, 0, 0, p);
        jpatcher_vis_imp(p, 0);
        eventcontext_end();
    }
}

// Takes the four "connect" arguments, then midpoint coordinates in pairs. Returns -1 when the four
// are not there, and 0 otherwise, even when no cord results.
long jpatcher_fasten(_jpatcher *p, symbol *, long argc, atom *argv)
{
    // Cleared first, so that if the connect below records no cord, neither the midpoints nor a
    // following "lcolor" land on the previous one.
    p->lastfastenline = nullptr;
    if (argc < 4 || !argv)
        return -1;
    jpatcher_connect(p, gensym("connect"), 4, argv);
    object *cord = p->lastfastenline;
    const long rest = argc - 4;
    if (!cord || rest < 1)
        return 0;
    // An odd trailing value is dropped: with argc 9, rest is 5 and coordinates is 4, which gives
    // two points.
    const long coordinates = rest - (rest % 2);
    if (coordinates < 2)
        return 0;
    std::vector<atom> points(static_cast<size_t>(coordinates));
    for (long i = 0; i < coordinates; ++i)
        atom_setfloat(&points[static_cast<size_t>(i)], static_cast<double>(atom_getlong(argv + 4 + i)));
    static symbol *const midpoints = gensym("midpoints");
    object_attr_setvalueof(cord, midpoints, coordinates, points.data());
    return 0;
}

void jpatcher_lcolor(_jpatcher *p, long index)
{
    object *cord = p->lastfastenline;
    if (!cord)
        return;
    // An index of 0 or below keeps this default; 1 is a fixed grey, and from 2 up the box colour
    // table decides.
    t_jrgba colour = p->default_plcolor;
    if (index == 1)
        colour = {0.6667, 0.6667, 0.6667, 1.0};
    else if (index >= 2)
        set_jrgba_from_boxcolor_index(index, &colour);
    static symbol *const patchlinecolor = gensym("patchlinecolor");
    object_attr_setcolor(cord, patchlinecolor, &colour);
}

// Runs the message held in its arguments with hidenext set: "hidden connect 0 0 1 0" sends
// "connect" with four atoms.
void jpatcher_hidden(_jpatcher *p, symbol *, long argc, atom *argv)
{
    if (argc < 1 || !argv || atom_gettype(argv) != AT_SYMBOL)
        return;
    const int64_t was = p->hidenext;
    p->hidenext = 1;
    object_method_typed(p, atom_getsym(argv), argc - 1, argv + 1, nullptr);
    // Puts back the former value rather than 0, so a "hidden" nested in another leaves the outer
    // one in force.
    p->hidenext = was;
}

void jpatcher_brgb(_jpatcher *p, symbol *, long argc, atom *argv)
{
    double rgb[3] = {0.0, 0.0, 0.0};
    // Whole numbers are held to 0..255 and scaled to 0..1: 51 becomes 0.2 and 300 becomes 1.0.
    // Missing components stay 0.
    for (long i = 0; i < 3 && i < argc && argv; ++i)
        rgb[i] = static_cast<double>(std::clamp<long>(atom_getlong(argv + i), 0, 255)) / 255.0;
    t_jrgba colour{rgb[0], rgb[1], rgb[2], 1.0};
    object_attr_setcolor(p, s_locked_bgcolor(), &colour);
}

void jpatcher_brgba(_jpatcher *p, symbol *, long argc, atom *argv)
{
    // Unlike "brgb", the values pass on unscaled, and those after the fourth are ignored.
    if (argc > 0 && argv)
        object_attr_setvalueof(p, s_locked_bgcolor(), std::min(argc, 4L), argv);
}

// Affects only the box at index 0 of the list, so the order of the boxes decides which one it is.
void jpatcher_background(_jpatcher *p)
{
    if (auto *first = static_cast<t_jbox *>(linklist_getindex(p->boxes, 0)))
        jbox_set_background(first, 1);
}

void jpatcher_noclick(_jpatcher *p)
{
    static symbol *const ignoreclick = gensym("ignoreclick");
    if (p->lastnewbox)
        object_attr_setlong(p->lastnewbox, ignoreclick, 1);
}

// Writes the field directly, so it must announce the change itself; the views hear of it through
// the deferred patcher notification.
void jpatcher_setbglock(_jpatcher *p, long locked)
{
    static symbol *const bglocked = gensym("bglocked");
    p->bglocked = static_cast<char>(locked);
    jpatcher_patchernotify(p, bglocked);
}

// Accepted and ignored, so descriptions that contain "origin" still find a method for it.
void jpatcher_origin(_jpatcher *, long, long) {}

void jpatcher_offset(_jpatcher *p, long x, long y)
{
    atom xy[2];
    atom_setlong(xy, x);
    atom_setlong(xy + 1, y);
    static symbol *const offset = gensym("offset");
    set_holder_attribute(p, offset, 2, xy);
}

void jpatcher_border(_jpatcher *p, long width)
{
    atom a;
    atom_setlong(&a, width);
    static symbol *const border = gensym("border");
    set_holder_attribute(p, border, 1, &a);
}

long jpatcher_getlinecount(_jpatcher *p) { return static_cast<long>(p->linecount); }

// These strings are the words matched in the text, so renaming one stops its lines from being
// understood. AT_VARARGS handlers receive raw atoms and check count and type themselves.
void jpatcher_oldform_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_brgb), "brgb", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_brgba), "brgba", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_hidden), "hidden", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_fasten), "fasten", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_pop), "pop", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(jpatcher_lcolor), "lcolor", AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_getlinecount), "getlinecount", 0);
    class_addmethod(c, as_method(jpatcher_background), "background", 0);
    class_addmethod(c, as_method(jpatcher_origin), "origin", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_noclick), "noclick", 0);
    class_addmethod(c, as_method(jpatcher_setbglock), "setbglock", AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_offset), "offset", AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(jpatcher_border), "border", AT_LONG, 0);
}
