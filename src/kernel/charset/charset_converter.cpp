// charset_converter.cpp: the converter class. Every conversion goes from the source encoding to UTF-16
// and from there to the destination, through converters of the ICU library opened by name.
#include <unicode/ucnv.h>
#include <unicode/uclean.h>

#include <cstring>

#include "kernel/dispatch/method_cast.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

struct charset_converter {
    object ob;
    UConverter *destination;
    const char *source_name;
    const char *destination_name;
    UConverter *source;  // none for big-endian UTF-16, whose bytes are taken as code units as they are
};

namespace {

struct Encoding {
    const char *symbol_text;
    const char *converter_name;
};

constexpr Encoding encodings[] = {
    {"utf-8", "UTF-8"},           {"utf-16", "UTF-16BE"}, {"utf-16be", "UTF-16BE"},
    {"utf-16le", "UTF-16LE"},     {"iso-8859-1", "ISO-8859-1"}, {"us-ascii", "US-ASCII"},
    {"macroman", "MACINTOSH"},    {"ms-ansi", "MS-ANSI"}, {"shift_jis", "SHIFT_JIS"},
};

const char *converter_name(const symbol *s)
{
    for (const Encoding &e : encodings)
        if (s && !std::strcmp(s->name, e.symbol_text))
            return e.converter_name;
    return nullptr;  // "binary" and anything unknown
}

void converter_free(charset_converter *x)
{
    if (x->destination)
        ucnv_close(x->destination);
    if (x->source)
        ucnv_close(x->source);
}

vorlclass *converter_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("charset_converter", vorl::as_method(charset_converter_new),
                                    vorl::as_method(converter_free), sizeof(charset_converter), nullptr, AT_SYMBOL,
                                    AT_SYMBOL, 0);
        class_addmethod(made, vorl::as_method(charset_converter_convert), "convert", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

UConverter *open_converter(const char *name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *c = ucnv_open(name, &status);
    return U_SUCCESS(status) ? c : nullptr;
}

}  // namespace

void charset_init()
{
    static const bool done = [] {
        for (const Encoding &e : encodings)
            gensym(e.symbol_text);
        gensym("binary");
        UErrorCode status = U_ZERO_ERROR;
        u_init(&status);
        converter_class();
        return true;
    }();
    (void)done;
}

charset_converter *charset_converter_new(symbol *source, symbol *destination)
{
    const char *source_name = converter_name(source);
    const char *destination_name = converter_name(destination);
    if (!source_name || !destination_name) {
        error("charset: could not create new converter (bad or no character set supplied)");
        return nullptr;
    }
    auto *x = static_cast<charset_converter *>(object_alloc(converter_class()));
    if (!x)
        return nullptr;
    x->source_name = source_name;
    x->destination_name = destination_name;
    x->destination = open_converter(destination_name);
    if (std::strcmp(source_name, "UTF-16BE") != 0)
        x->source = open_converter(source_name);
    if (!x->destination || (!x->source && std::strcmp(source_name, "UTF-16BE") != 0)) {
        error("charset: could not create new converter (error initializing converter)");
        freeobject(&x->ob);
        return nullptr;
    }
    return x;
}

vorl_err charset_converter_convert(charset_converter *x, const char *text, long length, char **out, long *outlength)
{
    if (!x || !text || length <= 0 || !out || !outlength)
        return VORL_ERR_GENERIC;
    const long units_room = 2 * length + 1;
    auto *units = static_cast<UChar *>(sysmem_newptr(units_room * sizeof(UChar)));
    if (!units)
        return VORL_ERR_OUT_OF_MEM;
    const UChar *input = units;
    int32_t unit_count;
    UErrorCode status = U_ZERO_ERROR;
    if (x->source) {
        unit_count = ucnv_toUChars(x->source, units, static_cast<int32_t>(units_room), text,
                                   static_cast<int32_t>(length), &status);
        if (U_FAILURE(status)) {
            error("charset: error %d converting source to Unicode", static_cast<int>(status));
            sysmem_freeptr(units);
            return VORL_ERR_GENERIC;
        }
    } else {
        input = reinterpret_cast<const UChar *>(text);
        unit_count = static_cast<int32_t>(length / 2);
    }
    const long room = 4 * length + 1;
    auto *result = static_cast<char *>(sysmem_newptr(room));
    if (!result) {
        error("charset: memory error allocating temporary character buffer");
        sysmem_freeptr(units);
        return VORL_ERR_OUT_OF_MEM;
    }
    status = U_ZERO_ERROR;
    const int32_t bytes = ucnv_fromUChars(x->destination, result, static_cast<int32_t>(room), input, unit_count, &status);
    sysmem_freeptr(units);
    if (U_FAILURE(status)) {
        error("charset: error %d converting character encodings", static_cast<int>(status));
        sysmem_freeptr(result);
        return VORL_ERR_GENERIC;
    }
    *out = result;
    *outlength = bytes;
    return VORL_ERR_NONE;
}
