// dict_files_bench.cpp: the dictionary box's files and coll trade beside the same work done directly in
// the same run: a JSON file of about 10 MB read and written through "read" and "write" against
// dictionary_read and dictionary_write (the box may take at most 1.1 times as long; the same calls that
// keep the previous document until the next is read, as the box must, are measured too), and 10,000 keys
// pushed to a coll stand-in through "push_to_coll" against the same "store" messages sent to it
// directly (at most 1.2 times as long), and sent directly after reading the box's entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/objects/dictobj/dict_doubles.h"
#include "../support/counting_box.h"
#include "../support/scratch_folder.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/atomarray.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr long kKeys = 10000;

std::filesystem::path bench_folder()
{
    static const vorl::bench::ScratchFolder folder("vorl-dict-files-bench");
    return folder.path();
}

// A JSON file of about 10 MB: 100,000 keys, each a small dictionary of a number, a text and a list.
std::string big_file()
{
    static const std::string path = [] {
        const std::string file = (bench_folder() / "big.json").string();
        std::ofstream out(file);
        out << "{\n";
        for (long i = 0; i < 100000; ++i)
            out << (i ? ",\n" : "") << "\t\"key" << i << "\" : { \"n\" : " << i
                << ", \"text\" : \"some words to fill the file up\", \"list\" : [ 1, 2.5, \"three\", 4, 5 ] }";
        out << "\n}\n";
        return file;
    }();
    return path;
}

short folder_id()
{
    short folder = 0;
    char name[VORL_PATH_CHARS];
    path_frompathname(bench_folder().string().c_str(), &folder, name);
    return folder;
}

void send_symbol(object *box, const char *selector, const std::string &text)
{
    atom a;
    atom_setsym(&a, gensym(text.c_str()));
    object_method_typed(box, gensym(selector), 1, &a, nullptr);
}

// Rounds before timing, until the heap has grown to what every later round needs: a box holds its
// contents while it reads the next document, so it reaches its size on the second round, and a timed
// first round would pay for growing the heap that every later round reuses.
template <typename Round>
void warm_up(Round &round)
{
    round();
    round();
}

void BM_BoxReadWrite10MB(benchmark::State &state)
{
    vorl::bench::CountedBox box("dict bench-files");
    const std::string in = big_file();
    const std::string out = (bench_folder() / "box-out.json").string();
    auto round = [&] {
        send_symbol(box.box, "read", in);
        send_symbol(box.box, "write", out);
    };
    warm_up(round);
    for (auto _ : state)
        round();
    benchmark::DoNotOptimize(box.counter->count);
}
BENCHMARK(BM_BoxReadWrite10MB)->Unit(benchmark::kMillisecond);

void BM_DirectReadWrite10MB(benchmark::State &state)
{
    vorl::bench::counting_sink_class();
    big_file();
    const short folder = folder_id();
    auto round = [folder] {
        _dictionary *d = nullptr;
        dictionary_read("big.json", folder, &d);
        dictionary_write(d, "direct-out.json", folder);
        object_free(&d->ob);
    };
    warm_up(round);
    for (auto _ : state)
        round();
}
BENCHMARK(BM_DirectReadWrite10MB)->Unit(benchmark::kMillisecond);

// The direct calls again, but keeping each document until the next one is read, as a box keeps its
// contents when a read fails: the allocator then serves every read from a heap holding two documents.
void BM_DirectReadWrite10MBKeepingPrevious(benchmark::State &state)
{
    vorl::bench::counting_sink_class();
    big_file();
    const short folder = folder_id();
    _dictionary *kept = nullptr;
    auto round = [&] {
        _dictionary *d = nullptr;
        dictionary_read("big.json", folder, &d);
        if (kept)
            object_free(&kept->ob);
        kept = d;
        dictionary_write(d, "direct-out.json", folder);
    };
    warm_up(round);
    for (auto _ : state)
        round();
    object_free(&kept->ob);
}
BENCHMARK(BM_DirectReadWrite10MBKeepingPrevious)->Unit(benchmark::kMillisecond);

