// postqueue.h: the bounded hand-over of console rows from any posting thread to the one thread that
// reads them (the main thread). Writers take a lock; the reader takes none. A capacity of N holds at
// most N - 1 rows.
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "app/console/postrow.h"

namespace juce {
class AbstractFifo;
}  // namespace juce

class Postqueue {
public:
    static constexpr int kDefaultCapacity = 10000;

    explicit Postqueue(int capacity = kDefaultCapacity);
    ~Postqueue();
    Postqueue(const Postqueue &) = delete;
    Postqueue &operator=(const Postqueue &) = delete;

    // Any thread: takes as many of the rows as fit, in order, out of their owners; true when not all
    // fitted (the rows that did not stay with the caller).
    bool enqueue(std::span<std::unique_ptr<Postrow>> rows);

    // The reader's thread only: up to maxcount waiting rows, oldest first.
    std::vector<std::unique_ptr<Postrow>> dequeue(int maxcount);
    // The reader's thread only: how many rows wait.
    int ready() const;

    // The reader's thread only: a new capacity (at least 1); rows still waiting are discarded.
    void set_capacity(int capacity);
    int capacity() const;

private:
    std::unique_ptr<juce::AbstractFifo> fifo_;
    // A plain mutex: the toolkit's priority-inheriting lock costs a system call per contended take.
    std::mutex write_lock_;
    std::vector<std::unique_ptr<Postrow>> buffer_;  // a slot holds a row from its write to its read
};
