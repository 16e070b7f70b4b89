// jinletoutlet.h: the "inlet" and "outlet" boxes of a subpatcher. Each makes one inlet (outlet) of the
// patcher it sits in; the box holding that patcher shows them ordered by the x of the boxes inside.
#pragma once

// Registers both box classes (once).
void jinletoutlet_initclass();
