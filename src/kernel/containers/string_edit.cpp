// string_edit.cpp: growing, appending to, replacing, emptying and shortening a string's text, each
// under the write lock with a twin that takes none.
#include "kernel/containers/string_object_internal.h"

#include <cstring>
#include <functional>

#include "vorl/sysmem.h"

namespace {

using vorl::strings::WriteGuard;

// The extra room every enlargement adds, so that a run of appends seldom moves the text.
constexpr int64_t kSlack = 512;

// Makes the block at least size bytes; false, with the string as it was, when none can be had.
bool grow_to(_string *x, int64_t size)
{
    if (x->capacity >= size)
        return true;
    auto *block = static_cast<char *>(sysmem_newptr(static_cast<size_t>(size)));
    if (!block)
        return false;
    if (x->text)
        std::memcpy(block, x->text, static_cast<size_t>(x->length) + 1);
    else
        block[0] = '\0';
    sysmem_freeptr(x->text);
    x->text = block;
    x->capacity = size;
    return true;
}

bool lies_in_text(const _string *x, const char *p)
{
    const std::less_equal<const char *> not_after;
    return x->text && not_after(x->text, p) && std::less<const char *>()(p, x->text + x->capacity);
}

// Appends n bytes. They may be part of the string's own text, which growth moves: they are then
// found again in the new block.
void append_bytes(_string *x, const char *bytes, int64_t n)
{
    if (n + x->length >= x->capacity) {
        const bool own = lies_in_text(x, bytes);
        const std::ptrdiff_t offset = own ? bytes - x->text : 0;
        if (!grow_to(x, n + x->capacity + kSlack))
            return;
        if (own)
            bytes = x->text + offset;
    }
    std::memmove(x->text + x->length, bytes, static_cast<size_t>(n));
    x->length += n;
    x->text[x->length] = '\0';
}

// The bytes of the text an append of count bytes takes: all of it for a negative count.
int64_t bytes_to_take(const char *text, long count)
{
    return static_cast<int64_t>(count < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(count)));
}

}  // namespace

void string_reserve_nolock(_string *x, long size)
{
    if (x)
        grow_to(x, size);
}

void string_reserve(_string *x, long size)
{
    WriteGuard hold(x);
    string_reserve_nolock(x, size);
}

char *string_append_len_nolock(_string *x, const char *text, long count)
{
    if (!x)
        return nullptr;
    if (text)
        append_bytes(x, text, bytes_to_take(text, count));
    return x->text;
}

char *string_append_len(_string *x, const char *text, long count)
{
    WriteGuard hold(x);
    return string_append_len_nolock(x, text, count);
}

void string_append_nolock(_string *x, const char *text) { string_append_len_nolock(x, text, -1); }

void string_append(_string *x, const char *text)
{
    WriteGuard hold(x);
    string_append_len_nolock(x, text, -1);
}

namespace {

char *replace_len_nolock(_string *x, const char *text, long count)
{
    if (!x)
        return nullptr;
    if (text && lies_in_text(x, text)) {
        // A piece of the string's own text: it fits where it is, and emptying first would lose it.
        const int64_t n = bytes_to_take(text, count);
        std::memmove(x->text, text, static_cast<size_t>(n));
        x->length = n;
        x->text[n] = '\0';
        return x->text;
    }
    string_clear_nolock(x);
    return string_append_len_nolock(x, text, count);
}

}  // namespace

void string_replace_nolock(_string *x, const char *text) { replace_len_nolock(x, text, -1); }

void string_replace(_string *x, const char *text)
{
    WriteGuard hold(x);
    replace_len_nolock(x, text, -1);
}

char *string_replace_len(_string *x, const char *text, long count)
{
    WriteGuard hold(x);
    return replace_len_nolock(x, text, count);
}

void string_clear_nolock(_string *x)
{
    if (!x)
        return;
    x->length = 0;
    if (x->text)
        x->text[0] = '\0';
}

void string_clear(_string *x)
{
    WriteGuard hold(x);
    string_clear_nolock(x);
}

void string_chop(_string *x, long count)
{
    WriteGuard hold(x);
    if (!x || count <= 0)
        return;
    x->length = count >= x->length ? 0 : x->length - count;
    if (x->text)
        x->text[x->length] = '\0';
}
