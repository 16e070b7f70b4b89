// oldfiles_load.cpp: compiled patcher files read and evaluated in one pass, from a file or from memory.
#include <algorithm>
#include <span>

#include "files/oldfiles/oldfiles.h"
#include "files/oldfiles/oldfiles_records.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/buffer_loading.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::oldfiles;

namespace {

// Reads every atom record of the compiled read in progress, ends the read, and evaluates the atoms
// with no receiver; null when the list cannot grow. A file (as opposed to a block in memory) has its
// symbols converted from Mac Roman, and may be an older table file (the word "table" and its values),
// which loads as a table object. name is what the reports name.
void *evaluate_records(bool from_file, long argc, atom *argv, const char *name)
{
    vorl::buffers::AtomCollector<1024> atoms;
    atoms.reserve(vorl::compiled::unread() / 2);  // most records take two bytes or more
    bool complete = true;
    read_records(from_file, [&](const atom &a) { return complete = atoms.push(a); });
    close_read(name);
    if (!complete) {
        if (from_file)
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
    sysfile_handle file = nullptr;
    if (const vorl_err err = path_opensysfile(name, path, &file, READ_PERM)) {
        error("%s: can't open, error %ld", name, err);
        return nullptr;
    }
    const long opened = bf_openfromtoolfile(file, 1);
    sysfile_close(file);
    if (opened < 0)
        error("%s: can't open, error %ld", name, opened);
    else if (opened)
        error("%s: can't open, bad header.", name);
    return opened ? nullptr : evaluate_records(true, argc, argv, name);
}

void *bf_singlefast(char **h, long size, long argc, atom *argv)
{
    if (!h || !*h || size <= 0)
        return nullptr;
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char *>(*h),
                                               static_cast<std::size_t>(std::min(size, sysmem_handlesize(h))));
    if (open_read(bytes))
        return nullptr;
    return evaluate_records(false, argc, argv, "bf_singlefast");
}
