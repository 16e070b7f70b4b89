// jpatcher_namenumbers.h: how far the numbered scripting names of each base name ("knob[1]",
// "knob[2]", ...) are known to be taken in a patcher, so that a unique name is found by trying on from
// there instead of from 1 every time: numbering many boxes of one class costs each box a few lookups,
// not as many as there are boxes before it. A number given up is tried again first.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vorl/symbol.h"

namespace vorl::patcher {

class NameNumbers {
public:
    // The first number worth trying after base: every number from 1 below it was taken when last seen.
    long first_untried(const std::string &base) const;
    // Every number from 1 below n was found taken after base.
    void taken_below(const std::string &base, long n);
    // A name that no box holds any more: when it is a numbered name, its number is free again.
    void given_up(const symbol *name);

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, long> untried_;
};

// The numbers of a new patcher (null when they cannot be had), and their end.
NameNumbers *new_name_numbers();
void free_name_numbers(NameNumbers *&numbers);

// A name of the form base[N] with N written as a number from 1 without leading zeros, as the unique
// names are made: true with base and N.
bool split_numbered_name(std::string_view name, std::string_view *base, long *number);

}  // namespace vorl::patcher
