// internals.h: the start-up registration of the built-in object classes, in their fixed order, and the
// "loadbang" and "pvar" boxes. Each table lists every built-in class by name; a class whose code is not
// in the application yet has no initialisation function and is passed over, so the order stays whole as
// classes arrive.
#pragma once

#include <span>

namespace vorl::objects {

// One built-in class: its name and the function that registers it (null while it is not built).
struct BuiltIn {
    const char *name;
    void (*initclass)();
};

// The classes of the main list, then those of the MIDI list, then those the patcher layer's built-in
// step adds, each in registration order.
std::span<const BuiltIn> internal_classes();
std::span<const BuiltIn> midi_classes();
std::span<const BuiltIn> patcher_internal_classes();

}  // namespace vorl::objects

// The boxes of this folder, each registered in "box" once. "loadbang" outputs bang when its patcher is
// load-banged (unless the keyboard inhibits that load), when banged and when double-clicked. "pvar"
// talks to another box of its patcher by that box's scripting name: messages to the pvar go to the
// named box's object, and what that object sends through its outlets leaves the pvar's outlets too; a
// name not yet given in the patcher is waited for.
void loadbang_initclass();
void pvar_initclass();

// Registers the main list of built-in classes (untimed), calling vorl_internals_midi_init in its place.
void vorl_internals_init();
// Registers the MIDI port classes and installs the scheduler's channel-message hook.
void vorl_internals_midi_init();
// Registers the placeholder, colour, "loadbang", "pvar" and "thispatcher" classes, each as a timed step.
void vorl_patcher_internals_init();
// The built-in class step of the start-up: the two registrations above in that order, then the score
// follower, the key boxes and "pcontrol"; then the loader runs the load bangs of what it builds
// through the load-bang chain.
void internals_initclass();
