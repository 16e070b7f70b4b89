// pvar.h: the "pvar" box class, which talks to another box of its patcher by that box's scripting
// name: messages to the pvar go to the named box's object, and what that object sends through its
// outlets leaves the pvar's outlets too. A name not yet given in the patcher is waited for.
#pragma once

// Registers the class "pvar" in "box", once.
void pvar_initclass();
