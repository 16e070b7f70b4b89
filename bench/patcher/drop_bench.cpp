// drop_bench.cpp: a drop of 100 files, each made a box by its action, in one transaction, against the
// same 100 boxes made by "newobjects" in one transaction; both into an empty patcher, which is not timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/patcher_up.h"
#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/drops/jpatcher_drag.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"

namespace {

// Times two ways of putting kFiles boxes into a fresh patcher. The first imitates a drag: bench
// items play the files, a bench view points at the patcher, and one message per file carries the
// drag, an index and the view. The second hands prepared box dictionaries to the controller in a
// single call. Both start with drops_up, and each pass checks the box count outside the timing.
constexpr int kFiles = 100;

struct Item {
    object ob;
    symbol *name;
    symbol *dragrole;
};

struct View {
    object ob;
    object *patcher;
    char locked;
};

void item_getname(Item *x, symbol **name) { *name = x->name; }

// The static initializer runs the body once however many benchmarks call it. patcher_up comes
// first so that the patcher class exists when class_findbyname looks it up for the drag
// registration.
void drops_up()
{
    static const bool done = [] {
        vorl::bench::patcher_up();
        jdrag_initclass();
        jpatcher_register_drag(class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher));
        return true;
    }();
    (void)done;
}

vorlclass *item_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("bench_dragitem", nullptr, nullptr, sizeof(Item), nullptr, 0);
        class_addmethod(k, vorl::as_method(item_getname), "getname", AT_DIRECT, 0);
        // The attribute reaches the field by its byte offset, so the type symbol given here has to
        // agree with the field's declared type.
        class_addattr(k, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(Item, dragrole))));
        return k;
    }();
    return c;
}

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("bench_dropview", nullptr, nullptr, sizeof(View), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(View, patcher))));
        class_addattr(k, static_cast<object *>(attr_offset_new("locked", _common_symbols->s_char, 0, nullptr, nullptr,
                                                               offsetof(View, locked))));
        return k;
    }();
    return c;
}

std::string file_name(int i) { return "take " + std::to_string(i) + ".js"; }

_jpatcher *empty_patcher() { return vorl::bench::patcher_from_text(R"({"patcher":{"boxes":[],"lines":[]}})"); }

void BM_DropOf100Files(benchmark::State &state)
{
    drops_up();
    std::vector<Item *> items;
    for (int i = 0; i < kFiles; ++i) {
        auto *item = static_cast<Item *>(object_alloc(item_class()));
        item->name = gensym(file_name(i).c_str());
        item->dragrole = gensym("javascript");
        items.push_back(item);
    }
    auto *view = static_cast<View *>(object_alloc(view_class()));
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        // One view serves all the passes, so it is pointed at the new patcher each time; the
        // previous patcher has already been freed.
        view->patcher = &p->p_ob;
        t_jdrag *drag = jdrag_new();
        for (Item *item : items)
            jdrag_addsource(drag, &item->ob, nullptr);
        state.ResumeTiming();
        jpatchercontroller_begintransaction(p->controller, "drop");
        // The index goes in a pointer-sized argument and runs from 0 to 99, the order in which the
        // sources were added.
        for (long i = 0; i < kFiles; ++i)
            object_method(p, gensym("drag_javascript_js"), drag, reinterpret_cast<void *>(i), view, nullptr);
        jpatchercontroller_endtransaction(p->controller);
        state.PauseTiming();
        if (linklist_getsize(p->boxes) != kFiles)
            state.SkipWithError("the drop made a wrong number of boxes");
        object_free(p);
        state.ResumeTiming();
    }
    // Called for its effect, with the result unused: it comes before the items that the last
    // pass's drag was given as sources are freed.
    jdrag_new();
    object_free(view);
    for (Item *item : items)
        object_free(item);
}
BENCHMARK(BM_DropOf100Files)->Unit(benchmark::kMicrosecond);

void BM_NewObjectsOf100Boxes(benchmark::State &state)
{
    drops_up();
    // Slot 0 holds the flags and the box holders follow from slot 1, which is why the freeing loop
    // at the end starts at 1.
    std::vector<atom> boxes(1);
    atom_setlong(boxes.data(), 0);
    for (int i = 0; i < kFiles; ++i) {
        _dictionary *box = dictionary_new();
        dictionary_appendsym(box, gensym("vorlclass"), gensym("newobj"));
        // The quotes keep the file name one argument despite its space: for i = 0 the text is js
        // "take 0.js".
        dictionary_appendsym(box, _common_symbols->s_text, gensym(("js \"" + file_name(i) + "\"").c_str()));
        atom at[2];
        // Each box lies 25 further right and down than the one before, so no two share a position:
        // box 0 is at 100, 50 and box 99 at 2575, 2525.
        atom_setfloat(at, 100 + 25 * i);
        atom_setfloat(at + 1, 50 + 25 * i);
        dictionary_appendatoms(box, _common_symbols->s_patching_position, 2, at);
        _dictionary *holder = dictionary_new();
        dictionary_appenddictionary(holder, gensym("box"), reinterpret_cast<object *>(box));
        atom a;
        atom_setobj(&a, holder);
        boxes.push_back(a);
    }
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        state.ResumeTiming();
        jpatchercontroller_begintransaction(p->controller, "drop");
        // The same dictionaries are passed in every pass, so this call must leave them intact;
        // they are freed only after the loop.
        jpatchercontroller_newobjects_imp(p->controller, _common_symbols->s_newobjects, static_cast<long>(boxes.size()),
                                          boxes.data());
        jpatchercontroller_endtransaction(p->controller);
        state.PauseTiming();
        if (linklist_getsize(p->boxes) != kFiles)
            state.SkipWithError("newobjects made a wrong number of boxes");
        object_free(p);
        state.ResumeTiming();
    }
    for (size_t i = 1; i < boxes.size(); ++i)
        object_free(atom_getobj(&boxes[i]));
}
BENCHMARK(BM_NewObjectsOf100Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
