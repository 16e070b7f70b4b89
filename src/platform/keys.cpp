// keys.cpp: the keys held down, kept from the window code's reports.
#include "platform/keys.h"

#include <atomic>

namespace vorl::platform {

namespace {

std::atomic<bool> s_period_down{false};
std::atomic<bool> s_command_down{false};
std::atomic<bool> s_front{false};

}  // namespace

void key_changed(int character, bool down)
{
    if (character == '.')
        s_period_down.store(down, std::memory_order_relaxed);
}

void command_key_changed(bool down) { s_command_down.store(down, std::memory_order_relaxed); }

void application_front_changed(bool front) { s_front.store(front, std::memory_order_relaxed); }

bool cmdperiod_down()
{
    return s_front.load(std::memory_order_relaxed) && s_command_down.load(std::memory_order_relaxed) &&
           s_period_down.load(std::memory_order_relaxed);
}

}  // namespace vorl::platform
