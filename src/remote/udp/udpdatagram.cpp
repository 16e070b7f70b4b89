// udpdatagram.cpp: the datagram class and its buffer.
#include "remote/udp/udpdatagram.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

// Keeps a byte buffer, its capacity and the length in use together in one object, reached either
// through the udpdatagram functions or by messages. After each change made here the length lies
// between 0 and the capacity, and a null buffer goes with capacity 0. No lock is taken, so threads
// that share a datagram must order their own access.
vorlclass *g_datagram_class = nullptr;

void *datagram_new(long size)
{
    if (!g_datagram_class)
        return nullptr;
    auto *x = static_cast<_udpdatagram *>(object_alloc(g_datagram_class));
    if (!x)
        return nullptr;
    // A size of 0 or less, or one too large for the 32-bit capacity, gets no buffer. The object is
    // still returned, and a later copyto can give it one.
    x->buffer = size > 0 && size <= INT32_MAX ? static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(size))) : nullptr;
    x->capacity = x->buffer ? static_cast<int32_t>(size) : 0;
    x->length = 0;
    return x;
}

void datagram_free(_udpdatagram *x)
{
    if (x->buffer)
        sysmem_freeptr(x->buffer);
    x->buffer = nullptr;
}

long datagram_getsize(_udpdatagram *x) { return x->capacity; }
long datagram_getlen(_udpdatagram *x) { return x->length; }
// A length is never more than the buffer holds.
void datagram_setlen(_udpdatagram *x, long length) { x->length = static_cast<int32_t>(length < 0 ? 0 : length > x->capacity ? x->capacity : length); }
char *datagram_getbuf(_udpdatagram *x) { return x->buffer; }

vorlclass *make_datagram_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("udpdatagram", as_method(datagram_new), as_method(datagram_free), sizeof(_udpdatagram),
                             nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(datagram_getsize), "getsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(datagram_getlen), "getlen", AT_DIRECT, 0);
    class_addmethod(c, as_method(datagram_setlen), "setlen", AT_DIRECT, 0);
    class_addmethod(c, as_method(datagram_getbuf), "getbuf", AT_DIRECT, 0);
    class_addmethod(c, as_method(udpdatagram_copyto), "copyto", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpdatagram_initclass()
{
    static vorlclass *const made = make_datagram_class();
    g_datagram_class = made;
}

_udpdatagram *udpdatagram_new(long size) { return static_cast<_udpdatagram *>(datagram_new(size)); }

void udpdatagram_copyto(_udpdatagram *x, const char *bytes, long count)
{
    if (count < 0 || !bytes)
        return;
    // Growing replaces the buffer, so the old bytes are lost: with capacity 4 and count 10, the 4
    // bytes are freed and 10 new ones allocated. With capacity 10 and count 4 the buffer stays and
    // only the length drops to 4.
    if (count > x->capacity) {
        if (x->buffer)
            sysmem_freeptr(x->buffer);
        // The new memory need not be cleared, because the copy below fills all of it.
        x->buffer = count <= INT32_MAX ? static_cast<char *>(sysmem_newptr(static_cast<size_t>(count))) : nullptr;
        x->capacity = x->buffer ? static_cast<int32_t>(count) : 0;
        x->length = 0;
        if (!x->buffer)
            return;
    }
    // This is reached without a buffer only for a count of 0 on a datagram of capacity 0, whose
    // length is already 0.
    if (!x->buffer)
        return;
    std::memcpy(x->buffer, bytes, static_cast<size_t>(count));
    x->length = static_cast<int32_t>(count);
}
