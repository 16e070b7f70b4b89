// outlet_index.h: an outlet's index over its connections, so that an outlet fanned out to k targets
// finds a connection by its target, adds and removes one, and places a new one in the send order in
// O(log k) instead of a walk of the list. The list itself stays what sends walk; the index mirrors it:
// a hash from target to entry, and a skip list in send order whose express lanes let a search by the
// send-order rule skip most of the list. An outlet makes it with its second connection; it changes only
// under the outlet's connection lock.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct dll;

namespace vorl::inout {

class ConnectionIndex {
public:
    using GoesFirst = long (*)(void *a, void *b, void *context);

    // Indexes the list from its head.
    explicit ConnectionIndex(dll *head);
    ConnectionIndex(const ConnectionIndex &) = delete;
    ConnectionIndex &operator=(const ConnectionIndex &) = delete;
    ~ConnectionIndex();

    // The connection to target, or null.
    dll *find(const void *target) const;
    // The node has just become the head of the list.
    void push_front(dll *node);
    void erase(dll *node);
    // The head of the list leaves the index's front for its place among the others, which are in
    // order: after the last of them that goes strictly first of it. Answers that connection, or null
    // when the head stays first.
    dll *place_front(GoesFirst goes_first, void *context);
    // The list was reordered: the lanes follow it again (from the head given).
    void rebuild(dll *head);

private:
    struct Entry;
    static constexpr int kMaxHeight = 16;

    void link_after(Entry *const *previous, Entry *entry);
    void unlink(Entry *entry);
    int random_height();

    std::unordered_map<const void *, std::unique_ptr<Entry>> by_target_;
    std::unique_ptr<Entry> head_;
    uint64_t seed_ = 0x9e3779b97f4a7c15ULL;
};

}  // namespace vorl::inout
