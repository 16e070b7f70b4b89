// dictionary_text.cpp: dictionaries as text: written as attribute arguments ("@key value ...")
// from a text or a format, the plain-text form the console shows (one "key: value" line per entry in
// insertion order, nested dictionaries indented three blanks deeper), and the dump printed entry by entry
// on the console or into the log for debugging.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "kernel/atoms/atomtext.h"
#include "kernel/containers/atomarray_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

// Dictionaries written as attribute arguments ("@key value ..."), from a text
// or from a format and its arguments.
_dictionary *dictionary_fromtext(const char *text)
{
    _dictionary *d = dictionary_new();
    long ac = 0;
    atom *av = nullptr;
    atom_setparse(&ac, &av, text);
    if (d && ac > 0)
        attr_args_dictionary(d, static_cast<short>(std::min<long>(ac, std::numeric_limits<short>::max())), av);
    sysmem_freeptr(av);
    return d;
}

_dictionary *dictionary_vsprintf(const char *format, va_list args)
{
    std::array<char, 4096> text;
    if (!format || std::vsnprintf(text.data(), text.size(), format, args) < 0)
        text[0] = '\0';
    return dictionary_fromtext(text.data());
}

_dictionary *dictionary_sprintf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    _dictionary *d = dictionary_vsprintf(format, args);
    va_end(args);
    return d;
}

// The plain-text form of a dictionary that the console shows: one
// "key: value" line per entry in insertion order, nested dictionaries indented three blanks deeper.
namespace {

void write_lines(_dictionary *d, int depth, std::string &out)
{
    dictionary_transaction_lock(d);
    long key_count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &key_count, &keys);
    std::array<char, vorl::kAtomTextSize> scratch;
    for (long k = 0; k < key_count; ++k) {
        out.append(3 * static_cast<std::size_t>(depth), ' ');
        out += keys[k]->name;
        out += ": ";
        long count = 0;
        atom *atoms = nullptr;
        dictionary_getatoms_ext(d, keys[k], 0, &count, &atoms);
        bool line_open = count > 0;
        for (long i = 0; i < count; ++i) {
            if (atomisdictionary(&atoms[i])) {
                out += '\r';
                write_lines(reinterpret_cast<_dictionary *>(atoms[i].value.obj), depth + 1, out);
                line_open = false;
                continue;
            }
            out += vorl::atom_text_flags(atoms[i], 0, scratch);
            if (i + 1 < count)
                out += ' ';
            line_open = true;
        }
        if (line_open || count == 0)
            out += '\r';
    }
    dictionary_freekeys(d, key_count, keys);
    dictionary_transaction_unlock(d);
}

}  // namespace

vorl_err dictionary_stringify(_dictionary *d, char **text)
{
    if (!d || !text)
        return VORL_ERR_GENERIC;
    std::string out;
    write_lines(d, 0, out);
    for (char &c : out)
        if (c == '\r')
            c = '\n';
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    *text = static_cast<char *>(sysmem_newptr(out.size() + 1));
    if (!*text)
        return VORL_ERR_GENERIC;
    std::memcpy(*text, out.c_str(), out.size() + 1);
    return VORL_ERR_NONE;
}

// A dictionary printed entry by entry on the console or into the log, for
// debugging; nested dictionaries and the items of lists follow their entry when asked.
namespace {

constexpr long kRecurse = 1;
constexpr long kToLog = 2;

// The longest text of one posted value.
constexpr std::size_t kValueTextMax = 2047;

void post_line(long mode, const std::string &line)
{
    if (mode & kToLog)
        cpost("%s\n", line.c_str());
    else
        object_post(nullptr, "%s", line.c_str());
}

// The atom's text cut to the bound; a "string" object shows its own text after it.
std::string value_text(const atom &a)
{
    std::array<char, vorl::kAtomTextSize> scratch;
    std::string text(vorl::atom_text_flags(a, 0, scratch).substr(0, kValueTextMax));
    if (holds_class(a, _common_symbols->s_string)) {
        with_string_text(reinterpret_cast<_string *>(a.value.obj), [&](const char *own) {
            text += ": ";
            text += own && *own ? own : "(empty)";
            return 0;
        });
        text.resize(std::min(text.size(), kValueTextMax));
    }
    return text;
}

void dump_dictionary(_dictionary *d, long mode);

void dump_nested(const atom &a, long mode)
{
    post_line(mode, "{");
    dump_dictionary(reinterpret_cast<_dictionary *>(a.value.obj), mode);
    post_line(mode, "}");
}

void dump_items(_atomarray *array, long mode)
{
    vorl::atomarray::ReadLock hold(array);
    const auto count = static_cast<long>(array->count);
    post_line(mode, "-> atomarray (" + std::to_string(count) + " items)");
    for (long i = 0; i < count; ++i) {
        const atom &item = array->atoms[i];
        post_line(mode, std::to_string(i) + ": " + value_text(item));
        if (holds_class(item, _common_symbols->s_dictionary))
            dump_nested(item, mode);
    }
}

long dictionary_dump_cb(_dictionary_entry *e, void *bits)
{
    const auto mode = reinterpret_cast<long>(bits);
    // A memory block is no object: it is shown as an empty object, never asked for its class.
    atom shown = e->value;
    const bool block = e->flags & DICTIONARY_ENTRY_MEMORY;
    if (block)
        shown.value.obj = nullptr;
    post_line(mode, std::string(e->key->name) + ": " + value_text(shown));
    if (!(mode & kRecurse) || block)
        return 0;
    if (holds_class(shown, _common_symbols->s_dictionary))
        dump_nested(shown, mode);
    else if (_atomarray *array = atomarray_of(shown))
        dump_items(array, mode);
    return 0;
}

void dump_dictionary(_dictionary *d, long mode)
{
    dictionary_funall(d, vorl::as_method(dictionary_dump_cb), reinterpret_cast<void *>(mode));
}

}  // namespace

vorl_err dictionary_dump(_dictionary *d, long recurse, long to_log)
{
    dump_dictionary(d, (recurse ? kRecurse : 0) | (to_log ? kToLog : 0));
    return VORL_ERR_NONE;
}

void dictionary_postinstances()
{
    post("dictionary: %lld instances alive, %lld instances cumulative",
         static_cast<long long>(s_dictionary_instance_count.load(std::memory_order_relaxed)),
         static_cast<long long>(s_dictionary_cum_instance_count.load(std::memory_order_relaxed)));
}
