// keystate.cpp: the key-state calls, answered from the keys the windows report held down.
#include "desktop/keystate.h"

#include <utility>

#include "platform/keys.h"

namespace {

long down(int code) { return vorl::platform::virtual_key_down(code) ? 1 : 0; }

}  // namespace

long cocoa_utils_optiondown(void) { return down(vorl::platform::virtual_key_option); }
long cocoa_utils_shiftdown(void) { return down(vorl::platform::virtual_key_shift); }
long cocoa_utils_cmddown(void) { return down(vorl::platform::virtual_key_command); }
long cocoa_utils_alphalockdown(void) { return down(vorl::platform::virtual_key_caps_lock); }
long cocoa_utils_ctrldown(void) { return down(vorl::platform::virtual_key_control); }

long cocoa_utils_keydown(long code)
{
    return code >= 0 && code < vorl::platform::virtual_key_count ? down(static_cast<int>(code)) : 0;
}

long cocoa_utils_leftmousebuttondown(void) { return vorl::platform::left_mouse_button_down() ? 1 : 0; }

long cocoa_utils_cmdperioddown(void) { return vorl::platform::cmdperiod_down() ? 1 : 0; }

long OptionKeyDown(void) { return cocoa_utils_optiondown(); }
long ShiftKeyDown(void) { return cocoa_utils_shiftdown(); }
long CmdKeyDown(void) { return cocoa_utils_cmddown(); }
long AlphaLockDown(void) { return cocoa_utils_alphalockdown(); }
long CtrlKeyDown(void) { return cocoa_utils_ctrldown(); }
long CmdPeriodDown(void) { return cocoa_utils_cmdperioddown(); }
long IsKeyDown(long code) { return cocoa_utils_keydown(code); }
long IsLeftMouseButtonDown(void) { return cocoa_utils_leftmousebuttondown(); }
long AnyKeyDown(void) { return 0; }

long CurrentOptionKeysDown(void)
{
    using namespace vorl::platform;
    constexpr std::pair<int, long> bits[] = {
        {virtual_key_command, KEYSTATE_COMMAND},     {virtual_key_shift, KEYSTATE_SHIFT},
        {virtual_key_caps_lock, KEYSTATE_CAPS_LOCK}, {virtual_key_option, KEYSTATE_OPTION},
        {virtual_key_control, KEYSTATE_CONTROL},
    };
    long mask = 0;
    for (const auto &[code, bit] : bits)
        if (virtual_key_down(code))
            mask |= bit;
    return mask;
}
