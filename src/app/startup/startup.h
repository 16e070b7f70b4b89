// startup.h: the application's start and end, in their fixed order, on the main thread.
#pragma once

// The early start-up: the interface tables, the locale, the kernel, the start-up event context and the
// global object.
void vorl_early_startup(int flags);
// The main start-up, after the early one: the patcher interface classes.
void vorl_startup();
// The shut-down; its last step ends the kernel.
void vorl_shutdown();
