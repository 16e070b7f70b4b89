// menu_enumerate.cpp: commands whose items are made at run time: asking the enumerating object to fill
// a menu (or a submenu of the command's own), re-enumerating when a menu is invalidated, updating a
// menu's items before it opens, and items made from symbol lists and data callbacks.
#include <cstdio>
#include <unordered_set>

#include "desktop/bounded_text.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

using namespace vorl::desktop;
using namespace vorl::desktop::menus;

namespace {

using EnumerateFn = void *(*)(object *, t_jmenu *, t_jcommand *);

t_jmenuitem *item_of(t_jmenu *menu, t_jcommand *command)
{
    for (t_jmenuitem *item : menu->d.items)
        if (item->d.command == command && item->d.kind != JMENUITEM_SEPARATOR)
            return item;
    return nullptr;
}

// A command with its own submenu enumerates into a fresh generated menu named after the menu and the
// command, which the command's item in the menu shows.
t_jmenu *own_submenu(t_jmenu *menu, t_jcommand *command)
{
    // A menu "edit" and a command "recent" give "edit_recent_submenu". The same pair gives the
    // same id each time, which is how the submenu of an earlier enumeration is found again.
    char name[submenu_name_bytes];
    const std::string full = std::string(menu->d.id->name) + "_" + command->d.name->name + "_submenu";
    copy_bounded(name, sizeof name, full, "submenu name");
    symbol *id = gensym(name);
    t_jmenu *earlier = jmenu_lookup(id);
    t_jmenuitem *item = item_of(menu, command);
    // The item can show a submenu that is no longer the one registered under the id. Freeing the
    // registered one would not reach it, so it is dropped through the item.
    if (item && item->d.submenu && item->d.submenu != earlier)
        drop_own_submenu(item, menu, command);
    if (earlier)
        jmenu_free(earlier);  // the item showing it forgets it
    // The earlier menu is gone by now, so the id is free for this one. The generated flag makes
    // destroy_item free the menu along with the item showing it, and makes jmenu_enumerate refuse
    // it as a starting menu.
    t_jmenu *fresh = jmenu_new(id, command->d.label, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               command->d.navkey, JMENU_FLAG_GENERATED, 0, nullptr);
    if (item) {
        item->d.submenu = fresh;
        add_once(fresh->d.shown_by, item);
        sysmenu_assignsubmenu(menu->d.native, item->d.index, fresh->d.native);
    } else {
        // The item is switched to a command item so that appending gives it a native command id
        // and registers it. Appending attaches submenus for the submenu kind only, so the native
        // submenu is assigned separately afterwards. The kept flag lets the item survive later
        // clearings, so the next enumeration reuses it and its place in the menu.
        t_jmenuitem *shower = jmenuitem_new(JMENUITEM_SUBMENU, command, 0);
        shower->d.submenu = fresh;
        shower->d.kind = JMENUITEM_COMMAND;
        shower->d.flags = JMENUITEM_FLAG_KEPT;
        add_once(fresh->d.shown_by, shower);
        // Taken before appending, which registers the item under this id.
        shower->d.id = next_item_id(command);
        jmenu_appenditem(menu, shower, command->d.label->name);
        sysmenu_assignsubmenu(menu->d.native, shower->d.index, fresh->d.native);
    }
    return fresh;
}

// Runs fn with the symbol "owner" bound to owner (when given and the command enumerates for "owner").
template <class Fn>
void with_owner(t_jcommand *command, object *owner, Fn fn)
{
    symbol *s_owner = _common_symbols->s_owner;
    if (!owner || command->d.enum_target != s_owner) {
        fn();
        return;
    }
    // enum_target is resolved through the symbol's bound object, so the binding has to last for
    // the whole of fn. The previous one is put back afterwards, which also lets such calls nest.
    void *const previous = s_owner->thing;
    s_owner->thing = owner;
    fn();
    s_owner->thing = previous;
}

}  // namespace

void jmenu_enumerate(t_jmenu *menu, t_jcommand *command)
{
    // A generated menu is filled by enumerating the menu it belongs to, never directly; otherwise
    // it could be given a submenu of its own in turn.
    if (!menu || !command || (menu->d.flags & JMENU_FLAG_GENERATED))
        return;
    object *enumerator = bound(command->d.enum_target);
    // From here on menu is the command's fresh submenu, and the enumerating object fills that
    // without knowing the difference.
    if (command->d.flags & JCOMMAND_FLAG_OWN_SUBMENU)
        menu = own_submenu(menu, command);
    symbol *message = command->d.enum_message;
    static symbol *const owner_attr = _common_symbols->s_owner;
    // If the enumerating object has an owner that answers the message, the owner is called in its
    // place. An owner without such a method leaves the work to the enumerating object.
    object *owner = enumerator && object_attr_get(enumerator, owner_attr) ? object_attr_getobj(enumerator, owner_attr)
                                                                         : nullptr;
    if (method fn = owner ? zgetfn(owner, message) : nullptr) {
        vorl::as_fn<EnumerateFn>(fn)(owner, menu, command);
    } else if (enumerator) {
        object_method(enumerator, message, menu, command);
    } else {
        // With no object bound to the target, a placeholder item holds the command's place. Its
        // kept flag has effect only for commands with their own submenu, as jmenuitem_clear tests
        // both flags.
        t_jmenuitem *standin = jmenu_addenum(menu, command, "standin");
        standin->d.flags |= JMENUITEM_FLAG_KEPT;
    }
}

