// jpatcher_cordindex.cpp: keeping a patcher's cords by their source and destination boxes.
#include "patcher/model/jpatcher_cordindex.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "patcher/model/jpatcher_lookup.h"

namespace vorl::patcher {

namespace {

// Two hash maps list the cords under the box they leave and the box they reach, so a question
// about one box reads only its own cords. Each query takes the mutex and has ready() rebuild stale
// maps from the cord list; if memory runs out, it walks the list instead. linked and unlinked
// touch the maps only while they are current, since a later rebuild reads the list anyway. After a
// list is swapped or a linked cord gets an end, invalidate must be called. Iolet numbers are read
// from the cords on each query.
bool cord_joins(const _jpatchline *cord, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    return cord->box1 == box1 && cord->outletnum == o && cord->box2 == box2 && cord->inletnum == i;
}

// Marks the iolet of the box at which the cord ends, when it ends there; the numbers are read from the
// cord itself, since they change in place.
void mark_end(const _jpatchline *cord, const t_jbox *box, bool outlets, std::vector<bool> &connected)
{
    // A cord that ends elsewhere gives -1 and marks nothing. A number at or past the vector's size
    // is ignored too: inlet 3 with two places changes nothing.
    const int64_t index = outlets ? (cord->box1 == box ? cord->outletnum : -1) : (cord->box2 == box ? cord->inletnum : -1);
    if (index >= 0 && static_cast<uint64_t>(index) < connected.size())
        connected[static_cast<size_t>(index)] = true;
}

}  // namespace

CordsAtBox::CordsAtBox(CordsAtBox &&other) noexcept : word_(std::exchange(other.word_, nullptr)) {}

CordsAtBox &CordsAtBox::operator=(CordsAtBox &&other) noexcept
{
    // Without this test a self-move would delete the vector and then lose it.
    if (this != &other) {
        clear();
        word_ = std::exchange(other.word_, nullptr);
    }
    return *this;
}

CordsAtBox::~CordsAtBox() { clear(); }

// Null both for no cord and for a lone one; callers tell these apart by word_. Alignment keeps the
// low bit of real pointers clear, so it can serve as the mark: 0x1001 stands for a vector at
// 0x1000.
std::vector<_jpatchline *> *CordsAtBox::many() const
{
    const auto word = reinterpret_cast<uintptr_t>(word_);
    return (word & 1) ? reinterpret_cast<std::vector<_jpatchline *> *>(word & ~uintptr_t{1}) : nullptr;
}

void CordsAtBox::clear()
{
    // Only the vector is owned; a lone cord is merely forgotten.
    delete many();
    word_ = nullptr;
}

std::span<_jpatchline *const> CordsAtBox::items() const
{
    if (const std::vector<_jpatchline *> *cords = many())
        return {cords->data(), cords->size()};
    // The span points at word_ itself, so it holds only until this object is changed, moved or
    // destroyed.
    return {&word_, word_ ? size_t{1} : size_t{0}};
}

void CordsAtBox::add(_jpatchline *cord)
{
    if (std::vector<_jpatchline *> *cords = many()) {
        cords->push_back(cord);
    } else if (word_) {
        // The vector is complete before word_ is overwritten, so a failed allocation keeps the
        // lone cord.
        auto *two = new std::vector<_jpatchline *>{word_, cord};
        word_ = reinterpret_cast<_jpatchline *>(reinterpret_cast<uintptr_t>(two) | 1);
    } else {
        word_ = cord;
    }
}

void CordsAtBox::remove(const _jpatchline *cord)
{
    std::vector<_jpatchline *> *cords = many();
    if (!cords) {
        if (word_ == cord)
            word_ = nullptr;
        return;
    }
    cords->erase(std::remove(cords->begin(), cords->end(), cord), cords->end());
    // Back to the in-place form, which keeps vectors at two cords or more and lets empty() test
    // word_ alone. The survivor is read before the vector is deleted.
    if (cords->size() <= 1) {
        _jpatchline *const last = cords->empty() ? nullptr : cords->front();
        delete cords;
        word_ = last;
    }
}

namespace {

// A missing end is not listed, which is why a cord given that end later needs the maps rebuilt.
void add(std::unordered_map<const t_jbox *, CordsAtBox> &byBox, const t_jbox *box, _jpatchline *cord)
{
    if (box)
        byBox[box].add(cord);
}

void remove(std::unordered_map<const t_jbox *, CordsAtBox> &byBox, const t_jbox *box, const _jpatchline *cord)
{
    const auto found = byBox.find(box);
    if (found == byBox.end())
        return;
    found->second.remove(cord);
    // Dropping the entry with its last cord keeps keys of boxes without cords from piling up.
    if (found->second.empty())
        byBox.erase(found);
}

}  // namespace

// False for a null list as well as for failed memory, so callers must tell the two apart before
// walking the list.
bool CordIndex::ready(_linklist *lines)
{
    if (!current_)
        rebuild(lines);
    return current_;
}

bool CordIndex::joins(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    std::lock_guard lock(mutex_);
    if (!ready(lines))
        return lines && scan(lines, box1, o, box2, i);
    const auto found = bySource_.find(box1);
    if (found == bySource_.end())
        return false;
    // The numbers and the destination are read from the cords themselves: they change in place.
    return std::ranges::any_of(found->second.items(),
                               [&](const _jpatchline *cord) { return cord_joins(cord, box1, o, box2, i); });
}

void CordIndex::markConnected(_linklist *lines, const t_jbox *box, bool outlets, std::vector<bool> &connected)
{
    std::lock_guard lock(mutex_);
    if (!ready(lines)) {
        if (lines)
            scanConnected(lines, box, outlets, connected);
        return;
    }
    const ByBox &byBox = outlets ? bySource_ : byDestination_;
    const auto found = byBox.find(box);
    if (found == byBox.end())
        return;
    for (const _jpatchline *cord : found->second.items())
        mark_end(cord, box, outlets, connected);
}

std::vector<_jpatchline *> CordIndex::cordsAt(_linklist *lines, const t_jbox *box)
{
    // The answer is a copy, so it stays usable after the lock is released, even when cords are
    // linked or unlinked meanwhile.
    std::vector<_jpatchline *> cords;
    std::lock_guard lock(mutex_);
    if (!ready(lines)) {
        for (void *item : jpatcher_listitems(lines))
            if (auto *cord = static_cast<_jpatchline *>(item); cord->box1 == box || cord->box2 == box)
                cords.push_back(cord);
        return cords;
    }
    if (const auto leaving = bySource_.find(box); leaving != bySource_.end())
        cords.assign(leaving->second.items().begin(), leaving->second.items().end());
    // A cord from the box to itself is in both maps and was already taken as a leaving one. For
    // box A with cords A to A, A to B and C to A, this step adds only the last.
    if (const auto reaching = byDestination_.find(box); reaching != byDestination_.end())
        for (_jpatchline *cord : reaching->second.items())
            if (cord->box1 != box)
                cords.push_back(cord);
    return cords;
}

void CordIndex::linked(_jpatchline *cord)
{
    std::lock_guard lock(mutex_);
    if (!current_)
        return;
    // The second add may fail after the first succeeded; dropping both maps avoids a cord listed
    // at one end only.
    try {
        add(bySource_, cord->box1, cord);
        add(byDestination_, cord->box2, cord);
    } catch (const std::bad_alloc &) {
        invalidateLocked();
    }
}

// Reads the cord's ends, so it must be called while the cord still exists.
void CordIndex::unlinked(_jpatchline *cord)
{
    std::lock_guard lock(mutex_);
    if (!current_)
        return;
    // A cord's ends never change once they are set, so the cord is listed under its ends if at all.
    remove(bySource_, cord->box1, cord);
    remove(byDestination_, cord->box2, cord);
}

void CordIndex::invalidate()
{
    std::lock_guard lock(mutex_);
    invalidateLocked();
}

// The caller holds the mutex. It is not recursive, so linked and rebuild would deadlock if they
// called invalidate instead.
void CordIndex::invalidateLocked()
{
    current_ = false;
    bySource_.clear();
    byDestination_.clear();
}

bool CordIndex::scan(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    // The callback captures nothing, so that it can be passed as a plain function; its arguments
    // travel in this struct.
    struct Wanted {
        const t_jbox *box1;
        long o;
        const t_jbox *box2;
        long i;
    } wanted{box1, o, box2, i};
    void *found = nullptr;
    linklist_findfirst(
        lines, &found,
        [](void *item, void *arg) -> long {
            const auto *w = static_cast<const Wanted *>(arg);
            return cord_joins(static_cast<const _jpatchline *>(item), w->box1, w->o, w->box2, w->i) ? 1 : 0;
        },
        &wanted);
    return found != nullptr;
}

void CordIndex::scanConnected(_linklist *lines, const t_jbox *box, bool outlets, std::vector<bool> &connected)
{
    struct Marking {
        const t_jbox *box;
        bool outlets;
        std::vector<bool> &connected;
    } marking{box, outlets, connected};
    // Goes through the whole list without stopping early, since several cords may mark different
    // iolets.
    linklist_funall(
        lines,
        [](void *item, void *arg) -> long {
            auto *m = static_cast<Marking *>(arg);
            mark_end(static_cast<const _jpatchline *>(item), m->box, m->outlets, m->connected);
            return 0;
        },
        &marking);
}

void CordIndex::rebuild(_linklist *lines)
{
    // Starting from empty maps keeps cords from being listed twice.
    invalidateLocked();
    if (!lines)
        return;
    try {
        for (void *item : jpatcher_listitems(lines)) {
            auto *cord = static_cast<_jpatchline *>(item);
            add(bySource_, cord->box1, cord);
            add(byDestination_, cord->box2, cord);
        }
        // Set only after the last cord, so a partly filled index is never taken as current.
        current_ = true;
    } catch (const std::bad_alloc &) {
        invalidateLocked();
    }
}

CordIndex *new_cord_index() { return new (std::nothrow) CordIndex; }

void free_cord_index(CordIndex *&index)
{
    delete index;
    index = nullptr;
}

}  // namespace vorl::patcher
