/* path.h: files named by a path identifier and a file name, opened as open-file handles. */
#ifndef VORL_PATH_H
#define VORL_PATH_H

#include "vorl/sysfile.h"

VORL_BEGIN_C

/* Permissions of path_opensysfile. */
enum { READ_PERM = 1, WRITE_PERM = 2, RW_PERM = 3 };

/* Opens an existing file: 0, or -1 with *file null. */
vorl_err path_opensysfile(const char *name, short path, sysfile_handle *file, short perm);
/* Creates the file with the four-character type (an existing one is opened with its contents kept)
   for reading and writing: 0 or the platform's error code, with *file null on failure. */
vorl_err path_createsysfile(const char *name, short path, uint32_t type, sysfile_handle *file);

/* Opens the named file, reads it as text with native line breaks into a new handle (its size in
   *size) and closes it. 0, or 1 after posting why it failed. */
long readtohandle(const char *name, short path, char ***handle, long *size);

/* Deletes the file: 0 or the platform's error code. */
vorl_err path_deletefile(const char *name, short path);

VORL_END_C

#endif
