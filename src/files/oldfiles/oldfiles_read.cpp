// oldfiles_read.cpp: a message buffer from an older patcher file, in the text form or the compiled form.
#include <array>
#include <span>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/buffer_loading.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

std::span<const unsigned char> bytes_of(char **h)
{
    return {reinterpret_cast<const unsigned char *>(*h), static_cast<std::size_t>(sysmem_handlesize(h))};
}

// Appends the file's atoms in batches; false when the buffer cannot grow.
bool append_records(binbuf *x, std::span<const unsigned char> bytes)
{
    constexpr short batch_size = 4096;
    std::array<atom, batch_size> batch;
    short n = 0;
    bool grown = true;
    read_records(bytes, false, [&](const atom &a) {
        batch[n++] = a;
        if (n == batch_size) {
            grown = !binbuf_insq(x, n, batch.data(), 1, 1);
            n = 0;
        }
        return grown;
    });
    return grown && !binbuf_insq(x, n, batch.data(), 1, 1);
}

long read_compiled(binbuf *x, const char *name, short path)
{
    char **h = nullptr;
    if (const vorl_err err = read_whole(name, path, &h, false)) {
        error("%s: error %ld opening file", name, err);
        return -1;
    }
    long result = 0;
    switch (head_of(bytes_of(h))) {
    case Head::oldest_form:
        error("%s: can't read old format files", name);
        result = 1;
        break;
    case Head::bad:
        error("%s: bad magic number", name);
        result = -1;
        break;
    case Head::readable: {
        if (!append_records(x, bytes_of(h))) {
            binbuf_clear(x);
            result = 1;
        }
        break;
    }
    }
    sysmem_freehandle(h);
    return result;
}

long read_text(binbuf *x, const char *name, short path)
{
    char **h = nullptr;
    if (const vorl_err err = read_whole(name, path, &h, true)) {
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

long binbuf_read(binbuf *x, const char *name, short path, long compiled)
{
    if (!x || !name)
        return -1;
    binbuf_clear(x);
    return compiled ? read_compiled(x, name, path) : read_text(x, name, path);
}
