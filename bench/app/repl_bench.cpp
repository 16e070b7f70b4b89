// repl_bench.cpp: the console's command line and search rows. 100,000 typed lines dispatched to a bound
// target against the same messages sent with object_method_typed; and the viewer's rows rebuilt through
// a search row's class filter against the same 100,000 rows rebuilt through a text filter. The lines'
// reading into atoms alone is measured too, since it is most of a dispatch.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "../support/objects_up.h"
#include "../support/words_text.h"
#include "app/console/genericrepl.h"
#include "app/console/postsource.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindow_eventviewer_model.h"
#include "kernel/base/method_cast.h"
#include "objects/regexp/regexp.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRows = 100000;

// A target that counts what it receives, and a poster with an extension store (so the console tracks
// it) whose class is one of two.
struct Counter {
    object ob;
    void *obex;
    long received;
    symbol *fontname;
    double fontsize;
};

void count(Counter *x, symbol *, long, atom *) { ++x->received; }

vorlclass *counter_class(const char *name)
{
    using vorl::as_method;
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Counter), nullptr, 0);
    class_obexoffset_set(c, offsetof(Counter, obex));
    for (const char *selector : {"int", "float", "list", "anything"})
        class_addmethod(c, as_method(count), selector, AT_VARARGS, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("fontname", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(Counter, fontname))));
    class_addattr(c, static_cast<object *>(attr_offset_new("fontsize", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(Counter, fontsize))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

Counter *new_counter(vorlclass *c)
{
    auto *x = static_cast<Counter *>(object_alloc(c));
    x->fontname = gensym("DejaVu Sans");
    x->fontsize = 12;
    return x;
}

// The typed lines: an int, a float, a list and a message with arguments, in turn.
const char *const kTyped[] = {"target 5", "target 2.5", "target 1 2 3", "target set 1 2"};

struct DispatchFixture {
    object *dispatcher;
    Counter *target;
    std::vector<std::vector<atom>> messages;  // the same lines as atoms, selector first
    DispatchFixture()
    {
        vorl::bench::objects_up();
        dispatcher = genericrepl_initclass();
        target = new_counter(counter_class("repl_bench_target"));
        gensym("target")->thing = target;
        for (const char *line : kTyped) {
            long ac = 0;
            atom *av = nullptr;
            atom_setparse(&ac, &av, line);
            messages.emplace_back(av + 1, av + ac);
            sysmem_freeptr(av);
        }
    }
};

DispatchFixture &dispatch_fixture()
{
    static DispatchFixture *const f = new DispatchFixture;
    return *f;
}

void BM_TypedLinesDispatched(benchmark::State &state)
{
    DispatchFixture &f = dispatch_fixture();
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i)
            genericrepl_exec(f.dispatcher, nullptr, nullptr, kTyped[i & 3], nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(f.target->received);
}
BENCHMARK(BM_TypedLinesDispatched)->Unit(benchmark::kMillisecond);

void BM_SameMessagesTyped(benchmark::State &state)
{
    DispatchFixture &f = dispatch_fixture();
    symbol *const selectors[] = {_common_symbols->s_int, _common_symbols->s_float, _common_symbols->s_list,
                                 gensym("set")};
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) {
            std::vector<atom> &m = f.messages[static_cast<size_t>(i & 3)];
            const bool word = (i & 3) == 3;
            object_method_typed(f.target, selectors[i & 3], static_cast<long>(m.size()) - word, m.data() + word,
                                nullptr);
        }
    benchmark::DoNotOptimize(f.target->received);
}
BENCHMARK(BM_SameMessagesTyped)->Unit(benchmark::kMillisecond);

// The part of a line's dispatch that is the kernel's text reader: the same lines read into atoms.
void BM_SameLinesParsedOnly(benchmark::State &state)
{
    dispatch_fixture();
    std::array<atom, 16> atoms;
    for (auto _ : state)
        for (int i = 0; i < kLines; ++i) {
            long ac = static_cast<long>(atoms.size());
            atom *av = atoms.data();
            atom_setparse(&ac, &av, kTyped[i & 3]);
            benchmark::DoNotOptimize(ac);
        }
}
BENCHMARK(BM_SameLinesParsedOnly)->Unit(benchmark::kMillisecond);

// 100,000 rows posted by two sources of two classes, and a viewer model over them.
struct FilterFixture {
    t_vorlwindow *console;
    vorl::console::VorlWindowEventViewerModel *model;
    FilterFixture()
    {
        vorl::bench::objects_up();
        new juce::ScopedJuceInitialiser_GUI();
        vorlpcre_init();
        vorlwindow_initclass();
        console = vorlwindow_new();
        Counter *sources[] = {new_counter(counter_class("repl_bench_osc")),
                              new_counter(counter_class("repl_bench_lfo"))};
        const std::string &words = vorl::bench::words_text();
        std::vector<PostrowPtr> rows;
        for (int i = 0; i < kRows; ++i) {
            const std::string text = words.substr(static_cast<size_t>(i) * 37 % (words.size() - 64), 40);
            rows.push_back(postrow_new(vorl::console::postsource_of(&sources[i & 1]->ob), gensym(""), 0, 7, text));
        }
        vorlwindow_addrows(console, rows);
        model = new vorl::console::VorlWindowEventViewerModel(console, &sources[0]->ob);
        model->setDestinationWidth(500);
        model->updateData();
    }
};

FilterFixture &filter_fixture()
{
    static FilterFixture *const f = new FilterFixture;
    return *f;
}

// What a search row "Class is repl_bench_osc" gives the viewer: its class list, then a rebuild.
void BM_SearchRowClassFilter(benchmark::State &state)
{
    FilterFixture &f = filter_fixture();
    f.model->setTextFilter("");
    for (auto _ : state) {
        f.model->filter().clearLists();
        f.model->filter().classes.push_back(gensym("repl_bench_osc"));
        f.model->updateData();
        benchmark::DoNotOptimize(f.model->rows().size());
    }
    state.counters["shown"] = static_cast<double>(f.model->rows().size());
    f.model->filter().clearLists();
}
BENCHMARK(BM_SearchRowClassFilter)->Unit(benchmark::kMillisecond);

void BM_TextFilterSameRows(benchmark::State &state)
{
    FilterFixture &f = filter_fixture();
    f.model->filter().clearLists();
    bool flip = false;
    for (auto _ : state) {
        f.model->setTextFilter((flip = !flip) ? "lima" : "LIMA");
        benchmark::DoNotOptimize(f.model->rows().size());
    }
    state.counters["shown"] = static_cast<double>(f.model->rows().size());
    f.model->setTextFilter("");
}
BENCHMARK(BM_TextFilterSameRows)->Unit(benchmark::kMillisecond);

}  // namespace
