// value_posting.cpp: posting whole values to the console: a named string, an atom array as JSON and
// a dictionary as its plain text. These lines are never cut, so each is built in a block of its own
// size.
#include "kernel/dictionary/value_posting.h"

#include <cstdio>
#include <cstring>

#include "kernel/base/method_call.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/namedvalue.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kValueFlags = 23;  // the formatted lines' flags, and the mark of a whole value

// "<what> <name> = <quote><text><quote>" in a new block, the name "<unknown>" for a value not
// registered; null when no block can be had.
char *value_line(const char *what, symbol *name, const char *text, const char *quote)
{
    const char *shown = name ? name->name : "<unknown>";
    const std::size_t size =
        std::strlen(what) + std::strlen(shown) + std::strlen(text) + 2 * std::strlen(quote) + sizeof " " + sizeof " = ";
    auto *line = static_cast<char *>(sysmem_newptr(size));
    if (line)
        std::snprintf(line, size, "%s %s = %s%s%s", what, shown, quote, text, quote);
    return line;
}

// Posts a block whole and frees it; nothing for a null block.
void post_block(object *x, long kind, char *text)
{
    if (!text)
        return;
    vorlcore_object_poststring(x, kind, kValueFlags, text);
    sysmem_freeptr(text);
}

}  // namespace

void object_poststringobj(object *x, _string *s, long kind)
{
    if (!s)
        return;
    symbol *name = stringobj_namefromptr(&s->ob);
    char *line = nullptr;
    {
        vorl::strings::ReadGuard hold(s);
        const char *text = string_getptr(s);
        line = value_line("string", name, text ? text : "", "\"");
    }
    post_block(x, kind, line);
}

void object_postatomarray(object *x, _atomarray *a, long kind)
{
    if (!a)
        return;
    if (const std::optional<std::string> text = vorl::dictionary::atomarray_serialised(a))
        post_block(x, kind, value_line("array", arrayobj_namefromptr(&a->ob), text->c_str(), ""));
}

void object_postdictionary(object *x, _dictionary *d, long kind)
{
    char *text = nullptr;
    if (dictionary_stringify(d, &text) != VORL_ERR_NONE)
        return;
    if (*text)
        vorlcore_object_poststring(x, kind, kValueFlags, text);
    sysmem_freeptr(text);
}

namespace vorl::dictionary {

std::optional<std::string> atomarray_serialised(_atomarray *a)
{
    static symbol *const writeatomarray = gensym("writeatomarray");
    if (!a)
        return std::nullopt;
    auto *writer = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_jsonwriter));
    if (!writer)
        return std::nullopt;
    std::optional<std::string> text;
    char **output = nullptr;
    if (!vorl::call_method(writer, writeatomarray, a) && !vorl::call_method(writer, _common_symbols->s_getoutput, &output) &&
        output && *output)
        text = *output;
    object_free(writer);  // and its output with it
    return text;
}

}  // namespace vorl::dictionary
