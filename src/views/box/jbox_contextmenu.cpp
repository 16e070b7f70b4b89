// jbox_contextmenu.cpp: the context menu of a box in a locked view: the items of its parameter, then the
// items its "locked_contextmenu" method adds, which also runs the one chosen from them.
#include <algorithm>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "views/box/jbox_quickref.h"
#include "views/boxview/jboxview.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The parameter's items and the method's items share this limit, which is also the size of the
// arrays they are written into.
constexpr long kMostItems = 256;
constexpr double kMenuFontSize = 10.5;

// The object's method that fills (chosen 0) or runs (chosen, the item's id within its part) its items:
// (object, count in and out, its part of the names, the room in that part, chosen).
using LockedContextMenu = long (*)(object *, long *, symbol **, long, long);

// Looks for the method on the box first, then on the object inside it. The first one that has it
// wins and is stored in owner; without any, owner is left as it was.
LockedContextMenu lockedContextMenu(t_jbox *box, object *&owner)
{
    static symbol *const locked_contextmenu = gensym("locked_contextmenu");
    for (object *x : {&box->b_ob, jbox_get_object(box)})
        if (method m = x ? zgetfn(x, locked_contextmenu) : nullptr) {
            owner = x;
            return vorl::as_fn<LockedContextMenu>(m);
        }
    return nullptr;
}

t_jrgba themeColour(const char *name, t_jrgba fallback)
{
    t_jrgba c = fallback;
    // The result is not checked: c already holds the fallback in case the theme lacks the colour.
    interface_jcolor_getcolor(gensym(name), &c, nullptr);
    return c;
}

void showAs(t_jpopupmenu *menu)
{
    const t_jrgba text = themeColour("control_fg", {0.0, 0.019608, 0.078431, 1.0});
    const t_jrgba background = themeColour("control_text_bg", {0.909804, 0.909804, 0.909804, 1.0});
    const t_jrgba highlight = themeColour("selection", {0.976471, 0.823529, 0.054902, 1.0});
    // The same text colour serves for plain and highlighted items; only the background changes.
    jpopupmenu_setcolors(menu, text, background, text, highlight);
    t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL,
                                 kMenuFontSize);
    jpopupmenu_setfont(menu, font);
    jfont_destroy(font);
}

}  // namespace

namespace vorl::views {

// Fills one list in two parts: the parameter's items first, then those of the method.
// parameterItems marks the border, by which jbox_boxcontextmenu() later decides who runs the
// choice.
ContextMenuItems jbox_contextmenu_items(t_jbox *box)
{
    ContextMenuItems items;
    // The arrays get their full size before the calls because the callees write through raw
    // pointers. Entries they leave alone stay null or 0.
    items.names.assign(kMostItems, nullptr);
    items.shortcuts.assign(kMostItems, nullptr);
    items.checks.assign(kMostItems, 0);
    long count = 0;
    object *obj = jbox_get_object(box);
    // The parameter may be enabled on the box or on the object inside it; either is enough.
    if (object_attr_getlong(box, _common_symbols->s_parameter_enable) ||
        (obj && object_attr_getlong(obj, _common_symbols->s_parameter_enable)))
        count = std::clamp(object_parameter_getcontextmenuitems(&box->b_ob, items.names.data(),
                                                                items.shortcuts.data(), items.checks.data(), kMostItems),
                           0L, kMostItems);
    items.parameterItems = count;
    object *owner = nullptr;
    if (LockedContextMenu fill = lockedContextMenu(box, owner)) {
        // With 3 parameter items the method may write 253 names, starting at names[3].
        const long room = kMostItems - count;
        long added = 0;
        // The last argument 0 asks for filling. The method receives just the names, so its items
        // have no shortcut and no check mark.
        fill(owner, &added, items.names.data() + count, room, 0);
        // An object that claims more than the room it was given loses the rest.
        count += std::clamp(added, 0L, room);
    }
    // The arrays are cut to the entries in use, and the size of names then serves as the item
    // count.
    items.names.resize(static_cast<size_t>(count));
    items.shortcuts.resize(static_cast<size_t>(count));
    items.checks.resize(static_cast<size_t>(count));
    return items;
}

}  // namespace vorl::views

// Returns the number of entries, separators included, even when the user chooses nothing; 0 means
// that no menu was shown.
long jbox_boxcontextmenu(t_jbox *box, object *view)
{
    if (!box)
        return 0;
    vorl::views::ContextMenuItems items = vorl::views::jbox_contextmenu_items(box);
    const long count = static_cast<long>(items.names.size());
    if (count == 0)
        return 0;
    static symbol *const separator = gensym("---");
    t_jpopupmenu *menu = jpopupmenu_create();
    showAs(menu);
    for (long i = 0; i < count; ++i) {
        symbol *name = items.names[static_cast<size_t>(i)];
        // Comparing pointers is enough, since equal texts share one symbol.
        if (name == separator) {
            jpopupmenu_addseparator(menu);
            continue;
        }
        symbol *shortcut = items.shortcuts[static_cast<size_t>(i)];
        // Ids start at 1 because 0 stands for no choice. Separators use up a number too, so an id
        // less 1 is the entry's index in names.
        jpopupmenu_additemwithshortcut(menu, static_cast<int>(i + 1), name ? name->name : "", nullptr,
                                       items.checks[static_cast<size_t>(i)], 0, nullptr, nullptr,
                                       shortcut && shortcut->name[0] ? shortcut->name : nullptr);
    }
    const long chosen = jpopupmenu_popup_nearbox(menu, &box->b_ob, view, 0);
    // The menu can go before the action runs, as only the chosen number is needed from here on.
    jpopupmenu_destroy(menu);
    // With 3 parameter items and 2 from the method, choice 5 goes to the method as its item 2,
    // while choice 3 goes to the parameter as index 2.
    if (chosen > items.parameterItems) {
        object *owner = nullptr;
        if (LockedContextMenu run = lockedContextMenu(box, owner)) {
            // The method gets its own part of the names again, with the count it was cut to as
            // both count and room.
            long own = count - items.parameterItems;
            run(owner, &own, items.names.data() + items.parameterItems, own, chosen - items.parameterItems);
        }
    } else if (chosen > 0) {
        // The parameter counts its items from 0, whereas the method counts from 1 because 0 tells
        // it to fill.
        object_parameter_contextaction(&box->b_ob, chosen - 1);
    }
    return count;
}

void jbox_register_gui(vorlclass *c)
{
    // The flags are read from a global at the time of the call, so they have to be set for this
    // class before the hook runs. The context menu is added whatever they hold.
    if (jbox_init_context_flags & BOXF_BOXVIEW)
        vorl::views::jboxview_register_methods(c);
    class_addmethod(c, vorl::as_method(jbox_boxcontextmenu), "boxcontextmenu", AT_DIRECT, 0);
}
