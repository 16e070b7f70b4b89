/* osc_packet.h: the growable byte buffer in which OSC bundles are built: its capacity grows in steps of
   8,192 bytes, so that appending the messages of many parameters costs few reallocations. A patcher
   asks its parameters' OSC face for one and sends it as a datagram. Implemented by the remote layer. */
#ifndef VORL_OSC_PACKET_H
#define VORL_OSC_PACKET_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct osc_packet {
    int32_t capacity; /* bytes of the buffer */
    int32_t length;   /* bytes in use */
    char *buffer;     /* a memory block of sysmem_newptr, or null when the capacity is 0 */
} osc_packet;

/* A new packet with a zeroed buffer of the capacity (none for 0); null when memory ran out. */
osc_packet *osc_packet_alloc(long capacity);
/* Gives the packet a new zeroed buffer of the capacity (freeing its old one), length 0; with the bundle
   flag the bundle header is written first (the capacity is then at least its 16 bytes) and the length
   is 16. The time tag is 8 bytes copied as they are, or null for zeros. */
void osc_packet_init(osc_packet *packet, long capacity, long withbundle, const char *timetag);
/* Copies the bytes behind the used length: 0 when they fitted, 1 when the buffer had to grow, -1
   (nothing copied) when it could not. */
long osc_packet_appendptr(osc_packet *packet, long count, const char *bytes);
/* The destination gets the source's bytes and length, and at least the source's capacity. */
void osc_packet_clonetoexisting(osc_packet *destination, const osc_packet *source);
/* Frees the buffer only; the packet is left empty. */
void osc_packet_freecontents(osc_packet *packet);
/* Frees the buffer and the record. */
void osc_packet_deepfree(osc_packet *packet);

VORL_END_C

#endif
