// patcherview_services_canvas.h: what a patcher view does on its canvas and its box views for the
// objects that ask: components shown inside boxes, progress bars, the text edit of a box, scrolling,
// drag feedback, focus, notifications of its size and title, tinges, and the boxes made again.
#pragma once

#include "vorl/class.h"

namespace vorl::views {

// Adds the canvas and box services to the view's class.
void declare_patcherview_canvas_services(vorlclass *c);

}  // namespace vorl::views
