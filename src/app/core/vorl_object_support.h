// vorl_object_support.h: the support information of the global object: the build's version text and
// the refresh of the dictionary bound to "#vorl:supportinfo".
#pragma once

#include <string>

#include "app/core/vorl_object.h"

// The build's version text, as the About window and the support information show it.
std::string vorl_version_text();
// Writes the settings that change at run time into the support dictionary again, replacing the old
// values; nothing when there is no dictionary.
void vorl_makesupportinfo(t_vorl *x);
// Makes the support dictionary (once) and adds its messages.
void vorl_add_support_messages(vorlclass *c);
