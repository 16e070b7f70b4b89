// number_holders.h: the boxes that hold numbers between messages: "int" (alias "i") and "float" (alias
// "f") keep one value, "swap" (alias "fswap", which keeps its left value as a float) exchanges two.
#pragma once

// Registers "int", "float" and "swap" with their aliases in "box", once.
void integer_initclass();
