// entry_target.h: the checks every name taken from a collective or an archive passes before it becomes
// a file on disk. Collectives and device files come from outside, so a stored name could otherwise
// reach beyond the folder it is written into ("../x", "/etc/x", "a/../../x", a symbolic link).
#pragma once

#include <string>
#include <string_view>

namespace vorl::files {

// A name that becomes one file or folder in a given folder: not empty, not "." or "..", and without a
// separator ('/' or '\').
bool entry_leafname_ok(std::string_view name);

// A name that becomes a path below a given folder (an archive's member): not empty, not absolute,
// without '\' and without a "." or ".." component; empty components (a final '/' of a folder) are
// allowed.
bool entry_relativename_ok(std::string_view name);

// Whether the native path target names the folder destination or something inside it, once the
// symbolic links of the existing part of both are resolved. A target that does not exist yet is judged
// by its nearest existing folder and the rest of its name.
bool target_lies_inside(const std::string &destination, const std::string &target);

}  // namespace vorl::files
