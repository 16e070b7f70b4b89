// startup_steps.h: the preferences layer's steps in the application's start and end, contributed by
// name: the translation ("translation_init", "translation_initpaths" and, at the end of the main start,
// "translation_getpreferredlanguage"), the settings folder at the early start ("preferences_preload"),
// the element labels of the patcher layer's start ("localize_init"), the simple preferences
// ("simpleprefs_init"), the box colours ("boxcolor_init"), the restore of the preferences file
// ("preferences_startup") and its last save ("preferences_shutdown").
#pragma once

namespace vorl::prefs {

void contribute_startup_steps();

}  // namespace vorl::prefs
