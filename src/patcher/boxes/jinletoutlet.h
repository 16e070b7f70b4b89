// jinletoutlet.h: the "inlet" and "outlet" boxes of a subpatcher. Each makes one inlet (outlet) of the
// patcher it sits in; the box holding that patcher shows them ordered by the x of the boxes inside.
#pragma once

#include "vorl/jpatcher_api.h"

// Register the box classes "inlet" and "outlet" (each once).
void jinlet_initclass();
void joutlet_initclass();

// The box's number as it shows it: the 1-based place of its inlet (outlet) among the holding box's, 0
// without a holder. A changed number is kept and the other boxes of the class are redrawn, since theirs
// changed with it. The box must be an "inlet" or "outlet" box.
long jinletoutlet_updateindex(t_jbox *box);
