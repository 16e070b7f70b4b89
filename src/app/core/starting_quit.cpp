// starting_quit.cpp: where the start-up stands, for a quit asked for while it runs.
#include "app/core/starting_quit.h"

#include <atomic>

namespace vorl::app {

namespace {

enum class Starting { no, yes, quit_kept, done };
std::atomic<Starting> s_starting{Starting::no};

}  // namespace

void startup_begins() { s_starting.store(Starting::yes, std::memory_order_release); }

bool keep_quit_for_startup()
{
    Starting state = s_starting.load(std::memory_order_acquire);
    while (state == Starting::yes || state == Starting::quit_kept)
        if (s_starting.compare_exchange_weak(state, Starting::quit_kept, std::memory_order_acq_rel))
            return true;
    return false;
}

bool take_startup_quit() { return s_starting.exchange(Starting::done, std::memory_order_acq_rel) == Starting::quit_kept; }

}  // namespace vorl::app
