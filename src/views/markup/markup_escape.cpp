// markup_escape.cpp: escaping text for markup.
#include "views/markup/markup_escape.h"

#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Escapes character by character, so "&" in text already escaped is escaped again. "a<b" grows
// from 3 characters to 9, and the block takes 10 with its terminator. The pointer is left null
// when no memory is given.
void markup_escapedtext_util(const char *text, char **copy)
{
    std::string escaped;
    for (const char *c = text ? text : ""; *c; ++c)
        switch (*c) {
        case '&': escaped += "&#0038;"; break;
        case '<': escaped += "&#0060;"; break;
        case '>': escaped += "&#0062;"; break;
        default: escaped += *c;
        }
    *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(escaped.size() + 1)));
    if (*copy)
        std::memcpy(*copy, escaped.c_str(), escaped.size() + 1);
}

namespace {

void markup_escapedtext(object *, const char *text, char **copy)
{
    if (copy)
        markup_escapedtext_util(text, copy);
}

}  // namespace

void markup_addescapedtext(vorlclass *c)
{
    // Checking first keeps a class's own "escapedtext" and makes repeated calls harmless.
    static symbol *const escapedtext = gensym("escapedtext");
    if (c && !class_getmethod_object(c, escapedtext))
        class_addmethod(c, vorl::as_method(markup_escapedtext), "escapedtext", AT_DIRECT, 0);
}
