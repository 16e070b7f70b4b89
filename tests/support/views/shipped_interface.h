// shipped_interface.h: the interface description the application ships (its commands, menus, controls and
// toolbars), read as the application reads it, with the folder that holds it as the default path so that
// the toolbar icons beside it are found.
#pragma once

#include <string>

namespace vorl::test {

// The folder of the shipped interface description and its icons, ending in "/".
const std::string &shipped_interfaces_folder();

// Reads the shipped description once per program (reading it again would replace its commands, which
// stay) and makes its folder the default path; true when it was read.
bool read_shipped_interface();

}  // namespace vorl::test
