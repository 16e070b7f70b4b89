// vorl_object_definitions.h: the global object's messages by which start-up files and packages give new
// names to objects: definitions, text substitutions, the tags and package they are listed under.
#pragma once

#include <cstdint>

#include "vorl/class.h"

// Adds the definitions ("define", "definesubstitution", "definetag", "setdefinepackage",
// "newobj_border"), the object list's, the glossary's and the options' messages to the class.
void vorl_add_definition_messages(vorlclass *c);

// "setoption cantclosetoplevelpatchers": set while top-level patchers may not be closed.
extern int8_t g_vorl_cantclosetoplevelpatchers;
