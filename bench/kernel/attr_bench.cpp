// attr_bench.cpp: reading and writing a long attribute by name, for an attribute that holds its value
// and for one at an offset in the owner, applying a creation-argument list of 20 "@name value" pairs,
// reading a property of an attribute, asking whether an attribute is shown, and an attribute's
// display text; with the allocations each loop makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_count.h"
#include "../support/kernel_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

constexpr long pair_count = 20;

struct Owner {
    object ob;
    void *obex;
    long slots[pair_count];
};

enum Kind : long { value_kind = 0, offset_kind = 1 };

std::string slot_name(long i) { return "slot" + std::to_string(i); }

// A registered class with a value attribute "held", and an offset attribute per slot.
vorlclass *owner_class()
{
    vorl::bench::kernel_up();
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bench_attr_owner", nullptr, nullptr, sizeof(Owner), nullptr, 0);
        class_obexoffset_set(made, offsetof(Owner, obex));
        class_addattr(made, static_cast<object *>(attribute_new("held", _common_symbols->s_long, 0, nullptr, nullptr)));
        class_attr_addattr_parse(made, "held", "order", _common_symbols->s_long, 0, "3");
        for (long i = 0; i < pair_count; ++i)
            class_addattr(made, static_cast<object *>(attr_offset_new(slot_name(i).c_str(), _common_symbols->s_long, 0,
                                                                      nullptr, nullptr,
                                                                      long(offsetof(Owner, slots) + i * sizeof(long)))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

symbol *attribute_of(Kind kind) { return gensym(kind == value_kind ? "held" : "slot0"); }

void report(benchmark::State &state, const vorl::bench::AllocationCount &allocations)
{
    allocations.report(state);
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// range(0): 0 a value attribute, 1 an offset attribute.
void BM_object_attr_getlong(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    symbol *name = attribute_of(Kind(state.range(0)));
    object_attr_setlong(x, name, 7);
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_attr_getlong(x, name));
    report(state, allocations);
    object_free(x);
}
BENCHMARK(BM_object_attr_getlong)->ArgName("offset")->Arg(value_kind)->Arg(offset_kind);

void BM_object_attr_setlong(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    symbol *name = attribute_of(Kind(state.range(0)));
    long n = 0;
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_attr_setlong(x, name, ++n));
    report(state, allocations);
    object_free(x);
}
BENCHMARK(BM_object_attr_setlong)->ArgName("offset")->Arg(value_kind)->Arg(offset_kind);

// A box's arguments: two of the constructor's own, then "@slotN N" for every slot.
void BM_attr_args_process(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    std::vector<atom> args(2);
    atom_setlong(&args[0], 1);
    atom_setlong(&args[1], 2);
    for (long i = 0; i < pair_count; ++i) {
        atom name{};
        atom value{};
        atom_setsym(&name, gensym(("@" + slot_name(i)).c_str()));
        atom_setlong(&value, i);
        args.push_back(name);
        args.push_back(value);
    }
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        attr_args_process(x, static_cast<short>(args.size()), args.data());
    allocations.report(state);
    state.counters["lists_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    object_free(x);
}
BENCHMARK(BM_attr_args_process);

void BM_object_attr_attr_getlong(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    symbol *held = gensym("held");
    symbol *order = gensym("order");
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_attr_attr_getlong(x, held, order));
    report(state, allocations);
    object_free(x);
}
BENCHMARK(BM_object_attr_attr_getlong);

void BM_object_attr_inspectable(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    symbol *held = gensym("held");
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_attr_inspectable(x, held));
    report(state, allocations);
    object_free(x);
}
BENCHMARK(BM_object_attr_inspectable);

// The display text of a value of 16 longs into the caller's buffer, at most 8 of them shown.
void BM_attr_gettext(benchmark::State &state)
{
    auto *x = static_cast<object *>(object_alloc(owner_class()));
    auto *attr = static_cast<_attr *>(attribute_new("shown", _common_symbols->s_long, 0, nullptr, nullptr));
    std::vector<atom> value(16);
    for (long i = 0; i < long(value.size()); ++i)
        atom_setlong(&value[i], i * 1000);
    attribute_method_set(x, reinterpret_cast<_attribute *>(attr), long(value.size()), value.data());
    char buffer[256];
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        long size = sizeof buffer;
        char *text = buffer;
        benchmark::DoNotOptimize(attr_gettext(attr, x, &size, &text, 8, 0, 0));
    }
    report(state, allocations);
    object_free(attr);
    object_free(x);
}
BENCHMARK(BM_attr_gettext);

}  // namespace
