// loadbang_keys.h: the key states under which an outermost load bang is or is not inhibited, shared by
// the tests of the patcher's load bangs and of the "loadbang" object. The keys are told to the
// platform's key tracking, as the windows would tell them.
#pragma once

#include <gtest/gtest.h>

#include "patcher/lifecycle/loadbang_queue.h"
#include "platform/keys.h"

namespace vorl::test {

struct LoadbangKeyCase {
    const char *name;
    bool command;
    bool shift;
    long noloadbangdisable;
    bool inhibited;
};

inline auto loadbang_key_cases()
{
    return testing::Values(LoadbangKeyCase{"NoKeys", false, false, 0, false},
                           LoadbangKeyCase{"CommandOnly", true, false, 0, false},
                           LoadbangKeyCase{"ShiftOnly", false, true, 0, false},
                           LoadbangKeyCase{"CommandAndShift", true, true, 0, true},
                           LoadbangKeyCase{"NoLoadbangDisable", true, true, 1, false});
}

inline void hold_keys(bool command, bool shift, long noloadbangdisable)
{
    vorl::platform::command_key_changed(command);
    vorl::platform::virtual_key_changed(vorl::platform::virtual_key_shift, shift);
    noloadbangdisable_set(noloadbangdisable);
}

inline void hold_keys(const LoadbangKeyCase &k) { hold_keys(k.command, k.shift, k.noloadbangdisable); }

inline void release_keys() { hold_keys(false, false, 0); }

}  // namespace vorl::test
