// patcher_loadbangs.h: tests that load patchers run their load bangs through the patchers' own
// load-bang queue, which the application's table gives the loader; the recording double takes it once
// per process.
#pragma once

#include "patcher/lifecycle/loadbang_queue.h"
#include "support/kernel/core_double.h"

namespace vorl::test {

inline void use_patcher_loadbangs()
{
    core_double().set_loadbang_queue({::loadbang_patcher, ::loadbang_clearqueue, ::loadbang_dequeue});
}

}  // namespace vorl::test
