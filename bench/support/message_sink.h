// message_sink.h: what the benchmarks of message text share: a receiver bound to a name, with one
// method of a long, a float and a symbol, and the text of many messages to it.
#pragma once

#include <string>

#include "kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace vorl::bench {

struct MessageSink {
    object ob;
    long total;
};

inline void *message_sink_take(MessageSink *x, long n, double f, symbol *)
{
    x->total += n + static_cast<long>(f);
    return nullptr;
}

// The kernel as far as message buffers need it, and a sink bound to the name, taking "take".
inline void bind_message_sink(const char *name)
{
    kernel_up();
    charset_init();
    symbol *s = gensym(name);
    if (s->thing)
        return;
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(MessageSink), nullptr, 0);
    class_addmethod(c, vorl::as_method(message_sink_take), "take", AT_LONG, AT_FLOAT, AT_SYMBOL, 0);
    s->thing = object_alloc(c);
}

// count messages "name take <i> 2.5 name<i % 100>;" on lines of their own.
inline std::string message_sink_text(const char *name, long count)
{
    std::string text;
    for (long i = 0; i < count; ++i)
        text += std::string(name) + " take " + std::to_string(i) + " 2.5 name" + std::to_string(i % 100) + ";\n";
    return text;
}

}  // namespace vorl::bench
