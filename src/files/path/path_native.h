// path_native.h: the native absolute paths behind path identifiers and names, and back, shared by the
// path layer's file operations.
#pragma once

#include <string>

namespace vorl::files {

// The native path of the registered folder (0: the default path's folder); empty when there is none.
std::string folder_native(short path);
// The native path of the name in the folder; with identifier 0 a name starting with '/' is a full
// native path and any other name lies in the default path. Empty when no path can be formed.
std::string file_native(const char *name, short path);
// The identifier of the folder at the native path, registered when new; 0 when it is no folder.
short native_folder_id(const std::string &native);

}  // namespace vorl::files
