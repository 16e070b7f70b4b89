// postqueue.h: the console's rows and the queue that carries them from any thread to the console.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "vorl/base.h"

struct Postsource;

// One posted line as the console keeps it, from the posting thread onwards: one block, the text
// following the fields, so that a console of a million rows costs little more than their text.
struct Postrow {
    Postsource *source;  // a counted reference to what posted it, or null
    symbol *name;        // what the source calls itself; the empty symbol for none
    object *loop;        // the console's loop object when the line was posted
    int64_t badge;       // a number the source supplies with a kind-4 post
    double time;         // logical time of the posting thread's scheduler, in milliseconds
    uint32_t length;     // of the text
    int8_t kind;         // 0 post, 1 error, 2 warning, 3 bug report
    uint8_t flags;       // the post flags

    std::string_view text() const { return {reinterpret_cast<const char *>(this + 1), length}; }
};

struct PostrowFree {
    void operator()(Postrow *row) const;
};
using PostrowPtr = std::unique_ptr<Postrow, PostrowFree>;

// A new row: the text loses its trailing run of carriage returns and line feeds; the row takes the
// reference to the source (null: no source).
PostrowPtr postrow_new(Postsource *source, symbol *name, long kind, long flags, std::string_view text,
                       int64_t badge = 0, object *loop = nullptr);
// The row with the other's text after its own and one space between (none after an empty text).
PostrowPtr postrow_appendtext(PostrowPtr row, const Postrow &other);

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
    bool enqueue(std::span<PostrowPtr> rows);

    // The reader's thread only: up to maxcount waiting rows, oldest first.
    std::vector<PostrowPtr> dequeue(int maxcount);
    // The reader's thread only: how many rows wait.
    int ready() const;

    // The reader's thread only: a new capacity (at least 1); rows still waiting are discarded.
    void set_capacity(int capacity);
    int capacity() const;

private:
    std::unique_ptr<juce::AbstractFifo> fifo_;
    // A plain mutex: the toolkit's priority-inheriting lock costs a system call per contended take.
    std::mutex write_lock_;
    std::vector<PostrowPtr> buffer_;  // a slot holds a row from its write to its read
};
