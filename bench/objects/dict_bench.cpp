// dict_bench.cpp: the dictionary box and its conversions. "get" and "set" on a path three levels deep
// through a "dict" box, each beside the same work done with direct kernel calls in the same run (the
// box may take at most twice as long); key-colon text of 1 MB and 10 MB read into a dictionary (the
// larger may take at most 12 times as long); and a dictionary of 100,000 keys written as atoms into a
// caller's block of 4 atoms, with the counter "reallocations" (at most 17).
#include <benchmark/benchmark.h>

#include <string>

#include "../support/counting_box.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/dictionary_path.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kCalls = 100000;

symbol *path() { return gensym("a::b::c"); }

// The dictionary of the box "dict bench-dict", with 5 under a::b::c.
_dictionary *shared_dictionary(object *box)
{
    atom args[2];
    atom_setsym(args, path());
    atom_setlong(args + 1, 5);
    object_method_typed(box, gensym("replace"), 2, args, nullptr);
    return dictobj_findregistered_retain(gensym("bench-dict"));
}

void BM_BoxGet3Levels(benchmark::State &state)
{
    vorl::bench::CountedBox box("dict bench-dict");
    dictobj_release(shared_dictionary(box.box));
    atom key;
    atom_setsym(&key, path());
    for (auto _ : state)
        for (long i = 0; i < kCalls; ++i)
            object_method_typed(box.box, gensym("get"), 1, &key, nullptr);
    benchmark::DoNotOptimize(box.counter->count);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BoxGet3Levels)->Unit(benchmark::kMillisecond);

void BM_DirectGet3Levels(benchmark::State &state)
{
    vorl::bench::CountedBox box("dict bench-dict");
    _dictionary *d = shared_dictionary(box.box);
    char error[DICTIONARY_PATH_ERROR_SIZE];
    long total = 0;
    for (auto _ : state) {
        for (long i = 0; i < kCalls; ++i) {
            long count = 0;
            atom *atoms = nullptr;
            dictionary_getatoms_direct(d, path(), &count, &atoms, error, 1, 1);
            total += count;
            sysmem_freeptr(atoms);
        }
    }
    benchmark::DoNotOptimize(total);
    dictobj_release(d);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DirectGet3Levels)->Unit(benchmark::kMillisecond);

void BM_BoxSet3Levels(benchmark::State &state)
{
    vorl::bench::CountedBox box("dict bench-dict");
    dictobj_release(shared_dictionary(box.box));
    atom args[2];
    atom_setsym(args, path());
    for (auto _ : state) {
        for (long i = 0; i < kCalls; ++i) {
            atom_setlong(args + 1, i);
            object_method_typed(box.box, gensym("set"), 2, args, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BoxSet3Levels)->Unit(benchmark::kMillisecond);

// The same store with the kernel's calls: the walk down the nested dictionaries, then the store.
void BM_DirectSet3Levels(benchmark::State &state)
{
    vorl::bench::CountedBox box("dict bench-dict");
    _dictionary *d = shared_dictionary(box.box);
    for (auto _ : state) {
        for (long i = 0; i < kCalls; ++i) {
            object *a = nullptr;
            object *b = nullptr;
            dictionary_getdictionary(d, gensym("a"), &a);
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(a), gensym("b"), &b);
            dictionary_appendlong(reinterpret_cast<_dictionary *>(b), gensym("c"), i);
        }
    }
    dictobj_release(d);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DirectSet3Levels)->Unit(benchmark::kMillisecond);

// Key-colon text of about the size asked for: numbers, words, lists and nested groups in turn.
std::string key_colon_text(std::size_t size)
{
    std::string text;
    text.reserve(size + 64);
    for (long i = 0; text.size() < size; ++i) {
        const std::string key = "key" + std::to_string(i) + ": ";
        switch (i % 4) {
        case 0: text += key + std::to_string(i) + " "; break;
        case 1: text += key + "word" + std::to_string(i) + " "; break;
        case 2: text += key + "1 2.5 three 4 "; break;
        default: text += key + "{ inner: " + std::to_string(i) + " deeper: { x: 1 } } "; break;
        }
    }
    return text;
}

void BM_KeyColonText(benchmark::State &state)
{
    const std::string text = key_colon_text(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        _dictionary *d = nullptr;
        dictobj_dictionaryfromstring(&d, text.c_str(), 0, nullptr);
        benchmark::DoNotOptimize(d);
        object_free(&d->ob);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_KeyColonText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DictionaryToAtoms100kKeys(benchmark::State &state)
{
    vorl::bench::counting_sink_class();
    _dictionary *d = dictionary_new();
    for (long i = 0; i < 100000; ++i)
        dictionary_appendlong(d, gensym(("k" + std::to_string(i)).c_str()), i);
    long growths = 0;
    for (auto _ : state) {
        long count = 4;
        auto *atoms = static_cast<atom *>(sysmem_newptr(4 * sizeof(atom)));
        dictobj_dictionarytoatoms(d, &count, &atoms);
        growths = vorl::dictobj::last_block_growths();
        sysmem_freeptr(atoms);
    }
    state.counters["reallocations"] = static_cast<double>(growths);
    object_free(&d->ob);
}
BENCHMARK(BM_DictionaryToAtoms100kKeys)->Unit(benchmark::kMillisecond);

}  // namespace
