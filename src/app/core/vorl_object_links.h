// vorl_object_links.h: what the global object's link messages offer other code: the request a
// project address makes for the download object, whether a deep link's target names a single
// document, and showing a folder in the desktop's file manager.
#pragma once

#include <string_view>

#include "vorl/dictionary.h"
#include "vorl/object.h"

// The download request of "openprojecturl": the address from the atoms ("https" only, its file name a
// single component ending the address or given by a later atom holding ".vorlzip"), with the file
// name in the temporary folder under "filename_out" and "overwrite_output_file" 1. Null after an
// error is reported; the file name otherwise.
_dictionary *vorl_projecturl_request(long ac, atom *av, symbol **file_name);

// Whether a deep link's target is one document name: not empty, no "/" or NUL, not "." or "..".
bool vorl_deeplink_target_ok(std::string_view target);

// Shows the folder of the file (an empty name: the folder itself) in the desktop's file manager through a
// "workspace" object; nothing when there is no such class.
void vorl_reveal_in_file_manager(short path, const char *name);
