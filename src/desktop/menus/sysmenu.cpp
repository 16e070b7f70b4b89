// sysmenu.cpp: the system menu layer over the native menu records: items addressed by 1-based index
// (index 0 and indices past the end change nothing), and popups shown as the toolkit's context menus.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cctype>
#include <string_view>

#include "desktop/desktop.h"
#include "desktop/menus/bounded_text.h"
#include "desktop/menus/jm.h"

namespace {

using vorl::desktop::menus::copy_bounded;
using vorl::desktop::menus::item_text_bytes;

juce::PopupMenu shown_menu(const t_jm &menu)
{
    juce::PopupMenu shown;
    for (const t_jm::Item &item : menu.items) {
        if (item.is_separator()) {
            shown.addSeparator();
        } else if (item.header) {
            shown.addSectionHeader(juce::String::fromUTF8(item.text.c_str()));
        } else if (item.submenu) {
            shown.addSubMenu(juce::String::fromUTF8(item.text.c_str()), shown_menu(*item.submenu), item.enabled);
        } else {
            juce::PopupMenu::Item entry(juce::String::fromUTF8(item.text.c_str()));
            entry.itemID = static_cast<int>(item.id);
            entry.isEnabled = item.enabled && item.id != 0;
            entry.isTicked = item.checked;
            shown.addItem(std::move(entry));
        }
    }
    return shown;
}

}  // namespace

t_jm *sysmenu_new(long, const char *title) { return new _jm{title ? title : "", {}, nullptr}; }

void sysmenu_dispose(t_jm *menu) { delete menu; }

void sysmenu_appendseparator(t_jm *menu)
{
    if (menu)
        menu->items.push_back({"-"});
}

void sysmenu_appendrawitem(t_jm *menu, const char *text)
{
    if (menu)
        menu->items.push_back({text ? text : ""});
}

long sysmenu_appenditem(t_jm *menu, const char *text)
{
    const std::string_view t = text ? text : "";
    // A trailing "/x" stays as it is; an empty text or one that would read as a separator gets a blank.
    if (t.size() >= 2 && t[t.size() - 2] == '/' && !std::isdigit(static_cast<unsigned char>(t[0])))
        sysmenu_appendrawitem(menu, text);
    else if (t.empty())
        sysmenu_appendrawitem(menu, " ");
    else if (t[0] == '-' && t.size() > 1)
        sysmenu_appendrawitem(menu, (" " + std::string(t)).c_str());
    else
        sysmenu_appendrawitem(menu, text);
    return 0;
}

long sysmenu_itemcount(t_jm *menu) { return menu ? static_cast<long>(menu->items.size()) : 0; }

void sysmenu_settext(t_jm *menu, long index, const char *text)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->text = text ? text : "";
}

void sysmenu_gettext(t_jm *menu, long index, char *text)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        copy_bounded(text, item_text_bytes, item->text, "item text");
}

void sysmenu_gettitle(t_jm *menu, char *title)
{
    if (menu)
        copy_bounded(title, item_text_bytes, menu->title, "menu title");
}

void sysmenu_deleteallitems(t_jm *menu)
{
    if (menu)
        menu->items.clear();
}

void sysmenu_deleteitem(t_jm *menu, long index)
{
    if (menu && menu->at(index))
        menu->items.erase(menu->items.begin() + (index - 1));
}

void sysmenu_setitem(t_jm *menu, long index, long enable)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->enabled = enable != 0;
}

void sysmenu_checkitem(t_jm *menu, long index, long check)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->checked = check != 0;
}

short sysmenu_getcheck(t_jm *menu, long index, short *check)
{
    const t_jm::Item *item = menu ? menu->at(index) : nullptr;
    const short state = item && item->checked ? 1 : 0;
    if (check)
        *check = state;
    return state;
}

void sysmenu_setheader(t_jm *menu, long index, long flag)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->header = flag != 0;
}

void sysmenu_cmdid_set(t_jm *menu, long index, long id)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->id = id;
}

void sysmenu_assignsubmenu(t_jm *menu, long index, t_jm *submenu)
{
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        item->submenu = submenu;
}

void sysmenu_setshortcut(t_jm *menu, long id, long, long kind, long key, long modifiers, long fkey, long)
{
    if (!menu || (kind != 1 && kind != 2))
        return;
    for (t_jm::Item &item : menu->items)
        if (item.id == id)
            item.shortcut = {key, static_cast<short>(kind), static_cast<short>(fkey), static_cast<short>(modifiers), 0};
}

void sysmenu_setreference(t_jm *menu, long, object *reference)
{
    if (menu)
        menu->reference = reference;
}

long sysmenu_cmdid_popup(t_jm *menu, long, long, long)
{
    if (!menu)
        return 0;
    juce::PopupMenu shown = shown_menu(*menu);
    long chosen = 0;
    cocoa_utils_popup(&shown, nullptr, &chosen);
    return chosen;
}

// The menu bar reads the records as it draws, so there is nothing to refresh yet.
void sysmenu_update(void) {}
