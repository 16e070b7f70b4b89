// retype_bench.cpp: entering a new text into an object box that has 100 cords (50 in, 50 out), which
// replaces the box, beside the bare swap of the box for one made from the dictionary that entering builds
// (the peer: what entering adds is reading the text, keeping the changed attributes and building the
// dictionary). Microseconds per replacement; building the patcher is not timed.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "../support/patcher_up.h"
#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/boxes/jnewobj.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr int kCords = 100;

// A text field that keeps its text in its extension store, as boxes expect of a field without a view.
struct bench_textfield {
    object ob;
    void *obex;
    object *owner;
    double textmargins[4];
};

void *bench_textfield_new(object *owner)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_textfield);
    auto *x = static_cast<bench_textfield *>(object_alloc(c));
    if (x)
        x->owner = owner;
    return x;
}

void textfield_up()
{
    static const bool done = [] {
        if (class_findbyname(_common_symbols->s_nobox, _common_symbols->s_textfield))
            return true;
        vorlclass *c = class_new("textfield", vorl::as_method(bench_textfield_new), nullptr, sizeof(bench_textfield),
                                 nullptr, AT_OBJECT, 0);
        class_obexoffset_set(c, offsetof(bench_textfield, obex));
        class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                               offsetof(bench_textfield, owner))));
        class_addattr(c, static_cast<object *>(attr_offset_array_new("textmargins", _common_symbols->s_float64, 4, 0,
                                                                     nullptr, nullptr, 0,
                                                                     offsetof(bench_textfield, textmargins))));
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)done;
}

// Box "b0" with 50 boxes feeding it and 50 fed by it, five inlets and outlets each.
_jpatcher *hub_patcher()
{
    vorl::bench::patcher_up();
    textfield_up();
    const int half = kCords / 2;
    return vorl::bench::patcher_from_text(
        vorl::bench::placeholder_patcher_text(kCords + 1, 5, 20, kCords, [half](int c) {
            return c < half ? vorl::bench::placeholder_cord{c + 1, c % 5, 0} : vorl::bench::placeholder_cord{0, c % 5, c + 1};
        }));
}

t_jbox *hub(_jpatcher *p) { return jpatcher_getboxfromid(p, gensym("b0")); }

bool built(benchmark::State &state, _jpatcher *p)
{
    if (p && hub(p) && hub(p)->textfield && linklist_getsize(p->lines) == kCords)
        return true;
    state.SkipWithError("the patcher was not built");
    return false;
}

void report(benchmark::State &state, _jpatcher *p)
{
    state.counters["cords_after"] = static_cast<double>(linklist_getsize(p->lines));
    object_free(p);
}

void BM_RetypeBoxWith100Cords(benchmark::State &state)
{
    _jpatcher *p = hub_patcher();
    if (!built(state, p))
        return;
    for (auto _ : state) {
        t_jbox *box = hub(p);
        interface_textfield_settext(box->textfield, "nosuch");
        object_method(box, _common_symbols->s_enter);
    }
    report(state, p);
}
BENCHMARK(BM_RetypeBoxWith100Cords)->Unit(benchmark::kMicrosecond);

// The dictionary entering builds for the hub, handed to the swap straight away.
void BM_SwapBoxWith100Cords(benchmark::State &state)
{
    _jpatcher *p = hub_patcher();
    if (!built(state, p))
        return;
    for (auto _ : state) {
        t_jbox *box = hub(p);
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
        dictionary_appendattribute(d, _common_symbols->s_patching_rect, _common_symbols->s_patching_rect, &box->b_ob);
        dictionary_appendstring(d, _common_symbols->s_text, "nosuch");
        _dictionary *outer = jnewobj_swap_dictionary(d);
        jbox_swapme(box, outer);
        object_free(outer);
    }
    report(state, p);
}
BENCHMARK(BM_SwapBoxWith100Cords)->Unit(benchmark::kMicrosecond);

}  // namespace
