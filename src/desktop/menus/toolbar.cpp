// toolbar.cpp: toolbars, toolbar groups, controls and command groups, registered by id for the whole
// run, and the toolbar items the views ask for state and send clicks.
#include "desktop/menus/toolbar.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/menus/interface_sections.h"
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

using namespace vorl::desktop::menus;

// Keeps one table of records per kind, keyed by id, and resolves toolbar entries to the commands,
// menus or controls they name. Registering an id again destroys the older record, so a pointer
// from a lookup holds only until then. An item resolves its name once, when it is made, so what it
// names has to be registered before the toolbar; only a control's enabler is looked up later, at
// the first status request. Views then read state through the item and send clicks back, which
// open the menu or run the command.
struct _jtoolbaritem {
    object ob;
    struct Data {
        symbol *name = nullptr;
        t_jcommand *command = nullptr;
        t_jmenu *menu = nullptr;
        symbol *dragrole = nullptr;
        t_jcontrol *control = nullptr;
    } d;
};

// A toolbar owns its items: a toolbar registered again under its id frees the older one's. Items taken
// out of it stay alive with it, since windows that have not rebuilt their toolbars still hold them.
struct _jtoolbar {
    symbol *id = nullptr;
    std::vector<t_jtoolbaritem *> items;
    // Items deleted from the toolbar, kept only so that pointers held elsewhere stay valid until
    // the toolbar goes.
    std::vector<t_jtoolbaritem *> retired;
    long flags = 0;

    _jtoolbar() = default;
    // Copying is ruled out because two toolbars holding the same item pointers would free each
    // item twice.
    _jtoolbar(const _jtoolbar &) = delete;
    _jtoolbar &operator=(const _jtoolbar &) = delete;
    ~_jtoolbar()
    {
        // An item is in one of the two lists at a time, since deletion moves it from items to
        // retired, so each is freed once.
        for (t_jtoolbaritem *item : items)
            object_free(item);
        for (t_jtoolbaritem *item : retired)
            object_free(item);
    }
};

struct _jtoolbargroup {
    symbol *id = nullptr;
    // Toolbars are held by id, not by pointer, so a group may be registered before its toolbars
    // and stays usable when one of them is replaced.
    symbol *toolbar = nullptr, *top = nullptr, *left = nullptr, *right = nullptr;
};


struct _jcommandgroup {
    symbol *id = nullptr;
    std::vector<symbol *> names;
};

