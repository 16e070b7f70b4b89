// view_table.cpp: the slots of a view table; a key that goes leaves no mark behind, as the keys after
// it in its run move back into the gap where their searches would pass it.
#include "views/patchercomponent/view_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace vorl::views {

namespace {

constexpr size_t kSmallest = 16;

}  // namespace

size_t ViewTable::home(const object *key) const
{
    // Objects lie apart by multiples of their alignment: the multiplication spreads the address's middle
    // bits over the top ones, which pick the slot.
    const uint64_t spread = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(spread >> (64 - std::countr_zero(slots.size())));
}

size_t ViewTable::slotOf(const object *key) const
{
    const size_t mask = slots.size() - 1;
    size_t i = home(key);
    while (slots[i].key && slots[i].key != key)
        i = (i + 1) & mask;
    return i;
}

SelectableComponent *ViewTable::find(const object *key) const
{
    if (!key || slots.empty())
        return nullptr;
    return slots[slotOf(key)].view;
}

void ViewTable::set(const object *key, SelectableComponent *view)
{
    if (!key)
        return;
    reserve(used + 1);
    Slot &slot = slots[slotOf(key)];
    if (!slot.key) {
        slot.key = key;
        ++used;
    }
    slot.view = view;
}

void ViewTable::erase(const object *key)
{
    if (!key || slots.empty())
        return;
    const size_t mask = slots.size() - 1;
    size_t hole = slotOf(key);
    if (!slots[hole].key)
        return;
    for (size_t j = (hole + 1) & mask; slots[j].key; j = (j + 1) & mask) {
        // A key whose search starts at or before the hole (going round) and reaches it before j moves back.
        if (((j - home(slots[j].key)) & mask) >= ((j - hole) & mask)) {
            slots[hole] = slots[j];
            hole = j;
        }
    }
    slots[hole] = {};
    --used;
}

void ViewTable::reserve(size_t count)
{
    if (2 * count <= slots.size())
        return;
    size_t capacity = std::max(kSmallest, slots.size());
    while (capacity < 2 * count)
        capacity *= 2;
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(capacity));
    for (const Slot &slot : old)
        if (slot.key)
            slots[slotOf(slot.key)] = slot;
}

}  // namespace vorl::views
