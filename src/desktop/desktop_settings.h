// desktop_settings.h: the user's settings that the desktop layer follows, in one record, replaced in one
// call by whoever changes one (the global object's "setdlgtofilepath"). Main thread only.
#pragma once

namespace vorl::desktop {

struct Settings {
    // "setdlgtofilepath": while on, saveasdialog_pathset is followed without its force flag.
    char setdlgtofilepath = 1;
};

// The settings in force.
const Settings &desktop_settings();
// Replaces them.
void desktop_set_settings(const Settings &settings);

}  // namespace vorl::desktop
