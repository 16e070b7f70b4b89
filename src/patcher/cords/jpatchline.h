// jpatchline.h: patch cords, the class "jpatchline". A cord joins one outlet of a source box to one
// inlet of a destination box; while connected the outlet holds the connection, so messages flow. The
// cord also keeps the drawing geometry the editor needs (midpoints and two straightening flags), a
// colour, and hidden and disabled flags, all saved as its "patchline" dictionary.
#pragma once

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

struct _jpatcher;
struct _dictionary;

// Registers the class "jpatchline" in "nobox", once.
void jpatchline_initclass();
// Makes a cord from the patcher and either a "patchline" dictionary or the pairs (source box, outlet)
// and (destination box, inlet); null when no cord results (the reason is posted).
_jpatchline *jpatchline_new(symbol *name, long argc, atom *argv);
void jpatchline_free(_jpatchline *x);

// Frees every cord of the patcher that has the box at either end, so that freeing the box on its own
// leaves no cord pointing at it: the walk's step frees a cord when the box is at one of its ends.
void jpatchline_freeattached(_jpatcher *p, t_jbox *box);
long jpatcher_freeifconnected_func(void *cord, void *box);

// Connecting: plugging the connection into the outlet, taking it out, and completing a cord. 0 or -1.
long jpatchline_plugin(_jpatchline *x);
long jpatchline_unplug(_jpatchline *x);
// Completing: with a target (a box of the cord's patcher or the object in it) the loose end attaches to
// its iolet of that index, the corner point next to that end goes and *from (when given) receives where
// the loose end was; then, with both boxes known, the inlet is checked and the cord plugged in. A cord
// already connected posts "jpatchline_completeconnection: connection already completed.", one missing
// a box "jpatchline_completeeconnection: not enough information."; either fails with -1, leaving the
// cord as far as it got.
long jpatchline_completeconnection(_jpatchline *x, object *target, long index, t_pt *from);
// Tells the ends' objects and the views that the connection changed: 0 disconnected, 1 connected,
// 2 order changed.
long jpatchline_patchlineupdate(_jpatchline *x, long kind);

// Drops the cached paths of the cord and tells the views it changed ("linechanged").
void jpatchline_notifychanged(_jpatchline *x);
// Drops the cached drawing path and its outlines, which the views build again when they need them, and
// the extent the patcher keeps of it.
void jpatchline_freepath(_jpatchline *x);
// The cord's own colour when it has one, else its patcher's cord colour.
void jpatchline_getcolor(_jpatchline *x, t_jrgba *colour);
// Removes a corner point (0 the first, -1 or any index past the end the last) and tells the views.
void jpatchline_removesegment(_jpatchline *x, long index);
// Inserts a corner point before index (-1 or any index past the end: after the last), and moves one
// (-1: the last) by the straightening rule; the views are told. A cord being drawn keeps its loose end
// as its last (or, hanging from an inlet, its first) corner point. 0; -4 without memory, -1 for a cord
// without corner points to move.
long jpatchline_insertsegment(_jpatchline *x, long index, double px, double py);
long jpatchline_setmidpoint(_jpatchline *x, long index, double px, double py);
// "lineup": the midpoints become a vertical run down to the middle height and across, or, for an end
// above its start, a run around through two heights 10 beyond the ends.
void jpatchline_lineup(_jpatchline *x);
// A cord walk (answers 0): the cord tells its views "linechanged", as after the default colours change.
long jpatcher_updateline_func(object *cord, _jpatcher *p);
long jpatchline_getstartpoint(_jpatchline *x, double *px, double *py);
long jpatchline_getendpoint(_jpatchline *x, double *px, double *py);
// Replaces the midpoints by the (x, y) pairs of values, shifted by the patcher's paste offset.
long jpatchline_settrail(_jpatchline *x, long count, double *values);
// After the box's inlets or outlets changed: the cord's number becomes the position of its inlet
// (outlet) on its box; with the flag the views are told.
void jpatchline_updateinletnum(_jpatchline *x, long notify_flag);
void jpatchline_updateoutletnum(_jpatchline *x, long notify_flag);
// What a cord that replaces another takes over from it: "patchlinecolor" (only an own colour),
// "disabled" and "hidden", in a new dictionary the caller owns; applying sets those present.
_dictionary *jpatchline_getformatting(_jpatchline *x);
void jpatchline_applyformatting(_jpatchline *x, _dictionary *d);
void jpatchline_appendtodictionary(_jpatchline *x, _dictionary *d);

// Orders the outlet's connections by the positions of their destination boxes, rightmost first.
void jbox_sort_outlet(t_jbox *box, outlet *x);

// The message type of an outlet (null when untyped) and, when asked, its owner and index among the
// owner's outlets.
symbol *outlet_gets2(outlet *x, object **owner, long *index);
// The n-th type of an outlet: a forwarded outlet (one that an inlet feeds) is followed to the n-th or a
// later outlet feeding that inlet, whose owner becomes *owner (when given), until an outlet of its own,
// whose ordinal and type are written. Nothing is written when the chain breaks off, or for n above 0 on
// an outlet of its own without the flag.
void outlet_gets2_nth(outlet *x, long n, object **owner, symbol **type, long *ordinal, long flag);
