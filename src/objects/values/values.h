// values.h: the boxes that hold values between messages. "int" (alias "i") and "float" (alias "f") keep
// one number; "swap" (alias "fswap", which keeps its left value as a float) exchanges two: a number in
// the left inlet leaves the right outlet while the number kept from the right inlet leaves the left
// one; "bag" keeps a collection of integers, added or removed by the left inlet as the right inlet's
// mode says, and sends them out on "bang"; "pack" (alias "list") keeps one slot per inlet, the left
// inlet sending them all as one message; "unpack" spreads a list over its outlets, one element each,
// right to left; "value" (alias "v") shares a value among every "value" box of the same name, kept by
// the name's distribution point: storing never outputs, "bang" sends what is stored.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

// Registers "int", "float" and "swap" with their aliases in "box", once.
void integer_initclass();
// Each registers its box with its alias in "box", once.
void swap_initclass();
void bag_initclass();
void pack_initclass();
void unpack_initclass();
void value_initclass();

namespace vorl::objects {

// The target of these boxes' "send" message: the object bound to the symbol that leads the atoms; null
// when nothing is bound. Atoms that do not begin with a symbol are reported for the sender as "missing
// or incorrect arguments to send" (null).
object *named_send_target(object *sender, long argc, const atom *argv);

}  // namespace vorl::objects
