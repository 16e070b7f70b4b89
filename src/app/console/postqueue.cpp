// postqueue.cpp: the console's rows and their queue.
#include "app/console/postqueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <juce_core/juce_core.h>
#include <new>

#include "app/console/postsource.h"
#include "vorl/clock.h"
#include "vorl/symbol.h"

namespace {

std::string_view without_line_ends(std::string_view line)
{
    // Strips line ends at the back only: "done\r\n" becomes "done", while breaks inside the text
    // stay.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// A row block with room for the text.
Postrow *allocate(size_t length)
{
    // One block holds the row, its characters right behind it and a closing zero; "abc" takes
    // sizeof(Postrow) + 4 bytes.
    void *block = std::malloc(sizeof(Postrow) + length + 1);
    if (!block)
        throw std::bad_alloc();
    return static_cast<Postrow *>(block);
}

char *chars(Postrow *row) { return reinterpret_cast<char *>(row + 1); }

}  // namespace

void PostrowFree::operator()(Postrow *row) const
{
    // The source is released while the row can still be read. No destructor runs, so a Postrow
    // field that needs one would not be cleaned up. The block must come from malloc or realloc.
    vorl::console::postsource_release(row->source);
    std::free(row);
}

PostrowPtr postrow_new(Postsource *source, symbol *name, long kind, long flags, std::string_view text,
                       int64_t badge, object *loop)
{
    const std::string_view line = without_line_ends(text);
    Postrow *row = allocate(line.size());
    row->source = source;
    row->name = name ? name : ps_;
    row->loop = loop;
    row->badge = badge;
    row->time = 0;
    clock_getftime(&row->time);
    row->length = static_cast<uint32_t>(line.size());
    // Kind and flags are narrowed to eight bits, so a flag above 255 would be lost.
    row->kind = static_cast<int8_t>(kind);
    row->flags = static_cast<uint8_t>(flags);
    std::memcpy(chars(row), line.data(), line.size());
    chars(row)[line.size()] = 0;
    return PostrowPtr(row);
}

PostrowPtr postrow_appendtext(PostrowPtr row, const Postrow &other)
{
    // Only the text of the other row is taken; source, name and time stay the first row's. The
    // other must be a different row, as the realloc below may move the block this view points
    // into.
    const std::string_view more = other.text();
    const size_t gap = row->length ? 1 : 0;
    const size_t length = row->length + gap + more.size();
    auto *grown = static_cast<Postrow *>(std::realloc(row.get(), sizeof(Postrow) + length + 1));
    // On failure realloc leaves the old block intact, so the row comes back unchanged. On success
    // the old pointer is dead, and it must be released without running its deleter.
    if (!grown)
        return row;
    row.release();
    if (gap)
        chars(grown)[grown->length] = ' ';
    // The old length is still needed here and is updated last. "ab" and "cde" give gap 1 and
    // length 6, "ab cde"; an empty first row gets no space.
    std::memcpy(chars(grown) + grown->length + gap, more.data(), more.size());
    chars(grown)[length] = 0;
    grown->length = static_cast<uint32_t>(length);
    return PostrowPtr(grown);
}

// The post queue over the toolkit's lock-free fifo bookkeeping.
namespace {

// A fifo needs at least one slot.
int slots(int capacity) { return std::max(capacity, 1); }

}  // namespace

Postqueue::Postqueue(int capacity)
    : fifo_(std::make_unique<juce::AbstractFifo>(slots(capacity))),
      buffer_(static_cast<size_t>(slots(capacity)))
{
}

Postqueue::~Postqueue() = default;

bool Postqueue::enqueue(std::span<PostrowPtr> rows)
{
    const int count = static_cast<int>(rows.size());
    // The fifo's bookkeeping allows one writer at a time; the lock makes many posting threads take
    // turns.
    std::lock_guard lock(write_lock_);
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // The free space may wrap. With 8 slots, an empty fifo and the write position at 6, four rows
    // go to slots 6 and 7, then 0 and 1.
    fifo_->prepareToWrite(count, start1, size1, start2, size2);
    auto next = rows.begin();
    for (int i = 0; i < size1; ++i)
        buffer_[static_cast<size_t>(start1 + i)] = std::move(*next++);
    for (int i = 0; i < size2; ++i)
        buffer_[static_cast<size_t>(start2 + i)] = std::move(*next++);
    fifo_->finishedWrite(size1 + size2);
    // True means some rows did not fit. Those at the end of the span were not moved and still
    // belong to the caller.
    return static_cast<size_t>(size1 + size2) < rows.size();
}

std::vector<PostrowPtr> Postqueue::dequeue(int maxcount)
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // Takes no lock, so only one thread at a time may dequeue. A negative maximum reads nothing.
    fifo_->prepareToRead(std::max(maxcount, 0), start1, size1, start2, size2);
    std::vector<PostrowPtr> rows;
    rows.reserve(static_cast<size_t>(size1 + size2));
    for (int i = 0; i < size1; ++i)
        rows.push_back(std::move(buffer_[static_cast<size_t>(start1 + i)]));
    for (int i = 0; i < size2; ++i)
        rows.push_back(std::move(buffer_[static_cast<size_t>(start2 + i)]));
    // Hands the slots back to writers, so it must follow the moves that empty them.
    fifo_->finishedRead(size1 + size2);
    return rows;
}

int Postqueue::ready() const { return fifo_->getNumReady(); }

void Postqueue::set_capacity(int capacity)
{
    std::lock_guard lock(write_lock_);
    // Resizing resets the fifo, and clearing the buffer frees rows still queued. The lock holds
    // off writers only, so no dequeue may be running meanwhile.
    fifo_->setTotalSize(slots(capacity));
    buffer_.clear();
    buffer_.resize(static_cast<size_t>(slots(capacity)));
}

// This is the slot count; the fifo keeps one slot free, so 256 slots hold at most 255 rows.
int Postqueue::capacity() const { return fifo_->getTotalSize(); }
