// jpatchline_gui.cpp: what the cord views give the cord class. The messages are called directly by the
// views, the editing code and the animators; "hittest" and "movesegment" are typed and answer a value.
#include "views/patchline/jpatchline_gui.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatchline_path.h"
#include "patcher/model/jpatchline_record.h"
#include "prefs/preferences/preferences.h"
#include "views/patchline/jpatchline_connect.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/patchline/jpatchline_hittest.h"
#include "views/patchline/jpatchline_paint.h"
#include "views/patchline/jpatchline_probe.h"
#include "views/patchline/jpatchline_route.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

// Ties message and attribute names to functions defined across the cord views, so that a cord is
// driven by name. Each type list is closed by 0 and has to agree with the signature of the
// function beside it.
void jpatchline_register_gui(vorlclass *c)
{
    using vorl::as_method;
    constexpr long kReadOnly = 0x202;
    // The setter does more than fill the field: it looks the paint method up again, else the cord
    // would go on painting with the old one.
    class_addattr(c, static_cast<object *>(attr_offset_new("defpaintmethod", _common_symbols->s_symbol, 0, nullptr,
                                                            as_method(jpatchline_attrsetdefpaintmethod),
                                                            offsetof(_jpatchline, defpaintmethod))));
    // No setter and no field: the getter works the colour out on each read.
    class_addattr(c, static_cast<object *>(attribute_new("paintcolor", _common_symbols->s_atom, kReadOnly,
                                                         as_method(jpatchline_attrgetpaintcolor), nullptr)));
    // Painting uses the pointer this leaves in the cord and looks nothing up, so a changed outlet
    // type shows only once this has run again.
    class_addmethod(c, as_method(jpatchline_initpaintmethod), "initpaintmethod", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_getbounds), "getbounds", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_paint), "paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_animate), "animate", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_cancelanimations), "cancelanimations", 0);
    class_addmethod(c, as_method(jpatchline_completeconnection_message), "completeconnection", AT_OBJECT, AT_LONG, 0);
    class_addmethod(c, as_method(jpatchline_route), "route", 0);
    class_addmethod(c, as_method(jpatchline_movementcost), "movementcost", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatchline_movesegment_typed), "movesegment", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(jpatchline_hittest), "hittest", AT_VARARGS_RESULT, 0);
    jpatchline_register_probes(c);
    // A cord whose type has no entry at lookup gets a null method and the default painting.
    jpatchline_addbuiltinpaintmethods();
    // Both accessors work on one process-wide flag; cords with paths built under the other setting
    // rebuild them when next painted.
    preferences_define("patchline_curved", "long", "Curved Patch Cords", "onoff", "Patching", 0,
                       as_method(jpatchline_attrget_patchline_curved), as_method(jpatchline_attrset_patchline_curved), 0);
}
