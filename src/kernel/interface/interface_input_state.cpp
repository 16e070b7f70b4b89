// interface_input_state.cpp: the kernel's own key and mouse state (nothing down), the table in use and
// its stubs.
#include "kernel/interface/interface_input_state.h"

#include "kernel/interface/installed_table.h"

// Reports keys and the mouse button through a replaceable table whose default bodies answer false.
// Each free function reads the current table once and forwards a single query, so two queries in a
// row may be answered by different tables if one is installed between them.
bool interface_input_state::cmd_period_down() { return false; }
bool interface_input_state::option_key_down() { return false; }
bool interface_input_state::shift_key_down() { return false; }
bool interface_input_state::cmd_key_down() { return false; }
// Not worked out from the other queries: a derived table that overrides only shift_key_down may
// answer true there while this still answers false.
bool interface_input_state::any_key_down() { return false; }
bool interface_input_state::current_option_keys_down() { return false; }
bool interface_input_state::key_down(short) { return false; }
bool interface_input_state::ctrl_key_down() { return false; }
bool interface_input_state::alpha_lock_down() { return false; }
bool interface_input_state::left_mouse_button_down() { return false; }

namespace {

vorl::installed_table<interface_input_state> s_table;

}  // namespace

// Only the pointer is held and the table is never deleted here. A thread that loaded the old
// pointer may still be inside the old table when this returns, so it must stay alive until such
// calls end.
interface_input_state *set_input_state_interface(interface_input_state *table)
{
    return s_table.set(table);
}

bool interface_CmdPeriodDown() { return s_table.get()->cmd_period_down(); }
bool interface_OptionKeyDown() { return s_table.get()->option_key_down(); }
bool interface_ShiftKeyDown() { return s_table.get()->shift_key_down(); }
bool interface_CmdKeyDown() { return s_table.get()->cmd_key_down(); }
bool interface_AnyKeyDown() { return s_table.get()->any_key_down(); }
bool interface_CurrentOptionKeysDown() { return s_table.get()->current_option_keys_down(); }
bool interface_IsKeyDown(short code) { return s_table.get()->key_down(code); }
bool interface_CtrlKeyDown() { return s_table.get()->ctrl_key_down(); }
bool interface_AlphaLockDown() { return s_table.get()->alpha_lock_down(); }
bool interface_IsLeftMouseButtonDown() { return s_table.get()->left_mouse_button_down(); }
