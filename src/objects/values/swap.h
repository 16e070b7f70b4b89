// swap.h: the "swap" box and its alias "fswap": a number in the left inlet leaves the right outlet
// while the number kept from the right inlet leaves the left one.
#pragma once

// Registers "swap" and its alias "fswap" in "box", once.
void swap_initclass();
