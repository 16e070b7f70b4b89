// installed_table.h: where one interface table is held. A table is an abstract class whose every
// operation has the kernel's own answer for a process with nothing above it (tests, benchmarks,
// programs that host only the kernel); the layer above fills a table by deriving from it, and the
// application installs that once at start-up. Stubs read the table from any thread without a lock.
#pragma once

#include <atomic>

namespace vorl {

template <class Table>
class installed_table {
public:
    Table *get() const { return installed_.load(std::memory_order_acquire); }
    // Installs the table; null puts the kernel's own answers back. Answers the table it replaces, null
    // for the kernel's own.
    Table *set(Table *table)
    {
        Table *previous = installed_.exchange(table ? table : &own_, std::memory_order_acq_rel);
        return previous == &own_ ? nullptr : previous;
    }

private:
    Table own_;
    std::atomic<Table *> installed_{&own_};
};

}  // namespace vorl
