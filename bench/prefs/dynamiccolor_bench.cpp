// dynamiccolor_bench.cpp: one theme colour change reaching 10,000 colour attributes linked to it, beside
// 10,000 object_attr_setcolor calls made by hand on the same attributes, in the same run; and the floor
// the registry sets: a change of a colour nobody follows, heard by 10,000 listeners of other colours
// (every listener is attached to the registry's id table, which tells each of every change).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"

namespace {

constexpr int kLinked = 10000;

struct Coloured {
    object ob;
    t_jrgba colour;
};

vorlclass *coloured_class()
{
    static vorlclass *const c = [] {
        vorl::bench::kernel_up();
        vorlclass *made = class_new("benchcoloured", nullptr, nullptr, sizeof(Coloured), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "colour", _common_symbols->s_float64, 4, 0, vorl::as_method(jgraphics_attr_getrgba),
                                vorl::as_method(jgraphics_attr_setrgba), 0, offsetof(Coloured, colour))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct Objects {
    Objects()
    {
        for (int i = 0; i < kLinked; ++i)
            all.push_back(static_cast<object *>(object_alloc(coloured_class())));
    }
    ~Objects()
    {
        for (object *x : all)
            object_free(x);
    }
    Objects(const Objects &) = delete;
    Objects &operator=(const Objects &) = delete;
    std::vector<object *> all;
};

// The objects follow one colour; another, or the same, changes.
void change_colour(benchmark::State &state, bool followed)
{
    Objects objects;
    symbol *linked = gensym("bench_followed_colour"), *other = gensym("bench_unfollowed_colour");
    t_jrgba colour{0.5, 0.5, 0.5, 1};
    for (symbol *id : {linked, other})
        jcolor_new(id, &colour, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    for (object *x : objects.all)
        jcolor_linkcolor(x, linked, gensym("colour"));
    symbol *changed = followed ? linked : other;
    for (auto _ : state) {
        colour.red = colour.red > 0.5 ? 0.25 : 0.75;
        jcolor_setcolor(changed, &colour, nullptr);
    }
}

void BM_ThemeColourChangeReachesLinkedAttributes(benchmark::State &state) { change_colour(state, true); }
BENCHMARK(BM_ThemeColourChangeReachesLinkedAttributes)->Unit(benchmark::kMillisecond);

void BM_ThemeColourChangeHeardByListenersOfOthers(benchmark::State &state) { change_colour(state, false); }
BENCHMARK(BM_ThemeColourChangeHeardByListenersOfOthers)->Unit(benchmark::kMillisecond);

void BM_SetColourByHand(benchmark::State &state)
{
    Objects objects;
    symbol *name = gensym("colour");
    t_jrgba colour{0.5, 0.5, 0.5, 1};
    for (auto _ : state) {
        colour.red = colour.red > 0.5 ? 0.25 : 0.75;
        for (object *x : objects.all)
            object_attr_setcolor(x, name, &colour);
    }
}
BENCHMARK(BM_SetColourByHand)->Unit(benchmark::kMillisecond);

}  // namespace
