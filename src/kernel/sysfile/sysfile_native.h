// sysfile_native.h: an open file of the kernel on a file of the file system named by its native path,
// which the file layer opens for the files it names by path identifier and name, and which a program
// naming files by their native path alone opens itself.
#pragma once

#include "platform/files.h"
#include "vorl/sysfile.h"

// Opens the file at the native path with that access (create: made when missing): 0 with the open
// file in *file, else the platform's negative error and *file untouched.
vorl_err sysfile_open_native(const char *native, vorl::platform::ForkAccess access, bool create, sysfile_handle *file);
