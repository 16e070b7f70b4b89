// interface_input_state.h: what the kernel asks of the keyboard and mouse, which the desktop layer
// reads: whether Command-period, Option, Shift, Command, any key, the option keys, a given key, Control,
// Caps Lock or the left mouse button are down now. With nothing above the kernel nothing is down.
#pragma once

class interface_input_state {
public:
    virtual ~interface_input_state() = default;
    virtual bool cmd_period_down();
    virtual bool option_key_down();
    virtual bool shift_key_down();
    virtual bool cmd_key_down();
    virtual bool any_key_down();
    virtual bool current_option_keys_down();
    // The key of that code (the toolkit's key codes).
    virtual bool key_down(short code);
    virtual bool ctrl_key_down();
    virtual bool alpha_lock_down();
    virtual bool left_mouse_button_down();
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
