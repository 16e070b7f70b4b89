// path_replace.h: a file replaced by a whole new one: the new one is written under a temporary name
// beside the file it replaces (the end of its symbolic links) and takes its place only once it is
// whole and on disk, with the old one's mode and owner.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/base.h"

namespace vorl::files {

// A replacement in progress: the native file it replaces and the temporary written first.
struct Replacement {
    std::string target;
    std::string temporary;
};

// Starts replacing the named file of the folder of path: names the target and its temporary, after
// removing what interrupted saves of it left. A read-only file is refused with PATH_ERR_READONLY and
// the error "<file>: the file is read-only, not replaced".
vorl_err begin_replacement(const char *name, short path, Replacement &r);
// Puts the whole temporary in the target's place; on an error the temporary is removed and the target
// is as it was. A target with other hard links takes the new file under its name while its other links
// keep the old one, and the warning "<file>: saved as a new file; its other hard links keep the old
// text" says so. 0 or the platform's code.
vorl_err finish_replacement(const Replacement &r);
// Writes the bytes (as text with native line breaks, or as they are) to the named file of the folder:
// whole under a temporary name beside it first, then put in its place, so that a write stopped at any
// point or failing for want of space leaves the old file as it was. 0 or the error.
vorl_err write_replacing(const char *name, short path, uint32_t type, char **bytes, bool text);

}  // namespace vorl::files
