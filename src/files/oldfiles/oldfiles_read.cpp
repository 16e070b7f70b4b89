// oldfiles_read.cpp: a message buffer from an older patcher file, in the text form or the compiled form.
#include <array>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/buffer_loading.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

// Appends the atoms of the compiled read in batches; false when the buffer cannot grow.
bool append_records(binbuf *x)
{
    // Atoms are gathered so that the buffer grows once per 4096 of them and not for each one.
    constexpr short batch_size = 4096;
    std::array<atom, batch_size> batch;
    short n = 0;
    bool grown = true;
    // Symbols are passed on unconverted here. Returning grown stops the walk at the first
    // insertion that fails.
    read_records(false, [&](const atom &a) {
        batch[n++] = a;
        if (n == batch_size) {
            grown = !binbuf_insq(x, n, batch.data(), 1, 1);
            n = 0;
        }
        return grown;
    });
    // Inserts what is left of the last batch: 5000 atoms make one insertion of 4096 in the walk
    // and one of 904 here. After a failed insertion nothing more is added.
    return grown && !binbuf_insq(x, n, batch.data(), 1, 1);
}

long read_compiled(binbuf *x, const char *name, short path)
{
    short newformat = 0;
    sysfile_handle file = bf_chktype(name, path, &newformat);
    if (!file)
        return -1;
    if (!newformat) {
        const long result = binbuf_oldread(x, file, name);
        sysfile_close(file);
        return result;
    }
    const long opened = bf_openfromtoolfile(file, 1);
    sysfile_close(file);
    if (opened) {
        // A negative code comes from the file layer, while a positive one means the version was
        // refused.
        if (opened < 0)
            error("%s: error %ld reading file", name, opened);
        else
            error("%s: bad magic number", name);
        return -1;
    }
    const bool grown = append_records(x);
    // The read is ended even when the buffer could not grow, since this frees the file's bytes. A
    // cut off record is reported here, but the atoms before it are kept and the result is still 0.
    close_read(name);
    if (!grown) {
        // A partly filled buffer is emptied, so the caller never gets half a patcher from a failed
        // growth.
        binbuf_clear(x);
        return 1;
    }
    return 0;
}

long read_text(binbuf *x, const char *name, short path)
{
    char **h = nullptr;
    if (const vorl_err err = read_whole(name, path, &h)) {
        error("%s: can't load, error %ld", name, err);
        return -1;
    }
    const long size = sysmem_handlesize(h);
    const long failed = binbuf_text(x, h, size);
    sysmem_freehandle(h);
    if (failed) {
        error("%s: can't load, out of memory", name);
        return -1;
    }
    return 0;
}

}  // namespace

long binbuf_oldread(binbuf *, sysfile_handle file, const char *name)
{
    char **h = nullptr;
    const vorl_err err = sysfile_readtohandle(file, &h);
    // The missing handle is tested before the error code, so a read that gave no memory is
    // reported as such whatever its code.
    if (!h)
        error("%s: can't load, out of memory", name);
    else if (err)
        error("%s: error reading file", name);
    else
        error("%s: can't read old format files", name);
    sysmem_freehandle(h);
    return 1;
}

long binbuf_read(binbuf *x, const char *name, short path, long compiled)
{
    if (!x || !name)
        return -1;
    // The old contents go before the file is opened, so they are lost even if the read then fails.
    binbuf_clear(x);
    return compiled ? read_compiled(x, name, path) : read_text(x, name, path);
}
