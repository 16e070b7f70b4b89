// fileref_make.h: making a file reference record from a reference, with the status the listing already
// read, as the folder listings and the path objects do.
#pragma once

#include "files/path/pathobject.h"
#include "platform/fsobjects.h"

// Fills the record: the reference, the alias resolution (resolve), the kind, dates and size, the name
// (when given) and the holding folder's identifier (when a folder is given, registered when new).
vorl_err fileref_fromfsref_catinfo_doit(fileref *ref, const fsref *fs, const vorl::platform::FsStatus *catinfo,
                                        const char *name, pathobject *folder, long resolve);

// The text in NFC when it is valid UTF-8; false when it is not.
bool nfc_text(const char *text, std::string &out);

// Seconds since 1904 of seconds since 1970 (a time before 1904 gives 0).
uint64_t seconds_since_1904(int64_t unix_seconds);
