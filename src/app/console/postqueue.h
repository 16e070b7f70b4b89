// postqueue.h: the console's rows and the queue that carries them from any thread to the
// console.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "app/console/postqueue.h"
#include "vorl/base.h"

// One posted line as the console keeps it, from the posting thread onwards.
struct Postrow {
    symbol *name = nullptr;  // what the source calls itself; the empty symbol (null before symbols exist)
    std::string text;        // without its trailing run of carriage returns and line feeds
    int8_t kind = 0;         // 0 post, 1 error, 2 warning, 3 bug report
    uint8_t flags = 0;       // the post flags
    int64_t badge = 0;       // a number the source supplies with a kind-4 post
    double time = 0;         // logical time of the posting thread's scheduler, in milliseconds
};

// A new row of a line from no object.
std::unique_ptr<Postrow> postrow_new(long kind, long flags, const char *text);

// The bounded hand-over of console rows from any posting thread to the one thread that
// reads them (the main thread). Writers take a lock; the reader takes none. A capacity of N holds at
// most N - 1 rows.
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
