// jpopupmenu_fromjmenu.cpp: popup menus made from menu models, so a command menu can be shown where the
// popup's placements and look are wanted: each model item is read back from its native menu (text and
// tick) and added with the model item's id, submenus recursively.
#include "vorl/jpopupmenu.h"

namespace {

// One colour serves the whole conversion: a submenu clears it (its items carry none), and so do the
// items of the outer menu that follow it.
void add_model_items(t_jpopupmenu *menu, t_jmenu *model, t_jrgba &colour)
{
    const long count = jmenu_itemcount(model);
    for (long position = 0; position < count; ++position) {
        t_jmenuitem *item = jmenu_getitem(model, position);
        const long kind = jmenuitem_getkind(item);
        if (kind == JMENUITEM_SEPARATOR) {
            jpopupmenu_addseparator(menu);
            continue;
        }
        char text[512];
        jmenuitem_gettext(item, text);
        const bool enabled = jmenuitem_getenabled(item) != 0;
        if (jmenuitem_getflags(item) & JMENUITEM_FLAG_HEADER) {
            jpopupmenu_addheader(menu, text);
        } else if (kind == JMENUITEM_SUBMENU) {
            t_jpopupmenu *submenu = jpopupmenu_create();
            colour.alpha = 0;
            add_model_items(submenu, jmenuitem_getsubmenu(item), colour);
            jpopupmenu_addsubmenu(menu, text, submenu, !enabled);
            jpopupmenu_destroy(submenu);
        } else {
            long ticked = 0;
            jmenuitem_getcheck(item, &ticked);
            jpopupmenu_additemwithshortcut(menu, static_cast<int>(jmenuitem_getid(item)), text,
                                           colour.alpha != 0 ? &colour : nullptr, ticked != 0, !enabled, nullptr,
                                           nullptr, nullptr);
        }
    }
}

}  // namespace

t_jpopupmenu *jpopupmenu_makefromjmenu_idbased(t_jmenu *model, t_jrgba *textcolour, t_jrgba *headercolour)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    t_jrgba colour{};
    if (textcolour)
        colour = *textcolour;
    if (headercolour)
        jpopupmenu_setheadercolor(menu, *headercolour);
    if (model)
        add_model_items(menu, model, colour);
    return menu;
}
