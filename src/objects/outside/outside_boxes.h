// outside_boxes.h: box classes that come from plug-in bundles outside this application ("comment",
// "panel", "zarn.line", "markup", the check boxes "radiogroup", the range slider "rslider", and the audio
// engine's signal number box "number~"), as inert stand-ins under their real names: each keeps
// the attributes it is made with and answers them, draws nothing, the comment shows its text cut to a
// width ("setwithtruncation") and the markup box takes markup before its text ("prepend2"). Patchers and the console's search rows can make them by name.
#pragma once

#include <string>

#include "vorl/base.h"

// Registers the stand-ins in "box" that are not registered yet, the message box among them.
void outside_boxes_initclass();

namespace vorl::objects {

// The text that a comment of that font shows in width pixels with the suffix after it: the text cut at
// a whole character so that text and suffix fit (the suffix alone when nothing of the text fits).
std::string truncated_text(const char *text, double width, const char *suffix, symbol *fontname, double fontsize);

}  // namespace vorl::objects
