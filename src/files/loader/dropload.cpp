// dropload.cpp: the drop nesting count. Documents open on the main thread only, so a plain count serves.
#include "files/loader/dropload.h"

#include <cstdint>

#include "vorl/loader.h"

namespace {

int32_t s_depth = 0;

}  // namespace

namespace vorl::loader {

DropLoad::DropLoad() { ++s_depth; }
DropLoad::~DropLoad() { --s_depth; }

}  // namespace vorl::loader

long loader_in_dropload(void) { return s_depth > 0 ? 1 : 0; }
