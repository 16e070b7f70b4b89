// outlet_cache.cpp: the last message each outlet sent, kept for patch-cord probes: its selector, at
// most its first 10 atoms and a count of messages sent. Guarded by one lock for all outlets; the
// probe watching an outlet is told after the lock is released.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "kernel/inout/outlet.h"
#include "kernel/object/method_call.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Holds the last message sent through an outlet that has connections, and hands out copies of it.
// outlet_cache stores the message under the one lock, then tells the watcher from a copy on its
// own stack once the lock is released. Readers take the same lock in outlet_cache_getdata.
// last_count says where the atoms are: a single one in last_atom, two to ten in the block at
// last_atoms.
std::atomic<bool> g_outlet_cache{false};

namespace {

constexpr int64_t cache_atoms = 10;

std::mutex &outlet_lock()
{
    static std::mutex m;
    return m;
}

void drop_atoms(outlet *x)
{
    if (x->last_atoms)
        sysmem_freeptr(x->last_atoms);
    x->last_atoms = nullptr;
}

// Keeps the atoms; false when a block for them cannot be had.
bool keep_atoms(outlet *x, int64_t ac, const atom *av)
{
    if (ac == 1) {
        x->last_atom = av[0];
        drop_atoms(x);
    } else if (ac == 0) {
        x->last_atom.type = AT_NONE;
        drop_atoms(x);
    } else {
        // The block holds exactly last_count atoms, so it is made anew only when the count
        // changes; a run of three-atom lists reuses one block.
        if (x->last_count != ac || !x->last_atoms) {
            drop_atoms(x);
            x->last_atoms = static_cast<atom *>(sysmem_newptr(ac * sizeof(atom)));
            if (!x->last_atoms)
                return false;
        }
        std::memcpy(x->last_atoms, av, ac * sizeof(atom));
    }
    x->last_count = ac;
    return true;
}

}  // namespace

void outlet_cache(outlet *x, symbol *s, int64_t ac, const atom *av)
{
    if (!x->connections)
        return;
    atom copy[cache_atoms];
    object *watcher;
    // A message of 12 atoms keeps its first 10 and sets the cut flag; one of 10 is whole and
    // clears it.
    int64_t kept = std::min(ac, cache_atoms);
    {
        std::lock_guard lock(outlet_lock());
        ++x->send_count;
        x->last_selector = s;
        if (ac > cache_atoms)
            vorl::inout::set_flags(x, OUTLET_FLAG_CACHE_CUT);
        else
            vorl::inout::clear_flags(x, OUTLET_FLAG_CACHE_CUT);
        // Without memory the message still counts and keeps its selector, but it is stored, and
        // told to the watcher, without atoms.
        if (!keep_atoms(x, kept, av))
            kept = x->last_count = 0;
        watcher = x->watcher;
        if (watcher && kept)
            std::memcpy(copy, av, kept * sizeof(atom));
    }
    if (watcher && s) {
        static symbol *const setdata = gensym("setdata");
        vorl::call_method(watcher, setdata, s, kept, copy);
    }
}

char outlet_cache_getdata(outlet *x, symbol **s, long *ac, atom **av, uint64_t *send_count)
{
    if (s && ac && av) {
        std::lock_guard lock(outlet_lock());
        *s = x->last_selector;
        const atom *kept = x->last_count == 1 ? &x->last_atom : x->last_atoms;
        // With a buffer given, *ac is its room: room for 4 with 7 atoms kept yields 4. Otherwise a
        // new block is made, which the caller then owns; if it cannot be had, *ac is 0.
        if (*ac > 0 && *av) {
            *ac = std::min<long>(*ac, x->last_count);
        } else {
            *av = x->last_count ? static_cast<atom *>(sysmem_newptr(x->last_count * sizeof(atom))) : nullptr;
            *ac = *av ? x->last_count : 0;
        }
        if (*ac)
            std::memcpy(*av, kept, *ac * sizeof(atom));
        if (send_count)
            *send_count = x->send_count;
    }
    return static_cast<char>(vorl::inout::flags(x) & OUTLET_FLAG_CACHE_CUT);
}

void outlet_cache_clear(outlet *x)
{
    std::lock_guard lock(outlet_lock());
    if (x->last_count && x->last_atoms) {
        sysmem_freeptr(x->last_atoms);
        x->last_atoms = nullptr;
        x->last_count = 0;
    }
    x->last_atom.type = AT_NONE;
    x->last_selector = nullptr;
}
