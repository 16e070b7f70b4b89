// view_settings.h: one of the views' settings changed for a test, through the one call that replaces
// them.
#pragma once

#include "views/settings/views_settings.h"

namespace vorl::test {

template <typename Field, typename Value>
void setViewSetting(Field views::Settings::*field, Value value)
{
    views::Settings settings = views::views_settings();
    settings.*field = static_cast<Field>(value);
    views::views_set_settings(settings);
}

}  // namespace vorl::test
