// outlet_index.cpp: the index an outlet keeps over its connections (see outlet_index.h). Each entry
// stands for one connection and sits in the lowest lanes of the skip list up to its height; a lane is
// doubly linked, so that an entry leaves its lanes without a search.
#include "kernel/inout/outlet_index.h"

#include "kernel/inout/outlet.h"

namespace vorl::inout {

struct ConnectionIndex::Entry {
    Entry(dll *node, int levels) : connection(node), height(levels), links(new Entry *[2 * static_cast<size_t>(levels)]()) {}
    Entry **next() { return links.get(); }
    Entry **prev() { return links.get() + height; }

    dll *connection;
    int height;
    std::unique_ptr<Entry *[]> links;  // the next entry on each lane, then the previous one
};

ConnectionIndex::ConnectionIndex(dll *head) : head_(std::make_unique<Entry>(nullptr, kMaxHeight))
{
    for (dll *node = head; node; node = node->next)
        by_target_[node->target] = std::make_unique<Entry>(node, random_height());
    rebuild(head);
}

ConnectionIndex::~ConnectionIndex() = default;

dll *ConnectionIndex::find(const void *target) const
{
    const auto it = by_target_.find(target);
    return it != by_target_.end() ? it->second->connection : nullptr;
}

// One lane more with chance 1/4: lanes thin out fourfold, so a search meets a few entries per lane.
int ConnectionIndex::random_height()
{
    int height = 1;
    for (;;) {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 7;
        seed_ ^= seed_ << 17;
        if (height == kMaxHeight || (seed_ & 3) != 0)
            return height;
        ++height;
    }
}

void ConnectionIndex::link_after(Entry *const *previous, Entry *entry)
{
    for (int level = 0; level < entry->height; ++level) {
        Entry *before = previous[level];
        Entry *after = before->next()[level];
        entry->next()[level] = after;
        entry->prev()[level] = before;
        before->next()[level] = entry;
        if (after)
            after->prev()[level] = entry;
    }
}

void ConnectionIndex::unlink(Entry *entry)
{
    for (int level = 0; level < entry->height; ++level) {
        Entry *before = entry->prev()[level];
        Entry *after = entry->next()[level];
        before->next()[level] = after;
        if (after)
            after->prev()[level] = before;
    }
}

void ConnectionIndex::push_front(dll *node)
{
    auto entry = std::make_unique<Entry>(node, random_height());
    Entry *heads[kMaxHeight];
    for (Entry *&h : heads)
        h = head_.get();
    link_after(heads, entry.get());
    by_target_[node->target] = std::move(entry);
}

void ConnectionIndex::erase(dll *node)
{
    const auto it = by_target_.find(node->target);
    if (it == by_target_.end() || it->second->connection != node)
        return;
    unlink(it->second.get());
    by_target_.erase(it);
}

dll *ConnectionIndex::place_front(GoesFirst goes_first, void *context)
{
    Entry *front = head_->next()[0];
    if (!front)
        return nullptr;
    void *target = front->connection->target;
    unlink(front);
    // Down the lanes from the top, each time as far as the entries still go strictly first.
    Entry *previous[kMaxHeight];
    Entry *at = head_.get();
    for (int level = kMaxHeight - 1; level >= 0; --level) {
        for (Entry *n = at->next()[level]; n; n = n->next()[level]) {
            void *other = n->connection->target;
            if (!goes_first(other, target, context) || goes_first(target, other, context))
                break;
            at = n;
        }
        previous[level] = at;
    }
    link_after(previous, front);
    return at != head_.get() ? at->connection : nullptr;
}

void ConnectionIndex::rebuild(dll *head)
{
    Entry *tails[kMaxHeight];
    for (Entry *&t : tails)
        t = head_.get();
    for (dll *node = head; node; node = node->next) {
        const auto it = by_target_.find(node->target);
        if (it == by_target_.end())
            continue;
        Entry *entry = it->second.get();
        for (int level = 0; level < entry->height; ++level) {
            tails[level]->next()[level] = entry;
            entry->prev()[level] = tails[level];
            tails[level] = entry;
        }
    }
    for (int level = 0; level < kMaxHeight; ++level)
        tails[level]->next()[level] = nullptr;
}

}  // namespace vorl::inout
