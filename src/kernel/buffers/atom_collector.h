// atom_collector.h: a list of atoms read one at a time, held in a local array until it outgrows it and
// then in a memory block that doubles; for parsers that cannot count their atoms first.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

#include "vorl/atom.h"
#include "vorl/sysmem.h"

namespace vorl::buffers {

template <std::size_t LocalCount>
class AtomCollector {
public:
    AtomCollector() = default;
    AtomCollector(const AtomCollector &) = delete;
    AtomCollector &operator=(const AtomCollector &) = delete;
    ~AtomCollector()
    {
        if (data_ != local_.data())
            sysmem_freeptr(data_);
    }

    // False when the list is full and cannot grow.
    bool push(const atom &a)
    {
        if (count_ == capacity_ && !grow())
            return false;
        data_[count_++] = a;
        return true;
    }
    // Makes room for n atoms in one step when a reader can tell how many are coming; false when it
    // cannot be had (the list stays as it was).
    bool reserve(std::size_t n) { return n <= capacity_ || grow_to(n); }
    void clear() { count_ = 0; }
    bool full() const { return count_ == capacity_; }
    std::span<atom> atoms() { return {data_, count_}; }

private:
    bool grow() { return grow_to(capacity_ * 2); }

    bool grow_to(std::size_t capacity)
    {
        auto *grown = static_cast<atom *>(sysmem_newptr(capacity * sizeof(atom)));
        if (!grown)
            return false;
        std::memcpy(grown, data_, count_ * sizeof(atom));
        if (data_ != local_.data())
            sysmem_freeptr(data_);
        data_ = grown;
        capacity_ = capacity;
        return true;
    }

    std::array<atom, LocalCount> local_;
    atom *data_ = local_.data();
    std::size_t capacity_ = LocalCount;
    std::size_t count_ = 0;
};

}  // namespace vorl::buffers
