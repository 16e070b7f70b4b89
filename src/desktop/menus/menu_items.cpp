// menu_items.cpp: the items of menus: their state and native entries, finding and running them by id,
// and clearing a command's items from a menu with the remaining items renumbered, so that indices keep
// matching the native positions.
#include "desktop/bounded_text.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"

using namespace vorl::desktop;
using namespace vorl::desktop::menus;

namespace {

// Null until the item has been appended to a menu, so callers that test it do nothing for a loose
// item. The shared separator has no menu either.
t_jm *native_of(t_jmenuitem *item) { return item && item->d.menu ? item->d.menu->d.native : nullptr; }

t_jmenuitem *at_index(t_jmenu *menu, long index)
{
    if (!menu)
        return nullptr;
    // Separators are passed over because their shared index belongs to no one menu; the index of a
    // separator therefore gives null.
    for (t_jmenuitem *item : menu->d.items)
        if (item->d.kind != JMENUITEM_SEPARATOR && item->d.index == index)
            return item;
    return nullptr;
}

// Takes the item out of its menu's list and frees it with its native entry.
void remove_and_free(t_jmenuitem *item, t_jmenu *menu)
{
    // jmenuitem_free does not touch the list, so the item is taken out here first. The indices of
    // the items after it are out of date until renumber runs.
    remove_value(menu->d.items, item);
    jmenuitem_free(item);
}

}  // namespace

namespace vorl::desktop::menus {

// Frees the record and its links but not its native entry, which the caller deletes first or
// disposes of with the whole menu.
void destroy_item(t_jmenuitem *item)
{
    ItemData &d = item->d;
    // Needs the id and command still in place, so it comes before anything is cleared.
    if (d.kind == JMENUITEM_COMMAND && d.command)
        unregister_item(item);
    if (t_jmenu *submenu = d.submenu) {
        // Unlinked before the submenu is freed, since jmenu_free would otherwise come back to this
        // item through shown_by. Only a generated submenu is freed with its item; one made by name
        // lives on and may show elsewhere.
        remove_value(submenu->d.shown_by, item);
        d.submenu = nullptr;
        if (submenu->d.flags & JMENU_FLAG_GENERATED)
            jmenu_free(submenu);
    }
    d.menu = nullptr;
    object_free(item);
}

void drop_own_submenu(t_jmenuitem *item, t_jmenu *menu, t_jcommand *command)
{
    t_jmenu *own = item->d.submenu;
    const long flags = command->d.flags;
    // While this flag is set, jmenuitem_clear spares kept items, such as the "standin" placeholder
    // inside the submenu. It is lifted for the clearing so that they go too, then restored, as the
    // command still enumerates into a submenu of its own.
    command->d.flags &= ~JCOMMAND_FLAG_OWN_SUBMENU;
    jmenu_clearcommands(own, command);
    command->d.flags = flags;
    // The item stays in the menu, so both its pointer and its native entry let go of the submenu
    // before that is freed.
    remove_value(own->d.shown_by, item);
    item->d.submenu = nullptr;
    sysmenu_assignsubmenu(menu->d.native, item->d.index, nullptr);
    jmenu_free(own);
}

}  // namespace vorl::desktop::menus

// The item is loose at first: it has no native entry and cannot be found by id until
// jmenu_appenditem places it.
t_jmenuitem *jmenuitem_new(long kind, t_jcommand *command, long id)
{
    jmenu_init();
    auto *item = make_record<t_jmenuitem>(classes().item);
    if (item) {
        item->d.kind = kind;
        item->d.command = command;
        item->d.id = id;
    }
    return item;
}

void jmenuitem_free(t_jmenuitem *item)
{
    // The separator record is shared by all menus, so freeing it for one would break the others.
    if (!item || item->d.kind == JMENUITEM_SEPARATOR)
        return;
    // Done first, because destroy_item clears the link to the menu that leads to the native entry.
    if (t_jm *native = native_of(item))
        sysmenu_deleteitem(native, item->d.index);
    destroy_item(item);
}

void jmenuitem_setshortcut(t_jmenuitem *item)
{
    if (t_jm *native = native_of(item)) {
        const t_jshortcut &s = item->d.shortcut;
        sysmenu_setshortcut(native, item->d.id, item->d.index, s.kind, s.key, s.modifiers, s.fkey, s.glyph);
    }
}

void jmenuitem_enable(t_jmenuitem *item, long enable)
{
    if (!item)
        return;
    // An enable of -1 leaves the stored state alone and only applies it again. While a modal
    // window is open the native entry is shown disabled but the stored value is kept: an item with
    // 1 stored shows as 0, and a later call with -1 after the window closes brings it back.
    if (enable != -1)
        item->d.enabled = enable != 0;
    sysmenu_setitem(native_of(item), item->d.index, item->d.enabled && !any_modal_window());
}

void jmenuitem_getcheck(t_jmenuitem *item, long *state)
{
    short checked = 0;
    if (t_jm *native = native_of(item))
        sysmenu_getcheck(native, item->d.index, &checked);
    if (state)
        *state = checked;
}

t_jmenuitem *jmenuitem_fromid(long id)
{
    // Holds command items only, as jmenu_appenditem registers no other kind.
    const auto &items = registries().items;
    const auto found = items.find(id);
    return found == items.end() ? nullptr : found->second;
}

long jmenuitem_getkind(t_jmenuitem *item) { return item ? item->d.kind : 0; }
long jmenuitem_getid(t_jmenuitem *item) { return item ? item->d.id : 0; }

