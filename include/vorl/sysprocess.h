/* sysprocess.h: child processes: launching an executable with an argument text, asking whether a
   process runs, killing it, watching it from a thread until it ends, and finding processes by path.
   Implemented by the kernel layer. */
#ifndef VORL_SYSPROCESS_H
#define VORL_SYSPROCESS_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Words taken from a launch's argument text at most. */
#define SYSPROCESS_MAX_ARGUMENTS 62

/* Starts the executable at path with the words of args (blanks separate words; "\ " is a blank inside
   a word; double quotes make one word of the text between them): the child's identifier, 0 when the
   path names no executable, -1 when the child cannot be started. flags are not consulted. */
long sysprocess_launch(const char *path, const char *args);
long sysprocess_launch_withflags(const char *path, const char *args, long flags);
/* Kills the child and reaps it: 0 when it was reaped, else -1. */
long sysprocess_kill(long pid);
/* 1 while the process exists, else 0. The _with_returnvalue form stores the raw wait status in *status
   (when given) when the call reaps the child. */
long sysprocess_isrunning(long pid);
long sysprocess_isrunning_with_returnvalue(long pid, int64_t *status);

/* A watcher calls callback(arg) once, on its own thread, when the process ends; never once it was freed
   (object_free). */
typedef struct sysprocesswatcher sysprocesswatcher;
typedef void (*sysprocesswatcher_callback)(void *arg);
sysprocesswatcher *sysprocesswatcher_new(long pid, sysprocesswatcher_callback callback, void *arg);

/* The first running process of the executable at path, 0 when none. */
long sysprocess_getid(const char *path);
long sysprocess_getcurrentid(void);
/* Stores in *path a new memory block (freed with sysmem_freeptr) holding the executable path of the
   process, or null when it cannot be told; answers -1 whatever happened, so callers test *path. */
long sysprocess_getpath(long pid, char **path);
/* Brings the process's application to the front: -1 when there is no such process, else 0. */
long sysprocess_activate(long pid);
/* Non-zero (0x1000000) for a process running a 64-bit executable; 0 otherwise or when it cannot be
   told. */
long sysprocess_fitsarch(long pid);

VORL_END_C

#endif
