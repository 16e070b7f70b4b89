// value_sink.h: a receiver for the benchmarks of value boxes ("array", "string") that counts the values
// it is sent by name, taking them as a value-aware class does: with no conversion to lists; it counts
// the numbers it gets too.
#pragma once

#include "counting_box.h"

namespace vorl::bench {

struct ValueSink {
    object ob;
    long count;
};

inline void value_sink_value(ValueSink *x, symbol *, long, atom *) { ++x->count; }

// The sink's class, made once with the built-in classes.
inline vorlclass *value_sink_class()
{
    static vorlclass *const c = [] {
        counting_sink_class();
        vorlclass *k = class_new("benchvaluesink", nullptr, nullptr, sizeof(ValueSink), nullptr, 0);
        class_addmethod(k, vorl::as_method(value_sink_value), "string", AT_VARARGS, 0);
        class_addmethod(k, vorl::as_method(value_sink_value), "array", AT_VARARGS, 0);
        class_addmethod(k, vorl::as_method(value_sink_value), "int", AT_VARARGS, 0);
        k->flags |= CLASS_FLAG_BY_REFERENCE;
        return k;
    }();
    return c;
}

// A new sink with its count at 0.
inline ValueSink *value_sink_new()
{
    auto *x = static_cast<ValueSink *>(object_alloc(value_sink_class()));
    x->count = 0;
    return x;
}

}  // namespace vorl::bench
