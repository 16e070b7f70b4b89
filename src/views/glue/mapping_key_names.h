// mapping_key_names.h: the key mapping source's reading of readable key names that the toolkit's key
// descriptions give ("ctrl + q"), added to the parameter layer's own key names when the key source's
// class is made.
#pragma once

#include "vorl/class.h"

// The class-registration hook of "parameter_map_source_key": its "setreadablename" reads key
// descriptions too.
void parameter_map_source_key_register_window(vorlclass *c);
