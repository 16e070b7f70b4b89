// views_settings.cpp: the one record of the views' settings.
#include "views/settings/views_settings.h"

namespace vorl::views {

namespace {

Settings &settingsRecord()
{
    static Settings settings;
    return settings;
}

}  // namespace

const Settings &views_settings() { return settingsRecord(); }

void views_set_settings(const Settings &settings) { settingsRecord() = settings; }

}  // namespace vorl::views
