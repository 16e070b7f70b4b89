// interface_textfield_impl.h: the views' answers to what boxes ask of their text fields, the application's
// table "vorlapp_textfield", which it installs at start-up.
#pragma once

#include "patcher/interface/interface_textfield.h"

namespace vorl::views {

interface_textfield &textfield_interface();

}  // namespace vorl::views
