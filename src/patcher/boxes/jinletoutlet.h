// jinletoutlet.h: the "inlet" and "outlet" boxes of a subpatcher. Each makes one inlet (outlet) of the
// patcher it sits in; the box holding that patcher shows them ordered by the x of the boxes inside.
#pragma once

// Register the box classes "inlet" and "outlet" (each once).
void jinlet_initclass();
void joutlet_initclass();
