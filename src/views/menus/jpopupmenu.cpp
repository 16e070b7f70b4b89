// jpopupmenu.cpp: popup menu handles and their items: texts, colours, ticks, icons, shortcut texts,
// submenus copied or owned, separators, headers and items drawn by an object.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/svg/jsvg.h"
#include "views/menus/jpopupmenu_look.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// JUCE takes the submenu by value, so the parent gets a copy: fill the submenu first, as items
// added to it later do not reach the parent.
void add_submenu(t_jpopupmenu *menu, const char *text, t_jpopupmenu *submenu, int disabled)
{
    if (!menu || !submenu)
        return;
    menu->addSubMenu(juce::String::fromUTF8(text ? text : ""), *submenu, disabled == 0);
}

}  // namespace

// The look is a member of the handle and the menu points at it, so the handle must outlive any use
// of that look.
t_jpopupmenu *jpopupmenu_create()
{
    auto *menu = new _jpopupmenu;
    menu->setLookAndFeel(&menu->look);
    return menu;
}

// Also destroys the submenus added as owned, and theirs in turn; a caller must not destroy those
// itself.
void jpopupmenu_destroy(t_jpopupmenu *menu)
{
    if (!menu)
        return;
    for (t_jpopupmenu *submenu : menu->owned)
        jpopupmenu_destroy(submenu);
    delete menu;
}

// Removes the items only; owned submenus stay held until the menu is destroyed.
void jpopupmenu_clear(t_jpopupmenu *menu)
{
    if (menu)
        menu->clear();
}

void jpopupmenu_additem(t_jpopupmenu *menu, int id, const char *text, t_jrgba *colour, int checked, int disabled,
                        t_jsurface *icon)
{
    jpopupmenu_additemwithshortcut(menu, id, text, colour, checked, disabled, icon, nullptr, nullptr);
}

void jpopupmenu_additemwithshortcut(t_jpopupmenu *menu, int id, const char *text, t_jrgba *colour, int checked,
                                    int disabled, t_jsurface *icon, t_jsvg *svg, const char *shortcut)
{
    if (!menu)
        return;
    // Null text becomes an empty label, and carriage returns become spaces to keep the label on
    // one line.
    juce::PopupMenu::Item item(juce::String::fromUTF8(text ? text : "").replaceCharacter('\r', ' '));
    item.itemID = id;
    if (colour)
        item.colour = juce_color_from_jrgba(colour);
    // A surface icon takes precedence over the SVG, even when its image turns out invalid and
    // nothing is drawn.
    if (icon) {
        juce::Image &image = jgraphics_image_from_surface(icon);
        if (image.isValid()) {
            auto drawable = std::make_unique<juce::DrawableImage>();
            drawable->setImage(image);
            item.image = std::move(drawable);
        }
    } else if (svg && svg->drawable) {
        // The item owns its drawable, so it gets a copy and the SVG handle keeps its own.
        item.image = svg->drawable->createCopy();
    }
    item.isEnabled = disabled == 0;
    item.isTicked = checked != 0;
    if (shortcut && shortcut[0]) {
        // Only the last character counts, always joined with the command modifier: "Ctrl+K" and
        // "K" describe the same key. This is text for display and binds no key.
        const char key = shortcut[std::strlen(shortcut) - 1];
        item.shortcutKeyDescription =
            "shortcut: " + juce::KeyPress(key, juce::ModifierKeys::commandModifier, 0).getTextDescription();
    }
    menu->addItem(std::move(item));
}

void jpopupmenu_addsubmenu(t_jpopupmenu *menu, const char *text, t_jpopupmenu *submenu, int disabled)
{
    add_submenu(menu, text, submenu, disabled);
}

// Adds a copy like jpopupmenu_addsubmenu, but the handle passes to the parent; with a null parent
// it stays with the caller.
void jpopupmenu_addsubmenu_owned(t_jpopupmenu *menu, const char *text, t_jpopupmenu *submenu, int disabled)
{
    add_submenu(menu, text, submenu, disabled);
    if (menu && submenu)
        menu->owned.push_back(submenu);
}

void jpopupmenu_addseparator(t_jpopupmenu *menu)
{
    if (menu)
        menu->addSeparator();
}

void jpopupmenu_addseperator(t_jpopupmenu *menu) { jpopupmenu_addseparator(menu); }

void jpopupmenu_addheader(t_jpopupmenu *menu, const char *text)
{
    if (menu)
        menu->addSectionHeader(juce::String::fromUTF8(text ? text : ""));
}

void jpopupmenu_addownerdrawitem(t_jpopupmenu *menu, int id, object *owner)
{
    if (!menu || !owner)
        return;
    juce::PopupMenu::CustomComponent *component = nullptr;
    char unused = 0;
    // The owner answers through the pointer; if it leaves it null, no item is added.
    object_method(owner, gensym("createitemcomponent"), menu, &component, &unused);
    if (!component)
        return;
    const char *title = nullptr;
    object_method(owner, gensym("gettitle"), &title);
    // The menu takes ownership of the component here.
    menu->addCustomItem(id, std::unique_ptr<juce::PopupMenu::CustomComponent>(component), nullptr,
                        juce::String::fromUTF8(title ? title : "ugh"));
}

// The handle is itself a JUCE menu, so this is the same object and still belongs to the handle.
juce::PopupMenu *jpopupmenu_getjucemenu(t_jpopupmenu *menu) { return menu; }

// A null handle gives an empty menu.
juce::PopupMenu jpopupmenu_copyjucemenu(t_jpopupmenu *menu)
{
    return menu ? juce::PopupMenu(*menu) : juce::PopupMenu();
}
