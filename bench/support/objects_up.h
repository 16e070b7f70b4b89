// objects_up.h: brings up, for a benchmark that loads patcher files, the kernel, the file types, the
// patcher classes and the built-in objects, with the loader running load bangs through the patchers'
// queue as the application's table has it. Later calls do nothing more.
#pragma once

#include "files/filetypes/filetypes.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel_up.h"
#include "objects/internals/internals.h"
#include "patcher/jpatcher_class.h"
#include "patcher/jpatcher_api.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "vorl/loader.h"

namespace vorl::bench {

// The kernel's own answers, but for the load bangs, which run as in the application.
class LoadbangTable final : public interface_vorlcore {
public:
    void clear_loadbang_queue() override { ::loadbang_clearqueue(); }
    void dequeue_loadbang() override { ::loadbang_dequeue(); }
    void loadbang(object *patcher) override { ::loadbang_patcher(patcher); }
};

// The table objects_up installs, to put back after a benchmark that installed its own.
inline LoadbangTable &loadbang_table()
{
    static LoadbangTable table;
    return table;
}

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
        vorlcore_set_interface(&loadbang_table());
        return true;
    }();
    (void)done;
}

}  // namespace vorl::bench
