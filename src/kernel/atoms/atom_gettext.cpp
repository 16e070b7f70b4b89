// atom_gettext.cpp: atom lists as text for people: one text for display and export (floats at a
// chosen precision, symbols quoted and escaped as the flags ask, objects by the text they give for
// themselves), and one atom's text for messages to the user and debugging views ("(end)", two decimals
// for floats, class names) in result buffers of the calling thread.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/method_call.h"
#include "kernel/base/object_valid.h"
#include "vorl/atomprint.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Atom lists as one text for display and export: floats at a chosen precision,
// symbols quoted and escaped as the flags ask, objects by the text they give for themselves.
namespace {

constexpr long max_precision = 256;

long default_precision(long flags)
{
    if (flags & ATOMTEXT_PRECISION_12)
        return 12;
    return flags & ATOMTEXT_PRECISION_2 ? 2 : 6;
}

void append_float(std::string &out, double value, long precision, long flags)
{
    std::array<char, 1024> text;  // a fixed double has at most 309 integer digits
    const auto format = value > 1e15 ? std::chars_format::scientific : std::chars_format::fixed;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, format, static_cast<int>(precision)).ptr;
    std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
    if (!(flags & ATOMTEXT_KEEP_ZEROS) && written.find('.') != std::string_view::npos &&
        written.find('e') == std::string_view::npos)
        written = written.substr(0, written.find_last_not_of('0') + 1);
    out += written;
}

void append_symbol(std::string &out, const symbol *s, bool dollar, long flags)
{
    if (!s) {
        out += "<unknown>";
        return;
    }
    const char *text = s->name;
    bool quote = false, escape = false;
    if (flags & ATOMTEXT_FORCE_QUOTE)
        quote = escape = true;
    else if (!(flags & ATOMTEXT_NO_QUOTE))
        escape = true, quote = std::strchr(text, ' ') != nullptr;
    if ((flags & ATOMTEXT_QUOTE_NUMERIC) && text_is_numeric(text))
        quote = escape = true;
    if (quote)
        out += '"';
    if (dollar)
        out += '$';
    const std::size_t length = std::strlen(text);
    if (escape && !(flags & ATOMTEXT_NO_ESCAPE)) {
        const char *specials = quote ? "\"\\" : "\"\\,;$";
        for (const char *p = text; *p; ++p) {
            if (std::strchr(specials, *p))
                out += '\\';
            out += *p;
        }
    } else if ((flags & ATOMTEXT_QUOTE_NUMERIC) && escape && length >= 2 && text[0] == '"' && text[length - 1] == '"') {
        std::string copied(length + 6, '\0');
        quotestring_copy(text, copied.data(), 0, 1);
        out += copied.c_str();
    } else {
        out += text;
    }
    if (quote)
        out += '"';
}

void append_object(std::string &out, object *o)
{
    if (!vorl::object_isvalid(o)) {
        out += "<nogood_object>";
        return;
    }
    static symbol *const getvaluetext = gensym("getvaluetext");
    long size = 0;
    char *text = nullptr;
    vorl::call_method(o, getvaluetext, &size, &text);
    if (text) {
        out += text;
        sysmem_freeptr(text);
    } else {
        out += object_classname(o)->name;
    }
}

void append_atom(std::string &out, const atom &a, long precision, long flags)
{
    switch (a.type) {
    case AT_LONG: out += std::to_string(a.value.longval); break;
    case AT_FLOAT: append_float(out, a.value.floatval, precision, flags); break;
    case AT_SYMBOL: append_symbol(out, a.value.sym, false, flags); break;
    case AT_DOLLAR_SYMBOL: append_symbol(out, a.value.sym, true, flags); break;
    case AT_OBJECT: append_object(out, a.value.obj); break;
    case AT_SEMICOLON: out += ';'; break;
    case AT_COMMA: out += ','; break;
    case AT_DOLLAR: out += '$' + std::to_string(a.value.longval); break;
    default: out += "<unknown>"; break;
    }
}

bool is_line_break(char c) { return c == '\r' || c == '\n'; }

// Whether the separator goes between atoms i and i + 1.
bool separated(const atom *av, long i, long flags)
{
    const atom &next = av[i + 1];
    if (next.type == AT_COMMA)
        return false;
    if (!(flags & ATOMTEXT_LINE_BREAKS))
        return true;
    const atom &a = av[i];
    if (a.type == AT_SYMBOL && a.value.sym) {
        const std::size_t n = std::strlen(a.value.sym->name);
        if (n && is_line_break(a.value.sym->name[n - 1]))
            return false;
    }
    const char *next_text = next.type == AT_SYMBOL && next.value.sym ? next.value.sym->name : "";
    return !(is_line_break(next_text[0]) && !next_text[1]);
}

