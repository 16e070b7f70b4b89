// inlet_menu.cpp: the inlet menu of a box: built from its menu model, one header and the enumerated
// items per command, and the chosen item sent back as the command's message.
#include "views/box/inlet_menu.h"

#include <string>

#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The menu model's name: the patcher's "inletmenuname" answer, else "boxinletmenu".
t_jmenu *inlet_menu_model(object *view)
{
    // The symbol is looked up once and kept, as gensym gives the same symbol for the same text
    // each time.
    static symbol *const inletmenuname = gensym("inletmenuname");
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    symbol *name = nullptr;
    // The patcher is asked only when it has the method; one without it leaves name null and so
    // gets the default menu.
    if (patcher && zgetfn(patcher, inletmenuname))
        name = static_cast<symbol *>(object_method(patcher, inletmenuname));
    // An empty symbol counts as no answer, just like null.
    return jmenu_lookup(name && name->name[0] ? name : gensym("boxinletmenu"));
}

}  // namespace

// When no model is found, popup and submenuNames stay null and ids stays empty; the destructor and
// show() test for this.
InletMenu::InletMenu(object *shown, object *patcherView) : box(shown), view(patcherView)
{
    model = inlet_menu_model(view);
    if (!model)
        return;
    popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 0, 0, 0);
    submenuNames = hashtab_new(0);
    const long count = jmenu_itemcount(model);
    for (long position = 0; position < count; ++position) {
        t_jmenuitem *item = jmenu_getitem(model, position);
        // An item without a command is skipped but still uses up its position, so later ids remain
        // 500 plus the item's place in the model.
        if (t_jcommand *command = jmenuitem_getcommand(item))
            addCommand(item, command, static_cast<int>(position));
    }
}

InletMenu::~InletMenu()
{
    if (popup)
        jpopupmenu_destroy(popup);
    if (submenuNames)
        object_free(submenuNames);
}

// Adds one command's header and items. With no enumeration message, count stays 0 and names null,
// so the header stands alone and adds nothing to ids.
void InletMenu::addCommand(t_jmenuitem *item, t_jcommand *command, int position)
{
    symbol *const message = jcommand_getenummessage(command);
    long count = 0, keep = 0;
    symbol **names = nullptr, **shortcuts = nullptr, **headers = nullptr;
    t_jsurface **images = nullptr;
    if (message && message->name[0])
        object_method(view, message, message, box, &count, &names, &images, &shortcuts, &headers, &keep);
    // The header takes the theme colour named after the command.
    const std::string colourName = std::string(jcommand_getname(command)->name) + "_header";
    // The colour is set only when the lookup returns 0, that is, when the theme has one of that
    // name.
    t_jrgba colour{};
    if (jcolor_getcolor(gensym(colourName.c_str()), &colour, nullptr) == 0)
        jpopupmenu_setheadercolor(popup, colour);
    jpopupmenu_addheader(popup, jcommand_getlabel(command)->name);
    // The id is written into the model item because popupAction() finds that item again from the
    // upper bits of the chosen id; both must use the same number.
    jmenuitem_setid(item, kFirstModelId + position);
    // For position 2 the id is 502 (0x1F6), so base is 0x41F60000 and the item at index 3 gets
    // 0x41F60003. The index has to fit in the low 16 bits, or it would change the model id above
    // it.
    const int base = ((kFirstModelId + position) << 16) | PostCircularMenu::kEnumeratedItem;
    for (long i = 0; i < count && names; ++i) {
        const char *name = names[i] ? names[i]->name : "";
        // Only the exact text "-" is a separator. It gets no id but uses up its index, so the
        // items after it keep their place in names.
        if (std::string(name) == "-") {
            jpopupmenu_addseparator(popup);
            continue;
        }
        // One leading mark is read and cut off: "(Copy" shows as a disabled "Copy", "!Copy" as a
        // checked one.
        const bool disabled = name[0] == '(', checked = name[0] == '!';
        const int id = base | static_cast<int>(i);
        t_jsurface *image = images ? images[i] : nullptr;
        const char *shortcut = shortcuts && shortcuts[i] ? shortcuts[i]->name : nullptr;
        jpopupmenu_additemwithshortcut(popup, id, disabled || checked ? name + 1 : name, nullptr, checked, disabled,
                                       image, nullptr, shortcut);
        if (image && !keep)
            jgraphics_surface_destroy(image);
        // Disabled items are recorded too, so a menu holding nothing else still opens.
        ids.insert(id);
    }
    // The header texts are stored under the command's name whether or not keep is set, since keep
    // covers just the names, shortcuts, images and pictures.
    if (headers)
        hashtab_storeflags(submenuNames, jcommand_getname(command), reinterpret_cast<object *>(headers), 4);
    if (!keep) {
        sysmem_freeptr(names);
        sysmem_freeptr(shortcuts);
        sysmem_freeptr(images);
    }
}

bool InletMenu::choose(int id) const
{
    // This turns away 0 as well as any index that was a separator.
    if (!ids.contains(id))
        return false;
    PostCircularMenu::popupAction(model, box, popup, id, submenuNames, view, false);
    return true;
}

void InletMenu::show() const
{
    // A popup with headers and separators alone has no ids and is not shown.
    if (!popup || ids.empty())
        return;
    if (const int choice = jpopupmenu_popup_abovebox(popup, box, view, 0, 0))
        choose(choice);
}

// The temporary menu lives until the end of the full expression, so its popup, ids and header
// texts are still there while the chosen command runs.
void BoxComponent::showInletMenu(long, long) { InletMenu(box, owner.getPatcherView()).show(); }

}  // namespace vorl::views
