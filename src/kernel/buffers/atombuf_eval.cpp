// atombuf_eval.cpp: evaluating atom lists and atom buffers. The arguments go behind a leading atom so
// that "$1" names the first of them.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/buffers/atombuf_internal.h"
#include "kernel/buffers/evaluate.h"
#include "vorl/post.h"

namespace {

// An atom buffer can be evaluated with this many arguments.
constexpr long max_arguments = 19;
// Messages of up to this many atoms are gathered without allocating.
constexpr long local_work = 256;

// The atoms of a list up to its end or its first AT_NONE.
struct ListSource {
    const atom *atoms;
    long count;
    long index = 0;
    bool next(atom &a)
    {
        if (index >= count || atoms[index].type == AT_NONE)
            return false;
        a = atoms[index++];
        return true;
    }
};

// The length of the longest message: the working list never needs more.
long longest_message(long ac, const atom *av)
{
    long longest = 0, current = 0;
    for (long i = 0; i < ac && av[i].type != AT_NONE; ++i) {
        const bool separator = av[i].type == AT_SEMICOLON || av[i].type == AT_COMMA;
        current = separator ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

}  // namespace

void *aeval(long ac, const atom *av, long argc, const atom *argv, object *receiver)
{
    if (ac <= 0 || !av)
        return nullptr;
    const long needed = longest_message(ac, av) + 1;
    std::array<atom, local_work> local;
    atom *work = atom_dynamic_start(local.data(), local_work, needed);
    if (!work)
        return nullptr;
    ListSource source{av, ac};
    const std::span<const atom> args(argv, argv && argc > 0 ? static_cast<std::size_t>(argc) : 0);
    void *result = vorl::buffers::evaluate(source, args, receiver, vorl::buffers::atombuf_dialect,
                                           {work, static_cast<std::size_t>(needed)});
    atom_dynamic_end(local.data(), work);
    return result;
}

void *atombuf_eval(const atombuf *x, long argc, const atom *argv, object *receiver)
{
    if (!x)
        return nullptr;
    if (argc <= 0 || !argv)
        return aeval(x->count, x->atoms, 0, nullptr, receiver);
    if (argc > max_arguments) {
        error("atombuf_eval: %ld arguments, only the first %ld are used", argc, max_arguments);
        argc = max_arguments;
    }
    std::array<atom, max_arguments + 1> args{};
    atom_setlong(&args[0], 0);
    std::copy_n(argv, argc, args.begin() + 1);
    return aeval(x->count, x->atoms, argc + 1, args.data(), receiver);
}
