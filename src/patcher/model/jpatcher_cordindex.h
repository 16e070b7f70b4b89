// jpatcher_cordindex.h: a patcher's cords by their source and by their destination box, so that the
// question whether a cord joins two iolets, or which iolets of a box have cords, reads the few cords at
// one box instead of every cord of the patcher; so does finding the cords that follow a moved box. Made from the cord list when first asked, kept as cords
// are linked and unlinked, and made again after any change it cannot follow (a list swapped in, a cord
// given an end after it was linked).
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "patcher/model/jpatchline_record.h"
#include "vorl/linklist.h"

namespace vorl::patcher {

// The cords at one side of one box: one kept in place, from two on a vector of them. Most boxes
// have one cord at a side, and a vector would take a block of its own for it (with every box of a
// loaded chain listed twice, 96 bytes a box).
class CordsAtBox {
public:
    CordsAtBox() = default;
    CordsAtBox(CordsAtBox &&other) noexcept;
    CordsAtBox &operator=(CordsAtBox &&other) noexcept;
    CordsAtBox(const CordsAtBox &) = delete;
    CordsAtBox &operator=(const CordsAtBox &) = delete;
    ~CordsAtBox();
    std::span<_jpatchline *const> items() const;
    // May throw std::bad_alloc, leaving the cords as they were.
    void add(_jpatchline *cord);
    void remove(const _jpatchline *cord);
    bool empty() const { return !word_; }

private:
    std::vector<_jpatchline *> *many() const;
    void clear();
    // Null for none; a cord; or, with the low bit set, the vector. Kept as a cord's pointer so that a
    // lone cord is handed out in place.
    _jpatchline *word_ = nullptr;
};

class CordIndex {
public:
    // Whether a cord of the list goes from outlet o of box1 to inlet i of box2; lines is the patcher's
    // cord list, read when the index must be made again.
    bool joins(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i);
    // Sets connected[n] for every outlet (inlet) n of the box, below the vector's size, that a cord of
    // the list leaves (reaches); leaves the others as they are.
    void markConnected(_linklist *lines, const t_jbox *box, bool outlets, std::vector<bool> &connected);
    // The cords of the list with an end at the box, each once: those leaving it, then those reaching it.
    std::vector<_jpatchline *> cordsAt(_linklist *lines, const t_jbox *box);
    void linked(_jpatchline *cord);
    void unlinked(_jpatchline *cord);
    void invalidate();
    // The same answer from a walk of the whole list, for when there was no memory for the index.
    static bool scan(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i);
    static void scanConnected(_linklist *lines, const t_jbox *box, bool outlets, std::vector<bool> &connected);

private:
    using ByBox = std::unordered_map<const t_jbox *, CordsAtBox>;
    // Whether the index is current, made again from the list when it is not.
    bool ready(_linklist *lines);
    void rebuild(_linklist *lines);
    void invalidateLocked();

    std::mutex mutex_;
    ByBox bySource_;
    ByBox byDestination_;
    bool current_ = false;
};

// A new patcher's index (null when it cannot be had) and its end.
CordIndex *new_cord_index();
void free_cord_index(CordIndex *&index);

}  // namespace vorl::patcher
