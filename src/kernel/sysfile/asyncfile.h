// asyncfile.h: the queued file I/O's calls that stay inside the system.
#pragma once

#include "vorl/asyncfile.h"

// The kernel's half of asyncfile_create: a new handle over the open file (null: a handle without a
// file), the I/O thread started on first use. Null when the handle block cannot be had.
_asyncfile *asyncfile_handle_new(sysfile_handle file, long mode, long value);

// Ends the I/O at quit (installed as a quit task when the I/O thread starts): everything queued before
// is carried out first, later requests are refused.
void asyncfile_terminate();
