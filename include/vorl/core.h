/* core.h: the kernel's start and end, and the target flags, fixed once when the kernel starts: which
   kind of application is running.
   Implemented by the kernel layer. */
#ifndef VORL_CORE_H
#define VORL_CORE_H

#include "vorl/base.h"

VORL_BEGIN_C

enum {
    VORL_TARGET_EDITOR = 0x1,         /* patchers can be built, unlocked and saved */
    VORL_TARGET_EMBEDDED = 0x2,       /* runtime application opening its embedded collective */
    VORL_TARGET_RUNTIME = 0x4,        /* patchers open locked; no patcher files are written */
    VORL_TARGET_HOSTED = 0x8,         /* the edition hosted inside a music production host */
    VORL_TARGET_HOSTDRIVEN = 0x10,    /* the host drives the application's loop (with VORL_TARGET_HOSTED) */
    VORL_TARGET_DEVELOPMENT = 0x20,   /* development editor target */
    VORL_TARGET_SERVER = 0x40         /* background server instance */
};

/* The first call into the kernel, once, on the main thread, before anything touches symbols, classes
   or objects: flags are the target flags (6 for the runtime). A program that hosts the kernel itself
   (a probe or a test harness) calls it as the application's start does. */
void vorl_core_init(int flags);
/* The end of the kernel at quit: the timer thread stops and the log closes. */
void vorl_core_deinit(void);

/* Runs fn(arg) at shut-down, after the scheduler has closed; the last installed runs first. Removing
   forgets the newest task of that function (and argument) that has not run yet. */
void quittask_install(void *(*fn)(void *arg), void *arg);
void quittask_remove(void *(*fn)(void *arg));
void quittask_remove2(void *(*fn)(void *arg), void *arg);

/* 0: no debugger is ever reported attached. */
long vorl_debug_is_debugger_attached(void);

/* The target flags (0 before the kernel starts). */
int vorl_target_flags_get(void);
/* 1 in an editor target (VORL_TARGET_EDITOR or VORL_TARGET_DEVELOPMENT), else 0. */
int vorl_core_is_vorl_target_editor(void);
/* 1 in the hosted edition (VORL_TARGET_HOSTED), else 0. */
int vorl_core_is_vorl_target_kvz(void);

VORL_END_C

#endif
