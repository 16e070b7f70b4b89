// saved_script.h: what a "menubar" box writes when it is saved, as text, its lines ended by carriage
// returns as the text form writes them.
#pragma once

#include <string>

#include "vorl/binbuf.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

inline std::string saved_script(object *x)
{
    binbuf *b = binbuf_new();
    object_method(x, gensym("save"), b);
    char **text = nullptr;
    long size = 0;
    binbuf_totext(b, &text, &size);
    std::string out = text ? std::string(*text, static_cast<size_t>(size)) : std::string();
    sysmem_freehandle(text);
    object_free(b);
    return out;
}

}  // namespace vorl::test
