// rare_word.h: process-wide words whose non-zero values are rare states of the send loops (the
// debugger on, probing on, an overflow in force). Ordinary sends do not read them: every write closes
// the gate of each thread that sends (send_state.h), and a closed gate sends the thread's next send the
// full way, which reads them again.
#pragma once

#include <atomic>

namespace vorl::inout {

// Closes the gate of every thread that has sent: a process-wide rare state may have begun.
void rare_state_changed();

// A process-wide word that sends leave alone while it holds its zero value: every write closes the
// gates, and the threads read it again on their next full send.
template <typename T>
class rare_word {
public:
    constexpr explicit rare_word(T value) : value_(value) {}
    T load(std::memory_order order = std::memory_order_seq_cst) const { return value_.load(order); }
    operator T() const { return load(); }
    void store(T value, std::memory_order order = std::memory_order_seq_cst)
    {
        value_.store(value, order);
        rare_state_changed();
    }
    rare_word &operator=(T value)
    {
        store(value);
        return *this;
    }
    T fetch_add(T delta, std::memory_order order = std::memory_order_seq_cst)
    {
        const T was = value_.fetch_add(delta, order);
        rare_state_changed();
        return was;
    }
    // Ending a rare state leaves the gates as they are.
    T fetch_sub(T delta, std::memory_order order = std::memory_order_seq_cst) { return value_.fetch_sub(delta, order); }

private:
    std::atomic<T> value_;
};

}  // namespace vorl::inout
