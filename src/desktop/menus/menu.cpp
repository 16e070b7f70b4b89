// menu.cpp: menus and what is appended to them: menus made and registered by id, lists of command and
// menu names turned into items, command, submenu, separator and enumerated items, each mirrored by an
// entry of the menu's native menu.
#include "desktop/bounded_text.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using namespace vorl::desktop;
using namespace vorl::desktop::menus;

namespace {

using vorl::as_method;

// The one separator record, appended by every "-" of a command list.
t_jmenuitem *s_separator = nullptr;

// The tag under which a native menu keeps its menu ('jmen').
constexpr long menu_reference_tag = 0x6A6D656E;

// A freed command leaves the registry, so that no lookup or walk of the commands meets it again.
void command_free(t_jcommand *x)
{
    // The entry is erased only when it still points at this very record, so freeing a command does
    // not remove another one that has since taken the same name.
    auto &commands = registries().commands;
    if (const auto found = commands.find(x->d.name); found != commands.end() && found->second == x)
        commands.erase(found);
    destroy_record(x);
}
void item_free(t_jmenuitem *x) { destroy_record(x); }
void menu_free(t_jmenu *x) { destroy_record(x); }
void bar_free(t_jmenubar *x) { destroy_record(x); }

// The "update" and "addenum" messages of a menu.
void menu_update_message(t_jmenu *x, object *owner) { jmenu_update(x, owner); }
t_jmenuitem *menu_addenum_message(t_jmenu *x, t_jcommand *command, const char *text)
{
    return jmenu_addenum(x, command, text);
}

}  // namespace

namespace vorl::desktop::menus {

void register_command_classes()
{
    // The class pointers are kept in the shared Classes record because make_record needs them
    // later. The separator is made last, since it is itself a record of the item class registered
    // just above.
    Classes &c = classes();
    c.command = register_record_class("command", as_method(command_free), sizeof(t_jcommand));
    c.item = register_record_class("jmenuitem", as_method(item_free), sizeof(t_jmenuitem));
    c.menu = register_record_class("menu", as_method(menu_free), sizeof(t_jmenu));
    class_addmethod(c.menu, as_method(menu_update_message), "update", AT_DIRECT, 0);
    class_addmethod(c.menu, as_method(menu_addenum_message), "addenum", AT_DIRECT, 0);
    c.bar = register_record_class("jmenubar", as_method(bar_free), sizeof(t_jmenubar));
    s_separator = make_record<t_jmenuitem>(c.item);
    s_separator->d.kind = JMENUITEM_SEPARATOR;
}

// Sets each index to the item's one-based place in the list, which is the numbering the native
// menu uses. Separators count too: command, separator, command become 1, 2, 3. The shared
// separator record ends up with the place of its last appearance, so its index says nothing about
// a particular menu.
void renumber(t_jmenu *menu)
{
    short index = 0;
    for (t_jmenuitem *item : menu->d.items)
        item->d.index = ++index;
}

// The item must already have its final id and a command, because both maps are keyed by the id and
// the command is written to. A command with several items remembers the id of the one registered
// last.
void register_item(t_jmenuitem *item)
{
    registries().items[item->d.id] = item;
    registries().command_ids[item->d.id] = item->d.command;
    item->d.command->d.id = item->d.id;
}

void unregister_item(t_jmenuitem *item)
{
    // Both maps are left alone when the id now belongs to another item, so that item can still be
    // found and run.
    auto &items = registries().items;
    if (const auto found = items.find(item->d.id); found != items.end() && found->second == item) {
        items.erase(found);
        registries().command_ids.erase(item->d.id);
    }
}

}  // namespace vorl::desktop::menus

t_jmenu *jmenu_new(symbol *id, symbol *label, symbol *enabler, symbol *icon, symbol *downicon, symbol *downcaption,
                   symbol *caption, symbol *defaultcommand, long navkey, long flags, long ac, atom *av)
{
    // The record class must exist before make_record uses it; after the first call this returns at
    // once.
    jmenu_init();
    auto *x = make_record<t_jmenu>(classes().menu);
    if (!x)
        return nullptr;
    MenuData &d = x->d;
    d.id = or_empty(id);
    d.label = or_empty(label);
    d.enabler = or_empty(enabler);
    d.icon = or_empty(icon);
    d.down_icon = or_empty(downicon);
    d.down_caption = or_empty(downcaption);
    d.caption = or_empty(caption);
    // Stays null when not given, unlike the other symbols, which become the empty symbol.
    // jmenu_add tests for null and lets the first command added take the place.
    d.default_command = defaultcommand;
    d.navkey = navkey;
    d.flags = flags;
    char title[item_text_bytes];
    copy_bounded(title, sizeof title, d.label->name, "menu label");
    // The native menu has to exist before the names are added below, since each appended item also
    // gets a native entry.
    d.native = sysmenu_new(0, title);
    sysmenu_setreference(d.native, menu_reference_tag, &x->ob);
    // Registered before its items are added, so a list that names the menu's own id finds this
    // menu and jmenu_addsubmenu refuses it, instead of the name being reported as undefined. A
    // menu registered earlier under the same id loses its place here but is not freed.
    registries().menus[d.id] = x;
    jmenu_addsymarray(x, ac, av);
    return x;
}

