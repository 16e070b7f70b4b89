// parameter_mode_bench.cpp: what parameter mode costs a box. Loading a patcher of 10000 boxes of a class
// that reports and takes a value, saved with parameter mode on, against the same patcher saved with it
// off, with scripting names and without (a parameter box without one is given one, numbered to be
// unique, and numbering the n-th costs n lookups: without names 1000 boxes show the growth); and reading a parameter property through its twin on the box (_parameter_longname) against a
// plain symbol attribute of the same box, 1000 reads an iteration (a run of 1000 iterations is 10^6).
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "parameters/object/object_parameter.h"
#include "parameters_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

struct Valued {
    object ob;
    void *obex;
    double value;
    symbol *label;
};

long valued_get(Valued *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, x->value);
    *ac = 1;
    return 0;
}

long valued_set(Valued *x, long ac, atom *av)
{
    if (ac > 0)
        x->value = atom_getfloat(av);
    return 0;
}

void *valued_new(symbol *, long, atom *);

vorlclass *g_class = nullptr;

void *valued_new(symbol *, long, atom *)
{
    auto *x = static_cast<Valued *>(object_alloc(g_class));
    if (x)
        x->label = gensym("level");
    return x;
}

void up()
{
    static const bool done = [] {
        vorl::bench::parameters_up();
        using vorl::as_method;
        g_class = class_new("bench_valued", as_method(valued_new), nullptr, sizeof(Valued), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(g_class, offsetof(Valued, obex));
        class_addmethod(g_class, as_method(valued_get), "getvalueof", AT_DIRECT, 0);
        class_addmethod(g_class, as_method(valued_set), "setvalueof", AT_DIRECT, 0);
        class_addattr(g_class, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr,
                                                                     nullptr, offsetof(Valued, label))));
        class_register(_common_symbols->s_box, g_class);
        return true;
    }();
    (void)done;
}

// The boxes have scripting names when named is set; a box in parameter mode without one is given one,
// its class name numbered to be unique in the patcher.
std::string patcher_text(int boxes, int enable, bool named)
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (int i = 0; i < boxes; ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) +
                (named ? R"(","varname":"v)" + std::to_string(i) : std::string()) +
                R"(","vorlclass":"newobj","text":"bench_valued","patching_rect":[)" + std::to_string(i % 100 * 70) +
                "," + std::to_string(i / 100 * 40) + R"(,60,20],"saved_object_attributes":{"parameter_enable":)" +
                std::to_string(enable) + "}}}";
    return text + "]}}";
}

void BM_load(benchmark::State &state)
{
    up();
    const int boxes = static_cast<int>(state.range(1));
    const std::string text = patcher_text(boxes, static_cast<int>(state.range(0)), state.range(2) != 0);
    {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        t_jbox *b = p ? jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(("b" + std::to_string(boxes - 1)).c_str())) : nullptr;
        object *x = b ? jbox_getobject(b) : nullptr;
        const long mode = x ? object_attr_getlong(x, gensym("parameter_enable")) : -1;
        if (p)
            object_free(p);
        if (mode != state.range(0)) {
            state.SkipWithError(("the boxes are not in the parameter mode they were saved in: " +
                                 std::to_string(mode)).c_str());
            return;
        }
    }
    for (auto _ : state) {
        object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        object_free(p);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(state.range(0) ? "parameter mode on" : "parameter mode off") +
                   (state.range(2) ? ", named boxes" : ", boxes without names"));
}
// Arguments: parameter mode, boxes, whether the boxes have scripting names.
BENCHMARK(BM_load)
    ->Args({1, 10000, 1})
    ->Args({0, 10000, 1})
    ->Args({1, 1000, 0})
    ->Args({0, 1000, 0})
    ->Args({1, 10000, 0})
    ->Args({0, 10000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_read(benchmark::State &state)
{
    up();
    auto *x = static_cast<Valued *>(valued_new(nullptr, 0, nullptr));
    object_attr_setlong(x, gensym("parameter_enable"), 1);
    object_attr_setsym(x, gensym("_parameter_longname"), gensym("level"));
    symbol *name = gensym(state.range(0) ? "_parameter_longname" : "label");
    atom a;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            long ac = 1;
            atom *av = &a;
            object_attr_getvalueof(x, name, &ac, &av);
            benchmark::DoNotOptimize(a);
        }
    if (atom_getsym(&a) != gensym("level"))
        state.SkipWithError("the read gave another name");
    state.SetLabel(state.range(0) ? "twin _parameter_longname" : "plain attribute");
    object_free(x);
}
BENCHMARK(BM_read)->Arg(1)->Arg(0);

}  // namespace
