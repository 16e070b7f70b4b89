// colorpopup.cpp: the colour popup over the desktop's colour panel: shown with its well's colour, each
// colour picked written into the well ("color", then "updatecolor"), hidden when the panel closes or
// the popup is freed.
#include "views/colorpanel/colorpopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop/desktop.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/notify.h"

namespace {

vorlclass *g_class = nullptr;

void *colorpopup_new(object *well, long flags)
{
    auto *x = static_cast<t_colorpopup *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->well = well;
    x->flags = flags;
    return x;
}

void hide(t_colorpopup *x)
{
    if (!x->showing)
        return;
    x->showing = 0;
    cocoa_utils_colorpanel_init(nullptr);
    if (juce::Component *panel = vorl::graphics::colorpanel_window())
        panel->setVisible(false);
    object_notify(x, gensym("popuphiding"), nullptr);
}

void colorpopup_free(t_colorpopup *x) { hide(x); }

// "show" (patcher view, patcher view, rectangle): the panel comes up with the well's colour.
void colorpopup_show(t_colorpopup *x, object *, object *, const t_rect *)
{
    t_jrgba colour{1.0, 1.0, 1.0, 1.0};
    if (x->well)
        object_attr_getjrgba(x->well, gensym("color"), &colour);
    cocoa_utils_colorpanel_init(&x->ob);
    x->showing = 1;
    cocoa_utils_colorpanel_show(&colour, 1);
}

void colorpopup_colorchanged(t_colorpopup *x, const double *components)
{
    if (!x->well || !components)
        return;
    const t_jrgba colour{components[0], components[1], components[2], components[3]};
    object_attr_setjrgba(x->well, gensym("color"), &colour);
    object_method(x->well, gensym("updatecolor"), &colour);
}

void colorpopup_panelclosing(t_colorpopup *x) { hide(x); }

// The theme colours offered are the well's to keep up to date; this popup lists none.
void colorpopup_update_dynamic(t_colorpopup *) {}

}  // namespace

void colorpopup_initclass()
{
    if (g_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("colorpopup", as_method(colorpopup_new), as_method(colorpopup_free),
                             sizeof(t_colorpopup), nullptr, AT_OBJECT, AT_LONG, 0);
    class_addmethod(c, as_method(colorpopup_show), "show", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorpopup_colorchanged), "colorchanged", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorpopup_panelclosing), "panelclosing", AT_DIRECT, 0);
    class_addmethod(c, as_method(colorpopup_update_dynamic), "update_dynamic", 0);
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}
