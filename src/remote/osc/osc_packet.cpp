// osc_packet.cpp: the packet buffer's growth and copies.
#include "vorl/osc_packet.h"

#include <algorithm>
#include <cstring>

#include "remote/osc/osc_bytes.h"
#include "remote/osc/osc_util.h"

namespace {

// Each packet owns one heap buffer, with length counting the bytes in use and capacity those
// allocated. Initializing, appending and cloning all get memory through one helper, which replaces
// the buffer only once the new block exists. Initializing frees the earlier buffer first, so a
// packet must arrive there zeroed or already initialized.
constexpr long kPacketStep = 8192;

// A buffer of exactly the capacity, its new bytes zeroed; false (the packet unchanged) when memory ran out.
bool resize_buffer(osc_packet *packet, long capacity)
{
    char *grown = vorl::osc::grow_block(packet->buffer, static_cast<size_t>(packet->capacity), static_cast<size_t>(capacity));
    if (!grown)
        return false;
    packet->buffer = grown;
    packet->capacity = static_cast<int32_t>(capacity);
    return true;
}

}  // namespace

osc_packet *osc_packet_alloc(long capacity)
{
    auto *packet = static_cast<osc_packet *>(sysmem_newptrclear(sizeof(osc_packet)));
    // The packet is returned even when its buffer could not be had; it is then empty with capacity
    // 0, and a later append can still grow it.
    if (packet)
        osc_packet_init(packet, capacity, 0, nullptr);
    return packet;
}

void osc_packet_init(osc_packet *packet, long capacity, long withbundle, const char *timetag)
{
    osc_packet_freecontents(packet);
    // The header is written without a bounds check, so the capacity is raised to at least its 16
    // bytes.
    if (withbundle)
        capacity = std::max<long>(capacity, kOscBundleHeaderSize);
    if (capacity <= 0 || capacity > INT32_MAX || !resize_buffer(packet, capacity))
        return;
    if (withbundle)
        packet->length = static_cast<int32_t>(osc_util_writeOSCBundleHeader(packet->buffer, timetag));
}

long osc_packet_appendptr(osc_packet *packet, long count, const char *bytes)
{
    if (count <= 0 || !bytes)
        return 0;
    const long needed = static_cast<long>(packet->length) + count;
    long result = 0;
    if (needed > packet->capacity) {
        // Rounds the shortfall up to whole steps: capacity 100, length 90 and 20 more bytes need
        // 110, so one step gives 8292.
        const long steps = (needed - packet->capacity + kPacketStep - 1) / kPacketStep;
        const long capacity = packet->capacity + steps * kPacketStep;
        if (capacity > INT32_MAX || !resize_buffer(packet, capacity))
            return -1;
        result = 1;
    }
    std::memcpy(packet->buffer + packet->length, bytes, static_cast<size_t>(count));
    packet->length = static_cast<int32_t>(needed);
    return result;
}

void osc_packet_clonetoexisting(osc_packet *destination, const osc_packet *source)
{
    // A larger destination keeps its capacity; on failure its old contents stay.
    if (destination->capacity < source->capacity && !resize_buffer(destination, source->capacity))
        return;
    if (source->length > 0)
        std::memcpy(destination->buffer, source->buffer, static_cast<size_t>(source->length));
    destination->length = source->length;
}

void osc_packet_freecontents(osc_packet *packet)
{
    if (packet->buffer)
        sysmem_freeptr(packet->buffer);
    // Cleared fields let the packet be filled again, and a second call frees nothing.
    packet->buffer = nullptr;
    packet->capacity = 0;
    packet->length = 0;
}

void osc_packet_deepfree(osc_packet *packet)
{
    if (!packet)
        return;
    osc_packet_freecontents(packet);
    sysmem_freeptr(packet);
}
