// jbox_busy.h: which boxes have a method running on this thread. A box whose method is on the stack
// must not be freed under its own feet (a box that asks its patcher to delete it, directly or through
// the patch): removal postpones such a box to the main thread's queue, after the current event.
#pragma once

#include "vorl/jpatcher_api.h"

namespace vorl::patcher {

// Marks the box busy on this thread for the scope's life; scopes nest.
class BoxMethodScope {
public:
    explicit BoxMethodScope(t_jbox *box);
    ~BoxMethodScope();
    BoxMethodScope(const BoxMethodScope &) = delete;
    BoxMethodScope &operator=(const BoxMethodScope &) = delete;

private:
    t_jbox *box_;
};

// Whether a method of the box runs on this thread.
bool box_method_running(t_jbox *box);

}  // namespace vorl::patcher
