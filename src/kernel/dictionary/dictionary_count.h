// dictionary_count.h: the number of dictionaries that exist and that were ever made, which show
// whether what reads or copies dictionaries frees all it makes.
#pragma once

#include <atomic>
#include <cstdint>

namespace vorl::dictionary {

extern std::atomic<int64_t> s_dictionary_instance_count;
extern std::atomic<int64_t> s_dictionary_cum_instance_count;

}  // namespace vorl::dictionary

// Posts how many dictionaries exist and how many were ever made.
void dictionary_postinstances();
