// bundles.h: the folders the desktop shows and moves as one item (bundles), told apart by their suffix,
// and the file type each kind of bundle reports. Linux keeps no such mark on a folder, so the suffixes
// of the bundle kinds the system itself makes or loads stand in for it.
#pragma once

namespace vorl::platform {

// The four-character file type (as text) of a bundle whose suffix, with its dot and letter case
// ignored, is given; null when folders with that suffix are plain folders.
const char *bundle_type_of_suffix(const char *suffix);

}  // namespace vorl::platform
