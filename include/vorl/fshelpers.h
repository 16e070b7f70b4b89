/* fshelpers.h: copying and moving single files by their full path names, finding the bundle folder
   that holds a piece of loaded code, the user's data folders, and removing extended attributes.
   Implemented by the files layer. */
#ifndef VORL_FSHELPERS_H
#define VORL_FSHELPERS_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Copies or moves (copy 0) the file over the destination: 0 when done or when both name the same file;
   -1 when the destination is a folder (logged); else the platform's error. A destination file is
   replaced only once the new contents are whole. */
long cocoa_utils_copymovefile(const char *from, const char *to, long copy);
long cocoa_utils_copyfile(const char *from, const char *to);
long cocoa_utils_movefile(const char *from, const char *to);

/* The folder of the user's application support data as a path identifier (0 when it cannot be had). */
void cocoa_utils_appsupportfolderpath(short *path);
/* The folder of data shared by the users as a path identifier; left as it was when there is none. */
void cocoa_utils_usersharedfolderpath(short *path);
/* Removes the extended attribute from the named item (an empty name: the folder itself) without
   following a symbolic link and, for a folder, from everything below it; missing attributes are no
   error. 0, or -1 when no path can be formed. */
long cocoa_utils_removexattr(short path, const char *name, const char *attribute);

/* The absolute path of the bundle folder holding the code at the address, in a new block the caller
   frees with sysmem_freeptr; null when the code lies in no bundle. Code inside the application's own
   bundle, even inside a bundle nested in it, gets the application's bundle. */
char *GetCurrentlyExecutingBundleOfFunction(const void *address);
/* The same for the application's own code. */
char *GetCurrentlyExecutingBundle(void);

VORL_END_C

#endif
