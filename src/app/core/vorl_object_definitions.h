// vorl_object_definitions.h: the global object's messages by which start-up files and packages give new
// names to objects: definitions, text substitutions, the tags and package they are listed under.
#pragma once

#include "vorl/class.h"

// Adds "define", "definesubstitution", "definetag", "setdefinepackage" and "newobj_border" to the class.
void vorl_add_definition_messages(vorlclass *c);
