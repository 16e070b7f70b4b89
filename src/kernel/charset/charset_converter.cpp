// charset_converter.cpp: the converter class, one-off conversions and the two converters kept for the
// process (UTF-8 to Mac Roman and back). Every conversion goes from the source encoding to UTF-16 and
// from there to the destination, through converters of the ICU library opened by name.
#include <unicode/ucnv.h>
#include <unicode/uclean.h>

#include <cstdint>
#include <cstring>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "kernel/charset/charset.h"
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
    UConverter *source;  // none for "utf-16", whose bytes are taken as code units as they are
};

namespace {

struct Encoding {
    const char *symbol_text;
    const char *converter_name;
    // Read as UTF-16 code units in the machine's own order, without a converter: the form of text
    // handed over from memory. Bytes named "utf-16be" are read as big-endian, as their name says,
    // whatever the machine's order.
    bool units_as_they_are;
};

// The Windows ANSI code page is named "windows-1252" in ICU.
constexpr Encoding encodings[] = {
    {"utf-8", "UTF-8", false},           {"utf-16", "UTF-16BE", true},           {"utf-16be", "UTF-16BE", false},
    {"utf-16le", "UTF-16LE", false},     {"iso-8859-1", "ISO-8859-1", false},    {"us-ascii", "US-ASCII", false},
    {"macroman", "MACINTOSH", false},    {"ms-ansi", "windows-1252", false},     {"shift_jis", "SHIFT_JIS", false},
};

const Encoding *encoding_of(const symbol *s)
{
    for (const Encoding &e : encodings)
        if (s && !std::strcmp(s->name, e.symbol_text))
            return &e;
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
    const Encoding *from = encoding_of(source);
    const Encoding *to = encoding_of(destination);
    if (!from || !to) {
        error("charset: could not create new converter (bad or no character set supplied)");
        return nullptr;
    }
    auto *x = static_cast<charset_converter *>(object_alloc(converter_class()));
    if (!x)
        return nullptr;
    x->source_name = from->converter_name;
    x->destination_name = to->converter_name;
    x->destination = open_converter(to->converter_name);
    if (!from->units_as_they_are)
        x->source = open_converter(from->converter_name);
    if (!x->destination || (!x->source && !from->units_as_they_are)) {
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
    // ICU counts in 32 bits: a text whose result block could not be counted cannot be converted.
    if (length > (INT32_MAX - 1) / 4) {
        error("charset: memory error allocating temporary character buffer");
        return VORL_ERR_OUT_OF_MEM;
    }
    const long units_room = 2 * length + 1;
    auto *units = static_cast<UChar *>(sysmem_newptr(units_room * sizeof(UChar)));
    if (!units)
        return VORL_ERR_OUT_OF_MEM;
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
        // Copied, not cast: the text need not be aligned for code units.
        unit_count = static_cast<int32_t>(length / 2);
        std::memcpy(units, text, static_cast<size_t>(unit_count) * sizeof(UChar));
    }
    const long room = 4 * length + 1;
    auto *result = static_cast<char *>(sysmem_newptr(room));
    if (!result) {
        error("charset: memory error allocating temporary character buffer");
        sysmem_freeptr(units);
        return VORL_ERR_OUT_OF_MEM;
    }
    status = U_ZERO_ERROR;
    const int32_t bytes = ucnv_fromUChars(x->destination, result, static_cast<int32_t>(room), units, unit_count, &status);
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

vorl_err charset_convert(symbol *source, const char *text, long length, symbol *destination, char **out,
                         long *outlength)
{
    if (!text || !out || !outlength)
        return VORL_ERR_GENERIC;
    charset_converter *c = charset_converter_new(source, destination);
    if (!c)
        return VORL_ERR_GENERIC;
    char *result = nullptr;
    long count = 0;
    const vorl_err err = charset_converter_convert(c, text, length, &result, &count);
    object_free(c);
    if (err)
        return err;
    if (count == 0 || result[count - 1] != '\0') {
        auto *terminated = static_cast<char *>(sysmem_newptr(static_cast<size_t>(count) + 1));
        if (!terminated) {
            sysmem_freeptr(result);
            return VORL_ERR_OUT_OF_MEM;
        }
        std::memcpy(terminated, result, static_cast<size_t>(count));
        terminated[count] = '\0';
        sysmem_freeptr(result);
        result = terminated;
        ++count;
    }
    *out = result;
    *outlength = count;
    return VORL_ERR_NONE;
}

// The converters kept for the process, each made on first use (tried again after a failure) and used
// under its own lock, so that callers on any thread may share it.
namespace {

class KeptConverter {
public:
    KeptConverter(const char *from, const char *to) : from_(from), to_(to) {}

    char *convert(const char *text, long length, long *outlength)
    {
        std::lock_guard lock(mutex_);
        if (!converter_)
            converter_ = charset_converter_new(gensym(from_), gensym(to_));
        char *out = nullptr;
        long count = 0;
        if (!converter_ || charset_converter_convert(converter_, text, length, &out, &count))
            return nullptr;
        if (outlength)
            *outlength = count;
        return out;
    }

private:
    const char *from_;
    const char *to_;
    std::mutex mutex_;
    charset_converter *converter_ = nullptr;
};

KeptConverter s_to_macroman{"utf-8", "macroman"};
KeptConverter s_from_macroman{"macroman", "utf-8"};

}  // namespace

char *charset_utf8tomacroman(const char *text, long length, long *outlength)
{
    if (!text)
        return nullptr;
    if (length < 0)
        length = static_cast<long>(std::strlen(text)) + 1;
    return s_to_macroman.convert(text, length, outlength);
}

char *vorl::system::macroman_to_utf8(const char *text, long length, long *outlength)
{
    return text ? s_from_macroman.convert(text, length, outlength) : nullptr;
}
