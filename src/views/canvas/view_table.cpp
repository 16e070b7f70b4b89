// view_table.cpp: the slots of a view table; a key that goes leaves no mark behind, as the keys after
// it in its run move back into the gap where their searches would pass it.
#include "views/canvas/view_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace vorl::views {

namespace {

constexpr size_t kSmallest = 16;

}  // namespace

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
    shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    for (const Slot &slot : old)
        if (slot.key)
            slots[slotOf(slot.key)] = slot;
}

}  // namespace vorl::views
