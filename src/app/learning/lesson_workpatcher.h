// lesson_workpatcher.h: the user's editable copy of a lesson's start patcher, opened as an untitled
// patcher window when the lesson is shown.
#pragma once

#include "app/learning/lesson.h"

namespace vorl::learning {

// Loads the start patcher from the search path as a new untitled patcher named "lesson <title>",
// unlocked and clean, sized to the first display, and shows it; the lesson remembers it and its first
// view and hears when they go. Nothing when it cannot be loaded.
void lesson_makeworkpatcher(t_lesson *x);

}  // namespace vorl::learning