void jmenuitem_setid(t_jmenuitem *item, long id)
{
    if (item)
        item->d.id = id;
}

long jmenuitem_getindex(t_jmenuitem *item) { return item ? item->d.index : 0; }
long jmenuitem_getenabled(t_jmenuitem *item) { return item ? item->d.enabled : 0; }
long jmenuitem_getflags(t_jmenuitem *item) { return item ? item->d.flags : 0; }
t_jmenu *jmenuitem_getsubmenu(t_jmenuitem *item) { return item ? item->d.submenu : nullptr; }
t_jcommand *jmenuitem_getcommand(t_jmenuitem *item) { return item ? item->d.command : nullptr; }
long jmenuitem_getvalue(t_jmenuitem *item) { return item ? item->d.value : 0; }

void jmenuitem_setvalue(t_jmenuitem *item, long value)
{
    if (item)
        item->d.value = value;
}

void jmenuitem_gettext(t_jmenuitem *item, char *text)
{
    if (!text)
        return;
    // The text comes from the native entry and is empty for an item not in a menu. The caller's
    // buffer must be large enough, as no size is passed.
    text[0] = 0;
    if (t_jm *native = native_of(item))
        sysmenu_gettext(native, item->d.index, text);
}

void jmenu_checkitem(t_jmenu *menu, long index, long state)
{
    if (menu)
        sysmenu_checkitem(menu->d.native, index, state);
}

void jmenu_enableitem(t_jmenu *menu, long index, long enable)
{
    // An index without an item record, such as a separator's, is passed straight to the native
    // menu, with the same rule for modal windows.
    if (t_jmenuitem *item = at_index(menu, index))
        jmenuitem_enable(item, enable);
    else if (menu)
        sysmenu_setitem(menu->d.native, index, enable != 0 && !any_modal_window());
}

t_jmenuitem *jmenu_finditemwithid(t_jmenu *menu, long id)
{
    if (!menu)
        return nullptr;
    for (t_jmenuitem *item : menu->d.items) {
        if (item->d.kind != JMENUITEM_SEPARATOR && item->d.id == id)
            return item;
        // Each item's submenu is searched before the next item, so if an id occurs twice the first
        // in display order wins.
        if (t_jmenuitem *inner = jmenu_finditemwithid(item->d.submenu, id))
            return inner;
    }
    return nullptr;
}

long jmenu_processitem(t_jmenu *menu, long id, object *window)
{
    t_jmenuitem *item = jmenu_finditemwithid(menu, id);
    // -1 stands for nothing run: no item with the id in the menu or below it, or a submenu item
    // without a command.
    if (!item || !item->d.command)
        return -1;
    return jmenuitem_process(item->d.command, item, 0, window);
}

void jmenu_clearenums(t_jmenu *menu, t_jcommand *command)
{
    if (!command)
        return;
    if (menu) {
        jmenu_clearcommands(menu, command);
        return;
    }
    // A copy is needed, since jmenu_clearcommands takes each menu off this very list.
    const std::vector<t_jmenu *> menus = command->d.menus;
    for (t_jmenu *each : menus)
        jmenu_clearcommands(each, command);
}

void jmenu_clearcommands(t_jmenu *menu, t_jcommand *command)
{
    if (!menu)
        return;
    // From the last item back, so that each native deletion leaves the indices before it as they are.
    const std::vector<t_jmenuitem *> items = menu->d.items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        jmenuitem_clear(*it, command, menu, 0);
    // Closes the gaps once at the end: when items 2 and 3 of four are cleared, 1 and 4 become 1
    // and 2, as in the native menu.
    renumber(menu);
    // The command gets the menu back on its list when an item is next added for it.
    if (command)
        remove_value(command->d.menus, menu);
}

// Removes one item if it belongs to the command, and otherwise does nothing. A caller clearing
// several passes 0 for renumbered and renumbers once itself.
void jmenuitem_clear(t_jmenuitem *item, t_jcommand *command, t_jmenu *menu, long renumbered)
{
    if (!item || !menu || item->d.kind == JMENUITEM_SEPARATOR || item->d.command != command)
        return;
    ItemData &d = item->d;
    if (d.kind == JMENUITEM_SUBMENU) {
        if (t_jmenu *submenu = d.submenu) {
            // A generated submenu leaves the registry before it is emptied, so its id no longer
            // leads to a menu about to be freed. It is freed by destroy_item when the item goes;
            // other submenus lose only this command's items.
            if (jmenu_lookup(submenu->d.id) == submenu && (submenu->d.flags & JMENU_FLAG_GENERATED))
                registries().menus.erase(submenu->d.id);
            jmenu_clearcommands(submenu, command);
            sysmenu_assignsubmenu(menu->d.native, d.index, nullptr);
        }
        remove_and_free(item, menu);
    } else if (d.submenu) {
        // A command that enumerates into a submenu of its own keeps its item; the submenu goes.
        drop_own_submenu(item, menu, command);
        return;
    } else {
        // This is the item a command's own submenu hangs from, at a moment when it shows none. It
        // stays so that own_submenu can find it and attach the next submenu in the same place.
        if ((command->d.flags & JCOMMAND_FLAG_OWN_SUBMENU) && (d.flags & JMENUITEM_FLAG_KEPT))
            return;
        remove_and_free(item, menu);
    }
    if (renumbered)
        renumber(menu);
}

void jmenuitem_clearall(t_jmenuitem *item, t_jmenu *menu)
{
    if (item)
        jmenuitem_clear(item, item->d.command, menu, 1);
}
