// atom_output.h: where an atom-list builder puts its atoms: the caller's array when the caller brings
// one (count and pointer both non-zero), else a local array that finish copies into a new block of
// exactly the atoms made.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>

#include "vorl/atom.h"
#include "vorl/sysmem.h"

namespace vorl {

// Builders hold this many atoms without allocating.
inline constexpr long kLocalAtoms = 2048;

class AtomOutput {
public:
    AtomOutput(const long *ac, atom *const *av) : caller_(*ac && *av)
    {
        data_ = caller_ ? *av : local_.data();
        capacity_ = caller_ ? std::max(*ac, 0L) : kLocalAtoms;
    }
    AtomOutput(const AtomOutput &) = delete;
    AtomOutput &operator=(const AtomOutput &) = delete;

    long room() const { return capacity_ - count_; }
    bool full() const { return count_ == capacity_; }
    void push(const atom &a)
    {
        if (!full())
            data_[count_++] = a;
    }
    // Appends up to room() of the atoms.
    void push(const atom *atoms, long n)
    {
        n = std::min(n, room());
        if (n > 0)
            std::memcpy(data_ + count_, atoms, n * sizeof(atom));
        count_ += std::max(n, 0L);
    }

    // Hands the atoms out: 0, or -4 (with a null pointer and the count made) when no block can be had.
    long finish(long *ac, atom **av)
    {
        *ac = count_;
        if (caller_)
            return 0;
        *av = nullptr;
        if (!count_)
            return 0;
        *av = static_cast<atom *>(sysmem_newptr(count_ * sizeof(atom)));
        if (!*av)
            return -4;
        std::memcpy(*av, data_, count_ * sizeof(atom));
        return 0;
    }

private:
    bool caller_;
    atom *data_;
    long capacity_;
    long count_ = 0;
    std::array<atom, kLocalAtoms> local_;
};

}  // namespace vorl
