// jpatchline_gui.h: the screen half of patch cords, which the cord views add to the model's cord class
// while it registers.
#pragma once

#include "vorl/class.h"

// The class-registration hook of "jpatchline": the attributes "defpaintmethod" and "paintcolor", the
// messages through which views paint, hit-test, route, animate and probe cords (the probes'
// registration, views/patchline/jpatchline_probe.h), the built-in paint methods and the preference
// "patchline_curved". Installed at start-up, before the class is made.
void jpatchline_register_gui(vorlclass *c);
