// value.h: the "value" box (alias "v"): a value shared by every "value" box of the same name, kept by
// the name's distribution point; storing never outputs, "bang" sends what is stored.
#pragma once

// Registers "value" and its alias "v" in "box", once.
void value_initclass();
