// class_flags.h (kernel): a class's flag word as threads share it. Most flags are set while a class
// is made, before any instance exists; two are set later, on whatever thread an instance happens to
// be on: the mark of an owner class of proxies (when the first proxy of one of its instances is made)
// and the mark of a class with per-object methods. Other threads make, free, message and send
// through instances of the same class meanwhile, so the instance paths read the word atomically and
// these late flags are set atomically, the word written only when a bit is still missing. The
// exported record keeps its plain field.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/class.h"

namespace vorl {

inline uint64_t class_flags(const vorlclass *c)
{
    return std::atomic_ref(const_cast<vorlclass *>(c)->flags).load(std::memory_order_relaxed);
}

inline void class_flags_add(vorlclass *c, uint64_t bits)
{
    if ((class_flags(c) & bits) != bits)
        std::atomic_ref(c->flags).fetch_or(bits, std::memory_order_relaxed);
}

}  // namespace vorl
