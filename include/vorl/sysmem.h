/* sysmem.h: guarded pointer blocks and relocatable handles, the memory every other family allocates.
   A pointer block carries a 16-byte header in front of the caller's bytes (the requested size, then a
   guard word) so that a bad or second free is caught. A handle is a plain char ** whose block may move
   when it is resized unless it is locked.
   Implemented by the kernel layer. */
#ifndef VORL_SYSMEM_H
#define VORL_SYSMEM_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Pointer blocks. A size of 0 gives null. Failed allocations are logged and give null. */
void *sysmem_newptr(size_t size);
void *sysmem_newptrclear(size_t size);
void sysmem_freeptr(void *ptr);
/* The old block is always freed, also when the new one cannot be made; newsize 0 only frees. */
void *sysmem_resizeptr(void *ptr, size_t newsize);
void *sysmem_resizeptrclear(void *ptr, size_t newsize);
size_t sysmem_ptrsize(void *ptr);
/* Overlapping ranges are allowed. */
void sysmem_copyptr(const void *src, void *dst, size_t bytes);

/* Handles. The locked state is 0x80 of sysmem_lockhandle's result. */
char **sysmem_newhandle(long size);
char **sysmem_newhandleclear(long size);
long sysmem_resizehandle(char **h, long newsize);
long sysmem_lockhandle(char **h, long lock);
long sysmem_handlesize(char **h);
void sysmem_freehandle(char **h);
long sysmem_ptrandhand(const void *ptr, char **h, long size);
long sysmem_ptrbeforehand(const void *ptr, char **h, long size);
long sysmem_nullterminatehandle(char **h);

VORL_END_C

#endif
