// array_exchange.h: the patcher exchange of the "array." objects that ask the patcher a question per
// element or per comparison ("array.filter", "array.map", "array.sort" and their kin): the recursive
// mutex that serialises starts, answers and cancels, held while the object works and released around
// every output, and the generation that tells a loop whose outputs have returned whether its
// exchange is still the running one. A "bang" or new input that arrives during the outputs starts a
// new exchange inside them; the old loop then finds the generation changed and stops without
// touching the state the new one owns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/array/arrayobj.h"
#include "vorl/systhread.h"

namespace vorl::arrayobj {

class Exchange {
public:
    Exchange() { systhread_mutex_new(&mutex_, SYSTHREAD_MUTEX_RECURSIVE); }
    ~Exchange() { systhread_mutex_free(mutex_); }
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    void lock() { systhread_mutex_lock(mutex_); }
    void unlock() { systhread_mutex_unlock(mutex_); }

    // A new exchange starts, or the running one is dropped: loops of older ones stop.
    void renew()
    {
        ++generation_;
        asking_ = false;
    }
    // Whether a question is being output: an answer then is only recorded, for the asking loop.
    bool asking() const { return asking_; }

    // Outputs one question with the mutex released (held on entry and on return): true when the
    // exchange that asked is still the running one.
    template <typename Send>
    bool ask(Send send)
    {
        const uint64_t generation = generation_;
        asking_ = true;
        unlock();
        send();
        lock();
        if (generation != generation_)
            return false;
        asking_ = false;
        return true;
    }

    // Runs the output with the mutex released (held on entry and on return).
    template <typename Send>
    void release_for(Send send)
    {
        unlock();
        send();
        lock();
    }

private:
    systhread_mutex mutex_ = nullptr;
    uint64_t generation_ = 0;
    bool asking_ = false;
};

// Holds the exchange's mutex for a scope.
class ExchangeLock {
public:
    explicit ExchangeLock(Exchange &e) : e_(e) { e_.lock(); }
    ~ExchangeLock() { e_.unlock(); }
    ExchangeLock(const ExchangeLock &) = delete;
    ExchangeLock &operator=(const ExchangeLock &) = delete;

private:
    Exchange &e_;
};

// An exchange with the state of its running question-and-answer round, if any.
template <typename State>
struct ExchangeCore {
    Exchange exchange;
    std::unique_ptr<State> state;

    // Drops the running round, without output; the mutex is held.
    void drop()
    {
        exchange.renew();
        state.reset();
    }
    // Takes the state of the round that ends, for its result; the mutex is held.
    std::unique_ptr<State> end()
    {
        exchange.renew();
        return std::move(state);
    }
    // "cancel": the running round is dropped without output.
    void cancel()
    {
        ExchangeLock lock(exchange);
        drop();
    }
};

// A copy of an array's atoms that holds one reference of each object in them, so that the elements
// handed out stay whole whatever happens to the input meanwhile.
class WorkingCopy {
public:
    WorkingCopy(long count, const atom *atoms) : atoms_(atoms, atoms + count) { arrayobj_retain_atoms(count, atoms); }
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy &) = delete;
    WorkingCopy &operator=(const WorkingCopy &) = delete;

    long size() const { return static_cast<long>(atoms_.size()); }
    const atom &operator[](long i) const { return atoms_[static_cast<size_t>(i)]; }
    const atom *data() const { return atoms_.data(); }

private:
    std::vector<atom> atoms_;
};

// An element made fit for output, holding the reference that took until it goes.
class Prepared {
public:
    explicit Prepared(const atom &element) { arrayobj_prep_atom_for_output(&element, &atom_, &holder_, 0); }
    ~Prepared();
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;
    const atom &get() const { return atom_; }

private:
    atom atom_{};
    object *holder_ = nullptr;
};

// The loop of the objects that ask about each element in turn: from the element after position on,
// op.question(position) outputs the question (false when its exchange went stale meanwhile, and then
// nothing of the state is touched again), op.answered() tells whether the answer came during the
// outputs (else the exchange suspends until a later answer resumes it), op.apply(position) takes the
// answer in, and op.finish() outputs the result once every element has had its answer.
template <typename Op>
void run_elements(long &position, long count, Op &op)
{
    for (;;) {
        if (++position >= count) {
            op.finish();
            return;
        }
        if (!op.question(position) || !op.answered())
            return;
        op.apply(position);
    }
}

// Copies the input array (array inlet 0) under the object's lock handle: null when there is none.
std::unique_ptr<WorkingCopy> copy_input(object *x);
// Sets array outlet 0 to the atoms (objects retained) under the lock handle, then sends it with the
// exchange's mutex released.
void output_array(object *x, Exchange &e, long count, const atom *atoms);

}  // namespace vorl::arrayobj
