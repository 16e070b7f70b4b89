// outside_boxes.h: box classes that come from plug-in bundles outside this application ("comment",
// "panel", "zarn.line", "markup", the check boxes "radiogroup", the range slider "rslider", the tab
// selector "tab" and the audio engine's signal number box "number~"), as least stand-ins under their
// real names: each keeps the attributes it is made with and answers them, the comment shows its text cut
// to a width ("setwithtruncation"), the markup box takes markup in place of or before its text ("set",
// "prepend2") and element definitions, which it draws as plain text ("define_element"), a radio group of
// one check item is a check box ("set" and "int" 0 or 1, a click in a locked view turns it over and
// notifies "modified", "getvalueof"), and the tab selector picks one of its "tabs" by a click or by
// label ("symbol"), answering its index "activetab" and label "activetabname". Patchers and the
// console's search rows can make them by name.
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
