// inlet_menu.cpp: the inlet menu of a box: built from its menu model, one header and the enumerated
// items per command, and the chosen item sent back as the command's message.
#include "views/box/inlet_menu.h"

#include <string>

#include "desktop/menus/command_enumeration.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/atom.h"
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
    static symbol *const inletmenuname = gensym("inletmenuname");
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    symbol *name = nullptr;
    if (patcher && zgetfn(patcher, inletmenuname))
        name = static_cast<symbol *>(object_method(patcher, inletmenuname));
    return jmenu_lookup(name && name->name[0] ? name : gensym("boxinletmenu"));
}

}  // namespace

InletMenu::InletMenu(object *shown, object *patcherView) : box(shown), view(patcherView)
{
    t_jmenu *model = inlet_menu_model(view);
    if (!model)
        return;
    popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 0, 0, 0);
    const long count = jmenu_itemcount(model);
    for (long position = 0; position < count; ++position)
        if (t_jcommand *command = jmenuitem_getcommand(jmenu_getitem(model, position)))
            addCommand(command, static_cast<int>(position));
}

InletMenu::~InletMenu()
{
    if (popup)
        jpopupmenu_destroy(popup);
}

void InletMenu::addCommand(t_jcommand *command, int position)
{
    symbol *const message = desktop::menus::command_enum_message(command);
    long count = 0, keep = 0;
    symbol **names = nullptr, **shortcuts = nullptr;
    t_jsurface **images = nullptr;
    object *headerTexts = nullptr;
    if (message && message->name[0])
        object_method(view, message, message, box, &count, &names, &images, &shortcuts, &headerTexts, &keep);
    // The header takes the theme colour named after the command.
    const std::string colourName = std::string(jcommand_getname(command)->name) + "_header";
    t_jrgba colour{};
    if (jcolor_getcolor(gensym(colourName.c_str()), &colour, nullptr) == 0)
        jpopupmenu_setheadercolor(popup, colour);
    jpopupmenu_addheader(popup, jcommand_getlabel(command)->name);
    const int base = (kFirstModelId + position) << 16;
    for (long i = 0; i < count && names; ++i) {
        const char *name = names[i] ? names[i]->name : "";
        if (std::string(name) == "-") {
            jpopupmenu_addseparator(popup);
            continue;
        }
        const bool disabled = name[0] == '(', checked = name[0] == '!';
        const std::string text = disabled || checked ? name + 1 : name;
        const int id = base | static_cast<int>(i) | kEnumeratedBit;
        t_jsurface *image = images ? images[i] : nullptr;
        const char *shortcut = shortcuts && shortcuts[i] ? shortcuts[i]->name : nullptr;
        jpopupmenu_additemwithshortcut(popup, id, text.c_str(), nullptr, checked, disabled, image, nullptr, shortcut);
        if (image && !keep)
            jgraphics_surface_destroy(image);
        items[id] = {command, text};
    }
    headers[command] = headerTexts;
    if (!keep) {
        sysmem_freeptr(names);
        sysmem_freeptr(shortcuts);
        sysmem_freeptr(images);
    }
}

bool InletMenu::choose(int id) const
{
    const auto found = items.find(id);
    if (found == items.end())
        return false;
    t_jcommand *command = found->second.command;
    atom av[4];
    atom_setlong(av, id & 0xFFFF);
    atom_setsym(av + 1, gensym(found->second.text.c_str()));
    atom_setobj(av + 2, box);
    atom_setobj(av + 3, headers.at(command));
    // A command of the global object goes to it; any other to the view.
    static symbol *const vorl = gensym("vorl");
    object *receiver = desktop::menus::command_target(command) == vorl ? static_cast<object *>(vorl->thing) : view;
    if (receiver)
        object_method_typed(receiver, jcommand_getname(command), 4, av, nullptr);
    return true;
}

void InletMenu::show() const
{
    if (!popup || items.empty())
        return;
    if (const int choice = jpopupmenu_popup_abovebox(popup, box, view, 0, 0))
        choose(choice);
}

void BoxComponent::showInletMenu(long, long) { InletMenu(box, owner.getPatcherView()).show(); }

}  // namespace vorl::views
