// objects_categoryowner.h: the objects category of the file browser (browse command
// "browser_objects"): every object class the file database knows, by name, grouped in tabs by package
// and, within a package, by the tags its objects carry; the math and operator objects hidden unless
// "operators" is set; a name's details; a context menu that makes the object. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "vorl/object.h"

// Registers the "nobox" class "objects_categoryowner" and the creator of "browser_objects"; once.
void objects_categoryowner_initclass();

namespace vorl::views {

// The display names of a tag text's tags, as the objects category groups a package's objects: the text split at commas (commas and blanks after a comma skipped), a tag beginning
// with the package's name shortened to what follows it after its blanks, the first letter upper-cased;
// tags are kept to 255 bytes.
std::vector<std::string> objects_tags(const char *tags, const char *package);

}  // namespace vorl::views
