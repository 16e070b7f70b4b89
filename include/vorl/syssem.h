/* syssem.h: named semaphores and named shared memory, shared between processes. Results are 0, or -1
   for bad arguments and failures. Flags of the semaphore calls are ignored.
   Implemented by the kernel layer. */
#ifndef VORL_SYSSEM_H
#define VORL_SYSSEM_H

#include <semaphore.h>
#include "vorl/base.h"

VORL_BEGIN_C

typedef sem_t *syssem;
typedef struct vorl_sysshmem *sysshmem;

/* Shared-memory flag: map the object read-only. */
enum { SYSSHMEM_FLAGS_READONLY = 1 };

/* Replaces any semaphore of that name with a new one holding value. */
long syssem_create(syssem *psem, const char *name, long flags, long value);
long syssem_open(syssem *psem, const char *name, long flags);
long syssem_close(syssem sem);
long syssem_wait(syssem sem);
long syssem_trywait(syssem sem);
long syssem_post(syssem sem);

/* A non-zero size replaces any object of that name with a new one of that size; size 0 opens an
   existing object. */
long sysshmem_alloc(sysshmem *phandle, const char *name, long size, long flags);
long sysshmem_open(sysshmem *phandle, const char *name, long flags);
long sysshmem_close(sysshmem handle);
long sysshmem_getsize(sysshmem handle);
void *sysshmem_getptr(sysshmem handle);

VORL_END_C

#endif
