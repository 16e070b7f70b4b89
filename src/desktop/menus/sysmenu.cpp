// sysmenu.cpp: the system menu layer over the native menu records: items addressed by 1-based index
// (index 0 and indices past the end change nothing), and popups shown as the toolkit's context menus.
#include <cctype>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "desktop/bounded_text.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menubar_model.h"

namespace {

using vorl::desktop::copy_bounded;
using vorl::desktop::item_text_bytes;

}  // namespace

// Edits the native menu records and passes bar, popup and update calls on to the jm layer. Most
// calls check for a null menu, resolve the index to an item and change one field of it, so items
// are appended first and given their state, id or submenu afterwards. Submenus are linked by
// pointer, and a link is made only after a walk of the graph shows that it closes no loop. Several
// entry points have empty bodies.
void sysmenu_init(void) {}

void sysmenu_shutdown(void) { jm_shutdown(); }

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

// The text "-" alone goes through as a separator, while "-6 dB" is stored as " -6 dB" and "Open/O"
// unchanged. The result is 0 in each case, not the new item's index.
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

// With no item at the index the buffer is left as it was, so the caller should fill it beforehand.
// It must have room for item_text_bytes.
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
    // The check comes first because erase needs a valid position; index 1 maps to offset 0. Later
    // items move down by one index.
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
    // A missing menu or item reads as unchecked, and that 0 is still written through check when it
    // is not null.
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

// A submenu that holds the menu it would go into is refused: the menu would hold itself.
void sysmenu_assignsubmenu(t_jm *menu, long index, t_jm *submenu)
{
    // A null submenu takes the link away. If A already shows B, putting A under an item of B is
    // refused because A reaches B; the item then keeps the submenu it had.
    if (t_jm::Item *item = menu ? menu->at(index) : nullptr)
        if (!submenu || !submenu->reaches(menu))
            item->submenu = submenu;
}

// Walks the submenus with an explicit stack instead of recursion. The walk starts at this menu
// itself, so a menu reaches itself and cannot become its own submenu.
bool _jm::reaches(const _jm *menu) const
{
    std::vector<const _jm *> left{this};
    std::unordered_set<const _jm *> seen;
    while (!left.empty()) {
        const _jm *at = left.back();
        left.pop_back();
        if (at == menu)
            return true;
        // A submenu shared by several items is expanded once, which also ends the walk if the
        // links already form a loop.
        if (!seen.insert(at).second)
            continue;
        for (const Item &item : at->items)
            if (item.submenu)
                left.push_back(item.submenu);
    }
    return false;
}

void sysmenu_setshortcut(t_jm *menu, long id, long, long kind, long key, long modifiers, long fkey, long)
{
    // Other kinds are ignored and leave the item's present shortcut alone.
    if (kind == 1 || kind == 2)
        jm_setshortcut(menu, id, kind, key, modifiers, fkey);
}

void sysmenu_setreference(t_jm *menu, long, object *reference)
{
    if (menu)
        menu->reference = reference;
}

long sysmenu_cmdid_popup(t_jm *menu, long x, long y, long index) { return jm_popup(menu, nullptr, x, y, index); }

void sysmenu_update(void) { jm_update(); }

void sysmenu_insert(t_jm *menu, long position) { jm_insertmenu(menu, position); }

void sysmenu_insertsubmenu(t_jm *) {}

long sysmenu_gethelp(void) { return -1; }

void sysmenu_copyitems(void *, void *, void *, void *, void *) {}

t_vorlmenumodel *sysmenu_getbar(void) { return jm_getbar(); }

void sysmenu_setbar(t_vorlmenumodel *bar) { jm_setbar(bar); }

void sysmenu_clearbar(void) { jm_setbar(nullptr); }

void sysmenu_destroybar(t_vorlmenumodel *bar) { jm_destroybar(bar); }
