// threads_test.cpp: classes are found and their methods looked up from any thread while the main
// thread goes on registering.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kernel/class/class_support.h"

namespace vorl::test {
namespace {

// Four readers repeat their lookups while the main thread registers 60 classes. "threaded_big" is
// registered before they start, so every lookup of it must succeed throughout.
TEST(Threads, LookupsRunWhileClassesAreRegistered)
{
    start_obex();
    vorlclass *big = class_with_methods("threaded_big", 40);
    ASSERT_EQ(class_register(_common_symbols->s_box, big), 0);
    constexpr int registered = 60;
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // Readers count failures in an atomic and leave the checking to the main thread.
        readers.emplace_back([&, t] {
            symbol *own_space = gensym(("threadspace" + std::to_string(t)).c_str());
            while (!done.load(std::memory_order_acquire)) {
                if (class_getifloaded(_common_symbols->s_box, gensym("threaded_big")) != big)
                    failures.fetch_add(1);
                // Steps of 7 try the methods 0, 7, 14, 21, 28 and 35 of the 40.
                for (int i = 0; i < 40; i += 7) {
                    const messlist *m = class_lookup_entry(big, gensym(selector_name(i).c_str()));
                    if (!m || m->fn != numbered_method(i))
                        failures.fetch_add(1);
                }
                // Lookups in namespaces nobody made yet make their tables.
                if (class_getifloaded(own_space, gensym("threaded_big")) ||
                    class_getifloaded(gensym("sharedspace"), gensym("nothing")))
                    failures.fetch_add(1);
                // The result is ignored: "threaded_0" goes into "sharedspace", so this only runs
                // the case-free search over box while it grows.
                class_getifloaded_casefree(_common_symbols->s_box, gensym("THREADED_0"));
            }
        });
    }
    std::vector<vorlclass *> made;
    for (int i = 0; i < registered; ++i) {
        const std::string name = "threaded_" + std::to_string(i);
        made.push_back(class_with_methods(name.c_str(), i % 30));
        // Odd numbers go into box and even ones into "sharedspace", which the readers may be
        // creating at the same moment. EXPECT is used because returning early would destroy
        // threads not yet joined and end the process.
        EXPECT_EQ(class_register(i % 2 ? _common_symbols->s_box : gensym("sharedspace"), made.back()), 0);
    }
    done.store(true, std::memory_order_release);
    for (auto &reader : readers)
        reader.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < registered; ++i)
        EXPECT_EQ(class_getifloaded(i % 2 ? _common_symbols->s_box : gensym("sharedspace"),
                                    gensym(("threaded_" + std::to_string(i)).c_str())),
                  made[i]);
}

}  // namespace
}  // namespace vorl::test
