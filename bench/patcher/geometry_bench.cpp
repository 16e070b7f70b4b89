// geometry_bench.cpp: box rectangles read and written, and redraws coalesced. First 10^6 pairs of
// jbox_get_patching_rect and jbox_set_patching_rect on a box of a shown patcher, each set moving the box
// (so each is stored and told to the patcher). Then 10^5 sets of the "patching_rect" attribute, each
// followed by a redraw request as a painting attribute asks for, with one pass of the patcher's redraw
// queue per benchmark pass: the counters show how many redraw passes ran and how many box redraws the
// views were told of per pass (1 and 1 when the requests are coalesced).
#include <benchmark/benchmark.h>

#include "../../tests/support/patcher/self_box.h"
#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_vis.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sysqelem.h"

namespace {

struct geometry_box {
    t_jbox box;
};

void *geometry_box_new(symbol *, long argc, atom *argv)
{
    return vorl::test::new_self_box<geometry_box>(
        class_getifloaded(_common_symbols->s_box, gensym("geometrybenchbox")), 0, argc, argv);
}

void geometry_box_free(geometry_box *x) { jbox_free(&x->box); }

// A view that counts the redraws it is told of.
struct counting_view {
    object ob;
    long redraws;
};

void counting_view_boxnotify(counting_view *x, symbol *, long argc, atom *argv)
{
    if (argc >= 1 && atom_getsym(argv) == _common_symbols->s_redraw)
        ++x->redraws;
}

vorlclass *view_class = nullptr;

void geometry_up()
{
    static const bool done = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        vorlclass *c = class_new("geometrybenchbox", vorl::as_method(geometry_box_new),
                                 vorl::as_method(geometry_box_free), sizeof(geometry_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, 0);
        class_register(_common_symbols->s_box, c);
        view_class = class_new("geometrybenchview", nullptr, nullptr, sizeof(counting_view), nullptr, 0);
        class_addmethod(view_class, vorl::as_method(counting_view_boxnotify), "boxnotify", AT_VARARGS, 0);
        return true;
    }();
    (void)done;
}

// A patcher shown headless with the counting view, holding one box.
struct shown_patcher {
    _jpatcher *patcher = nullptr;
    counting_view *view = nullptr;
    t_jbox *box = nullptr;

    shown_patcher()
    {
        patcher = reinterpret_cast<_jpatcher *>(
            object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        view = static_cast<counting_view *>(object_alloc(view_class));
        jpatcher_linkview(patcher, &view->ob);
        jpatcher_vis_imp(patcher, 0);
        _dictionary *d = dictionary_sprintf("@patching_rect 10 20 40 20");
        atom av[2];
        atom_setobj(av, patcher);
        atom_setobj(av + 1, d);
        box = reinterpret_cast<t_jbox *>(object_new_typed(_common_symbols->s_box, gensym("geometrybenchbox"), 2, av));
        object_free(d);
        sysqelem_dequeue();
        view->redraws = 0;
    }
    ~shown_patcher()
    {
        object_free(patcher);
        object_free(view);
    }
};

void BM_PatchingRectGetSet(benchmark::State &state)
{
    geometry_up();
    shown_patcher shown;
    constexpr long pairs = 1000000;
    for (auto _ : state) {
        for (long i = 0; i < pairs; ++i) {
            t_rect r;
            jbox_get_patching_rect(shown.box, &r);
            r.x = static_cast<double>(i & 1);
            jbox_set_patching_rect(shown.box, &r);
        }
        benchmark::DoNotOptimize(shown.box->patching_rect);
    }
    state.counters["s_per_pair"] = benchmark::Counter(static_cast<double>(state.iterations()) * pairs,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PatchingRectGetSet)->Unit(benchmark::kMillisecond);

void BM_PatchingRectSetsWithCoalescedRedraw(benchmark::State &state)
{
    geometry_up();
    shown_patcher shown;
    constexpr long sets = 100000;
    atom rect[4];
    atom_setfloat(rect + 1, 20.0);
    atom_setfloat(rect + 2, 40.0);
    atom_setfloat(rect + 3, 20.0);
    long passes = 0;
    auto *queue = reinterpret_cast<sysqelem *>(shown.patcher->redrawqelem);
    for (auto _ : state) {
        for (long i = 0; i < sets; ++i) {
            atom_setfloat(rect, static_cast<double>(i & 1));
            object_attr_setvalueof(shown.box, _common_symbols->s_patching_rect, 4, rect);
            jbox_redraw(shown.box);
        }
        passes += sysqelem_unset(queue);
        sysqelem_set(queue);
        sysqelem_dequeue();
    }
    const auto per_pass = [&](double count) {
        return benchmark::Counter(count / static_cast<double>(state.iterations()));
    };
    state.counters["redraw_passes_per_pass"] = per_pass(static_cast<double>(passes));
    state.counters["box_redraws_per_pass"] = per_pass(static_cast<double>(shown.view->redraws));
    state.counters["s_per_set"] = benchmark::Counter(static_cast<double>(state.iterations()) * sets,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PatchingRectSetsWithCoalescedRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
