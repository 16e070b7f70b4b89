// jpatcher_namenumbers.cpp: the numbered scripting names known to be taken in a patcher, by base name.
#include "patcher/model/jpatcher_namenumbers.h"

#include <algorithm>
#include <limits>
#include <new>

namespace vorl::patcher {

long NameNumbers::first_untried(const std::string &base) const
{
    std::lock_guard hold(mutex_);
    const auto found = untried_.find(base);
    return found == untried_.end() ? 1 : found->second;
}

void NameNumbers::taken_below(const std::string &base, long n)
{
    // A bound of 1 or less adds nothing to the default answer of 1, so no entry is made for it.
    if (n <= 1)
        return;
    std::lock_guard hold(mutex_);
    try {
        long &untried = untried_[base];
        // The maximum keeps a smaller, later report from moving the start back over numbers
        // already known to be taken.
        untried = std::max(untried, n);
    } catch (const std::bad_alloc &) {
        // Without the entry the next unique name is found from 1, as it always could be.
    }
}

void NameNumbers::given_up(const symbol *name)
{
    std::string_view base;
    long number = 0;
    if (!name || !split_numbered_name(name->name, &base, &number))
        return;
    std::lock_guard hold(mutex_);
    if (untried_.empty())
        return;
    const auto found = untried_.find(std::string(base));
    // Only a number below the stored one moves it: with 7 stored, giving up "osc[3]" stores 3,
    // while "osc[9]" changes nothing.
    if (found != untried_.end() && number < found->second)
        found->second = number;
}

NameNumbers *new_name_numbers() { return new (std::nothrow) NameNumbers; }

void free_name_numbers(NameNumbers *&numbers)
{
    delete numbers;
    numbers = nullptr;
}

bool split_numbered_name(std::string_view name, std::string_view *base, long *number)
{
    if (name.size() < 3 || name.back() != ']')
        return false;
    const size_t open = name.rfind('[');
    // Refuses empty brackets and a leading zero, so "a[]", "a[0]" and "a[01]" are not numbered
    // names and each number has one spelling.
    if (open == std::string_view::npos || open + 2 >= name.size() || name[open + 1] == '0')
        return false;
    long n = 0;
    for (size_t i = open + 1; i + 1 < name.size(); ++i) {
        const char c = name[i];
        // The limit is tested before multiplying, so n cannot overflow; on failure both out values
        // stay untouched.
        if (c < '0' || c > '9' || n > (std::numeric_limits<long>::max() - (c - '0')) / 10)
            return false;
        n = n * 10 + (c - '0');
    }
    *base = name.substr(0, open);
    *number = n;
    return true;
}

}  // namespace vorl::patcher
