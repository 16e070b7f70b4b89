// menus_internal.h: the records of commands, menus, items, menu bars and folder watchers, the
// registries that find them by name and id, and the module state of dispatch (held updates, the window
// of the dispatch in progress, the popup's target). Each record is an object of a "nobox" class whose
// C++ part is built after the object header and torn down by the class's free function.
#pragma once

#include <string>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "vorl/filewatcher.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::desktop::menus {

struct CommandData {
    symbol *name = nullptr;
    symbol *label = nullptr;
    symbol *target = nullptr;
    symbol *inverse_message = nullptr;
    symbol *inverse_label = nullptr;
    symbol *enum_message = nullptr;
    symbol *enum_target = nullptr;
    symbol *icon = nullptr;
    symbol *down_icon = nullptr;
    symbol *down_caption = nullptr;
    symbol *caption = nullptr;
    symbol *extra = nullptr;
    symbol *clue_name = nullptr;
    symbol *colour = nullptr;
    long flags = 0;
    t_jshortcut shortcut{};
    long check = 0;
    long navkey = 0;
    long id = 0;
    std::vector<t_jmenu *> menus;        // menus that hold items of the command
    std::vector<t_jmenu *> enum_menus;   // menus the command enumerates into
    std::vector<t_jmenu_pathwatcher *> watchers;
    std::vector<atom> topics;

    bool enumerated() const { return enum_message && enum_message->name[0]; }
};

struct MenuData {
    symbol *id = nullptr;
    symbol *label = nullptr;
    symbol *enabler = nullptr;
    symbol *icon = nullptr;
    symbol *down_icon = nullptr;
    symbol *down_caption = nullptr;
    symbol *caption = nullptr;
    symbol *default_command = nullptr;
    long navkey = 0;
    std::vector<t_jmenuitem *> items;
    long flags = 0;
    t_jm *native = nullptr;
    std::vector<t_jmenuitem *> shown_by;  // submenu items that show this menu
};

struct ItemData {
    long kind = JMENUITEM_COMMAND;
    t_jmenu *menu = nullptr;
    t_jmenu *submenu = nullptr;
    t_jcommand *command = nullptr;
    long id = 0;
    long enabled = 1;
    t_jshortcut shortcut{};
    short index = 0;
    short text_overridden = 0;
    long flags = 0;
    long value = 0;
};

struct BarData {
    symbol *id = nullptr;
    std::vector<t_jmenu *> menus;
};

struct WatcherData {
    symbol *command = nullptr;
    short path = 0;
    void *data = nullptr;
    t_filewatcher *watcher = nullptr;
};

}  // namespace vorl::desktop::menus

struct _jcommand {
    object ob;
    vorl::desktop::menus::CommandData d;
};
struct _jmenu {
    object ob;
    vorl::desktop::menus::MenuData d;
};
struct _jmenuitem {
    object ob;
    vorl::desktop::menus::ItemData d;
};
struct _jmenubar {
    object ob;
    vorl::desktop::menus::BarData d;
};
struct _jmenu_pathwatcher {
    object ob;
    vorl::desktop::menus::WatcherData d;
};
struct _jenum {
    object ob;
    symbol *name;
    short path;
    uint32_t type;
    void *extra;
};

namespace vorl::desktop::menus {

// The classes jmenu_init registers.
struct Classes {
    vorlclass *command = nullptr;
    vorlclass *item = nullptr;
    vorlclass *menu = nullptr;
    vorlclass *proxy = nullptr;
    vorlclass *bar = nullptr;
    vorlclass *pathwatcher = nullptr;
    vorlclass *jenum = nullptr;
};

struct Registries {
    std::unordered_map<symbol *, t_jcommand *> commands;
    std::unordered_map<long, t_jcommand *> command_ids;
    std::unordered_map<long, t_jmenuitem *> items;
    std::unordered_map<symbol *, t_jmenu *> menus;
};

struct ModuleState {
    bool held = false;              // updates held
    object *target_window = nullptr;
    object *popup_target = nullptr;
    long counter = 4352;            // incremented before each use
    std::string description;        // the interface description being read, named in what is refused
};

Classes &classes();
// Each file registers the classes whose methods it holds (called by jmenu_init).
void register_command_classes();
void register_path_classes();
void register_popup_classes();
Registries &registries();
ModuleState &state();
// "interface description <file>: " while one is read, else empty: the start of what is refused.
std::string in_description();

// Why the menu may not hold the submenu (it would hold itself, nest too deep or show too many items),
// or empty.
std::string submenu_refused(const t_jmenu *menu, const t_jmenu *submenu);

// An object of the class with its C++ part built; null when the class is not registered.
template <class T>
T *make_record(vorlclass *c)
{
    T *x = c ? static_cast<T *>(object_alloc(c)) : nullptr;
    if (x)
        new (&x->d) decltype(x->d)();
    return x;
}

template <class T>
void destroy_record(T *x)
{
    using Data = decltype(x->d);
    x->d.~Data();
}

template <class T>
void add_once(std::vector<T> &list, T value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

template <class T>
void remove_value(std::vector<T> &list, T value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Registers a class of records in "nobox".
vorlclass *register_record_class(const char *name, method free_fn, long size);
// The symbol, or the empty symbol for null.
symbol *or_empty(symbol *s);
// Takes away the submenu a command item enumerates into (the command's items in it cleared with its
// own-submenu flag lifted meanwhile); the item stays.
void drop_own_submenu(t_jmenuitem *item, t_jmenu *menu, t_jcommand *command);
// The next menu command id of an item of the command: its standard edit id, else the counter's next.
long next_item_id(t_jcommand *command);
// Whether a modal window is up (items are then shown disabled).
bool any_modal_window();
// The object bound to the symbol, or null.
object *bound(symbol *name);
// Renumbers a menu's items 1 to n.
void renumber(t_jmenu *menu);
// Registers and unregisters an item under its id (item and command tables).
void register_item(t_jmenuitem *item);
void unregister_item(t_jmenuitem *item);
// Frees an item of a menu that goes away: unregistered, its own generated submenu freed, its native
// entry left to go with the native menu.
void destroy_item(t_jmenuitem *item);

}  // namespace vorl::desktop::menus
