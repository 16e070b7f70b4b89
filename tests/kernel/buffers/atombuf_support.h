// atombuf_support.h: what the atom buffer tests share: buffers parsed from text, their atoms as
// readable text, and receivers bound to names.
#pragma once

#include <cstring>
#include <string>

#include "kernel/buffers/atombuf_internal.h"
#include "kernel/inout/inout_fixture.h"

namespace vorl::test {

inline atombuf *parsed(const char *text)
{
    atombuf *x = nullptr;
    char *t = const_cast<char *>(text);
    atombuf_text(&x, &t, static_cast<long>(std::strlen(text)));
    return x;
}

// Each atom's type and text: "sym:foo", "long:1", "float:2.5", "semi", "comma", "dollar:1",
// "dsym:1x", joined by blanks.
inline std::string described(const atom &a)
{
    switch (a.type) {
    case AT_SYMBOL: return std::string("sym:") + a.value.sym->name;
    case AT_LONG: return "long:" + std::to_string(a.value.longval);
    case AT_FLOAT: return "float:" + atom_text(a);
    case AT_SEMICOLON: return "semi";
    case AT_COMMA: return "comma";
    case AT_DOLLAR: return "dollar:" + std::to_string(a.value.longval);
    case AT_DOLLAR_SYMBOL: return std::string("dsym:") + a.value.sym->name;
    default: return "type:" + std::to_string(a.type);
    }
}

inline std::string described(const atom *atoms, long count)
{
    std::string text;
    for (long i = 0; i < count; ++i)
        text += (i ? " " : "") + described(atoms[i]);
    return text;
}

inline std::string described(const atombuf *x) { return described(x->atoms, x->count); }

// A logging receiver bound to a name for as long as it lives.
struct BoundReceiver {
    Receiver *x;
    symbol *name;
    BoundReceiver(const char *bound_name, const char *log_name)
        : x(new_receiver(receiver_class("evalreceiver", M_ALL), log_name)), name(gensym(bound_name))
    {
        name->thing = x;
    }
    ~BoundReceiver()
    {
        name->thing = nullptr;
        freeobject(&x->ob);
    }
    object *ob() { return &x->ob; }
};

}  // namespace vorl::test
