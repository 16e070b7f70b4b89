// startup_steps.cpp: the preferences layer's steps, under the names the application's start and end
// run them by.
#include "prefs/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "patcher/jpatcher_api.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "prefs/translation/translation.h"
#include "prefs/translation/translation_languages.h"
#include "vorl/defaults.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/preferences.h"

// Hands each step of the preferences layer over as a name paired with a function and runs none of
// them here. All but one go to the start-up table through contribute; the labels step goes to the
// patcher layer instead, which takes it through its own setter.
void vorl::prefs::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("translation_init", translation_init);
    contribute("preferences_defaults", preferences_defaults);
    contribute("jcolor_initclass", jcolor_initclass);
    contribute("jcolorlistener_initclass", jcolorlistener_initclass);
    contribute("preferences_preload", preferences_preload);
    contribute("translation_initpaths", translation_initpaths);
    // The step's name and its function differ here: whatever runs the step by this name calls
    // translation_logpreferredlanguage, so a search for the name alone misses it.
    contribute("translation_getpreferredlanguage", translation_logpreferredlanguage);
    contribute("simpleprefs_init", simpleprefs_init);
    contribute("boxcolor_init", boxcolor_init);
    contribute("preferences_startup", preferences_startup);
    contribute("preferences_shutdown", preferences_shutdown);
    contribute("defaults_startup", defaults_startup);
    contribute("defaults_shutdown", defaults_shutdown);
    vorl::patcher::set_api_init_step("localize_init", localize_init);
}
