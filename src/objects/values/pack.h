// pack.h: the "pack" box (alias "list"): one slot per inlet, the left inlet sending them all as one
// message.
#pragma once

// Registers "pack" and its alias "list" in "box", once.
void pack_initclass();
