// path_forms.h: the folders that the keyword forms of path names stand for, as path identifiers.
#pragma once

#include <string>

#include "vorl/path.h"

namespace vorl::files {

// The folder of a keyword kind: application-relative (2), support (4), desktop (6), home (7),
// temporary (8), user folder (9), project (13) or patcher (14). 0 when it cannot be found.
short keyword_folder(long kind);
// The preferences folder's subfolder for plug-in information ("AudioUnits", "VST3s", "VSTs"); 0 when
// it does not exist (the preferences folder itself is made when missing).
short plugininfo_folder(const std::string &subfolder);
// The folder of the package of that name; 0 when there is none.
short package_folder(const std::string &name);

}  // namespace vorl::files
