// postqueue.cpp: the console's rows and their queue.
#include <algorithm>
#include <juce_core/juce_core.h>
#include <string_view>

#include "app/console/postqueue.h"
#include "vorl/symbol.h"

// Making a console row from a posted line.
std::unique_ptr<Postrow> postrow_new(long kind, long flags, const char *text)
{
    std::string_view line = text ? text : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    auto row = std::make_unique<Postrow>();
    row->name = ps_;
    row->text = line;
    row->kind = static_cast<int8_t>(kind);
    row->flags = static_cast<uint8_t>(flags);
    return row;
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

bool Postqueue::enqueue(std::span<std::unique_ptr<Postrow>> rows)
{
    const int count = static_cast<int>(rows.size());
    std::lock_guard lock(write_lock_);
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo_->prepareToWrite(count, start1, size1, start2, size2);
    auto next = rows.begin();
    for (int i = 0; i < size1; ++i)
        buffer_[static_cast<size_t>(start1 + i)] = std::move(*next++);
    for (int i = 0; i < size2; ++i)
        buffer_[static_cast<size_t>(start2 + i)] = std::move(*next++);
    fifo_->finishedWrite(size1 + size2);
    return static_cast<size_t>(size1 + size2) < rows.size();
}

std::vector<std::unique_ptr<Postrow>> Postqueue::dequeue(int maxcount)
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo_->prepareToRead(std::max(maxcount, 0), start1, size1, start2, size2);
    std::vector<std::unique_ptr<Postrow>> rows;
    rows.reserve(static_cast<size_t>(size1 + size2));
    for (int i = 0; i < size1; ++i)
        rows.push_back(std::move(buffer_[static_cast<size_t>(start1 + i)]));
    for (int i = 0; i < size2; ++i)
        rows.push_back(std::move(buffer_[static_cast<size_t>(start2 + i)]));
    fifo_->finishedRead(size1 + size2);
    return rows;
}

int Postqueue::ready() const { return fifo_->getNumReady(); }

void Postqueue::set_capacity(int capacity)
{
    std::lock_guard lock(write_lock_);
    fifo_->setTotalSize(slots(capacity));
    buffer_.clear();
    buffer_.resize(static_cast<size_t>(slots(capacity)));
}

int Postqueue::capacity() const { return fifo_->getTotalSize(); }
