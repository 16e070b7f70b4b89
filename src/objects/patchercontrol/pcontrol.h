// pcontrol.h: the "pcontrol" object, which opens, closes and enables the subpatchers connected to its
// outlet and loads patcher files by name, always later on the main thread.
#pragma once

// Registers the class "pcontrol" in "box", once.
void pcontrol_initclass();
