// binbuf_eval.cpp: evaluating message buffers. Loaders of patchers and the general evaluation pass ten
// arguments: "$0" a number unique to the call (what "#0" names in patcher text), then the caller's
// first nine, padded with 0.
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "kernel/buffers/atombuf_internal.h"
#include "kernel/buffers/binbuf_internal.h"
#include "kernel/buffers/evaluate.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long padded_count = 10;
// Messages of up to this many atoms; a sized working list is held locally up to local_work atoms.
constexpr long default_work = 4096;
constexpr long local_work = 256;

std::atomic<long> s_unique{1000};

void pad(long argc, const atom *argv, atom *out)
{
    atom_setlong(&out[0], vorl::buffers::next_unique_number());
    for (long i = 1; i < padded_count; ++i) {
        if (argv && i - 1 < argc)
            out[i] = argv[i - 1];
        else
            atom_setlong(&out[i], 0);
    }
}

// The fixed working lists of default_work atoms: one per level of nested evaluation on a thread, made
// on first use and kept, so that evaluating allocates nothing once a thread has evaluated at that depth.
// A list is left uncleared: evaluation reads only the atoms it wrote, and the pages of a long list that
// short messages never reach then stay untouched instead of resident.
class FixedWork {
public:
    FixedWork()
    {
        if (t_depth == t_lists.size())
            t_lists.push_back(std::make_unique_for_overwrite<atom[]>(default_work));
        list_ = t_lists[t_depth++].get();
    }
    FixedWork(const FixedWork &) = delete;
    FixedWork &operator=(const FixedWork &) = delete;
    ~FixedWork() { --t_depth; }
    std::span<atom> list() const { return {list_, static_cast<std::size_t>(default_work)}; }

private:
    static thread_local std::vector<std::unique_ptr<atom[]>> t_lists;
    static thread_local std::size_t t_depth;
    atom *list_;
};

thread_local std::vector<std::unique_ptr<atom[]>> FixedWork::t_lists;
thread_local std::size_t FixedWork::t_depth = 0;

void *walk(binbuf *x, std::span<const atom> args, void *receiver, std::span<atom> work)
{
    vorl::buffers::BinbufReader reader{x};
    return vorl::buffers::evaluate(reader, args, static_cast<object *>(receiver), vorl::buffers::binbuf_dialect, work);
}

// Evaluates with the fixed working list.
void *evaluate(binbuf *x, std::span<const atom> args, void *receiver)
{
    if (!x)
        return nullptr;
    const FixedWork work;
    return walk(x, args, receiver, work.list());
}

// Evaluates with a working list of worksize atoms, local up to local_work atoms and allocated above.
void *evaluate_sized(binbuf *x, std::span<const atom> args, void *receiver, long worksize)
{
    if (!x || worksize <= 0)
        return nullptr;
    std::array<atom, local_work> local;
    atom *work = atom_dynamic_start(local.data(), local_work, worksize);
    if (!work)
        return nullptr;
    void *result = walk(x, args, receiver, {work, static_cast<std::size_t>(worksize)});
    atom_dynamic_end(local.data(), work);
    return result;
}

std::span<const atom> caller_args(long argc, const atom *argv)
{
    return {argv, argv && argc > 0 ? static_cast<std::size_t>(argc) : 0};
}

}  // namespace

namespace vorl::buffers {

long next_unique_number() { return s_unique.fetch_add(1, std::memory_order_relaxed); }

}  // namespace vorl::buffers

void argpad(long argc, atom *argv, short *outc, atom *outv)
{
    if (!outc || !outv)
        return;
    pad(argc, argv, outv);
    *outc = padded_count;
}

void *binbuf_eval_dynamic(binbuf *x, short argc, atom *argv, void *receiver, long worksize)
{
    std::array<atom, padded_count> args;
    pad(argc, argv, args.data());
    if (worksize <= 0)
        worksize = x ? x->used_size + 20 : 0;
    return evaluate_sized(x, args, receiver, worksize);
}

void *binbuf_eval(binbuf *x, short argc, atom *argv, void *receiver)
{
    std::array<atom, padded_count> args;
    pad(argc, argv, args.data());
    return evaluate(x, args, receiver);
}

void *binbuf_make(binbuf *x, long argc, atom *argv, void *receiver)
{
    return evaluate(x, caller_args(argc, argv), receiver);
}

void *binbuf_loadeval(binbuf *x, short argc, atom *argv, void *receiver)
{
    // An older table file is the word "table" and its values: it loads as a table object.
    char **values = nullptr;
    long count = 0;
    if (!binbuf_gethandle(x, &values, &count, _common_symbols->s_table))
        return values ? vorlcore_tabfromhandle(values, count) : nullptr;
    void *result = evaluate(x, caller_args(argc, argv), receiver);
    return result && result == g_vorl_newest.load(std::memory_order_acquire) ? result : nullptr;
}

long binbuf_chkload(binbuf *x)
{
    long type_index = 0, value_offset = 0;
    atom first;
    if (binbuf_getatom(x, &type_index, &value_offset, &first) || first.type != AT_SYMBOL)
        return 0;
    const symbol *s = first.value.sym;
    return s == _common_symbols->s_vorl || s == _common_symbols->s_new || s == _common_symbols->s_pound_N ||
           s == _common_symbols->s_table;
}

long binbuf_gethandle(binbuf *x, char ***h, long *count, symbol *s)
{
    vorl::buffers::BinbufReader reader{x};
    atom a;
    if (!reader.next(a) || a.type != AT_SYMBOL || a.value.sym != s)
        return 1;
    std::vector<atom> longs;
    bool more;
    while ((more = reader.next(a)) && a.type == AT_LONG)
        longs.push_back(a);
    if (more)
        warn("extra baggage after table");
    *h = vorl::buffers::longs_handle(longs);
    if (!*h)
        cpost("no space for table");
    *count = static_cast<long>(longs.size());
    return 0;
}

atombuf *atombuf_frombinbuf(binbuf *x, long type_index, long value_offset, long)
{
    if (!x)
        return nullptr;
    atombuf *y = vorl::buffers::new_atombuf(std::max(x->count - type_index, 0L));
    if (!y)
        return nullptr;
    vorl::buffers::BinbufReader reader{x, type_index, value_offset};
    long n = 0;
    while (n < y->count && reader.next(y->atoms[n]))
        ++n;
    y->count = n;
    return y;
}
