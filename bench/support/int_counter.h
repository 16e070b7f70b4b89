// int_counter.h: an object that adds up the integers it receives, for benchmarks to connect outlets to.
#pragma once

#include <cstdint>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/object.h"

namespace vorl::bench {

struct IntCounter {
    object ob;
    int64_t sum;
};

inline void int_counter_int(IntCounter *x, int64_t n) { x->sum += n; }

// A new counter (its class made on first use); free it with object_free.
inline IntCounter *new_int_counter()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("benchcounter", nullptr, nullptr, sizeof(IntCounter), nullptr, 0);
        class_addmethod(made, vorl::as_method(int_counter_int), "int", AT_LONG, 0);
        return made;
    }();
    return static_cast<IntCounter *>(object_alloc(c));
}

}  // namespace vorl::bench
