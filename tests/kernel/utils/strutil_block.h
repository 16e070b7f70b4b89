// strutil_block.h: an owner for the allocator blocks that the text helpers return, for the tests.
#pragma once

#include <memory>

#include "vorl/sysmem.h"

namespace vorl::test {

struct BlockFree {
    void operator()(char *p) const { sysmem_freeptr(p); }
};
using Block = std::unique_ptr<char, BlockFree>;

}  // namespace vorl::test
