// keystate.h: the key-state calls the application uses besides the exported ones of vorl/keystate.h.
// Each answers 1 when the key or button is down, else 0.
#pragma once

#include "vorl/keystate.h"

extern "C" {

long cocoa_utils_optiondown(void);
long cocoa_utils_shiftdown(void);
long cocoa_utils_cmddown(void);
long cocoa_utils_alphalockdown(void);
long cocoa_utils_ctrldown(void);
long cocoa_utils_keydown(long code);
long cocoa_utils_leftmousebuttondown(void);
// 1 only while the application is in front and both the period and the command key are down.
long cocoa_utils_cmdperioddown(void);

long AlphaLockDown(void);
long CmdPeriodDown(void);
long IsLeftMouseButtonDown(void);
}
