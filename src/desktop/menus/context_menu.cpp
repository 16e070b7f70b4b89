// menus.cpp: context menus. A toolkit popup menu is copied into the menu that is shown, its item texts
// cut at "<end>" (what follows is for the application's own use), and shown modally at the mouse.
#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop/desktop.h"

namespace {

juce::PopupMenu createMenu(const juce::PopupMenu &popup);

juce::String shown_title(const juce::String &text)
{
    const int end = text.indexOf("<end>");
    return end < 0 ? text : text.substring(0, end);
}

void addMenuItem(const juce::PopupMenu::MenuItemIterator &iterator, juce::PopupMenu &menu)
{
    const juce::PopupMenu::Item &item = iterator.getItem();
    const juce::String title = shown_title(item.text);
    if (item.isSeparator) {
        menu.addSeparator();
    } else if (item.isSectionHeader) {
        juce::PopupMenu::Item header(title);
        header.itemID = 0;
        header.isSectionHeader = true;
        header.isEnabled = false;
        menu.addItem(std::move(header));
    } else if (item.subMenu) {
        menu.addSubMenu(title, createMenu(*item.subMenu), item.isEnabled, nullptr, false, item.itemID);
    } else {
        juce::PopupMenu::Item copy(title);
        copy.itemID = item.itemID;
        copy.isEnabled = item.isEnabled;
        copy.isTicked = item.isTicked;
        menu.addItem(std::move(copy));
    }
}

juce::PopupMenu createMenu(const juce::PopupMenu &popup)
{
    juce::PopupMenu menu;
    for (juce::PopupMenu::MenuItemIterator iterator(popup); iterator.next();)
        addMenuItem(iterator, menu);
    return menu;
}

}  // namespace

juce::PopupMenu *cocoa_utils_convert_juce_to_nsmenu(const juce::PopupMenu *popup)
{
    return popup ? new juce::PopupMenu(createMenu(*popup)) : nullptr;
}

void cocoa_utils_popup(juce::PopupMenu *menu, void *, long *chosen_out)
{
    // A context menu opens at the mouse, wherever in the view the click was.
    const long chosen = menu ? menu->showMenu(juce::PopupMenu::Options().withMousePosition()) : 0;
    if (chosen_out)
        *chosen_out = chosen;
}
