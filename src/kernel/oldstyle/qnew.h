// qnew.h: the old-style constructor object: the one instance of the class "#N", whose methods are
// constructors named by class names, and the object the last constructor called through it made.
#pragma once

#include <atomic>

#include "vorl/object.h"

// The instance of "#N" (also the thing of the symbol "#N"); null before qnew_init.
extern std::atomic<object *> g_vorl_qnewobj;
// What the latest constructor call through g_vorl_qnewobj answered; read right after the call.
extern std::atomic<object *> g_vorl_newest;

// Makes the class "#N" (running the hooks registered for its name, then registering it in "nobox") and
// its instance; later calls do nothing. Needs the class namespaces (obex_init).
void qnew_init();
