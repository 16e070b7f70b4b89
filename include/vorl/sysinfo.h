/* sysinfo.h: what the system tells about the machine and the process: the operating system's version,
   processors, memory, the process's name, identifier, host, command line and environment, the
   architecture and the application's name.
   Implemented by the kernel layer. */
#ifndef VORL_SYSINFO_H
#define VORL_SYSINFO_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct _atomarray _atomarray;
typedef struct _dictionary _dictionary;

/* The operating system's version numbers (on Linux the kernel release's); all 0 when unknown. */
void sysinfo_getosversion(int64_t *major, int64_t *minor, int64_t *patch);
void sysinfo_gestalt_get_sysvers(int64_t *major, int64_t *minor, int64_t *patch);
/* The same packed as three BCD bytes, major highest (10.15.7 gives 0x101507); 0 when unknown. */
long sysinfo_gestalt_get_sysv(void);
/* The system's human-readable version text. */
symbol *sysinfo_gestalt_get_systemversion(void);
/* The number of logical processors. */
long sysinfo_gestalt_get_processorcount(void);
/* Physical memory in bytes. */
uint64_t sysinfo_gestalt_get_physicalmemory(void);
symbol *sysinfo_gestalt_get_processname(void);
long sysinfo_gestalt_get_pid(void);
symbol *sysinfo_gestalt_get_hostname(void);
/* A new array of "string" objects, one per command-line argument, the program first; the array frees
   them with itself (object_free). Null when there are none. */
_atomarray *sysinfo_gestalt_get_arguments(void);
/* A new dictionary with one entry per environment variable, its value read as atoms (a number is a
   number, a value with blanks one symbol, an empty value no atoms); the caller frees it. Null for an
   empty environment. */
_dictionary *sysinfo_gestalt_get_environment(void);
/* "x64". */
const char *sysinfo_getarchitecture(void);
/* The application's name. */
const char *sysinfo_getappname(void);

VORL_END_C

#endif
