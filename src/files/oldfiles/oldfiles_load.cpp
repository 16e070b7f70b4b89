// oldfiles_load.cpp: compiled patcher files read and evaluated in one pass, from a file or from memory.
#include <algorithm>
#include <span>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/buffer_loading.h"
#include "kernel/core/vorlcore_interface.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

// Reads every atom record and evaluates them with no receiver; null when the list cannot grow. A file
// (as opposed to a block in memory) has its symbols converted from Mac Roman, and may be an older table
// file (the word "table" and its values), which loads as a table object.
void *evaluate_records(std::span<const unsigned char> bytes, bool from_file, long argc, atom *argv,
                       const char *name)
{
    vorl::buffers::AtomCollector<1024> atoms;
    atoms.reserve(bytes.size() / 2);  // most records take two bytes or more
    bool complete = true;
    read_records(bytes, from_file, [&](const atom &a) { return complete = atoms.push(a); });
    if (!complete) {
        if (name)
            error("%s: can't read, out of memory", name);
        return nullptr;
    }
    const auto list = atoms.atoms();
    char **values = nullptr;
    long count = 0;
    if (from_file) {
        const long table = atombuf_gethandle(static_cast<long>(list.size()), list.data(), &values, &count,
                                             _common_symbols->s_table);
        if (table != 1)
            return table == 0 ? vorlcore_tabfromhandle(values, count) : nullptr;
    }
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
