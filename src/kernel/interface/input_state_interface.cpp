// input_state_interface.cpp: the kernel's own key and mouse state (nothing down), the table in use and
// its stubs.
#include "kernel/interface/input_state_interface.h"

#include "kernel/interface/installed_table.h"

// Answers each key and mouse query from whichever table is installed, with these bodies reporting
// everything as up by default. A query enters by a free function, loads the table pointer from
// s_table and calls the matching method on it. Installing and querying share only that one atomic
// pointer, so a query runs wholly on the old table or wholly on the new one.
bool input_state_interface::CmdPeriodDown() { return false; }
bool input_state_interface::OptionKeyDown() { return false; }
bool input_state_interface::ShiftKeyDown() { return false; }
bool input_state_interface::CmdKeyDown() { return false; }
bool input_state_interface::AnyKeyDown() { return false; }
bool input_state_interface::CurrentOptionKeysDown() { return false; }
bool input_state_interface::IsKeyDown(short) { return false; }
bool input_state_interface::CtrlKeyDown() { return false; }
bool input_state_interface::AlphaLockDown() { return false; }
bool input_state_interface::IsLeftMouseButtonDown() { return false; }

namespace {

vorl::installed_table<input_state_interface> s_table;

}  // namespace

// The answer can be passed back later to undo the call: from the start, setting A answers null,
// then setting B answers A, and setting null answers B.
input_state_interface *set_input_state_interface(input_state_interface *table)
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
