// string_ops.cpp: the class making, character positions and output building shared by the
// "string." family.
#include "objects/string/string_ops.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "objects/common/box_conventions.h"
#include "objects/common/value_support.h"
#include "vorl/attribute.h"
#include "vorl/namedvalue.h"
#include "vorl/charset.h"
#include "vorl/symbol.h"

namespace vorl::stringops {

namespace {
// Stands in for a missing text, so that Chars and view give a readable, zero-terminated pointer
// even for null.
char empty_text[] = "";
}  // namespace

vorlclass *op_class(const OpClass &desc, void (*more)(vorlclass *))
{
    return valueobj::op_class(desc, stringobj_setupclass, stringobj_flags_texts_only, more);
}

// Keeps a pointer into the string, not a copy: use it only while the string is held and before
// anything changes its text.
Chars::Chars(_string *s) : text_(s && s->text ? s->text : empty_text)
{
    count_ = charset_utf8_count(text_, &bytes_);
}

long Chars::offset(long index, long from) const
{
    long bytes = 0;
    // The index counts from the character at from, and so do the bytes found, hence the sum. For
    // "éb", where "é" takes two bytes, offset(1) is 2 and offset(1, 2) is 3. A caller moving
    // forward can pass its last position instead of counting from the start again.
    charset_utf8_offset(text_ + from, index, &bytes);
    return from + bytes;
}

std::string_view view(_string *s)
{
    return s && s->text ? std::string_view(s->text, static_cast<size_t>(s->length)) : std::string_view(empty_text, 0);
}

void append(_string *out, std::string_view bytes)
{
    if (!out || bytes.empty())
        return;
    // The extra byte is for the closing zero. With length 10, capacity 16 and 8 new bytes, 19 are
    // needed, so the block is reserved at 32, twice the old capacity.
    const int64_t needed = out->length + static_cast<int64_t>(bytes.size()) + 1;
    if (needed > out->capacity)
        string_reserve_nolock(out, static_cast<long>(std::max(needed, 2 * out->capacity)));
    string_append_len_nolock(out, bytes.data(), static_cast<long>(bytes.size()));
}

void put(_string *out, const Chars &in, long begin, long end)
{
    if (end > begin)
        append(out, std::string_view(in.data() + begin, static_cast<size_t>(end - begin)));
}

void put_reversed(_string *out, const Chars &in, long begin, long end)
{
    if (!out || end <= begin)
        return;
    // The final size is known here, so one reservation covers all the pieces appended below.
    string_reserve_nolock(out, static_cast<long>(out->length) + (end - begin) + 1);
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    while (end > begin) {
        long start = end - 1;
        // Steps back over continuation bytes (binary 10xxxxxx) to the lead byte, but not before
        // begin. For "aé", bytes 61 C3 A9, the first round appends C3 A9 and the second 61.
        while (start > begin && (p[start] & 0xC0) == 0x80)
            --start;
        string_append_len_nolock(out, in.data() + start, end - start);
        end = start;
    }
}

long mode_of(symbol *created, std::initializer_list<ModeName> names)
{
    for (const ModeName &n : names)
        if (created == gensym(n.name))
            return n.mode;
    // An unlisted name gets the first entry's mode, so the list must not be empty and its first
    // entry is the default.
    return names.begin()->mode;
}

void store_text(object *x, long inlet, const char *text)
{
    valueobj::lock_object(x);
    // Without such an inlet nothing is stored and the caller is not told.
    if (stringobj_inlet *in = stringobj_getinlet(x, inlet))
        string_replace(in->text, text);
    valueobj::unlock_object(x);
}

long store_leading_text(object *x, long inlet, long argc, atom *argv)
{
    const long leading = attr_args_offset(static_cast<short>(argc), argv);
    std::string text;
    if (stringobj_atoms_text(leading, argv, text))
        store_text(x, inlet, text.c_str());
    // The count is returned even when the arguments gave no text and the inlet was left alone.
    return leading;
}

_atomarray *registered_array(symbol **name)
{
    _atomarray *a = atomarray_new(0, nullptr);
    if (!a)
        return nullptr;
    // The flags are set before the array is registered, so it cannot be found by name without its
    // locking in place.
    atomarray_flags(a, ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK);
    *name = nullptr;
    // Callers get the pointer that the registration returns, not the one made above.
    return reinterpret_cast<_atomarray *>(arrayobj_register(&a->ob, name));
}

long long_arg(const atom &a)
{
    if (a.type == AT_LONG)
        return static_cast<long>(a.value.longval);
    // Drops the fraction: 3.9 gives 3.
    if (a.type == AT_FLOAT)
        return static_cast<long>(objects::truncated(a.value.floatval));
    return 0;
}

}  // namespace vorl::stringops
