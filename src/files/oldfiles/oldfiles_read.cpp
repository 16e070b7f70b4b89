// oldfiles_read.cpp: a message buffer from an older patcher file, in the text form or the compiled form.
#include <algorithm>
#include <span>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/binbuf_internal.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

std::span<const unsigned char> bytes_of(char **h)
{
    return {reinterpret_cast<const unsigned char *>(*h), static_cast<std::size_t>(sysmem_handlesize(h))};
}

// Appends the atoms in batches; false when the buffer cannot grow.
bool append_all(binbuf *x, std::span<atom> atoms)
{
    constexpr std::size_t batch = 4096;
    for (std::size_t done = 0; done < atoms.size(); done += batch) {
        const std::size_t n = std::min(batch, atoms.size() - done);
        if (binbuf_insq(x, static_cast<short>(n), atoms.data() + done, 1, 1))
            return false;
    }
    return true;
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
        vorl::buffers::AtomCollector<1024> atoms;
        bool complete = true;
        read_records(bytes_of(h), false, [&](const atom &a) { return complete = atoms.push(a); });
        if (!complete || !append_all(x, atoms.atoms())) {
            vorl::buffers::set_binbuf_error(true);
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
