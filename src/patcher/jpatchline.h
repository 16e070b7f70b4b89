// jpatchline.h: patch cords, the class "jpatchline". A cord joins one outlet of a source box to one
// inlet of a destination box; while connected the outlet holds the connection, so messages flow.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

// The message type of an outlet (null when untyped) and, when asked, its owner and index among the
// owner's outlets.
symbol *outlet_gets2(outlet *x, object **owner, long *index);
