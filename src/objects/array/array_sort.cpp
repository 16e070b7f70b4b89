// array_sort.cpp: "array.sort", which sorts an array in the simple order (ascending or descending) or
// asks the patcher for every comparison: the two elements go out of outlets 2 and 1 and the answer at
// inlet 1 says whether the element of outlet 1 comes after the one of outlet 2. The patcher may
// answer at once or later from any thread, which then carries the merge on.
#include <cstddef>
#include <memory>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/array_exchange.h"
#include "objects/array/array_merge.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;
using arr::MergeSort;

// Sorts a copy of the input array by merging pointers to its atoms. A bang drops any sort under
// way and starts a new one. In a simple mode it finishes at once; otherwise resume drives the
// merge until a comparison is left unanswered. An answer reaches compare while its outputs are
// still running, or later enters the merge through sort_answer, which resumes it. Bang and answer
// both hold the exchange lock, and finish sends the result.
enum Simple : long { ask_patcher = 0, ascending = 1, descending = 2 };

// The merge holds pointers into the atoms of copy, so the two must live equally long. Moving the
// unique_ptr leaves those atoms where they are.
struct SortState {
    std::unique_ptr<arr::WorkingCopy> copy;
    MergeSort merge;
    long answer = MergeSort::undecided;
};

using SortCore = arr::ExchangeCore<SortState>;

struct Sort {
    object ob;
    outlet *first;   // the left run's element
    outlet *second;  // the right run's element
    SortCore *core;
    long simple;
};

vorlclass *s_sort = nullptr;

void *sort_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Sort *>(object_alloc(s_sort));
    if (!x)
        return nullptr;
    intin(x, 1);
    // Outlets are made from right to left: outlet 2, outlet 1, then the array outlet that comes
    // with arrayobj_setupobject.
    x->second = outlet_new(x, nullptr);
    x->first = outlet_new(x, nullptr);
    arrayobj_setupobject(&x->ob);
    x->core = new SortCore();
    attr_args_process(x, static_cast<short>(argc), argv);
    arrayobj_atomcache_make(&x->ob, nullptr);
    return x;
}

void sort_free(Sort *x) { delete x->core; }

void finish(Sort *x)
{
    SortCore &core = *x->core;
    // Taking the state out of the core ends the sort, while the local pointer keeps the copied
    // atoms alive until they have been sent.
    std::unique_ptr<SortState> state = core.end();
    const std::vector<const atom *> &items = state->merge.items();
    arrayobj_scratch scratch(&x->ob);
    atom *block = scratch.take(static_cast<long>(items.size()));
    if (!block)
        return;
    for (size_t i = 0; i < items.size(); ++i)
        block[i] = *items[i];
    arr::output_array(&x->ob, core.exchange, static_cast<long>(items.size()), block);
}

// Outputs one comparison: the merge's Take, undecided until the answer comes (or when the sort went
// stale during the outputs).
int compare(Sort *x, SortState &state, const atom *left, const atom *right)
{
    // Reset before anything is sent: the patcher may answer during the outputs below, and
    // sort_answer ignores an answer once one is stored.
    state.answer = MergeSort::undecided;
    const arr::Prepared l(*left);
    const arr::Prepared r(*right);
    Sort *const self = x;
    // The right element leaves first, so that both operands are in place when the left one arrives
    // from outlet 1.
    if (!x->core->exchange.ask([&] {
            arr::send_element(self->second, r.get());
            arr::send_element(self->first, l.get());
        }))
        return MergeSort::undecided;
    return static_cast<int>(state.answer);
}

void resume(Sort *x)
{
    SortState &state = *x->core->state;
    if (state.merge.run([x, &state](const atom *l, const atom *r) { return compare(x, state, l, r); }))
        finish(x);
}

void sort_bang(Sort *x)
{
    SortCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    // An unfinished sort is given up even when the new input turns out to be empty, and then
    // nothing is sent.
    core.drop();
    auto copy = arr::copy_input(&x->ob);
    if (!copy || copy->size() == 0)
        return;
    std::vector<const atom *> items(static_cast<size_t>(copy->size()));
    for (long i = 0; i < copy->size(); ++i)
        items[static_cast<size_t>(i)] = copy->data() + i;
    core.state = std::make_unique<SortState>(SortState{std::move(copy), MergeSort(std::move(items))});
    const long mode = x->simple;
    if (mode == ascending || mode == descending) {
        arr::sort_simple(core.state->merge, mode == descending);
        finish(x);
    } else {
        resume(x);
    }
}

// With 5 from outlet 1 and 3 from outlet 2, a "greater than" test answers 1 and the right run's 3
// is taken first; 0 takes the left element. A second answer to the same comparison is ignored.
void sort_answer(Sort *x, long n)
{
    SortCore &core = *x->core;
    arr::ExchangeLock lock(core.exchange);
    SortState *state = core.state.get();
    if (x->simple == ascending || x->simple == descending || !state || state->answer != MergeSort::undecided)
        return;
    state->answer = n == 0 ? MergeSort::take_left : MergeSort::take_right;
    // While compare is still sending, storing the answer is enough, as compare returns it to the
    // merge; taking it here too would apply it twice.
    if (core.exchange.asking())
        return;
    state->merge.take(state->answer == MergeSort::take_left);
    resume(x);
}

void sort_cancel(Sort *x) { x->core->cancel(); }

void sort_assist(Sort *x, void *, long m, long a, char *s)
{
    if (x->simple == ascending || x->simple == descending)
        arr::assist_from(m, a, {"array in", "disabled in simple sort mode"},
                         {"array out", "sort comparison output 1 (inactive)", "sort comparison output 2 (inactive)"}, s);
    else
        arr::assist_from(m, a, {"array in", "sort comparison response (0/1)"},
                         {"array out", "sort comparison output 1", "sort comparison output 2"}, s);
}

}  // namespace

void array_sort_initclass()
{
    s_sort = arr::op_class({"array.sort", as_method(sort_new), as_method(sort_free), sizeof(Sort), 1, 1,
                            as_method(sort_bang), as_method(sort_assist), AT_VARARGS},
                           [](vorlclass *c) {
                               class_addmethod(c, as_method(sort_answer), "in1", AT_LONG, 0);
                               class_addmethod(c, as_method(sort_cancel), "cancel", 0);
                               // The labels follow the order of Simple, and the clip filter keeps
                               // the value from 0 to 2.
                               object *simple = arr::add_enum_attr(c, "simple", offsetof(Sort, simple),
                                                                   "Simple sorting mode", "Off Ascending Descending");
                               attr_addfilter_clip(simple, 0, 2, 1, 1);
                           });
}