t_jmenu *jmenu_lookup(symbol *id)
{
    const auto &menus = registries().menus;
    const auto found = menus.find(id);
    return found == menus.end() ? nullptr : found->second;
}

// Undoes the links in both directions before the record goes: the native reference, the registry
// entry, the submenu items showing the menu, its own items and the commands' lists. The native
// menu is disposed only after that, and the record last.
void jmenu_free(t_jmenu *menu)
{
    if (!menu)
        return;
    MenuData &d = menu->d;
    // The native menu outlives this step, so its way back to the record is cut first.
    sysmenu_setreference(d.native, menu_reference_tag, nullptr);
    // The id may have passed to a newer menu, whose entry must stay.
    if (jmenu_lookup(d.id) == menu)
        registries().menus.erase(d.id);
    // The submenu items that show this menu forget it.
    for (t_jmenuitem *shower : d.shown_by)
        if (shower->d.submenu == menu) {
            // The item itself stays in its parent menu and merely shows no submenu any more; the
            // parent's native entry is told the same.
            shower->d.submenu = nullptr;
            if (t_jmenu *parent = shower->d.menu)
                sysmenu_assignsubmenu(parent->d.native, shower->d.index, nullptr);
        }
    // The items are destroyed without deleting their native entries one by one, as the whole
    // native menu is disposed below. The separator is skipped because one record serves all menus.
    // destroy_item does not touch this list, so the loop can run over it directly.
    for (t_jmenuitem *item : d.items)
        if (item != s_separator)
            destroy_item(item);
    d.items.clear();
    // A command's two lists hold plain pointers to menus; one left behind would lead a later
    // clearing or enumeration to a freed record.
    for (const auto &[name, command] : registries().commands) {
        remove_value(command->d.menus, menu);
        remove_value(command->d.enum_menus, menu);
    }
    sysmenu_dispose(d.native);
    object_free(menu);
}

symbol *jmenu_getid(t_jmenu *menu) { return menu ? menu->d.id : nullptr; }
long jmenu_getflags(t_jmenu *menu) { return menu ? menu->d.flags : 0; }
symbol *jmenu_getdefaultcommand(t_jmenu *menu) { return menu ? menu->d.default_command : nullptr; }
t_jm *jmenu_getnative(t_jmenu *menu) { return menu ? menu->d.native : nullptr; }
long jmenu_itemcount(t_jmenu *menu) { return menu ? static_cast<long>(menu->d.items.size()) : 0; }

// The position is zero-based and counts separators, while an item's index is one-based: position 0
// gives the item with index 1. Out of range gives null.
t_jmenuitem *jmenu_getitem(t_jmenu *menu, long position)
{
    return menu && position >= 0 && position < jmenu_itemcount(menu) ? menu->d.items[static_cast<size_t>(position)]
                                                                      : nullptr;
}

// Turns each symbol into an item, in order. A name is tried as a command first, so a command hides
// a menu of the same name. Atoms that are not symbols are skipped, and an unknown name is reported
// without stopping the rest. Commands and submenus must therefore be defined before the menu that
// lists them.
void jmenu_addsymarray(t_jmenu *menu, long ac, atom *av)
{
    for (long i = 0; i < ac; ++i) {
        if (atom_gettype(av + i) != AT_SYMBOL)
            continue;
        symbol *name = atom_getsym(av + i);
        if (name == gensym("-")) {
            jmenu_addseparator(menu);
        } else if (t_jcommand *command = jcommand_lookup(name)) {
            jmenu_add(menu, command);
        } else if (t_jmenu *submenu = jmenu_lookup(name)) {
            // A submenu without an enabler has the empty symbol here, not null, so it is the
            // name's first character that is tested.
            t_jcommand *enabler = submenu->d.enabler->name[0] ? jcommand_lookup(submenu->d.enabler) : nullptr;
            jmenu_addsubmenu(menu, submenu, enabler);
        } else {
            error("%sjmenu: %s: reference to undefined command or submenu", in_description().c_str(), name->name);
        }
    }
}

t_jmenuitem *jmenu_add(t_jmenu *menu, t_jcommand *command)
{
    if (!menu || !command)
        return nullptr;
    // Done before the enumerated case returns, so an enumerated command can become the default as
    // well.
    if (!menu->d.default_command)
        menu->d.default_command = command->d.name;
    if (command->d.enumerated()) {
        // enum_menus records where the command is to enumerate again later, even if this
        // enumeration yields no items. The null returned below is not a failure: an enumerated
        // command may add any number of items, so there is no single one to return.
        add_once(command->d.enum_menus, menu);
        jmenu_enumerate(menu, command);
        return nullptr;
    }
    add_once(command->d.menus, menu);
    t_jmenuitem *item = jmenuitem_new(JMENUITEM_COMMAND, command, next_item_id(command));
    // Must be set before the item is appended, because jmenu_appenditem passes the shortcut on to
    // the native entry.
    item->d.shortcut = command->d.shortcut;
    jmenu_appenditem(menu, item, command->d.label->name);
    return item;
}

