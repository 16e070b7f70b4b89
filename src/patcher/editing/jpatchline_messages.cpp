// jpatchline_messages.cpp: cords made, found, addressed and freed by message, and the saving and
// remaking of the cords of a box that is rebuilt. Cords are made through the connection helpers, which
// refuse a second cord with the same ends.
#include "patcher/editing/jpatchline_messages.h"

#include <vector>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

_jpatchline *as_cord(void *item) { return static_cast<_jpatchline *>(item); }

// A box of "connect": an object atom (which may name no box) or an index into the box list. False for
// any other atom.
bool connect_box(_jpatcher *p, atom *a, t_jbox **box)
{
    if (atom_gettype(a) == AT_OBJECT) {
        *box = jpatcher_ownboxfromatom(p, a);
        // True even when the lookup left *box null: the atom is well formed, so "connect" posts no
        // error for it and the missing box shows up later, when no cord is made.
        return true;
    }
    if (atom_gettype(a) == AT_LONG) {
        *box = jpatcher_getnthobject(p, static_cast<long>(atom_getlong(a)));
        return true;
    }
    return false;
}

// The cord named by the four atoms source box, outlet, destination box, inlet, or null.
_jpatchline *named_cord(_jpatcher *p, long argc, atom *argv)
{
    // Four atoms are needed because both argv + 2 and argv + 3 are read below; "disconnect" relies
    // on this check and does none of its own.
    if (argc < 4 || !argv)
        return nullptr;
    t_jbox *source = jpatcher_ownboxfromatom(p, argv);
    t_jbox *destination = jpatcher_ownboxfromatom(p, argv + 2);
    if (!source || !destination)
        return nullptr;
    return as_cord(jpatcher_getpatchline(p, source, static_cast<long>(atom_getlong(argv + 1)), destination,
                                         static_cast<long>(atom_getlong(argv + 3))));
}

// A null x matches nothing, so a box that holds no object is not taken for a match.
bool holds(t_jbox *box, object *x) { return box && x && (&box->b_ob == x || jbox_getobject(box) == x); }

}  // namespace

long jpatcher_connect(_jpatcher *p, symbol *, long argc, atom *argv)
{
    if (!p)
        return -1;
    t_jbox *source = nullptr;
    t_jbox *destination = nullptr;
    // The count is tested first, so no atom past the end is read; the fifth is looked at only when
    // argc says it is there.
    if (argc < 4 || !argv || !connect_box(p, argv, &source) || !connect_box(p, argv + 2, &destination) ||
        atom_gettype(argv + 1) != AT_LONG || atom_gettype(argv + 3) != AT_LONG ||
        (argc >= 5 && atom_gettype(argv + 4) != AT_LONG)) {
        error("patcher: connect: invalid arguments");
        return -1;
    }
    const long outletnum = static_cast<long>(atom_getlong(argv + 1));
    const long inletnum = static_cast<long>(atom_getlong(argv + 3));
    // With a fifth atom the patcher's hidenext is not consulted. The one integer is split into
    // colour and hidden flag: 3 passes colour 3 and hidden 0, -1 passes colour 0 and hidden 1.
    if (argc >= 5) {
        const long n = static_cast<long>(atom_getlong(argv + 4));
        return jpatcher_connectobj(p, source, outletnum, destination, inletnum, 0, n >= 0 ? n : 0, n < 0 ? 1 : 0);
    }
    object *cord = jpatcher_doconnectobj(p, source, outletnum, destination, inletnum);
    if (!cord)
        return -1;
    if (p->hidenext)
        object_attr_setlong(cord, _common_symbols->s_hidden, 1);
    return 0;
}

long jpatcher_disconnect(_jpatcher *p, symbol *, long argc, atom *argv)
{
    if (!p || msg_debug_intraceloop())
        return -1;
    _jpatchline *cord = named_cord(p, argc, argv);
    if (!cord)
        return -1;
    object_free(&cord->ob);
    return 0;
}

long jpatcher_sendpatchline(_jpatcher *p, symbol *, long argc, atom *argv)
{
    if (!p || argc < 5 || !argv || atom_gettype(argv + 4) != AT_SYMBOL)
        return -1;
    _jpatchline *cord = named_cord(p, argc, argv);
    if (!cord)
        return -1;
    // With exactly five atoms the message goes out with no arguments. Its own result is dropped,
    // so 0 means that the cord was found, not that it understood the message.
    object_method_typed(&cord->ob, atom_getsym(argv + 4), argc - 5, argv + 5, nullptr);
    return 0;
}

