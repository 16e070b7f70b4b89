// oldfiles_load.cpp: compiled patcher files read and evaluated in one pass, from a file or from memory.
#include <algorithm>
#include <span>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/atombuf_internal.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

// Reads every atom record and evaluates them with no receiver; null when the list cannot grow.
void *evaluate_records(std::span<const unsigned char> bytes, bool convert_macroman, long argc, atom *argv,
                       const char *name)
{
    vorl::buffers::AtomCollector<1024> atoms;
    atoms.reserve(bytes.size() / 2);  // most records take two bytes or more
    bool complete = true;
    read_records(bytes, convert_macroman, [&](const atom &a) { return complete = atoms.push(a); });
    if (!complete) {
        if (name)
            error("%s: can't read, out of memory", name);
        return nullptr;
    }
    const auto list = atoms.atoms();
    return aeval(static_cast<long>(list.size()), list.data(), argc, argv, nullptr);
}

}  // namespace

void *bf_fastload(const char *name, short path, long, long argc, atom *argv)
{
    char **h = nullptr;
    if (const vorl_err err = read_whole(name, path, &h, false)) {
        error("%s: can't open, error %ld", name, err);
        return nullptr;
    }
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char *>(*h),
                                               static_cast<std::size_t>(sysmem_handlesize(h)));
    void *result = nullptr;
    if (head_of(bytes) != Head::readable)
        error("%s: can't open, bad header.", name);
    else
        result = evaluate_records(bytes, true, argc, argv, name);
    sysmem_freehandle(h);
    return result;
}

void *bf_singlefast(char **h, long size, long argc, atom *argv)
{
    if (!h || !*h || size <= 0)
        return nullptr;
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char *>(*h),
                                               static_cast<std::size_t>(std::min(size, sysmem_handlesize(h))));
    if (head_of(bytes) != Head::readable)
        return nullptr;
    return evaluate_records(bytes, false, argc, argv, nullptr);
}
