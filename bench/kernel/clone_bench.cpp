// clone_bench.cpp: the generic clone of an object with 0, 2 and 8 attributes of its own (clone and
// free in pairs), and a message sent through a reference against the same message sent directly.
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "../support/kernel_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

// Measures cloning and message sending on a small registered class whose instances start with an
// object header, which lets the same pointer serve as object or Thing. thing_class builds and
// registers that class on first use and returns the same pointer afterwards; it reads
// _common_symbols, so both benchmarks call kernel_up before it. The clone benchmark adds
// attributes to one instance and copies it repeatedly, while message_to sends "poke" to a target
// either directly or through a reference.
struct Thing {
    object ob;
    long fields[4];
};

vorlclass *thing_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bench_clone_thing", nullptr, nullptr, sizeof(Thing), nullptr, 0);
        class_addmethod(made, vorl::as_method(+[](Thing *x, long n) -> void * {
                            x->fields[0] += n;
                            return nullptr;
                        }),
                        "poke", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void BM_object_clone_generic(benchmark::State &state)
{
    vorl::bench::kernel_up();
    auto *x = static_cast<object *>(object_alloc(thing_class()));
    // Attributes go on the instance, not the class, under distinct names: range(0) of 2 adds "a0"
    // and "a1", and 0 skips the loop, giving the cost of a bare clone.
    for (long i = 0; i < state.range(0); ++i) {
        const std::string name = "a" + std::to_string(i);
        void *attr = attribute_new(name.c_str(), _common_symbols->s_long, 0, nullptr, nullptr);
        object_addattr(x, static_cast<object *>(attr));
    }
    for (auto _ : state) {
        void *copy = object_clone_generic(x);
        benchmark::DoNotOptimize(copy);
        object_free(copy);
    }
    state.SetItemsProcessed(state.iterations());
    object_free(x);
}

void message_to(benchmark::State &state, bool through_reference)
{
    vorl::bench::kernel_up();
    auto *target = static_cast<object *>(object_alloc(thing_class()));
    // The reference is made in the direct case too, so both variants run with the same objects
    // alive and differ only in the receiver.
    object *ref = object_reference_new(target);
    object *receiver = through_reference ? ref : target;
    // Looked up once, so the loop times the send without the interning of the name.
    symbol *poke = gensym("poke");
    for (auto _ : state)
        benchmark::DoNotOptimize(vorl::call_method(receiver, poke, 1L));
    state.SetItemsProcessed(state.iterations());
    object_free(ref);
    object_free(target);
}

void BM_message_direct(benchmark::State &state) { message_to(state, false); }
void BM_message_through_reference(benchmark::State &state) { message_to(state, true); }

BENCHMARK(BM_object_clone_generic)->Arg(0)->Arg(2)->Arg(8);
BENCHMARK(BM_message_direct);
BENCHMARK(BM_message_through_reference);

}  // namespace