void jmenu_update(t_jmenu *menu, object *owner)
{
    if (!menu || state().held)
        return;
    object *target = state().popup_target ? state().popup_target : owner;
    // A copy, so that the loop is not disturbed if updating a command adds or removes items.
    const std::vector<t_jmenuitem *> items = menu->d.items;
    for (t_jmenuitem *item : items)
        if (item->d.kind != JMENUITEM_SEPARATOR)
            jmenu_updatecommand(item, target);
}

void jmenu_invalidate(t_jmenu *menu, object *owner)
{
    if (!menu || state().held)
        return;
    // The names are gathered first because re-enumerating replaces items in the very list being
    // walked. Each is taken once: five items of one enumerated command lead to a single new
    // enumeration.
    std::vector<symbol *> names;
    for (t_jmenuitem *item : menu->d.items)
        if (item->d.command && item->d.command->d.enumerated())
            add_once(names, item->d.command->d.name);
    for (symbol *name : names)
        jmenu_command_invalidate(name, menu, owner);
}

void jmenu_command_invalidate(symbol *name, t_jmenu *menu, object *owner)
{
    t_jcommand *command = jcommand_lookup(name);
    if (!command || !command->d.enumerated() || state().held)
        return;
    with_owner(command, owner, [&] {
        // With a menu, only that one is cleared and filled again. Without one, the command's items
        // are first cleared everywhere, then made anew in each menu it enumerates into.
        if (menu) {
            jmenu_clearcommands(menu, command);
            jmenu_enumerate(menu, command);
            return;
        }
        jmenu_clearenums(nullptr, command);
        // enum_menus is used, not menus, because the clearing has just taken the cleared menus off
        // the latter; jmenu_addenum3 puts them back as items are added.
        const std::vector<t_jmenu *> menus = command->d.enum_menus;
        for (t_jmenu *each : menus)
            jmenu_enumerate(each, command);
    });
}

void jmenu_enumerate_symbolarray(t_jmenu *menu, t_jcommand *command, long count, symbol **symbols, long *ids)
{
    static symbol *const dash = gensym("-");
    for (long i = 0; i < count; ++i) {
        const long id = jmenu_addenum2(menu, command, symbols[i]->name, nullptr);
        // A "-" gets an ordinary item like the others, but its id is reported as 0. For "a", "-",
        // "b" the ids are those of the first and third items with 0 between them. ids, when given,
        // needs room for count values.
        if (ids)
            ids[i] = symbols[i] == dash ? 0 : id;
    }
}

void jmenu_enumerate_data(t_jmenu *menu, t_jcommand *command, void *, t_jmenu_datacallback callback, void *data,
                          _hashtab *table)
{
    if (!command || !callback)
        return;
    // Old items go first, so the callback's entries replace them. With no menu given, they are
    // cleared from every menu on the command's list.
    jmenu_clearenums(menu, command);
    // Without a menu the items go to every menu the command enumerates into.
    std::vector<t_jmenu *> targets = menu ? std::vector<t_jmenu *>{menu} : command->d.enum_menus;
    for (t_jmenu *each : targets) {
        char text[item_text_bytes];
        // The callback is asked for index 0, 1, 2 and so on until it returns 0, starting over for
        // each menu: three entries in two menus take eight calls.
        for (long index = 0;; ++index) {
            // Emptied each round, so an entry for which the callback writes nothing does not
            // repeat the previous text.
            text[0] = 0;
            void *extra = nullptr;
            if (!callback(data, index, text, &extra))
                break;
            text[sizeof text - 1] = 0;
            const long id = jmenu_addenum2(each, command, text, nullptr);
            // The table is keyed by the item's id cast to a symbol pointer, not by a real symbol.
            // The flags tell the table that it neither owns the value nor may treat it as an
            // object.
            if (table && extra)
                hashtab_storeflags(table, reinterpret_cast<symbol *>(id), static_cast<object *>(extra),
                                   HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
        }
    }
}
