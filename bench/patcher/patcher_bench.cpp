// patcher_bench.cpp: making and freeing boxes in one patcher, and making and freeing top-level
// patchers, in microseconds per create/free cycle; each run checks that the counts of boxes and
// patchers are back where they started. Also making patch cords: a chain of cords through many boxes,
// and one outlet fanned out to many inlets, where each new cord re-sorts the outlet's connections.
// Then patchers built from patcher dictionaries and written back: chains of N boxes joined by N-1
// cords, with the time per box and the memory a built box holds. Last, patchers of N object boxes
// loaded from their dictionaries, each box making its object from its text. And a patcher saved as JSON
// text, sorted and not, and saved to a file with and without flushing it to disk.
#include <benchmark/benchmark.h>
#include <sys/resource.h>


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../kernel/alloc_count.h"
#include "patcher/boxes/jbox.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/jpatcher_class.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"

#include "../../tests/support/patcher/self_box.h"
#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/core/init.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/core.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

// A user-interface box with one further inlet and one outlet, as a small control would have.
struct bench_box {
    t_jbox box;
};

void *bench_box_new(symbol *, long argc, atom *argv)
{
    auto *x = vorl::test::new_self_box<bench_box>(class_getifloaded(_common_symbols->s_box, gensym("benchbox")),
                                                  BOXF_DRAWFIRSTIN, argc, argv, false);
    if (!x)
        return nullptr;
    inlet_append(x, x, nullptr, nullptr);
    outlet_new(x, nullptr);
    jbox_ready(&x->box);
    return x;
}

void bench_box_free(bench_box *x) { jbox_free(&x->box); }

void patcher_up()
{
    static const bool done = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        vorlclass *c = class_new("benchbox", vorl::as_method(bench_box_new), vorl::as_method(bench_box_free),
                                 sizeof(bench_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)done;
}

object *new_patcher() { return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr); }

void check_counts(benchmark::State &state, long patchers, long boxes)
{
    if (vorl::patcher::patcher_instances() != patchers || vorl::patcher::box_instances() != boxes)
        state.SkipWithError("the counts of patchers and boxes are not back at their start");
}

// 10,000 boxes made from a dictionary and freed, one at a time, in one patcher.
void BM_BoxCreateFree(benchmark::State &state)
{
    patcher_up();
    const long patchers = vorl::patcher::patcher_instances();
    const long boxes = vorl::patcher::box_instances();
    object *p = new_patcher();
    _dictionary *d = dictionary_sprintf("@patching_rect 10 20 40 20");
    atom av[2];
    atom_setobj(av, p);
    atom_setobj(av + 1, d);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            object_free(object_new_typed(_common_symbols->s_box, gensym("benchbox"), 2, av));
    }
    object_free(d);
    object_free(p);
    state.counters["us_per_op"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
    check_counts(state, patchers, boxes);
}
BENCHMARK(BM_BoxCreateFree)->Unit(benchmark::kMillisecond);

// 1,000 top-level patchers made with no arguments and freed.
void BM_PatcherCreateFree(benchmark::State &state)
{
    patcher_up();
    const long patchers = vorl::patcher::patcher_instances();
    const long boxes = vorl::patcher::box_instances();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            object_free(new_patcher());
    }
    state.counters["us_per_op"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
    check_counts(state, patchers, boxes);
}
BENCHMARK(BM_PatcherCreateFree)->Unit(benchmark::kMillisecond);

// Boxes in a patcher at x positions scattered over the patcher, so that cords to them land all along
// the send order.
std::vector<object *> make_boxes(object *p, long count)
{
    std::vector<object *> boxes;
    boxes.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        _dictionary *d = dictionary_sprintf("@patching_rect %ld 20 40 20", (i * 7919) % count);
        atom av[2];
        atom_setobj(av, p);
        atom_setobj(av + 1, d);
        boxes.push_back(static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("benchbox"), 2, av)));
        object_free(d);
    }
    return boxes;
}

void connect(object *p, object *from, object *to)
{
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, from);
    atom_setlong(av + 2, 0);
    atom_setobj(av + 3, to);
    atom_setlong(av + 4, 0);
    jpatchline_new(gensym("jpatchline"), 5, av);
}

