// view_table.h: a patcher view's table from each box or cord to its view. Hashed by address into one
// array of slots (open addressing, linear probing, at most half full), so that adding the view of a new
// box or cord allocates nothing once the table has room, and a search reads one or two neighbouring
// slots, however many boxes the patcher has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vorl/object.h"

namespace vorl::views {

class SelectableComponent;

class ViewTable {
public:
    // The key's view; null when it has none (and for the null key, which never has one).
    SelectableComponent *find(const object *key) const { return key && used ? slots[slotOf(key)].view : nullptr; }
    // Gives the key this view, in place of any it had; the null key is refused.
    void set(const object *key, SelectableComponent *view);
    void erase(const object *key);
    // Room for count keys in all, so that adding up to that many never rehashes.
    void reserve(size_t count);
    size_t size() const { return used; }

private:
    struct Slot {
        const object *key = nullptr;
        SelectableComponent *view = nullptr;
    };
    // Where the search for a key starts. Objects lie apart by multiples of their alignment: the
    // multiplication spreads the address's middle bits over the top ones, which pick the slot.
    size_t home(const object *key) const
    {
        return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >>
                                   shift);
    }
    // The slot holding the key, else the empty slot that ends its search; in the header, as every
    // notice about a box or cord looks its view up.
    size_t slotOf(const object *key) const
    {
        const size_t mask = slots.size() - 1;
        size_t i = home(key);
        while (slots[i].key && slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }

    std::vector<Slot> slots;  // a power of two of them, or none
    unsigned shift = 64;      // 64 less the bits that number the slots
    size_t used = 0;
};

}  // namespace vorl::views
