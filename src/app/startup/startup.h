// startup.h: the application's start and end, in their fixed order, on the main thread.
#pragma once

// The early start-up: the interface tables, the locale, the kernel, the start-up event context and the
// global object.
void vorl_early_startup(int flags);
// The main start-up, after the early one: the patcher class, the patcher interface classes, the
// classes that patchers make by name (view, parameter connector, snapshot list) and the start-up folders.
void vorl_startup();
// The start-up step that registers the patcher class.
void vorl_patcher_init();
// The shut-down; its last step ends the kernel.
void vorl_shutdown();
