// registry_bench.cpp: the extension store's fast key against an ordinary one, finding a registered
// name among 100,000, and notifying 10 to 10,000 attached clients.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// One small class plays every part here: the holder of stored values, the owner of a registered
// name, the notifying server and its attached clients. Each benchmark gets its objects through
// client_class, directly or by way of new_client, so the kernel is up before the common symbols
// are read. Setup and freeing stay outside the timed loops.
struct Client {
    object ob;
    long told;
};

void *client_notify(Client *x, symbol *, symbol *, object *, void *)
{
    ++x->told;
    return nullptr;
}

vorlclass *client_class()
{
    vorl::bench::kernel_up();
    utils_init();
    // The static makes the class on the first call only; later calls return the same one.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bench_client", nullptr, nullptr, sizeof(Client), nullptr, 0);
        class_addmethod(made, vorl::as_method(client_notify), "notify", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

Client *new_client() { return static_cast<Client *>(object_alloc(client_class())); }

void BM_obex_lookup_fast_key(benchmark::State &state)
{
    Client *x = new_client();
    object_obex_store(x, _common_symbols->s_pound_P, &x->ob);
    object *value = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_obex_lookup(x, _common_symbols->s_pound_P, &value));
    object_free(x);
}
BENCHMARK(BM_obex_lookup_fast_key);

void BM_obex_lookup_ordinary_key(benchmark::State &state)
{
    Client *x = new_client();
    symbol *key = gensym("bench_key");
    object_obex_storelong(x, key, 1);
    object *value = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_obex_lookup(x, key, &value));
    object_free(x);
}
BENCHMARK(BM_obex_lookup_ordinary_key);

void BM_findregistered_among_100000(benchmark::State &state)
{
    client_class();
    // The benchmark library may call this function several times while it settles the iteration
    // count; the static keeps the 100,000 registrations to one round.
    static std::vector<symbol *> names = [] {
        std::vector<symbol *> made;
        for (int i = 0; i < 100000; ++i) {
            made.push_back(gensym(("bench_name_" + std::to_string(i)).c_str()));
            object_register(_common_symbols->s_nobox, made.back(), &new_client()->ob);
        }
        return made;
    }();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object_findregistered(_common_symbols->s_nobox, names[i]));
        // Since 7919 shares no factor with 100,000, the walk reaches every name before it repeats,
        // out of registration order: the twelfth step lands on 95,028 and the thirteenth wraps to
        // 2,947.
        i = (i + 7919) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_findregistered_among_100000);

// range(0): the number of attached clients.
void BM_object_notify(benchmark::State &state)
{
    Client *server = new_client();
    // The count is part of the name, so each size has its own server name, such as
    // bench_server_10.
    symbol *name = gensym(("bench_server_" + std::to_string(state.range(0))).c_str());
    object_register(_common_symbols->s_nobox, name, &server->ob);
    std::vector<Client *> clients;
    for (long i = 0; i < state.range(0); ++i) {
        clients.push_back(new_client());
        object_attach(_common_symbols->s_nobox, name, &clients.back()->ob);
    }
    symbol *message = gensym("changed");
    for (auto _ : state)
        object_notify(server, message, nullptr);
    // One notify counts as one item per client: with 1,000 clients, each iteration adds 1,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (Client *c : clients)
        object_free(c);
    object_free(server);
}
BENCHMARK(BM_object_notify)->ArgName("clients")->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
