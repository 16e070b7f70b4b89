// find_bench.cpp: finding boxes in a patcher tree of 10,000 boxes in 100 subpatchers (100 each, one
// of which matches), by class name ignoring case, by class name with case, and as the whole name,
// beside the walk alone (no kind enabled): each run checks that every subpatcher reported its hit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../../tests/support/patcher/self_box.h"
#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/scripting/jpatcher_find.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

namespace {

// A box whose object is itself; the holder class also holds a subpatcher, which it frees with itself.
struct find_box {
    t_jbox box;
    object *held;
};

void *find_box_make(const char *class_name, long argc, atom *argv)
{
    return vorl::test::new_self_box<find_box>(class_getifloaded(_common_symbols->s_box, gensym(class_name)), 0,
                                              argc, argv);
}

void *plain_new(symbol *, long argc, atom *argv) { return find_box_make("findplain", argc, argv); }
void *target_new(symbol *, long argc, atom *argv) { return find_box_make("FindTarget", argc, argv); }
void *holder_new(symbol *, long argc, atom *argv) { return find_box_make("findholder", argc, argv); }

void find_box_free(find_box *x)
{
    if (x->held)
        object_free(x->held);
    jbox_free(&x->box);
}

object *holder_subpatcher(find_box *x, long index, void *) { return index == 0 ? x->held : nullptr; }

void register_box(const char *name, void *(*ctor)(symbol *, long, atom *), bool holder)
{
    vorlclass *c = class_new(name, vorl::as_method(ctor), vorl::as_method(find_box_free), sizeof(find_box), nullptr,
                             AT_VARARGS, 0);
    jbox_initclass(c, 0);
    if (holder)
        class_addmethod(c, vorl::as_method(holder_subpatcher), "subpatcher", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
}

void classes_up()
{
    static const bool done = [] {
        vorl::bench::kernel_up();
        qnew_init();
        jpatcher_initclass();
        register_box("findplain", plain_new, false);
        register_box("FindTarget", target_new, false);
        register_box("findholder", holder_new, true);
        return true;
    }();
    (void)done;
}

object *new_patcher() { return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr); }

object *new_box(object *patcher, const char *class_name)
{
    _dictionary *d = dictionary_sprintf("@patching_rect 10 20 40 20");
    atom av[2];
    atom_setobj(av, patcher);
    atom_setobj(av + 1, d);
    object *box = object_new_typed(_common_symbols->s_box, gensym(class_name), 2, av);
    object_free(d);
    return box;
}

// The tree: 100 holders in the top patcher, each holding a subpatcher of 99 plain boxes and one target.
object *make_tree()
{
    object *top = new_patcher();
    for (int i = 0; i < 100; ++i) {
        auto *holder = reinterpret_cast<find_box *>(new_box(top, "findholder"));
        holder->held = new_patcher();
        for (int j = 0; j < 100; ++j)
            new_box(holder->held, j == 50 ? "FindTarget" : "findplain");
    }
    return top;
}

// With no kind enabled nothing matches: the time of the walk alone.
void BM_FindInTree(benchmark::State &state, const char *text, long flags)
{
    const long expected = (flags & 0x7) ? 100 : 0;
    classes_up();
    object *top = make_tree();
    for (auto _ : state) {
        long count = 0, patchercount = 0;
        atom *ids = nullptr;
        jpatcher_find_result *patchers = nullptr;
        jpatcher_find(reinterpret_cast<_jpatcher *>(top), gensym(text), flags, &count, &ids, &patchercount, &patchers);
        const bool whole = patchercount == expected && (expected == 0 || patchers[expected - 1].count == 1);
        sysmem_freeptr(ids);
        sysmem_freeptr(patchers);
        if (!whole) {
            state.SkipWithError("every subpatcher should report its one hit, or none without kinds");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10100);
    object_free(top);
}
BENCHMARK_CAPTURE(BM_FindInTree, walk_only, "target", 0x0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindInTree, anycase_part, "target", 0x1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindInTree, withcase_part, "Target", 0x10001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindInTree, anycase_whole, "findtarget", 0x20001)->Unit(benchmark::kMillisecond);

}  // namespace