// 10,000 cords between 10,000 boxes, each box's outlet to the next box; the boxes are made and the
// patcher freed outside the timing.
void BM_CordChain(benchmark::State &state)
{
    patcher_up();
    for (auto _ : state) {
        state.PauseTiming();
        object *p = new_patcher();
        const std::vector<object *> boxes = make_boxes(p, 10000);
        state.ResumeTiming();
        for (size_t i = 0; i < boxes.size(); ++i)
            connect(p, boxes[i], boxes[(i + 1) % boxes.size()]);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.counters["us_per_cord"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CordChain)->Unit(benchmark::kMillisecond);

// One outlet fanned out to k inlets (k from the argument), the cords made in scattered box order.
void BM_CordFanOut(benchmark::State &state)
{
    patcher_up();
    const long k = static_cast<long>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        object *p = new_patcher();
        const std::vector<object *> boxes = make_boxes(p, k + 1);
        state.ResumeTiming();
        for (long i = 1; i <= k; ++i)
            connect(p, boxes[0], boxes[static_cast<size_t>(i)]);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.counters["us_per_cord"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(k),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CordFanOut)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A dictionary holding one dictionary under a key, as the patcher file frames boxes and cords.
_dictionary *framed(const char *key, _dictionary *inner)
{
    _dictionary *d = dictionary_new();
    dictionary_appenddictionary(d, gensym(key), reinterpret_cast<object *>(inner));
    return d;
}

void append_array(_dictionary *d, const char *key, std::vector<atom> &elements)
{
    _atomarray *array = atomarray_new(static_cast<long>(elements.size()), elements.data());
    atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym(key), reinterpret_cast<object *>(array));
}

// The i-th box's rectangle on a grid of 100 columns, 10 apart.
void append_grid_rect(_dictionary *box, long i, double width, double height)
{
    atom rect[4];
    atom_setfloat(rect, 20.0 + static_cast<double>(i % 100) * (width + 10.0));
    atom_setfloat(rect + 1, 20.0 + static_cast<double>((i / 100) * 40));
    atom_setfloat(rect + 2, width);
    atom_setfloat(rect + 3, height);
    dictionary_appendatoms(box, gensym("patching_rect"), 4, rect);
}

// A patcher document of n boxes in a chain: each box's outlet to the next box's inlet.
_dictionary *chain_document(long n)
{
    std::vector<atom> boxes(static_cast<size_t>(n));
    std::vector<atom> lines(static_cast<size_t>(n > 0 ? n - 1 : 0));
    for (long i = 0; i < n; ++i) {
        _dictionary *box = dictionary_new();
        dictionary_appendsym(box, gensym("vorlclass"), gensym("benchbox"));
        dictionary_appendsym(box, gensym("id"), gensym(("obj-" + std::to_string(i + 1)).c_str()));
        append_grid_rect(box, i, 40.0, 20.0);
        atom_setobj(&boxes[static_cast<size_t>(i)], framed("box", box));
    }
    for (long i = 0; i + 1 < n; ++i) {
        _dictionary *cord = dictionary_new();
        atom end[2];
        atom_setsym(end, gensym(("obj-" + std::to_string(i + 1)).c_str()));
        atom_setlong(end + 1, 0);
        dictionary_appendatoms(cord, gensym("source"), 2, end);
        atom_setsym(end, gensym(("obj-" + std::to_string(i + 2)).c_str()));
        dictionary_appendatoms(cord, gensym("destination"), 2, end);
        atom_setobj(&lines[static_cast<size_t>(i)], framed("patchline", cord));
    }
    _dictionary *patcher = dictionary_new();
    append_array(patcher, "boxes", boxes);
    append_array(patcher, "lines", lines);
    return framed("patcher", patcher);
}

object *patcher_from(_dictionary *document)
{
    atom a;
    atom_setobj(&a, document);
    return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a);
}

void per_box_counter(benchmark::State &state, long n)
{
    state.counters["us_per_box"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                      benchmark::Counter::kIs1000);
}

// Times building patchers of n boxes from the document, which it then frees; each patcher is checked
// (the check answers what went wrong, or null) and freed outside the timing.
void time_loads(benchmark::State &state, _dictionary *document, long n, const char *(*check)(_jpatcher *, long),
                bool load_bang = false)
{
    for (auto _ : state) {
        object *p = patcher_from(document);
        if (load_bang)
            loadbang_patcher(p);
        state.PauseTiming();
        if (const char *wrong = check(reinterpret_cast<_jpatcher *>(p), n))
            state.SkipWithError(wrong);
        object_free(p);
        state.ResumeTiming();
    }
    object_free(document);
    per_box_counter(state, n);
}

// A chain of N boxes and N-1 cords built from its dictionary; the document is made and the patcher
// freed outside the timing.
void BM_PatcherLoadChain(benchmark::State &state)
{
    patcher_up();
    const long n = static_cast<long>(state.range(0));
    time_loads(state, chain_document(n), n, [](_jpatcher *p, long count) {
        return linklist_getsize(p->lines) == count - 1 ? nullptr : "the chain did not load whole";
    });
}
BENCHMARK(BM_PatcherLoadChain)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same chain written back into a patcher dictionary (freed outside the timing).
void BM_PatcherWriteChain(benchmark::State &state)
{
    patcher_up();
    const long n = static_cast<long>(state.range(0));
    _dictionary *document = chain_document(n);
    object *p = patcher_from(document);
    for (auto _ : state) {
        _dictionary *written = dictionary_new();
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), written);
        state.PauseTiming();
        object_free(written);
        state.ResumeTiming();
    }
    object_free(p);
    object_free(document);
    per_box_counter(state, n);
}
BENCHMARK(BM_PatcherWriteChain)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The chain of 10,000 boxes saved as JSON text in a handle, with sorting off (0) and on (1): the text
// made per second, and the time per save. Saving writes only in the editor targets, which the run
// takes for its length.
void BM_PatcherSaveToHandle(benchmark::State &state)
{
    patcher_up();
    const long n = 10000;
    const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    jpatcher_setsortdictonsave(state.range(0));
    _dictionary *document = chain_document(n);
    object *p = patcher_from(document);
    int64_t bytes = 0;
    for (auto _ : state) {
        char **text = nullptr;
        jpatcher_savetohandle(reinterpret_cast<_jpatcher *>(p), &text);
        state.PauseTiming();
        if (!text)
            state.SkipWithError("no text was made");
        else
            bytes += sysmem_handlesize(text);
        sysmem_freehandle(text);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes);
    object_free(p);
    object_free(document);
    jpatcher_setsortdictonsave(0);
    vorl_target_flags_exchange(flags);
}
BENCHMARK(BM_PatcherSaveToHandle)->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chain of 10,000 boxes saved to a file on disk: through the application's save (0), which writes
// a temporary beside the file, flushes it to disk, renames it over the file and flushes the folder;
// and the same text written over the file and renamed without flushing (1), as saves were before they
// flushed, for the cost of the flushing. The text is made in both.
void BM_PatcherSaveToFile(benchmark::State &state)
{
    patcher_up();
    const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    const vorl::bench::ScratchFolder folder("vorl-bench-save");
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    path_frompathname((folder.path().string() + "/").c_str(), &path, name);
    _dictionary *document = chain_document(10000);
    object *p = patcher_from(document);
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    const std::filesystem::path file = folder / "chain.vorlpat";
    for (auto _ : state) {
        if (state.range(0) == 0) {
            if (jpatcher_saveto(patcher, nullptr, gensym("chain.vorlpat"), path, 0) != 0)
                state.SkipWithError("the save failed");
            continue;
        }
        char **text = nullptr;
        jpatcher_savetohandle(patcher, &text);
        const std::filesystem::path written = folder / "chain.vorlpat.new";
        std::ofstream(written, std::ios::binary).write(*text, sysmem_handlesize(text));
        std::filesystem::rename(written, file);
        sysmem_freehandle(text);
    }
    object_free(p);
    object_free(document);
    vorl_target_flags_exchange(flags);
}
BENCHMARK(BM_PatcherSaveToFile)->ArgName("unflushed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

long peak_rss_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What one built box holds, cords and the patcher's tables included: the bytes held after building
// the 50,000-box chain, per box, and the growth of the peak resident size over the build, per box.
// Run once; the peak only grows when this run goes beyond what earlier benchmarks reached.
void BM_PatcherChainMemory(benchmark::State &state)
{
    patcher_up();
    const long n = static_cast<long>(state.range(0));
    _dictionary *document = chain_document(n);
    long held = 0;
    long rss_growth = 0;
    for (auto _ : state) {
        const long rss_before = peak_rss_kib();
        const long start = vorl::bench::held_bytes();
        object *p = patcher_from(document);
        held = vorl::bench::held_bytes() - start;
        rss_growth = peak_rss_kib() - rss_before;
        object_free(p);
    }
    object_free(document);
    if (vorl::bench::counts_bytes())
        state.counters["held_per_box_B"] = static_cast<double>(held) / static_cast<double>(n);
    state.counters["peak_rss_growth_per_box_B"] = static_cast<double>(rss_growth) * 1024.0 / static_cast<double>(n);
    state.counters["peak_rss_MB"] = static_cast<double>(peak_rss_kib()) / 1024.0;
}
BENCHMARK(BM_PatcherChainMemory)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The object held by the object boxes below: an integer with its own first inlet and one outlet, made
// by name through the constructor object as a built-in class is.
struct bench_int {
    object ob;
    long value;
};

void *bench_int_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_box, gensym("benchint"));
    auto *x = static_cast<bench_int *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->value = argc > 0 ? atom_getlong(argv) : 0;
    outlet_new(x, "int");
    return x;
}

