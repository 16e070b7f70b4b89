// unpack.h: the "unpack" box: a list spread over its outlets, one element each, right to left.
#pragma once

// Registers "unpack" in "box", once.
void unpack_initclass();
