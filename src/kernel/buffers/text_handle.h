// text_handle.h: writing atoms as message text into a relocatable handle, for the printers of atom and
// message buffers. The handle ends holding exactly the text, without a terminating zero; its lock
// state is kept.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "kernel/atoms/atomtext.h"
#include "vorl/sysmem.h"

namespace vorl::buffers {

class HandleText {
public:
    HandleText(char **h, long initial_size) : h_(h), was_locked_(sysmem_lockhandle(h, 0)), capacity_(sysmem_handlesize(h))
    {
        reserve(initial_size);
    }

    void append(std::string_view piece)
    {
        if (failed_ || !reserve(length_ + static_cast<long>(piece.size())))
            return;
        std::memcpy(*h_ + length_, piece.data(), piece.size());
        length_ += static_cast<long>(piece.size());
    }

    // Trims the handle to the text and stores its size: 0, or 1 after a failed resize (the handle then
    // holds one byte and the size is 0).
    long finish(long *size)
    {
        if (!failed_ && sysmem_resizehandle(h_, length_))
            failed_ = true;
        if (failed_)
            sysmem_resizehandle(h_, 1);
        sysmem_lockhandle(h_, was_locked_);
        *size = failed_ ? 0 : length_;
        return failed_ ? 1 : 0;
    }

private:
    bool reserve(long needed)
    {
        if (needed <= capacity_)
            return true;
        const long grown = std::max(needed, capacity_ * 2);
        if (sysmem_resizehandle(h_, grown)) {
            failed_ = true;
            return false;
        }
        capacity_ = grown;
        return true;
    }

    char **h_;
    long was_locked_;
    long capacity_;
    long length_ = 0;
    bool failed_ = false;
};

// Writes the atoms that next hands out (next(atom &) answers false at the end) as message text with
// the print flags, separators included, into *h (made when null); the result of HandleText::finish.
template <typename NextAtom>
long atoms_to_handle(NextAtom &&next, char ***h, long *size, long print_flags, long initial_size)
{
    if (!*h)
        *h = sysmem_newhandle(0);
    if (!*h) {
        *size = 0;
        return 1;
    }
    HandleText out(*h, initial_size);
    std::array<char, kAtomTextSize> scratch;
    atom previous{}, a{};
    bool first = true;
    while (next(a)) {
        if (atom_text_blank_before(first ? nullptr : &previous, a))
            out.append(" ");
        out.append(atom_text_flags(a, print_flags, scratch));
        previous = a;
        first = false;
    }
    return out.finish(size);
}

}  // namespace vorl::buffers
