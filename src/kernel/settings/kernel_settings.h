// kernel_settings.h: the user's settings that the kernel follows, in one record: the global object's
// "debug" and "postobjectcasts", the preference "prioritizeexterns" and the debugger's auto-step
// interval. Whoever changes one replaces the record in one call; any thread reads it, each field on its
// own.
#pragma once

#include <cstdint>

namespace vorl::kernel {

struct Settings {
    // "debug": registration, the registry and the layers above (the MIDI input queue) post what they do.
    bool debug = false;
    // "postobjectcasts": each conversion of an array or string value to plain atoms is reported.
    bool postobjectcasts = false;
    // "prioritizeexterns": while on, a missing class is looked for among externals only; while off
    // documents that can stand for an object are looked for too, and a document found before any external
    // ends the search.
    bool externalpriority = true;
    // Milliseconds between two steps of the debugger's auto-step.
    uint64_t debug_autostepinterval = 2000;
};

// The settings in force.
Settings kernel_settings();
// Replaces them.
void kernel_set_settings(const Settings &settings);

}  // namespace vorl::kernel
