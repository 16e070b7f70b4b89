// jucefontpanel.h: the application's own font panel window: a floating window titled "Fonts", owned by
// the one object of class "jucefontpanel" (made on first use, freed when the application quits), that
// shows the font panel component.
#pragma once

#include "vorl/object.h"

// Shows (flag set) or hides the panel, making it first when needed.
void jucefontpanel_show(long flag);
// Whether the panel's component exists and is showing.
long jucefontpanel_isvisible();
// Shows the font: the family and style the name resolves to (the family left empty with mixed bit 1,
// the style with bit 2), the size (none with bit 4), only fixed-width families when asked.
void jucefontpanel_setselection(symbol *name, long fixedwidth, long mixed, double size);

namespace vorl::views {
class FontPanelComponent;
// The panel's object (made when missing) and its component (null until first shown).
object *jucefontpanel_object();
FontPanelComponent *jucefontpanel_component();
}  // namespace vorl::views