t_jmenuitem *jmenu_addsubmenu(t_jmenu *menu, t_jmenu *submenu, t_jcommand *command)
{
    if (!menu || !submenu)
        return nullptr;
    // Checked before anything is made, so a refusal leaves both menus and the command as they
    // were.
    if (const std::string refused = submenu_refused(menu, submenu); !refused.empty()) {
        error("%sjmenu: %s cannot hold %s: %s", in_description().c_str(), menu->d.id->name, submenu->d.id->name,
              refused.c_str());
        return nullptr;
    }
    t_jmenuitem *item = jmenuitem_new(JMENUITEM_SUBMENU, command, 0);
    item->d.submenu = submenu;
    // Lets jmenu_free of the submenu find this item and clear its pointer.
    add_once(submenu->d.shown_by, item);
    if (command && !command->d.enumerated())
        add_once(command->d.menus, submenu);
    jmenu_appenditem(menu, item, submenu->d.label->name);
    return item;
}

void jmenu_addseparator(t_jmenu *menu) { jmenu_appenditem(menu, s_separator, "-"); }

// Puts the item at the end of both the list and the native menu, so that the two keep the same
// order. Everything native is set from the item's fields at this moment, so kind, id, shortcut,
// submenu and enabled state should be filled in beforehand.
void jmenu_appenditem(t_jmenu *menu, t_jmenuitem *item, const char *text)
{
    if (!menu || !item)
        return;
    menu->d.items.push_back(item);
    t_jm *native = menu->d.native;
    // The separator record sits in many lists at once, so it gets no menu or index of its own
    // here.
    if (item == s_separator) {
        sysmenu_appendseparator(native);
        return;
    }
    ItemData &d = item->d;
    if (d.menu && d.menu != menu)
        remove_value(d.menu->d.items, item);
    d.menu = menu;
    char shown[item_text_bytes];
    copy_bounded(shown, sizeof shown, text ? text : "", "item text");
    sysmenu_appendrawitem(native, shown);
    // Read after the native append, so the count is the new entry's one-based position: appending
    // to three entries gives 4. The native calls below all need it.
    d.index = static_cast<short>(sysmenu_itemcount(native));
    if (d.kind == JMENUITEM_SUBMENU && d.submenu)
        sysmenu_assignsubmenu(native, d.index, d.submenu->d.native);
    if (d.kind == JMENUITEM_COMMAND && d.command) {
        const CommandData &c = d.command->d;
        sysmenu_cmdid_set(native, d.index, d.id);
        if (d.shortcut.kind)
            jmenuitem_setshortcut(item);
        if (c.check)
            sysmenu_checkitem(native, d.index, 1);
        if (c.flags & JCOMMAND_FLAG_HEADER)
            sysmenu_setheader(native, d.index, 1);
        // Only command items can be found by id; submenu items are made with id 0 and would all
        // share one key.
        register_item(item);
    }
    if (!d.enabled)
        sysmenu_setitem(native, d.index, 0);
}

t_jmenuitem *jmenu_addenum(t_jmenu *menu, t_jcommand *command, const char *text)
{
    t_jmenuitem *item = nullptr;
    jmenu_addenum3(menu, command, text, &item, 1);
    return item;
}

long jmenu_addenum2(t_jmenu *menu, t_jcommand *command, const char *text, t_jmenuitem **item)
{
    return jmenu_addenum3(menu, command, text, item, 1);
}

long jmenu_addenum3(t_jmenu *menu, t_jcommand *command, const char *text, t_jmenuitem **out, long enabled)
{
    if (!menu || !command)
        return 0;
    // The command's menus are where its items are cleared from, enumerated or not.
    add_once(command->d.menus, menu);
    t_jmenuitem *item = jmenuitem_new(JMENUITEM_COMMAND, command, next_item_id(command));
    // Set before appending, which is where a disabled state reaches the native entry.
    item->d.enabled = enabled;
    jmenu_appenditem(menu, item, text);
    if (out)
        *out = item;
    return item->d.id;
}

t_jmenubar *jmenubar_new(symbol *id, long position, long ac, atom *av)
{
    jmenu_init();
    auto *bar = make_record<t_jmenubar>(classes().bar);
    if (!bar)
        return nullptr;
    bar->d.id = or_empty(id);
    // Names without a registered menu are passed over silently, so the menus have to be made
    // before the bar.
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            if (t_jmenu *menu = jmenu_lookup(atom_getsym(av + i)))
                jmenubar_addmenu(bar, menu, position);
    return bar;
}

// Putting menus into the application's bar is the bar's own work; the list is what it reads.
void jmenubar_addmenu(t_jmenubar *bar, t_jmenu *menu, long)
{
    if (bar && menu)
        bar->d.menus.push_back(menu);
}

void jmenubar_free(t_jmenubar *bar)
{
    if (bar)
        object_free(bar);
}

long jmenubar_menucount(t_jmenubar *bar) { return bar ? static_cast<long>(bar->d.menus.size()) : 0; }
