// jbox_io.h: how a box's inlets and outlets are numbered and reordered, which connections between boxes
// are allowed, and the outlet calls the debugger holds. Where they sit along the box's edges is in
// patcher/cords/jbox_ioplacement.h.
#pragma once

#include <cstdint>
#include <vector>

#include "vorl/jpatcher_api.h"

struct inlet;
struct outlet;


// The 1-based position of the inlet (outlet) in the box's chain; 0 when it is not there or the box
// holds no object.
long jbox_getinletindex(t_jbox *box, void *x);
long jbox_getoutletindex(t_jbox *box, void *x);

// Makes the box hold a new object: a class answering "imbed" sets the box up itself, any other gets
// inlet 0 unless its class has no first inlet, and the chains are set.
void jbox_setinlet(t_jbox *box, object *x);
// Takes the chains from the held object and moves the given inlet (outlet) to its place by position.
void jbox_inlet(t_jbox *box, inlet *x);
void jbox_outlet(t_jbox *box, outlet *x);
// Orders the inlet (outlet) among the box's others by the x of the box that made it; the held object's
// chain follows, and the cords at the box are renumbered.
void jbox_moveinlet(t_jbox *box, inlet *x);
void jbox_moveoutlet(t_jbox *box, outlet *x);

// 1 when a cord of the box's patcher starts at its outlet `index` (is_outlet non-zero) or ends at its
// inlet `index`.
long jbox_io_isconnected(t_jbox *box, long index, long is_outlet);

// Whether a new cord may join outlet o of the outlet box to inlet i of the inlet box: 0 or 1; -1 for
// either number means "any" (both -1 answers 0).
long jbox_outletcanconnecttoinlet(t_jbox *inlet_box, t_jbox *outlet_box, long o, long i);
long jbox_outletcanconnect(t_jbox *inlet_box, t_jbox *outlet_box, long o);
long jbox_inletcanconnect(t_jbox *outlet_box, t_jbox *inlet_box, long i);

// Outlet calls held back by the debugger: the stored count of outlet n (-1 when the object has no
// outlet n), and the release of the box's held calls when it is freed.
int64_t jbox_getpendingoutletcallcount(t_jbox *box, long n);
void jbox_freependingoutletcalls(t_jbox *box);

namespace vorl::patcher {

// Which of the box's first count outlets (inlets, outlets false) a cord of its patcher leaves (reaches).
std::vector<bool> connected_iolets(t_jbox *box, long count, bool outlets);

// The box messages of inlets and outlets ("iosetup", "dynlet_begin", "dynlet_end", "dynlet_update",
// "pending"), added to every box class.
void add_box_iolet_methods(vorlclass *c);
}  // namespace vorl::patcher
