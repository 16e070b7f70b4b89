// startup_steps.cpp: the preferences layer's steps, under the names the application's start and end
// run them by.
#include "prefs/startup_steps.h"

#include "kernel/startup/startup_table.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/preferences.h"

void vorl::prefs::contribute_startup_steps()
{
    using vorl::startup::contribute;
    contribute("jcolor_initclass", jcolor_initclass);
    contribute("jcolorlistener_initclass", jcolorlistener_initclass);
    contribute("preferences_preload", preferences_preload);
    contribute("simpleprefs_init", simpleprefs_init);
    contribute("boxcolor_init", boxcolor_init);
    contribute("preferences_startup", preferences_startup);
    contribute("preferences_shutdown", preferences_shutdown);
}
