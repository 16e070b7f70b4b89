// project_messages.h: the parts of the class "project" that each register their own messages: the
// attributes, the plain messages, the commands, the path slots and the file usage (the item model's and
// the project dictionary's are registered by their own folders).
#pragma once

#include "vorl/atom.h"
#include "vorl/class.h"

void project_messages_register(vorlclass *c);

void project_attributes_register(vorlclass *c);
void project_commands_register(vorlclass *c);
void project_pathslots_register(vorlclass *c);
void project_fileusage_register(vorlclass *c);
