// atom_bench.cpp: lexing speed over 1 MB of message text with each lexer, writing speed of atoms as
// message text, and the atom setters and getters, which must make no allocation.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "kernel/atoms/atomtext.h"
#include "kernel/core/init.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace {

// About 1 MB of message text of the usual kinds: names, numbers, dollar arguments, quoted texts,
// commas and semicolons, with a vocabulary of a few hundred names.
const std::string &message_text()
{
    // Built on first use and shared by the lexing and writing benchmarks. The loop stops once the
    // size reaches 1 MiB, so the text may run a few bytes past it.
    static const std::string text = [] {
        const char *const pieces[] = {"metro", "set", "$1", "0.5", "-12", "append", "\"hello world\"",
                                      "line", "1000", ";", "send", "osc/freq", "440.", ",", "$2x",
                                      "route", "0x7F", "a\\;b", "bang", "prepend"};
        std::string t;
        t.reserve(1 << 20);
        for (unsigned i = 0; t.size() < (1u << 20); ++i) {
            t += pieces[i % std::size(pieces)];
            // 7 and 20 share no factor, so the suffix reaches every kind of piece in turn, not
            // just names: i = 3 turns "0.5" into "0.53" and i = 10 makes "send10".
            if (i % 7 == 3)
                t += std::to_string(i % 300);  // names with a numbered suffix
            // Every sixteenth piece ends a line and the others end in a space, so neighbouring
            // pieces never run together.
            t += i % 16 == 15 ? "\n" : " ";
        }
        return t;
    }();
    return text;
}

// Reads atoms from the start of the text until the chosen lexer returns zero, and returns how many
// it read. p and pos are locals passed by address, so a lexer can advance them and the next run
// still begins at the start. The caller supplies the token buffer, which keeps its setup out of
// the timed loop.
long lex_all(const std::string &text, bool old, std::array<char, vorl::kAtomTextSize> &token)
{
    char *p = const_cast<char *>(text.data());
    const long length = static_cast<long>(text.size());
    long pos = 0;
    long count = 0;
    atom a;
    while (old ? readatom_old(token.data(), &p, &pos, length, &a)
               : readatom_new_flags(token.data(), &p, &pos, length, &a, 0)) {
        benchmark::DoNotOptimize(a);
        ++count;
    }
    return count;
}

void BM_lex_message_text(benchmark::State &state)
{
    vorl_core_init_base();
    const bool old = state.range(0);
    const std::string &text = message_text();
    std::array<char, vorl::kAtomTextSize> token;
    // The count is reused for the rate below, since each run lexes the same text with the same
    // lexer.
    const long atoms = lex_all(text, old, token);  // makes the symbols before timing
    for (auto _ : state)
        benchmark::DoNotOptimize(lex_all(text, old, token));
    state.SetLabel(old ? "old lexer" : "current lexer");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["atoms/s"] = benchmark::Counter(static_cast<double>(state.iterations() * atoms),
                                                   benchmark::Counter::kIsRate);
}
// Argument 0 times the current lexer, 1 the old one.
BENCHMARK(BM_lex_message_text)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_write_atoms(benchmark::State &state)
{
    vorl_core_init_base();
    std::vector<atom> atoms(10000);
    std::array<char, vorl::kAtomTextSize> token;
    char *p = const_cast<char *>(message_text().data());
    long pos = 0;
    // Results aren't checked because the text can't run out: a piece with suffix and separator is
    // at most 17 bytes, so 1 MiB holds over 60000 pieces for these 10000 atoms.
    for (atom &a : atoms)
        readatom_new_flags(token.data(), &p, &pos, static_cast<long>(message_text().size()), &a, 0);
    std::string text;
    text.reserve(1 << 20);
    for (auto _ : state) {
        // Clearing keeps the capacity, so passes reuse the reserved buffer instead of growing it
        // again.
        text.clear();
        vorl::write_atoms(atoms, 0, [&](std::string_view piece) { text += piece; });
        benchmark::DoNotOptimize(text.data());
    }
    // The text still holds the last pass's output; all passes write the same atoms, so its size
    // times the iterations is the total.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["atoms/s"] = benchmark::Counter(static_cast<double>(state.iterations() * atoms.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_write_atoms);

void BM_atom_set_get(benchmark::State &state)
{
    vorl_core_init_base();
    symbol *s = gensym("bench");
    atom a;
    long sum = 0;
    // Counting starts after gensym, so only allocations made from here on are reported.
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        atom_setlong(&a, 3);
        // All getter results go into sum, which is handed to DoNotOptimize, so the compiler can't
        // discard the calls.
        sum += atom_getlong(&a) + atom_getcharfix(&a);
        atom_setfloat(&a, 2.5);
        sum += static_cast<long>(atom_getfloat(&a)) + atom_getlong(&a);
        atom_setsym(&a, s);
        sum += atom_getsym(&a) == s;
        // The atom's own address serves as a handy non-null pointer; the result is only compared
        // with null.
        atom_setobj(&a, &a);
        sum += atom_getobj(&a) != nullptr;
        sum += atom_gettype(&a);
        benchmark::DoNotOptimize(sum);
    }
    allocations.report(state);
    // Four setters and seven getters make the 11.
    state.SetItemsProcessed(state.iterations() * 11);  // calls per iteration
}
BENCHMARK(BM_atom_set_get);

}  // namespace
