// files_setting.h: one of the file layer's settings changed for a test, through the one call that
// replaces them.
#pragma once

#include "files/settings/files_settings.h"

namespace vorl::test {

inline void setFilesSetting(long files::Settings::*field, long value)
{
    files::Settings settings = files::files_settings();
    settings.*field = value;
    files::files_set_settings(settings);
}

}  // namespace vorl::test
