// objects_up.h: brings up, for a benchmark that loads patcher files, the kernel, the file types, the
// patcher classes and the built-in objects. Later calls do nothing more.
#pragma once

#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel_up.h"
#include "objects/internals/internals.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_api.h"
#include "vorl/loader.h"

namespace vorl::bench {

inline void objects_up()
{
    static const bool done = [] {
        // The loader's creation messages join the object maker as it is made, so they must be linked in.
        volatile auto keep_linked = &qnew_register_vorlpatcher;
        (void)keep_linked;
        kernel_up();
        qnew_init();
        fileformat_init();
        jpatcher_initclass();
        jpatcher_api_init();
        internals_initclass();
        return true;
    }();
    (void)done;
}

}  // namespace vorl::bench
