// globalsymbol_internal.h: the start-up of global symbols and weak pointers, which the kernel's
// initialisation runs in its own steps.
#pragma once

// Makes the class "globalsymbol", the table of global symbols, its lock and the notification
// symbols; later calls do nothing.
void globalsymbol_initclass();
// Makes and registers the class "weakptr"; later calls do nothing.
void weakptr_initclass();
