// oldservices.cpp: the kernel version number that older externals check, and the default path they
// load from. No search path is set up by the kernel itself, so the default path is path 0.
#include <atomic>

#include "vorl/retired.h"

namespace {

std::atomic<short> s_vorlversion{0x905};

}  // namespace

short defvolume(void) { return 0; }

short vorlversion(void) { return s_vorlversion.load(std::memory_order_relaxed); }

void vorlversion_set(short version) { s_vorlversion.store(version, std::memory_order_relaxed); }