// A box holding kKeys keys of three atoms each, and a coll of the name that stays while it runs.
struct CollBench {
    vorl::bench::CountedBox box{"dict bench-coll"};
    object *coll = nullptr;

    CollBench()
    {
        vorl::test::register_coll();
        atom args[4];
        for (long i = 0; i < kKeys; ++i) {
            atom_setsym(args, gensym(("k" + std::to_string(i)).c_str()));
            atom_setlong(args + 1, i);
            atom_setfloat(args + 2, 0.5);
            atom_setsym(args + 3, gensym("x"));
            object_method_typed(box.box, gensym("set"), 4, args, nullptr);
        }
        atom name;
        atom_setsym(&name, gensym("bench-things"));
        coll = object_new_typed(_common_symbols->s_box, gensym("coll"), 1, &name);
    }
    ~CollBench() { object_free(coll); }
    // Empties the stand-in between rounds, so that every round stores into an empty coll.
    void empty() const
    {
        auto *shared = reinterpret_cast<vorl::test::Coll *>(coll)->shared;
        linklist_funall(shared->data.entries, vorl::test::coll_free_entry, nullptr);
        linklist_clear(shared->data.entries);
    }
};

void BM_BoxPushToColl10kKeys(benchmark::State &state)
{
    CollBench bench;
    atom name;
    atom_setsym(&name, gensym("bench-things"));
    for (auto _ : state) {
        object_method_typed(bench.box.box, gensym("push_to_coll"), 1, &name, nullptr);
        state.PauseTiming();
        bench.empty();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BoxPushToColl10kKeys)->Unit(benchmark::kMillisecond);

// The "store" messages of the box's entries, made as the box makes them.
std::vector<std::vector<atom>> ready_messages(_dictionary *d)
{
    std::vector<std::vector<atom>> messages;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        long values = 0;
        atom *atoms = nullptr;
        dictionary_getatoms(d, keys[i], &values, &atoms);
        std::vector<atom> &message = messages.emplace_back(values + 1);
        atom_setsym(message.data(), keys[i]);
        std::copy(atoms, atoms + values, message.begin() + 1);
    }
    dictionary_freekeys(d, count, keys);
    return messages;
}

// Reads every entry's atoms in order, as a push reads them before it stores them; a sum of their types,
// so that the reads are not left out.
long read_entries(_dictionary *d)
{
    long sum = 0;
    vorl::dictionary::for_each_entry(d, [&sum](_dictionary_entry *e) {
        long count = 1;
        atom *atoms = &e->value;
        if (atomisatomarray(&e->value))
            atomarray_getatoms(reinterpret_cast<_atomarray *>(e->value.value.obj), &count, &atoms);
        for (long i = 0; i < count; ++i)
            sum += atoms[i].type;
    });
    return sum;
}

// The same "store" messages sent to the coll directly, made beforehand: only sending them is timed,
// and, with reading_entries, reading the box's entries first as a push must. What the reading adds to
// the stores beyond its own time is the cache the entries' records take from the coll's stores.
void store_directly(benchmark::State &state, bool reading_entries)
{
    CollBench bench;
    _dictionary *d = dictobj_findregistered_retain(gensym("bench-coll"));
    std::vector<std::vector<atom>> messages = ready_messages(d);
    symbol *store = gensym("store");
    for (auto _ : state) {
        if (reading_entries)
            benchmark::DoNotOptimize(read_entries(d));
        for (std::vector<atom> &message : messages)
            object_method_typed(bench.coll, store, static_cast<long>(message.size()), message.data(), nullptr);
        state.PauseTiming();
        bench.empty();
        state.ResumeTiming();
    }
    dictobj_release(d);
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_DirectStore10kKeys(benchmark::State &state) { store_directly(state, false); }
BENCHMARK(BM_DirectStore10kKeys)->Unit(benchmark::kMillisecond);

void BM_DirectStoreReadingEntries10kKeys(benchmark::State &state) { store_directly(state, true); }
BENCHMARK(BM_DirectStoreReadingEntries10kKeys)->Unit(benchmark::kMillisecond);

}  // namespace
