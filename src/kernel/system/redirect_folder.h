// redirect_folder.h: where captured output is written. The file layer names the application's
// temporary folder while it holds one; otherwise captures go to the system's temporary folder.
#pragma once

#include <string>

namespace vorl::system {

// The native folder for capture files from now on; empty: the system's temporary folder.
void set_capture_folder(std::string folder);

}  // namespace vorl::system
