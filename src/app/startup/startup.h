// startup.h: the application's start and end, in their fixed order, on the main thread.
#pragma once

// The early start-up: the interface tables, the locale, the kernel and the start-up event context.
void vorl_early_startup(int flags);
// The shut-down; its last step ends the kernel.
void vorl_shutdown();
