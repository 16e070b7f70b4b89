// interface_input_state.h: what the kernel asks of the keyboard and mouse, which the desktop layer
// reads: whether Command-period, Option, Shift, Command, any key, the option keys, a given key, Control,
// Caps Lock or the left mouse button are down now. With nothing above the kernel nothing is down.
#pragma once

class interface_input_state {
public:
    virtual ~interface_input_state() = default;
    virtual bool CmdPeriodDown();
    virtual bool OptionKeyDown();
    virtual bool ShiftKeyDown();
    virtual bool CmdKeyDown();
    virtual bool AnyKeyDown();
    virtual bool CurrentOptionKeysDown();
    // The key of that code (the toolkit's key codes).
    virtual bool IsKeyDown(short code);
    virtual bool CtrlKeyDown();
    virtual bool AlphaLockDown();
    virtual bool IsLeftMouseButtonDown();
};

// Installs the table; null puts the kernel's own answers back. Answers the table it replaces, null for
// the kernel's own.
interface_input_state *set_input_state_interface(interface_input_state *table);

bool interface_CmdPeriodDown();
bool interface_OptionKeyDown();
bool interface_ShiftKeyDown();
bool interface_CmdKeyDown();
bool interface_AnyKeyDown();
bool interface_CurrentOptionKeysDown();
bool interface_IsKeyDown(short code);
bool interface_CtrlKeyDown();
bool interface_AlphaLockDown();
bool interface_IsLeftMouseButtonDown();
