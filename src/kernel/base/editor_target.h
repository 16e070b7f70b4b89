// editor_target.h: whether the kernel runs in an editor target (not the development one), the one
// kind of target that shows reference pages, so the only one that fetches classes' reference
// information.
#pragma once

#include "vorl/core.h"

inline bool editor_only_target()
{
    const int flags = vorl_target_flags_get();
    return (flags & VORL_TARGET_EDITOR) && !(flags & VORL_TARGET_DEVELOPMENT);
}
