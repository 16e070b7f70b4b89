// debug_switch.h: the process's debug switch, set by the global object's "debug" message. While it is
// on, registration, the registry and the layers above (the MIDI input queue) post what they do.
#pragma once

#include <atomic>

extern std::atomic<bool> g_vorl_debug;
