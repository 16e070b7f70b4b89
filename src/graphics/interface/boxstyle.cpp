// boxstyle.cpp: the style class's registration hook, which loads the style library once the style
// tables exist; the library belongs to the preferences above this layer.
#include "graphics/interface/interface_themes.h"
#include "vorl/jgraphics_values.h"

void boxstyle_register_editor(vorlclass *) { interface_style_restorelibrary(); }
