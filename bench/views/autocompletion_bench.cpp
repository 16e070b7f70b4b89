// autocompletion_bench.cpp: ordering 5,000 completion proposals as each key typed asks, beside
// std::stable_sort of the same names by the same keys (the goal: at most 1.5 times as long); and a menu's
// 30 enabler questions in one event beside one count of the selection (at most 1.2 times), and beside
// the one summary of the selection the enablers share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "views/box/autocompletion_order.h"
#include "views/patcherview/patcherview_enablers.h"
#include "views_chain.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kNames = 5000;
constexpr std::string_view kPrefix = "cobj";

// Names over 26 first letters in both cases, some a few hundred beginning with the prefix in either
// case, and every 50th used recently.
struct Proposals {
    Proposals()
    {
        vorl::bench::kernel_up();
        history = hashtab_new(0);
        for (int i = 0; i < kNames; ++i) {
            std::string name(1, static_cast<char>((i % 2 ? 'a' : 'A') + i % 26));
            name += "obj" + std::to_string(i);
            names.push_back(gensym(name.c_str()));
            if (i % 50 == 0)
                hashtab_storelong(history, names.back(), 1000 + i % 7);
        }
    }
    ~Proposals() { object_free(history); }
    std::vector<symbol *> names;
    _hashtab *history = nullptr;
};

void BM_Sort2Of5000(benchmark::State &state)
{
    Proposals p;
    std::vector<symbol *> names;
    for (auto _ : state) {
        names = p.names;
        vorl::views::sort2(kPrefix, names.data(), nullptr, kNames, p.history, nullptr);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_Sort2Of5000)->Unit(benchmark::kMicrosecond);

// The same keys: group (exact, recent, recent rest, same case, any case, rest), then the time of last
// use, most recent first.
void BM_StableSortOf5000(benchmark::State &state)
{
    Proposals p;
    struct Keyed {
        symbol *name;
        int group;
        long used;
    };
    std::vector<Keyed> keyed;
    for (auto _ : state) {
        keyed.clear();
        for (symbol *s : p.names) {
            long used = 0;
            hashtab_lookuplong(p.history, s, &used);
            const std::string_view name = s->name;
            const bool same = name.compare(0, kPrefix.size(), kPrefix) == 0;
            bool any = name.size() >= kPrefix.size();
            for (size_t i = 0; any && i < kPrefix.size(); ++i)
                any = std::tolower(static_cast<unsigned char>(name[i])) == kPrefix[i];
            const int group = name == kPrefix ? 0 : (same || any) ? (used ? 1 : same ? 3 : 4) : (used ? 2 : 5);
            keyed.push_back({s, group, used});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            return a.group != b.group ? a.group < b.group : a.used > b.used;
        });
        benchmark::DoNotOptimize(keyed.data());
    }
}
BENCHMARK(BM_StableSortOf5000)->Unit(benchmark::kMicrosecond);

constexpr int kEnablers = 30;

// A chain of 1,000 boxes, half of them selected.
struct Selected {
    Selected() : chain(1000)
    {
        std::vector<atom> boxes;
        long i = 0;
        for (object *b = jpatcher_get_firstobject(chain.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (i++ % 2 == 0) {
                atom a;
                atom_setobj(&a, b);
                boxes.push_back(a);
            }
        chain.pc->addBoxesToSelection(static_cast<long>(boxes.size()), boxes.data());
    }
    vorl::bench::Chain chain;
};

void BM_ThirtyEnablersInOneEvent(benchmark::State &state)
{
    Selected s;
    auto *x = reinterpret_cast<_patcherview *>(s.chain.view);
    symbol *reference = gensym("reference");
    for (auto _ : state) {
        eventcontext_begin(2, 256, 0, nullptr);
        for (int i = 0; i < kEnablers; ++i)
            benchmark::DoNotOptimize(vorl::views::patcherview_referenceitem_text(x, reference, "Reference"));
        eventcontext_end();
    }
}
BENCHMARK(BM_ThirtyEnablersInOneEvent)->Unit(benchmark::kMicrosecond);

// The peer: the selected boxes read once, as a menu's one summary must.
void BM_OneScanOfTheSelection(benchmark::State &state)
{
    Selected s;
    for (auto _ : state) {
        long count = 0;
        atom *boxes = nullptr;
        s.chain.pc->getSelectedBoxes().getSelectedObjects(&count, &boxes, 0, 0);
        benchmark::DoNotOptimize(count);
        sysmem_freeptr(boxes);
    }
}
BENCHMARK(BM_OneScanOfTheSelection)->Unit(benchmark::kMicrosecond);

// The peer as the menus' summary now is: one pass over the selection asking each box what the summary
// counts (hidden, clickable, coloured, ...), computed directly, outside any event.
void BM_OneSummaryOfTheSelection(benchmark::State &state)
{
    Selected s;
    _pvselinfo info{};
    for (auto _ : state) {
        s.chain.pc->menu_selectioninfo(&info);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_OneSummaryOfTheSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
