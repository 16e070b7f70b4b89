// jbox_hittest.h: which part of which box lies under a point of a patcher view's canvas: one box's
// content, inlet, outlet or edit frame, the front-most box of a patcher that a point hits, and the same
// search carried on inside a box that shows patcher views of its own. Points are canvas units of the view
// (before zoom). Every mouse decision on a canvas starts here.
#pragma once

#include <cstdint>

#include "views/canvas/hittest_result.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"


extern "C" {

// The part of the box under the point, and for inlets and outlets their index; either output may be null.
// A null view counts as unlocked and outside presentation. Of the modifiers only 8 (Option) is read: it
// inverts the "prioritizepatchlines" preference, which keeps the inlet and outlet zones inside the box.
void jbox_hittest(t_jbox *box, object *view, long modifiers, t_hittest_result *part, uint64_t *index, t_pt pt);
// The front-most box of the patcher that the point hits, with its part and index; hidden boxes, boxes
// that ignore clicks, background boxes of a background-locked patcher and, in presentation, boxes outside
// it are never answered. Each given output is cleared first. -1 (outputs untouched) for a null patcher or
// view or a view that does not show the patcher, else 0.
long jpatcher_hittest(object *patcher, object *view, t_hittest_result *part, t_jbox **box, uint64_t *index, t_pt pt);
// The search carried on inside a box that shows patcher views: pt is relative to the box's rectangle in
// the view. The deepest box found decides; the outputs stay cleared when the box shows no view there.
long jboxview_hittest(t_jbox *box, object *view, t_hittest_result *part, t_jbox **found, uint64_t *index, t_pt pt);
// The class-registration hook of "jpatcher": the private message "hittest", which is jpatcher_hittest
// on the patcher.
void jpatcher_register_hittest(vorlclass *c);

}  // extern "C"

namespace vorl::views {

// How far outside its rectangle a box can still be hit with the patcher's metrics: the wider of the
// margin of an unlocked view and the inlet and outlet zones with their growth. No box whose rectangle
// lies farther from a point can answer it.
double hit_reach(object *patcher);
// jpatcher_hittest's search over boxes no farther than reach from the point, read from the view's packed
// copy of the boxes; an infinite reach is the plain search, which tries every box from the nearest
// outwards.
long hittest_within(object *patcher, object *view, t_hittest_result *part, t_jbox **box, uint64_t *index, t_pt pt,
                    double reach);

}  // namespace vorl::views
