// array_stream.cpp: "array.stream" and its alias "array.tuplewise", a sliding window over a stream of
// values: every element received enters the window, the oldest leaves once the window is longer than
// its length, and a full window goes out after each element (with whether it is full, or with the
// number of full windows sent so far).
#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "vorl/oldstyle.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

constexpr long in_values = 0;
constexpr long out_window = arrayobj_max_ports;

struct Stream {
    object ob;
    long length;  // N: its sign says where elements enter, its low 32 bits how many the window holds
    void *proxy;
    outlet *count;  // stream: 1 when full; tuplewise: the index of the full window
    long windows;   // tuplewise: the index sent with the next full window
    char tuplewise;
};

vorlclass *s_stream = nullptr;

long window_size(long n)
{
    const int64_t low = static_cast<int32_t>(n);
    return static_cast<long>(low < 0 ? -low : low);
}

void *stream_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Stream *>(object_alloc(s_stream));
    if (!x)
        return nullptr;
    x->tuplewise = name == gensym("array.tuplewise");
    x->length = argc > 0 ? atom_getlong(argv) : 0;
    x->count = intout(x);
    arrayobj_setupobject(&x->ob);
    x->proxy = proxy_new(x, 1, nullptr);
    return x;
}

void stream_free(Stream *x) { object_free(x->proxy); }

// After a step the window's length c was read under the lock: the full flag or the window's index,
// then the window when it is full.
void report(Stream *x, long c)
{
    const bool full = c >= window_size(x->length);
    if (!x->tuplewise)
        outlet_int(x->count, full ? 1 : 0);
    else if (full)
        outlet_int(x->count, x->windows++);
    if (full)
        arrayobj_send_outlets(&x->ob);
}

// The element enters the window, which is trimmed to its size.
void enter(const Stream *x, _atomarray *window, const atom &element)
{
    const long size = window_size(x->length);
    if (x->length >= 0) {
        atomarray_appendatoms_nolock(window, 1, &element);
        if (window->count > size)
            atomarray_deleteindex_nolock(window, 0, 1);
    } else {
        atomarray_prependatoms_nolock(window, 1, &element);
        if (window->count > size)
            atomarray_deleteindex_nolock(window, static_cast<long>(window->count) - 1, 1);
    }
}

// Moves the input's element at index into the window. The input's slot is left holding no object, so
// that a value stored into the input during an output cannot free what the window now owns.
void step(const Stream *x, _atomarray *in, long index, _atomarray *window)
{
    enter(x, window, in->atoms[index]);
    atom_setlong(&in->atoms[index], 0);
}

void stream_bang(Stream *x)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 1);
    _atomarray *in = h.arrays[in_values];
    _atomarray *window = h.arrays[out_window];
    if (!in || !window) {
        arrayobj_unlock(&x->ob, &h);
        return;
    }
    if (in->count == 0) {
        const long c = static_cast<long>(window->count);
        arrayobj_unlock(&x->ob, &h);
        report(x, c);
        return;
    }
    // The input is walked by index and emptied with its last element; an input that a receiver
    // replaced during an output ran its own bang and was consumed there, which ends this walk.
    for (long i = 0;; ++i) {
        step(x, in, i, window);
        const long c = static_cast<long>(window->count);
        const bool last = i + 1 >= static_cast<long>(in->count);
        if (last)
            atomarray_dispose_nolock(in);
        arrayobj_unlock(&x->ob, &h);
        report(x, c);
        if (last)
            return;
        h = {};
        arrayobj_lock_direct(&x->ob, &h, 1, 1);
        if (i + 1 >= static_cast<long>(in->count)) {
            atomarray_dispose_nolock(in);
            arrayobj_unlock(&x->ob, &h);
            return;
        }
    }
}

void stream_clear(Stream *x)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 0, 1);
    if (h.arrays[out_window])
        atomarray_dispose_nolock(h.arrays[out_window]);
    x->windows = 0;
    arrayobj_unlock(&x->ob, &h);
    if (!x->tuplewise)
        outlet_int(x->count, 0);
}

// A number at the left inlet is a one-element input; at the right inlet, the new window length.
void stream_number(Stream *x, const atom &a)
{
    if (proxy_getinlet(&x->ob) == 1) {
        x->length = atom_getlong(&a);
        stream_clear(x);
        return;
    }
    // An input of one element, consumed by its bang at once: it goes straight into the window.
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 0, 1);
    _atomarray *window = h.arrays[out_window];
    if (window)
        enter(x, window, a);
    const long c = window ? static_cast<long>(window->count) : 0;
    arrayobj_unlock(&x->ob, &h);
    if (window)
        report(x, c);
}

void stream_helpname(Stream *x, char *buffer)
{
    arr::write_helpname(gensym(x->tuplewise ? "array.tuplewise" : "array.stream"), buffer);
}

void stream_assist(Stream *x, void *, long m, long a, char *s)
{
    char full[128];
    std::snprintf(full, sizeof full, "1 if %ld elements are defined", window_size(x->length));
    arr::assist_from(m, a, {"array in", "length in"},
                     {"streamed array out",
                      x->tuplewise ? "0-based output index since the last clear message was received" : full},
                     s);
}

}  // namespace

void array_stream_initclass()
{
    // Numbers are the stream's own: int and float skip the array inputs.
    s_stream = arr::op_class({"array.stream", as_method(stream_new), as_method(stream_free), sizeof(Stream), 1, 1,
                              as_method(stream_bang), as_method(stream_assist), AT_VARARGS},
                             [](vorlclass *c) {
                                 class_addmethod(c, as_method(stream_clear), "clear", 0);
                                 arr::add_number_methods<Stream, stream_number>(c);
                                 class_addmethod(c, as_method(stream_helpname), "helpname", AT_DIRECT, 0);
                             },
                             0x1 | 0x2);
    class_alias(s_stream, gensym("array.tuplewise"));
}