// Hands the text out into the caller's buffer (cut to fit) or a new block.
void hand_out(const std::string &text, long *textsize, char **out)
{
    if (*textsize && *out) {
        if (*textsize > 0) {
            const std::size_t n = std::min(text.size(), static_cast<std::size_t>(*textsize - 1));
            std::memcpy(*out, text.data(), n);
            (*out)[n] = '\0';
        }
        return;
    }
    *out = static_cast<char *>(sysmem_newptr(text.size() + 1));
    *textsize = *out ? static_cast<long>(text.size() + 1) : 0;
    if (*out)
        std::memcpy(*out, text.c_str(), text.size() + 1);
}

}  // namespace

vorl_err atom_gettext_imp(long ac, const atom *av, long *textsize, char **text, long flags, long precision)
{
    if (ac < 0 || (ac && !av) || !textsize || !text)
        return VORL_ERR_GENERIC;
    if (!ac) {
        if (*textsize && *text) {
            if (*textsize > 0)
                **text = '\0';
        } else {
            *textsize = 0;
            *text = static_cast<char *>(sysmem_newptrclear(1));
        }
        return 0;
    }
    precision = precision < 0 ? default_precision(flags) : std::min(precision, max_precision);
    std::string out;
    out.reserve(static_cast<std::size_t>(ac) * 64 + 64);
    for (long i = 0; i < ac; ++i) {
        append_atom(out, av[i], precision, flags);
        if (i + 1 < ac && separated(av, i, flags))
            out += flags & ATOMTEXT_COMMAS ? ", " : " ";
    }
    hand_out(out, textsize, text);
    return 0;
}

vorl_err atom_gettext_precision(long ac, const atom *av, long *textsize, char **text, long flags, long precision)
{
    return atom_gettext_imp(ac, av, textsize, text, flags, precision);
}

vorl_err atom_gettext(long ac, const atom *av, long *textsize, char **text, long flags)
{
    return atom_gettext_imp(ac, av, textsize, text, flags, -1);
}

// One atom's text for messages to the user and debugging views ("(end)", two
// decimals for floats, class names), in result buffers of the calling thread.
namespace {

// The two result buffers of a thread, made at its first call: as thread-local arrays they made every
// thread's static block 64 KB larger, and each thread the process starts wrote it whole at its start.
struct ResultBuffers {
    char atom_string[vorl::kAtomTextSize];
    char attostr[vorl::kAtomTextSize];
};

thread_local std::unique_ptr<ResultBuffers> t_results;

// The thread's buffers, or null when there is no memory for them.
ResultBuffers *results()
{
    if (!t_results)
        t_results.reset(new (std::nothrow) ResultBuffers);
    return t_results.get();
}

// How attostr differs from atom_string.
struct Style {
    bool float_digits;      // floats with two decimals, else "?"
    const char *null_name;  // the text of a null object
};

// Writes prefix and text into out, cut to fit; answers out.
const char *put(char *out, std::string_view prefix, std::string_view text)
{
    const std::size_t n = std::min(text.size(), vorl::kAtomTextMax - prefix.size());
    std::memcpy(out, prefix.data(), prefix.size());
    std::memcpy(out + prefix.size(), text.data(), n);
    out[prefix.size() + n] = '\0';
    return out;
}

const char *one_atom_text(long type, const union word &value, Style style, char *out)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    switch (type) {
    case AT_NONE: return put(out, "", "(end)");
    case AT_LONG: return put(out, "", vorl::write_long(value.longval, scratch));
    case AT_FLOAT: return put(out, "", style.float_digits ? vorl::write_fixed(value.floatval, 2, scratch) : "?");
    case AT_SYMBOL: return put(out, "", value.sym ? value.sym->name : "");
    case AT_OBJECT: return put(out, "", value.obj ? object_classname(value.obj)->name : style.null_name);
    case AT_SEMICOLON: return put(out, "", ";");
    case AT_COMMA: return put(out, "", ",");
    case AT_DOLLAR: return put(out, "$", vorl::write_long(value.longval, scratch));
    case AT_DOLLAR_SYMBOL: return put(out, "$", value.sym ? value.sym->name : "");
    default: return put(out, "", "?");
    }
}

}  // namespace

const char *atom_string(const atom *a)
{
    ResultBuffers *buffers = results();
    if (!buffers)
        return "";
    if (!a)
        return put(buffers->atom_string, "", "");
    return one_atom_text(a->type, a->value, Style{true, "NULL"}, buffers->atom_string);
}

const char *attostr(long type, const union word *value)
{
    ResultBuffers *buffers = results();
    if (!buffers)
        return "";
    return one_atom_text(type & 0xFF, value ? *value : word{}, Style{false, ""}, buffers->attostr);
}
