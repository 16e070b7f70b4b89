// interface_input_state.cpp: the kernel's own key and mouse state (nothing down), the table in use and
// its stubs.
#include "kernel/interface/interface_input_state.h"

#include "kernel/interface/installed_table.h"

bool interface_input_state::CmdPeriodDown() { return false; }
bool interface_input_state::OptionKeyDown() { return false; }
bool interface_input_state::ShiftKeyDown() { return false; }
bool interface_input_state::CmdKeyDown() { return false; }
bool interface_input_state::AnyKeyDown() { return false; }
bool interface_input_state::CurrentOptionKeysDown() { return false; }
bool interface_input_state::IsKeyDown(short) { return false; }
bool interface_input_state::CtrlKeyDown() { return false; }
bool interface_input_state::AlphaLockDown() { return false; }
bool interface_input_state::IsLeftMouseButtonDown() { return false; }

namespace {

vorl::installed_table<interface_input_state> s_table;

}  // namespace

interface_input_state *set_input_state_interface(interface_input_state *table)
{
    return s_table.set(table);
}

bool interface_CmdPeriodDown() { return s_table.get()->CmdPeriodDown(); }
bool interface_OptionKeyDown() { return s_table.get()->OptionKeyDown(); }
bool interface_ShiftKeyDown() { return s_table.get()->ShiftKeyDown(); }
bool interface_CmdKeyDown() { return s_table.get()->CmdKeyDown(); }
bool interface_AnyKeyDown() { return s_table.get()->AnyKeyDown(); }
bool interface_CurrentOptionKeysDown() { return s_table.get()->CurrentOptionKeysDown(); }
bool interface_IsKeyDown(short code) { return s_table.get()->IsKeyDown(code); }
bool interface_CtrlKeyDown() { return s_table.get()->CtrlKeyDown(); }
bool interface_AlphaLockDown() { return s_table.get()->AlphaLockDown(); }
bool interface_IsLeftMouseButtonDown() { return s_table.get()->IsLeftMouseButtonDown(); }
