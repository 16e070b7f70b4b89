// startup.h: the application's phases, in their fixed order, on the main thread: the early start-up,
// the start-up, the second phase (queued on the main queue once the start-up ends) and the shut-down.
#pragma once

#include <cstdint>

#include "kernel/core/init.h"

// The application's legacy resource file: this platform has none, so it stays 0.
extern int16_t g_vorl_resnum;
// The system-wide marker the early start-up registers ('vrl2'), kept as a plain value: this platform
// has no system-wide markers.
extern uint32_t g_vorl_marker;
// The plug-in options that plug_getoptions reports: audio 1, MIDI 1, extra 0 from the early start-up.
extern int64_t g_plug_audiooptions;
extern int64_t g_plug_midioptions;
extern int64_t g_plug_extraoptions;

// The early start-up: the class-registration hooks, the interface tables, the scheduler's wake-up
// hooks, the locale, safe mode, the kernel, the start-up event context and the first class
// initialisations.
void vorl_early_startup(int flags);
// The start-up of every subsystem in order, the start-up folders and the console's offer; always 0.
// Queues the second phase once.
long vorl_startup();
// Document opening marked ready; for editor targets also the user's "vorl-startup" folder first, then
// the workspace and the start tour. A quit asked for while the application was starting is served
// first; once the application is quitting, the phase starts nothing.
void vorl_startup_phase2();
// The shut-down; its last step ends the kernel.
void vorl_shutdown();
// The start-up step that registers the patcher class.
void vorl_patcher_init();

// Calls the plug-in path hook an extension bound to "##setplugpath##" (the typed record of vorl/hosted.h)
// with null; anything else bound there is logged and not called.
void vorl_setplugpath_call();

// Safe mode from the modifier keys held (Shift 0x0200, Option 0x0800, Control 0x1000): all three set
// it; whenever it is set, the log says so.
void vorl_safemode_check(long modifiers);
// The modifier keys held now, in that form.
long vorl_current_modifiers();
