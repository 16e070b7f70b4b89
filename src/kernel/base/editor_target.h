// editor_target.h: whether the kernel runs in an editor target (not the development one), the one
// kind of target that shows reference pages, so the only one that fetches classes' reference
// information; and whether it runs in any editor target, the targets in which patchers are edited.
#pragma once

#include "vorl/core.h"

// The editor targets: the editor and the development editor.
inline constexpr int kEditorTargets = VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT;

inline bool editor_only_target()
{
    const int flags = vorl_target_flags_get();
    return (flags & VORL_TARGET_EDITOR) && !(flags & VORL_TARGET_DEVELOPMENT);
}

inline bool editor_test_target() { return vorl_core_is_vorl_target_editor() != 0; }
