// keys.cpp: the keys held down, kept from the window code's reports.
#include "platform/keys.h"

#include <array>
#include <atomic>
#include <utility>

namespace vorl::platform {

namespace {

std::array<std::atomic<bool>, virtual_key_count> s_down{};
std::atomic<bool> s_left_button_down{false};
std::atomic<bool> s_front{false};

// The characters of the original keyboard's keys, by virtual code.
constexpr std::pair<int, int> character_codes[] = {
    {'a', 0},   {'s', 1},   {'d', 2},   {'f', 3},  {'h', 4},   {'g', 5},  {'z', 6},   {'x', 7},
    {'c', 8},   {'v', 9},   {'b', 11},  {'q', 12}, {'w', 13},  {'e', 14}, {'r', 15},  {'y', 16},
    {'t', 17},  {'1', 18},  {'2', 19},  {'3', 20}, {'4', 21},  {'6', 22}, {'5', 23},  {'=', 24},
    {'9', 25},  {'7', 26},  {'-', 27},  {'8', 28}, {'0', 29},  {']', 30}, {'o', 31},  {'u', 32},
    {'[', 33},  {'i', 34},  {'p', 35},  {'\r', 36}, {'l', 37}, {'j', 38}, {'\'', 39}, {'k', 40},
    {';', 41},  {'\\', 42}, {',', 43},  {'/', 44}, {'n', 45},  {'m', 46}, {'.', 47},  {'\t', 48},
    {' ', 49},  {'`', 50},  {'\b', 51}, {27, 53},
};

}  // namespace

int virtual_key_of_character(int character)
{
    if (character >= 'A' && character <= 'Z')
        character += 'a' - 'A';
    if (const int code = layout_virtual_key_of_character(static_cast<char32_t>(character)); code >= 0)
        return code;
    for (const auto &[c, code] : character_codes)
        if (c == character)
            return code;
    return -1;
}

void virtual_key_changed(int code, bool down)
{
    if (code >= 0 && code < virtual_key_count)
        s_down[static_cast<size_t>(code)].store(down, std::memory_order_relaxed);
}

void key_changed(int character, bool down) { virtual_key_changed(virtual_key_of_character(character), down); }

void command_key_changed(bool down) { virtual_key_changed(virtual_key_command, down); }

void left_mouse_button_changed(bool down) { s_left_button_down.store(down, std::memory_order_relaxed); }

void application_front_changed(bool front) { s_front.store(front, std::memory_order_relaxed); }

bool virtual_key_down(int code)
{
    return code >= 0 && code < virtual_key_count && s_down[static_cast<size_t>(code)].load(std::memory_order_relaxed);
}

bool left_mouse_button_down() { return s_left_button_down.load(std::memory_order_relaxed); }

bool application_in_front() { return s_front.load(std::memory_order_relaxed); }

bool cmdperiod_down()
{
    return application_in_front() && virtual_key_down(virtual_key_command) && virtual_key_down(virtual_key_period);
}

}  // namespace vorl::platform
