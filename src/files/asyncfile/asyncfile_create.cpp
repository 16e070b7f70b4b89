// asyncfile_create.cpp: opening a file by name and path for the queued file I/O. It sits with the file
// layer because files are found by path here; the queue itself is the kernel's.
#include "kernel/sysfile/asyncfile.h"
#include "vorl/path.h"

namespace {

// Modes that make the file (with the given type) instead of opening an existing one.
bool creates(long mode) { return mode == 2 || mode == 3; }

}  // namespace

vorl_err asyncfile_create(const char *name, short path, long mode, uint32_t type, _asyncfile **handle, long value)
{
    sysfile_handle file = nullptr;
    vorl_err err = VORL_ERR_GENERIC;
    if (name)
        err = creates(mode) ? path_createsysfile(name, path, type, &file)
                            : path_opensysfile(name, path, &file, static_cast<short>(mode));
    _asyncfile *made = asyncfile_handle_new(file, mode, value);
    if (handle)
        *handle = made;
    if (!made) {
        if (file)
            sysfile_close(file);
        return VORL_ERR_GENERIC;
    }
    return err;
}