object *jpatcher_linefromobjects(_jpatcher *p, object *source, object *destination, long outletnum, long)
{
    if (!p || !p->lines)
        return nullptr;
    for (void *item : jpatcher_listitems(p->lines)) {
        _jpatchline *cord = as_cord(item);
        if (cord->outletnum == outletnum && holds(cord->box1, source) && holds(cord->box2, destination))
            return &cord->ob;
    }
    return nullptr;
}

long jpatcher_baglines(_jpatcher *p, t_jbox *box, long *count, atom **lines)
{
    if (!count || !lines)
        return -1;
    *count = 0;
    *lines = nullptr;
    atom named;
    atom_setobj(&named, box);
    long found = 0;
    atom *cords = nullptr;
    // A null patcher or box, or a failed query, counts as having no cords: the answer is 0 with
    // the outputs left at 0 and null.
    if (!p || !box || jpatcher_getsemiconnectedlines(p, 1, &named, &found, &cords) != 0 || found == 0)
        return 0;
    const long result = jpatcher_linestodictionaries(p, found, cords, lines);
    // This array only listed the cords for the conversion; freeing it leaves the cords themselves
    // in the patcher.
    sysmem_freeptr(cords);
    // Set only on success, so a caller looping up to the count never reads an array that was not
    // filled.
    if (result == 0)
        *count = found;
    return result;
}

long jpatcher_restorelines(_jpatcher *p, long argc, atom *argv)
{
    // A box without cords is bagged as count 0 and a null array, so handing that straight back
    // answers -1 and makes nothing.
    if (!p || !argv)
        return -1;
    // Each dictionary goes out as a message of its own and the outcome is not looked at: one that
    // makes no cord does not stop those after it, and the answer is still 0.
    for (long i = 0; i < argc; ++i)
        jpatcher_newpatchline(p, _common_symbols->s_newpatchline, 1, argv + i, nullptr);
    return 0;
}

long jpatcher_freelinesconnectedto(_jpatcher *p, t_jbox *box, long flag, object *io)
{
    // A patcher tearing down frees all its cords itself, before its boxes free their inlets and outlets.
    if (!p || !io || p->teardown)
        return 0;
    atom target;
    atom_setobj(&target, io);
    // The call may free the cord it is given, so the loop runs over items gathered beforehand
    // instead of following the list's own links.
    for (void *cord : jpatcher_listitems(p->lines))
        jpatcher_freelineifattached(static_cast<object *>(cord), nullptr, nullptr, &target);
    // Without the flag the inlet or outlet object stays alive and no cord is renumbered.
    if (!flag || !box)
        return 0;
    // The order matters: the cords attached to io are gone before io is, the new layout is made
    // without it, and only then can the remaining cords take their numbers from that layout.
    object_free(io);
    jbox_io(box);
    // The list is read afresh, since cords gathered for the first loop may have been freed.
    for (void *item : jpatcher_listitems(p->lines)) {
        _jpatchline *cord = as_cord(item);
        // Two separate tests, because a cord from the box to itself needs both of its ends
        // renumbered.
        if (cord->box2 == box)
            jpatchline_updateinletnum(cord, 1);
        if (cord->box1 == box)
            jpatchline_updateoutletnum(cord, 1);
    }
    static symbol *const inletoutlet = gensym("inletoutlet");
    // Sent last, so that listeners find the new layout and the cord numbers already agreeing.
    jpatcher_boxnotify(p, box, inletoutlet);
    return 0;
}

void jpatchline_messages_addmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpatcher_connect), "connect", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_disconnect), "disconnect", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_sendpatchline), "sendpatchline", AT_VARARGS, 0);
    // From here on the methods take plain C arguments without the message symbol, hence AT_DIRECT;
    // the three above take a symbol and a list of atoms.
    class_addmethod(c, as_method(jpatcher_linefromobjects), "linefromobjects", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_baglines), "baglines", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_restorelines), "restorelines", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_freelinesconnectedto), "freelinesconnectedto", AT_DIRECT, 0);
}