// The text field every object box makes, as bare as the view layer's stand-in.
void *bench_textfield_new(object *)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_textfield);
    return object_alloc(c);
}

void object_boxes_up()
{
    static const bool done = [] {
        patcher_up();
        jnewobj_initclass();
        vorlclass *held = class_new("benchint", vorl::as_method(bench_int_new), nullptr, sizeof(bench_int), nullptr,
                                    AT_VARARGS, 0);
        class_register(_common_symbols->s_box, held);
        class_replacemethod(object_class(g_vorl_qnewobj.load()), vorl::as_method(bench_int_new), "benchint", AT_VARARGS, 0);
        vorlclass *field = class_new("textfield", vorl::as_method(bench_textfield_new), nullptr, sizeof(object), nullptr,
                                     AT_OBJECT, 0);
        class_register(_common_symbols->s_nobox, field);
        return true;
    }();
    (void)done;
}

// A patcher document of n object boxes, each typed "benchint <i>", without cords.
_dictionary *object_box_document(long n)
{
    std::vector<atom> boxes(static_cast<size_t>(n));
    std::vector<atom> lines;
    for (long i = 0; i < n; ++i) {
        _dictionary *box = dictionary_new();
        dictionary_appendsym(box, gensym("vorlclass"), _common_symbols->s_newobj);
        dictionary_appendsym(box, gensym("id"), gensym(("obj-" + std::to_string(i + 1)).c_str()));
        dictionary_appendstring(box, _common_symbols->s_text, ("benchint " + std::to_string(i)).c_str());
        append_grid_rect(box, i, 60.0, 22.0);
        atom_setobj(&boxes[static_cast<size_t>(i)], framed("box", box));
    }
    _dictionary *patcher = dictionary_new();
    append_array(patcher, "boxes", boxes);
    append_array(patcher, "lines", lines);
    return framed("patcher", patcher);
}

// A patcher of N object boxes loaded from its dictionary: each box parses its text, has its object
// made through the class factory and takes it; the document is made and the patcher freed outside the
// timing.
void BM_ObjectBoxLoad(benchmark::State &state)
{
    object_boxes_up();
    const long n = static_cast<long>(state.range(0));
    time_loads(state, object_box_document(n), n, [](_jpatcher *p, long count) {
        auto *last = static_cast<t_jbox *>(linklist_getindex(p->boxes, 0));
        const bool whole = linklist_getsize(p->boxes) == count && last && last->object &&
                           object_classname(last->object) == gensym("benchint");
        return whole ? nullptr : "the object boxes did not load whole";
    });
}
BENCHMARK(BM_ObjectBoxLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same load followed by the patcher's load bang, as the document loader runs it at the end of a load.
void BM_ObjectBoxLoadAndBang(benchmark::State &state)
{
    object_boxes_up();
    const long n = static_cast<long>(state.range(0));
    time_loads(
        state, object_box_document(n), n,
        [](_jpatcher *p, long count) { return linklist_getsize(p->boxes) == count ? nullptr : "the object boxes did not load whole"; },
        true);
}
BENCHMARK(BM_ObjectBoxLoadAndBang)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
