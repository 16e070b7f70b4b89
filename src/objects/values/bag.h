// bag.h: the "bag" box: a collection of integers added or removed by the left inlet, as the right
// inlet's mode says, and sent out on "bang".
#pragma once

// Registers "bag" in "box", once.
void bag_initclass();
