// desktop_settings.cpp: the one record of the desktop layer's settings.
#include "desktop/desktop_settings.h"

namespace vorl::desktop {

namespace {

Settings &desktopSettingsRecord()
{
    static Settings settings;
    return settings;
}

}  // namespace

const Settings &desktop_settings() { return desktopSettingsRecord(); }

void desktop_set_settings(const Settings &settings) { desktopSettingsRecord() = settings; }

}  // namespace vorl::desktop
