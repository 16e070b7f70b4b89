// binbuf.cpp: the message buffer class and its storage: one handle holding a type byte per atom (and a
// zero byte), padded to the value offset, then the 8-byte values of the atoms that have one; and the
// buffer's atoms handed out as an atom list.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "kernel/atoms/atom_internal.h"
#include "kernel/buffers/binbuf_internal.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/base/method_cast.h"
#include "kernel/post/post.h"
#include "vorl/atomformat.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long empty_offset = 8;

std::atomic<bool> s_error{false};

// Types stored with an 8-byte value; semicolons and commas have none, and no other type is stored.
bool has_value(long type)
{
    return (type >= AT_LONG && type <= AT_OBJECT) || type == AT_DOLLAR || type == AT_DOLLAR_SYMBOL;
}
bool is_stored(long type) { return has_value(type) || type == AT_SEMICOLON || type == AT_COMMA; }

long round_up8(long n) { return (n + 7) & ~7L; }

void c_binbuf()
{
    using vorl::as_method;
    c_new(gensym("binbuf"), as_method(binbuf_free), sizeof(binbuf), 1, 0);
    c_addmess(as_method(binbuf_set), gensym("set"), AT_VARARGS, 0);
    c_addmess(as_method(binbuf_append), gensym("append"), AT_VARARGS, 0);
}

vorlclass *binbuf_class()
{
    static vorlclass *const c = install_kernel_class(c_binbuf);
    return c;
}

// The state of a new buffer in a handle of empty_offset bytes; false when none can be had.
bool reset(binbuf *x)
{
    if (!x->storage)
        x->storage = sysmem_newhandle(empty_offset);
    else if (sysmem_resizehandle(x->storage, empty_offset))
        return false;
    if (!x->storage)
        return false;
    std::memset(*x->storage, 0, empty_offset);
    x->value_offset = empty_offset;
    x->count = 0;
    x->used_size = empty_offset;
    return true;
}

}  // namespace

namespace vorl::buffers {

bool binbuf_error() { return s_error.load(std::memory_order_relaxed); }
void set_binbuf_error(bool on) { s_error.store(on, std::memory_order_relaxed); }

}  // namespace vorl::buffers

binbuf *binbuf_new()
{
    vorlclass *c = binbuf_class();
    auto *x = c ? static_cast<binbuf *>(object_alloc(c)) : nullptr;
    if (x && !reset(x)) {
        freeobject(reinterpret_cast<object *>(x));
        return nullptr;
    }
    return x;
}

void binbuf_free(binbuf *x)
{
    sysmem_freehandle(x->storage);
    x->storage = nullptr;
}

void binbuf_clear(binbuf *x)
{
    if (x)
        reset(x);
}

long binbuf_countatoms(binbuf *x) { return x ? x->count : 0; }

long binbuf_insq(binbuf *x, short argc, const atom *argv, short grow, short onlyifneeded)
{
    if (!x || argc <= 0 || !argv)
        return 0;
    long added = 0, value_bytes = 0;
    for (short i = 0; i < argc; ++i) {
        added += is_stored(argv[i].type);
        value_bytes += has_value(argv[i].type) ? 8 : 0;
    }
    const long count = x->count + added;
    const long old_values = x->used_size - x->value_offset;
    long offset = x->value_offset;
    if (round_up8(count + 1) > offset) {
        const long needed = round_up8(count + 1);
        offset = needed + (grow ? (needed / 4) & ~7L : 0);
    }
    const long used = offset + old_values + value_bytes;
    if ((!onlyifneeded || sysmem_handlesize(x->storage) <= used) && sysmem_resizehandle(x->storage, used)) {
        warn("couldn't grow binbuf to %ld", used);
        vorl::buffers::set_binbuf_error(true);
        return -1;
    }
    char *s = *x->storage;
    if (offset > x->value_offset) {
        std::memmove(s + offset, s + x->value_offset, old_values);
        std::memset(s + x->count, 0, offset - x->count);
    }
    char *types = s + x->count;
    char *values = s + offset + old_values;
    for (short i = 0; i < argc; ++i) {
        if (!is_stored(argv[i].type))
            continue;
        *types++ = static_cast<char>(argv[i].type);
        if (has_value(argv[i].type)) {
            std::memcpy(values, &argv[i].value, 8);
            values += 8;
        }
    }
    *types = 0;
    x->count = count;
    x->value_offset = offset;
    x->used_size = used;
    return 0;
}

long binbuf_getatom(binbuf *x, long *type_index, long *value_offset, atom *a)
{
    if (!x || !type_index || !value_offset || !a || *type_index < 0 || *type_index >= x->count)
        return 1;
    const char *s = *x->storage;
    a->type = static_cast<int16_t>(s[*type_index]);
    if (has_value(a->type)) {
        if (*value_offset < 0 || x->value_offset + *value_offset + 8 > x->used_size)
            return 1;
        std::memcpy(&a->value, s + x->value_offset + *value_offset, 8);
        *value_offset += 8;
    } else {
        a->value.longval = 0;
    }
    ++*type_index;
    return 0;
}

long binbuf_getsemi(binbuf *x, long *type_index, long *value_offset)
{
    atom a;
    if (binbuf_getatom(x, type_index, value_offset, &a))
        return 1;
    return a.type == AT_SEMICOLON ? 0 : 1;
}

long binbuf_getint32(binbuf *x, long *type_index, long *value_offset, int32_t *value)
{
    atom a;
    if (binbuf_getatom(x, type_index, value_offset, &a) || a.type != AT_LONG)
        return 1;
    *value = static_cast<int32_t>(a.value.longval);
    return 0;
}

void binbuf_delete(binbuf *x, long from_type, long to_type, long from_value, long to_value)
{
    if (!x)
        return;
    const long value_bytes = x->used_size - x->value_offset;
    if (from_type < 0 || from_type > to_type || to_type > x->count || from_value < 0 || from_value > to_value ||
        to_value > value_bytes)
        return;
    char *s = *x->storage;
    const long removed = to_type - from_type;
    std::memmove(s + from_type, s + to_type, x->count - to_type);
    // The type area shrinks by an even number of bytes, never below the size of an empty one.
    const long shrink = std::min(removed & ~1L, x->value_offset - empty_offset);
    std::memmove(s + x->value_offset - shrink, s + x->value_offset, value_bytes);
    x->value_offset -= shrink;
    char *values = s + x->value_offset;
    std::memmove(values + from_value, values + to_value, value_bytes - to_value);
    x->count -= removed;
    x->used_size = x->value_offset + value_bytes - (to_value - from_value);
    s[x->count] = 0;
    sysmem_resizehandle(x->storage, x->used_size);
}

// The buffer's atoms as an atom list, handed out as a memory block or written into the caller's array
// when the caller brings one (count and pointer both non-zero).
vorl_err atom_setbinbuf(long *ac, atom **av, binbuf *b)
{
    if (!ac || !av)
        return 0;
    const long count = b ? b->count : 0;
    const bool caller = *ac && *av;
    if (!count) {
        *ac = 0;
        return 0;
    }
    // A caller's array shorter than the buffer gets what fits.
    const long n = caller ? std::clamp(*ac, 0L, count) : count;
    if (!caller && !(*av = vorl::new_atoms(n)))
        return -1;
    vorl::buffers::BinbufReader reader{b};
    long made = 0;
    while (made < n && reader.next((*av)[made]))
        ++made;
    *ac = made;
    return 0;
}