namespace {

using vorl::as_method;

// Every record lives for the whole run, owned here; the tables outlive the static destructors, after
// which a toolbar could no longer free its items.
template <class T>
std::unordered_map<symbol *, std::unique_ptr<T>> &table()
{
    // Each record type gets its own table, so a toolbar and a control can share an id without
    // clashing.
    static auto &records = *new std::unordered_map<symbol *, std::unique_ptr<T>>;
    return records;
}

template <class T>
T *lookup(symbol *id)
{
    // Uses find because operator[] would add an empty slot for each id that misses.
    const auto found = table<T>().find(id);
    return found == table<T>().end() ? nullptr : found->second.get();
}

// Hands out a fresh record with only its id set; nothing carries over from an older one, and the
// caller fills in the rest.
template <class T>
T *registered(symbol *id)
{
    auto &slot = table<T>()[id];
    slot = std::make_unique<T>();
    slot->id = id;
    return slot.get();
}

symbol *item_getname(t_jtoolbaritem *x)
{
    // For a menu this is the default command, which can differ from the name the toolbar lists;
    // jtoolbaritem_getentryname gives the listed one.
    return x->d.menu ? jmenu_getdefaultcommand(x->d.menu) : x->d.name;
}

symbol *item_getlabel(t_jtoolbaritem *x)
{
    // The menu is tested before the command because a menu item can also hold its default command,
    // and the menu's own label has to win.
    if (x->d.menu)
        return x->d.menu->d.label;
    if (x->d.command)
        return jcommand_getlabel(x->d.command);
    if (x->d.control && x->d.control->label)
        return x->d.control->label;
    return _common_symbols->s_empty;
}

// Tears down only the C++ part. The command, menu and control are plain pointers the item does not
// own.
void item_free(t_jtoolbaritem *x) { destroy_record(x); }

vorlclass *item_class()
{
    // The static makes registration happen once, at the first item; later calls return the same
    // class.
    static vorlclass *c = [] {
        vorlclass *made = register_record_class("toolbaritem", as_method(item_free), sizeof(t_jtoolbaritem));
        class_addmethod(made, as_method(item_getname), "getname", AT_DIRECT, 0);
        class_addmethod(made, as_method(item_getlabel), "getlabel", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

// Null and empty names are dropped, so the result can be shorter than count: three atoms with one
// empty give two names. Order and duplicates are kept.
std::vector<symbol *> names_of(long count, atom *atoms)
{
    std::vector<symbol *> names;
    for (long i = 0; i < count; ++i)
        if (symbol *s = atom_getsym(atoms + i); s && s != _common_symbols->s_empty)
            names.push_back(s);
    return names;
}

// The command that decides an item's state: its own, which for a menu is the default command, or
// else the enabler of its control. Null means the item has no state to report.
t_jcommand *status_command(t_jtoolbaritem *item)
{
    if (item->d.command)
        return item->d.command;
    t_jcontrol *control = item->d.control;
    if (!control)
        return nullptr;
    // The flag is kept apart from the pointer so that a failed lookup is remembered too. An
    // enabler registered after the first request is therefore not picked up until the control
    // itself is registered again.
    if (!control->enabler_resolved) {
        control->enabler_command = control->enabler ? jcommand_lookup(control->enabler) : nullptr;
        control->enabler_resolved = true;
    }
    return control->enabler_command;
}

}  // namespace

t_jtoolbaritem *jtoolbaritem_new(symbol *name)
{
    jmenu_init();
    auto *x = make_record<t_jtoolbaritem>(item_class());
    if (!x)
        return nullptr;
    x->d.name = name;
    x->d.dragrole = gensym("object");
    // The order sets the precedence: a command hides a menu of the same name, and a menu hides a
    // control. A name that matches none still gives an item, with all three pointers null.
    if ((x->d.command = jcommand_lookup(name)))
        return x;
    if ((x->d.menu = jmenu_lookup(name))) {
        // The default command lets a menu item report state and answer a plain click like a
        // command item.
        if (symbol *fallback = jmenu_getdefaultcommand(x->d.menu))
            x->d.command = jcommand_lookup(fallback);
        return x;
    }
    x->d.control = jcontrol_lookup(name);
    return x;
}

symbol *jtoolbaritem_getentryname(t_jtoolbaritem *item) { return item ? item->d.name : nullptr; }
t_jcommand *jtoolbaritem_getcommand(t_jtoolbaritem *item) { return item ? item->d.command : nullptr; }
t_jmenu *jtoolbaritem_getmenu(t_jtoolbaritem *item) { return item ? item->d.menu : nullptr; }
t_jcontrol *jtoolbaritem_getcontrol(t_jtoolbaritem *item) { return item ? item->d.control : nullptr; }

// Writes only what it knows: with no command both outputs keep the caller's values, so they should
// be preset.
void jtoolbaritem_getstatus(t_jtoolbaritem *item, object *owner, long *check, long *enable)
{
    t_jcommand *command = item ? status_command(item) : nullptr;
    if (!command)
        return;
    // An answer of -1 leaves enable as it was; any other nonzero answer is stored as 1.
    if (enable)
        if (const long answer = jcommand_getenable(command, owner); answer != -1)
            *enable = answer != 0;
    if (check)
        *check = command->d.check;
}

void jtoolbaritem_processclick(t_jtoolbaritem *item, object *window, object *owner, long popup, long x, long y)
{
    if (!item)
        return;
    if (popup && item->d.menu) {
        // The menu is invalidated for the owner before its flags are read, and this happens even
        // when the flag then stops the popup.
        jmenu_invalidate(item->d.menu, owner);
        if (!(jmenu_getflags(item->d.menu) & JMENU_FLAG_NOPOPUP))
            jmenu_popup(item->d.menu, window, x, y, item->d.name);
    } else if (t_jcommand *command = item->d.command) {
        // Reached for a command item, and also for a menu item clicked with popup 0, which runs
        // its default command. An item with neither does nothing.
        jmenu_command_process(command, jcommand_getid(command), window);
    }
}

t_jtoolbar *jtoolbar_new(symbol *id, long count, atom *names)
{
    // A null id is registered under the empty symbol, so such toolbars replace one another.
    t_jtoolbar *toolbar = registered<t_jtoolbar>(id ? id : _common_symbols->s_empty);
    for (symbol *name : names_of(count, names))
        jtoolbar_appendcommand(toolbar, name);
    return toolbar;
}

void jtoolbar_fromdictionary(_dictionary *d)
{
    std::vector<atom> names = symbol_array(d, "commands", true);
    // Leaving before registration means that an entry without commands does not wipe out a toolbar
    // already known under its id.
    if (names.empty())
        return;
    symbol *id = entry_symbol(d, "id");
    t_jtoolbar *toolbar = jtoolbar_new(id, static_cast<long>(names.size()), names.data());
    toolbar->flags = entry_long(d, "flags", 0);
}

t_jtoolbar *jtoolbar_lookup(symbol *id) { return lookup<t_jtoolbar>(id); }
long jtoolbar_itemcount(t_jtoolbar *toolbar) { return toolbar ? static_cast<long>(toolbar->items.size()) : 0; }
long jtoolbar_getflags(t_jtoolbar *toolbar) { return toolbar ? toolbar->flags : 0; }

long jtoolbar_insertcommand(t_jtoolbar *toolbar, symbol *name, long index)
{
    t_jtoolbaritem *item = toolbar && name ? jtoolbaritem_new(name) : nullptr;
    if (!item)
        return -1;
    // Out-of-range positions are moved to the nearest end instead of being refused: with 3 items,
    // 10 becomes 3 and -2 becomes 0. So -1 comes back only for a null argument or an item that
    // could not be made.
    index = std::clamp<long>(index, 0, static_cast<long>(toolbar->items.size()));
    toolbar->items.insert(toolbar->items.begin() + index, item);
    return 0;
}

long jtoolbar_appendcommand(t_jtoolbar *toolbar, symbol *name)
{
    return jtoolbar_insertcommand(toolbar, name, toolbar ? static_cast<long>(toolbar->items.size()) : 0);
}

long jtoolbar_deleteitem(t_jtoolbar *toolbar, long index)
{
    t_jtoolbaritem *item = jtoolbar_getitem(toolbar, index);
    if (!item)
        return -1;
    // Retired before it is erased, so the item has an owner at every step. The index was checked
    // by jtoolbar_getitem, and later items move down by one.
    toolbar->retired.push_back(item);
    toolbar->items.erase(toolbar->items.begin() + index);
    return 0;
}

t_jtoolbaritem *jtoolbar_getitem(t_jtoolbar *toolbar, long index)
{
    if (!toolbar || index < 0 || index >= static_cast<long>(toolbar->items.size()))
        return nullptr;
    return toolbar->items[static_cast<size_t>(index)];
}

long jtoolbar_indexof(t_jtoolbar *toolbar, symbol *name)
{
    if (!toolbar || !name)
        return -1;
    // Compares the listed name, so a menu is found by its id and not by its default command.
    const auto found = std::find_if(toolbar->items.begin(), toolbar->items.end(),
                                    [name](t_jtoolbaritem *item) { return item->d.name == name; });
    return found == toolbar->items.end() ? -1 : static_cast<long>(found - toolbar->items.begin());
}

void jtoolbar_funall(t_jtoolbar *toolbar, void (*fn)(t_jtoolbaritem *, void *), void *arg)
{
    if (toolbar && fn)
        for (t_jtoolbaritem *item : toolbar->items)
            fn(item, arg);
}

t_jtoolbargroup *jtoolbargroup_new(symbol *id, symbol *toolbar, symbol *top, symbol *left, symbol *right)
{
    t_jtoolbargroup *group = registered<t_jtoolbargroup>(id);
    group->toolbar = toolbar;
    group->top = top;
    group->left = left;
    group->right = right;
    return group;
}

void jtoolbargroup_fromdictionary(_dictionary *d)
{
    if (symbol *id = entry_symbol(d, "id"))
        jtoolbargroup_new(id, entry_symbol(d, "toolbar"), entry_symbol(d, "toptoolbar"),
                          entry_symbol(d, "lefttoolbar"), entry_symbol(d, "righttoolbar"));
}

t_jtoolbargroup *jtoolbargroup_lookup(symbol *id) { return lookup<t_jtoolbargroup>(id); }

symbol *jtoolbargroup_get(t_jtoolbargroup *group, symbol *place)
{
    if (!group || !place)
        return nullptr;
    const std::string_view p = place->name;
    return p == "toolbar" ? group->toolbar : p == "toptoolbar" ? group->top : p == "lefttoolbar" ? group->left
           : p == "righttoolbar"                                                                 ? group->right
                                                                                                 : nullptr;
}

symbol *jtoolbar_patcherlefttoolbar()
{
    t_jtoolbargroup *group = jtoolbargroup_lookup(gensym("patchereditor"));
    symbol *left = group ? jtoolbargroup_get(group, gensym("lefttoolbar")) : nullptr;
    // The fallback also covers a group whose left toolbar is unset or empty.
    return left && left->name[0] ? left : gensym("left_patcher");
}

void jcontrol_fromdictionary(_dictionary *d)
{
    symbol *id = entry_symbol(d, "id");
    symbol *classname = entry_symbol(d, "classname");
    // Both entries are required; without them nothing is registered and an older control of that
    // id stays.
    if (!id || !classname)
        return;
    t_jcontrol *c = registered<t_jcontrol>(id);
    c->classname = classname;
    c->label = entry_symbol(d, "label");
    symbol *s = nullptr;
    // Message, target, enabler and extra get a default in place of null. Label and colour may stay
    // null, which item_getlabel checks for before using the label.
    c->updatemessage = (s = entry_symbol(d, "updatemessage")) ? s : gensym("update");
    c->target = (s = entry_symbol(d, "target")) ? s : gensym("owner");
    c->enabler = (s = entry_symbol(d, "enabler")) ? s : _common_symbols->s_empty;
    c->extra = (s = entry_symbol(d, "extra")) ? s : _common_symbols->s_empty;
    c->colour = entry_symbol(d, "color");
    c->length = entry_long(d, "length", 100);
    c->minlength = entry_long(d, "minlength", 100);
    dictionary_getdeffloat(d, gensym("initial"), &c->initial, 0);
    dictionary_getdeffloat(d, gensym("min"), &c->minimum, 0);
    dictionary_getdeffloat(d, gensym("zaz"), &c->maximum, 1);
    c->flags = entry_long(d, "flags", 0);
    c->topics = symbol_array(d, "topics", false);
}

t_jcontrol *jcontrol_lookup(symbol *id) { return lookup<t_jcontrol>(id); }
symbol *jcontrol_getclassname(t_jcontrol *control) { return control ? control->classname : nullptr; }

const std::vector<atom> &jcontrol_gettopics(t_jcontrol *control)
{
    // A shared empty list gives the null case something lasting to refer to. For a real control
    // the reference is into its record and ends with it.
    static const std::vector<atom> none;
    return control ? control->topics : none;
}

t_jcommandgroup *jcommandgroup_new(symbol *id, long count, atom *names)
{
    t_jcommandgroup *group = registered<t_jcommandgroup>(id);
    group->names = names_of(count, names);
    return group;
}

void jcommandgroup_fromdictionary(_dictionary *d)
{
    if (symbol *id = entry_symbol(d, "id")) {
        std::vector<atom> names = symbol_array(d, "commands", false);
        jcommandgroup_new(id, static_cast<long>(names.size()), names.data());
    }
}

long jcommandgroup_contains(symbol *id, symbol *name)
{
    // Names match by symbol pointer, and an unknown group simply contains nothing.
    const t_jcommandgroup *group = lookup<t_jcommandgroup>(id);
    return group && std::find(group->names.begin(), group->names.end(), name) != group->names.end() ? 1 : 0;
}

void jcommandgroup_append(symbol *id, symbol *name)
{
    // An unknown group is not created. Unlike jcommandgroup_new, this does not filter the name,
    // and duplicates are kept.
    if (t_jcommandgroup *group = lookup<t_jcommandgroup>(id))
        group->names.push_back(name);
}

namespace vorl::desktop::menus {

ToolbarLook command_look(t_jcommand *command)
{
    if (!command)
        return {};
    const CommandData &d = command->d;
    // The values are matched by position, so they must follow the member order of ToolbarLook,
    // which differs from that of CommandData.
    return {d.icon, d.down_icon, d.caption, d.down_caption, d.label, d.colour, d.name};
}

ToolbarLook menu_look(t_jmenu *menu)
{
    if (!menu)
        return {};
    const MenuData &d = menu->d;
    // The null fills the colour's place, as menus have none; without it the default command would
    // land in colour.
    return {d.icon, d.down_icon, d.caption, d.down_caption, d.label, nullptr, d.default_command};
}

}  // namespace vorl::desktop::menus
