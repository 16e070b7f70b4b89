// kernel_setting.h: one of the kernel's settings changed for a test, through the one call that replaces
// them.
#pragma once

#include "kernel/settings/kernel_settings.h"

namespace vorl::test {

template <typename Field, typename Value>
void setKernelSetting(Field kernel::Settings::*field, Value value)
{
    kernel::Settings settings = kernel::kernel_settings();
    settings.*field = static_cast<Field>(value);
    kernel::kernel_set_settings(settings);
}

}  // namespace vorl::test
