// newobjects_bench.cpp: boxes made as an undoable edit beside loading the same document: a chain of
// 1,000 boxes and its cords made by "newobjects" and "newlines" in one recorded step, against reading
// the chain's JSON text; the undo and the redo of that step; and moving a new box out of the way in a
// chain of 10,000 boxes, against one scan of those boxes for the rectangles it touches.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

constexpr int kChain = 1000;
constexpr int kLongChain = 10000;

// A column of boxes "b0" ... each feeding the next.
std::string chain_text(int count)
{
    return vorl::bench::placeholder_patcher_text(count, 1, 1, count - 1, [](int c) {
        return vorl::bench::placeholder_cord{c, 0, c + 1};
    });
}

_dictionary *entry(const char *key, _dictionary *inner)
{
    _dictionary *d = dictionary_new();
    dictionary_appenddictionary(d, gensym(key), reinterpret_cast<object *>(inner));
    return d;
}

// The chain's box-holder and cord dictionaries, as the edit's atoms; freed with the set.
struct ChainAtoms {
    std::vector<atom> boxes;  // the flags, then the holders
    std::vector<atom> cords;

    explicit ChainAtoms(int count) : boxes(1)
    {
        atom_setlong(boxes.data(), 0);
        for (int i = 0; i < count; ++i) {
            const std::string id = "b" + std::to_string(i);
            _dictionary *box = dictionary_sprintf(
                "@vorlclass newobj @text nosuch @numinlets 1 @numoutlets 1 @id %s @patching_rect 0 %d 60 20", id.c_str(),
                i * 40);
            atom a;
            atom_setobj(&a, entry("box", box));
            boxes.push_back(a);
        }
        for (int i = 0; i + 1 < count; ++i) {
            _dictionary *cord = dictionary_new();
            atom ends[2];
            atom_setsym(ends, gensym(("b" + std::to_string(i)).c_str()));
            atom_setlong(ends + 1, 0);
            dictionary_appendatoms(cord, gensym("source"), 2, ends);
            atom_setsym(ends, gensym(("b" + std::to_string(i + 1)).c_str()));
            dictionary_appendatoms(cord, gensym("destination"), 2, ends);
            atom a;
            atom_setobj(&a, entry("patchline", cord));
            cords.push_back(a);
        }
    }
    ~ChainAtoms()
    {
        for (size_t i = 1; i < boxes.size(); ++i)
            object_free(atom_getobj(&boxes[i]));
        for (atom &a : cords)
            object_free(atom_getobj(&a));
    }
    ChainAtoms(const ChainAtoms &) = delete;
    ChainAtoms &operator=(const ChainAtoms &) = delete;
};

_jpatcher *empty_patcher() { return vorl::bench::patcher_from_text(R"({"patcher":{"boxes":[],"lines":[]}})"); }

// The chain made in the patcher as one recorded step.
void make_chain(_jpatcher *p, ChainAtoms &chain)
{
    object *c = p->controller;
    jpatchercontroller_begintransaction(c, "paste");
    jpatchercontroller_newobjects_imp(c, _common_symbols->s_newobjects, static_cast<long>(chain.boxes.size()),
                                      chain.boxes.data());
    jpatchercontroller_newlines_imp(c, _common_symbols->s_newlines, static_cast<long>(chain.cords.size()),
                                    chain.cords.data());
    jpatchercontroller_endtransaction(c);
}

void BM_NewObjectsChainRecorded(benchmark::State &state)
{
    vorl::bench::patcher_up();
    ChainAtoms chain(kChain);
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        state.ResumeTiming();
        make_chain(p, chain);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewObjectsChainRecorded)->Unit(benchmark::kMillisecond);

void BM_LoadChainDocument(benchmark::State &state)
{
    vorl::bench::patcher_up();
    const std::string text = chain_text(kChain);
    for (auto _ : state) {
        _jpatcher *p = vorl::bench::patcher_from_text(text);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadChainDocument)->Unit(benchmark::kMillisecond);

// The undo of the recorded chain, or its redo after an undo.
template <bool Redo>
void BM_ReplayNewObjectsChain(benchmark::State &state)
{
    vorl::bench::patcher_up();
    ChainAtoms chain(kChain);
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        make_chain(p, chain);
        if (Redo)
            jpatchercontroller_undo(p->controller);
        state.ResumeTiming();
        if (Redo)
            jpatchercontroller_redo(p->controller);
        else
            jpatchercontroller_undo(p->controller);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayNewObjectsChain<false>)->Name("BM_UndoNewObjectsChain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayNewObjectsChain<true>)->Name("BM_RedoNewObjectsChain")->Unit(benchmark::kMillisecond);

// A long chain with one more box lying over the middle of it, to be moved out of the way.
struct Crowded {
    _jpatcher *p = vorl::bench::patcher_from_text(chain_text(kLongChain));
    t_jbox *made = nullptr;
    t_rect start{10, kLongChain / 2 * 40.0 + 5, 40, 20};

    Crowded()
    {
        _dictionary *d = dictionary_sprintf("@vorlclass newobj @text nosuch @id new @patching_rect %g %g 40 20", start.x,
                                            start.y);
        atom a;
        atom_setobj(&a, entry("box", d));
        atom rv{};
        jpatcher_newobject(p, _common_symbols->s_newobject, 1, &a, &rv);
        object_free(atom_getobj(&a));
        made = jpatcher_getboxfromid(p, gensym("new"));
    }
    ~Crowded() { object_free(p); }
    Crowded(const Crowded &) = delete;
    Crowded &operator=(const Crowded &) = delete;
};

bool overlap(const t_rect &a, const t_rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void BM_AvoidCollisionLongChain(benchmark::State &state)
{
    vorl::bench::patcher_up();
    Crowded crowded;
    atom made;
    atom_setobj(&made, crowded.made);
    double dx = 0, dy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        jbox_set_rect_for_sym(crowded.made, _common_symbols->s_patching_rect, &crowded.start);
        state.ResumeTiming();
        jpatchercontroller_movetoavoidcollision(crowded.p->controller, 1, &made, nullptr, &dx, &dy);
    }
    if (dx == 0)
        state.SkipWithError("the new box did not move");
}
BENCHMARK(BM_AvoidCollisionLongChain)->Unit(benchmark::kMicrosecond);

void BM_OneIntersectionScanLongChain(benchmark::State &state)
{
    vorl::bench::patcher_up();
    Crowded crowded;
    const t_rect test{crowded.start.x - 3, crowded.start.y - 3, 46, 26};
    for (auto _ : state) {
        long touched = 0;
        for (void *item : jpatcher_listitems(crowded.p->boxes)) {
            auto *box = static_cast<t_jbox *>(item);
            t_rect r{};
            jbox_get_rect_for_sym(box, _common_symbols->s_patching_rect, &r);
            touched += box != crowded.made && overlap(test, r);
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_OneIntersectionScanLongChain)->Unit(benchmark::kMicrosecond);

}  // namespace
