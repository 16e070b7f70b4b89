// udpdatagram.h: one UDP datagram as an object (class "udpdatagram" in "nobox", made with its buffer's
// size), so that it can pass between threads by reference: a receiver hands it to its clients, a
// sender owns it once it is queued. Messages: "getsize" (the capacity), "getlen", "setlen", "getbuf",
// "copyto" (bytes, count).
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _udpdatagram {
    object ob;
    int32_t capacity;  // bytes of the buffer
    int32_t length;    // bytes of the datagram
    char *buffer;      // owned; null when the capacity is 0
};

void udpdatagram_initclass();
// A datagram with a buffer of the size (capacity 0 when it cannot be had), length 0.
_udpdatagram *udpdatagram_new(long size);
// Copies the bytes in, growing the buffer to the count when it is smaller, and sets the length; when
// growing fails the datagram becomes empty and nothing is copied.
void udpdatagram_copyto(_udpdatagram *x, const char *bytes, long count);
