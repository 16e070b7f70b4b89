// counting_box.h: what the benchmarks of built-in boxes share: the built-in classes brought up, and a
// box made from its text as an object box makes it, with one counting sink on all of its outlets.
#pragma once

#include <cstdint>

#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel_up.h"
#include "objects/internals/internals.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/jpatcher_class.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::bench {

// Counts every message it gets.
struct CountingSink {
    object ob;
    long count;
};

inline void counting_sink_bang(CountingSink *x) { ++x->count; }
inline void counting_sink_int(CountingSink *x, int64_t) { ++x->count; }
inline void counting_sink_float(CountingSink *x, double) { ++x->count; }
inline void counting_sink_anything(CountingSink *x, symbol *, long, atom *) { ++x->count; }

// The sink's class, made once with the built-in classes it needs.
inline vorlclass *counting_sink_class()
{
    static vorlclass *const c = [] {
        kernel_up();
        qnew_init();
        jpatcher_initclass();
        jpatchercontroller_initclass();
        internals_initclass();
        using vorl::as_method;
        vorlclass *k = class_new("benchcountingsink", nullptr, nullptr, sizeof(CountingSink), nullptr, 0);
        class_addmethod(k, as_method(counting_sink_bang), "bang", 0);
        class_addmethod(k, as_method(counting_sink_int), "int", AT_LONG, 0);
        class_addmethod(k, as_method(counting_sink_float), "float", AT_FLOAT, 0);
        class_addmethod(k, as_method(counting_sink_anything), "list", AT_VARARGS, 0);
        class_addmethod(k, as_method(counting_sink_anything), "anything", AT_VARARGS, 0);
        return k;
    }();
    return c;
}

// A box made from its text ("route 0 2") with one sink on all of its outlets.
struct CountedBox {
    object *box = nullptr;
    CountingSink *counter = nullptr;

    explicit CountedBox(const char *text)
    {
        counter = static_cast<CountingSink *>(object_alloc(counting_sink_class()));
        long argc = 0;
        atom *argv = nullptr;
        atom_setparse(&argc, &argv, text);
        box = object_new_typed(_common_symbols->s_box, atom_getsym(argv), argc - 1, argv + 1);
        sysmem_freeptr(argv);
        for (int64_t n = 0; n < outlet_count(box); ++n)
            outlet_add(outlet_nth(box, n), counter);
    }
    ~CountedBox()
    {
        object_free(box);
        object_free(counter);
    }
    CountedBox(const CountedBox &) = delete;
    CountedBox &operator=(const CountedBox &) = delete;
};

}  // namespace vorl::bench
