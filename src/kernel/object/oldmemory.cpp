// oldmemory.cpp: the memory calls of older externals, which are the kernel's guarded pointer blocks
// under their older names, so a bad free is caught and reported the same way.
#include "vorl/retired.h"
#include "vorl/sysmem.h"

void *getbytes(size_t size) { return sysmem_newptr(size); }

void freebytes(void *block) { sysmem_freeptr(block); }
