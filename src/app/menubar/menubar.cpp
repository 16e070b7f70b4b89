// menubar.cpp: the "menubar" box and the receiver through which its chosen items come back. The box
// keeps its menus as records (menubar_items.h); putting the custom bar up saves the standard bar,
// builds the custom menus from the interface description's "menubar" entry and the records, and makes
// a new native bar of them, which every window's bar then shows; restoring puts the saved bar back.
#include "app/menubar/menubar.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/menubar/menubar_items.h"
#include "desktop/menus/menubar_model.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using namespace vorl::app::menubar;

// What one box holds. A menu numbered n in a script lives at menus[n - 1], so menu 5, the first
// that a script titles itself, is menus[4]. The records outlast the bar built from them: taking
// the bar down leaves them in place until menubar_destroy clears them.
struct MenubarState {
    Settings settings;
    std::array<Menu, most_menus> menus;
    std::map<long, Item *> item_table;  // menu item id to its record, for the items in the bar
    // Owned here: replaced by the next menubar_build and freed with the box.
    t_jmenubar *custom_bar = nullptr;
    // True from menubar_insertmenus until menubar_stop.
    bool active = false;
    bool script_ended = false;
    // Opened by "about" or "apple", closed by "end" or when read_script finishes; "file", "edit",
    // "menutitle" and "item" are refused outside it.
    bool reading = false;
    // What #P was bound to when the box was made; told when the script is edited.
    object *patcher = nullptr;
};

// object_alloc runs no C++ constructors, so the parts that need them sit behind a pointer, made in
// menubar_new and deleted in menubar_free.
struct t_menubar {
    object ob;
    MenubarState *state;
};

vorlclass *s_menubar_class = nullptr;
// Shared by all menubar boxes; a box is attached to it while its bar is up.
object *s_receiver = nullptr;
// The standard bar while a custom one is up: only one is kept.
t_vorlmenumodel *s_saved_bar = nullptr;

symbol *sym(const char *text) { return gensym(text); }

// Puts the menus back to their defaults but keeps outlet and id, which belong to the box for its
// whole life. With a menu_count of 6, menus 2, 3, 5 and 6 take items; 1 to 4 count as defined from
// the start, while 5 and 6 wait for "menutitle". The native menu pointer is overwritten too, so
// menubar_destroy frees that menu first.
void reset_menus(MenubarState &st)
{
    for (size_t i = 0; i < st.menus.size(); ++i) {
        Menu &menu = st.menus[i];
        outlet *out = menu.out;
        symbol *id = menu.menu_id;
        menu = Menu{};
        menu.out = out;
        menu.menu_id = id;
        const long n = static_cast<long>(i) + 1;
        menu.takes_items = n == 2 || n == 3 || (n >= first_custom_menu && n <= st.settings.menu_count);
        menu.defined = n <= 4;
    }
    st.menus[0].title = sym("Application");
    st.menus[1].title = sym("File");
    st.menus[1].name = sym("customfile");
    st.menus[2].title = sym("Edit");
    st.menus[2].name = sym("customedit");
    st.menus[3].title = sym("Window");
}

// Frees what each menu made: the commands of its items, its records and, from 5 on, its menu.
void menubar_destroy(MenubarState &st)
{
    for (size_t i = 0; i < st.menus.size(); ++i) {
        Menu &menu = st.menus[i];
        // The first four menus are looked up by id and not freed here; from 5 on the box owns the
        // native menu.
        t_jmenu *native = i + 1 >= first_custom_menu ? menu.menu : jmenu_lookup(menu.menu_id);
        for (t_jcommand *command : menu.commands) {
            // Taken out of the menu before it is freed, so that the menu keeps no pointer to it.
            if (native)
                jmenu_clearcommands(native, command);
            object_free(command);
        }
        menu.commands.clear();
        if (i + 1 >= first_custom_menu && menu.menu) {
            jmenu_free(menu.menu);
            menu.menu = nullptr;
        }
    }
    // The table points at the records that reset_menus is about to drop, so it goes first.
    st.item_table.clear();
    reset_menus(st);
}

// A command for the item: its message a name of its own, its label the item's text, sent to the
// receiver bound to "menubar".
t_jcommand *make_command(const Item &item)
{
    t_jcommand *command = jcommand_new(symbol_unique(), sym(item.text.c_str()), sym("menubar"), nullptr, nullptr,
                                       nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, 0, nullptr, 0, nullptr);
    if (command && item.shortcut) {
        // A shortcut of 'S' becomes the one-letter string "s".
        const char key[2] = {static_cast<char>(std::tolower(static_cast<int>(item.shortcut))), 0};
        jcommand_setshortcut(command, sym(key));
    }
    return command;
}

// Adds the item's command to the menu and maps the new item's id to the record.
void add_to_menu(MenubarState &st, Item &item, t_jmenu *native, t_jcommand *command)
{
    if (!command || !native)
        return;
    // The id exists once the item is in the menu; receiver_anything passes it on and
    // menubar_notify looks it up in this table.
    if (t_jmenuitem *added = jmenu_add(native, command)) {
        if (!item.enabled)
            jmenuitem_enable(added, 0);
        st.item_table[jmenuitem_getid(added)] = &item;
    }
}

// Sets the shortcuts of the items already in the menu again. A null menu ends the loop at once.
void redefine_shortcuts(t_jmenu *native)
{
    for (long i = 0; native && i < jmenu_itemcount(native); ++i)
        jmenuitem_setshortcut(jmenu_getitem(native, i));
}

// Replaces the commands of the last build with new ones, so building again does not double the
// items. Items not marked temporary, such as those of "appendpermanent", are made at each build. A
// temporary one is made at most once: "append" while the bar is down marks it fresh, the next
// build adds it and clears the mark, and the build after that passes over it.
void build_menu(MenubarState &st, Menu &menu, t_jmenu *native)
{
    for (t_jcommand *command : menu.commands) {
        jmenu_clearcommands(native, command);
        object_free(command);
    }
    menu.commands.clear();
    redefine_shortcuts(native);
    for (Item &item : menu.items) {
        if (item.temporary && !item.fresh)
            continue;
        item.fresh = false;
        t_jcommand *command = make_command(item);
        if (!command)
            continue;
        menu.commands.push_back(command);
        add_to_menu(st, item, native, command);
    }
}

// The menu goes into both the system bar and custom_bar, so menubar_build makes custom_bar before
// it calls this.
void insert_menu(MenubarState &st, t_jmenu *native)
{
    if (!native)
        return;
    redefine_shortcuts(native);
    sysmenu_insert(jmenu_getnative(native), 0);
    jmenubar_addmenu(st.custom_bar, native, 0);
}

// Builds the custom bar: the description's custom menus, then File and Edit with their items, the
// defined menus, Window and Help.
void menubar_build(MenubarState &st)
{
    if (jcommand_lookup(sym("customabout")))
        jmenu_command_settext(sym("customabout"), sym(st.settings.about_text.c_str()));
    if (st.custom_bar)
        jmenubar_free(st.custom_bar);
    st.custom_bar = nullptr;
    object *entry = nullptr;
    if (_dictionary *interface = jmenu_interface_getdictionary())
        dictionary_getdictionary(interface, sym("menubar"), &entry);
    // The items are remade below with ids of their own; entries from the last build must not
    // answer for them.
    st.item_table.clear();
    long count = 0;
    atom *ids = nullptr;
    // Without this list no custom bar is made: the items' commands are still built, but no menu is
    // inserted.
    if (entry && dictionary_getatoms(reinterpret_cast<_dictionary *>(entry), sym("menus_menubar"), &count, &ids) ==
                     VORL_ERR_NONE) {
        st.custom_bar = jmenubar_new(symbol_unique(), 0, 0, nullptr);
        for (long i = 0; i < count; ++i)
            if (atom_gettype(ids + i) == AT_SYMBOL)
                insert_menu(st, jmenu_lookup(atom_getsym(ids + i)));
    }
    // Indices 1 and 2 are menus 2 and 3, File and Edit. They are just filled here; a place in the
    // bar comes from the list above.
    for (size_t i : {size_t{1}, size_t{2}}) {
        t_jmenu *native = jmenu_lookup(st.menus[i].menu_id);
        if (!native)
            continue;
        // Close is enabled just when close_item is 1; "closeitem 0" stores -1 and so turns it off.
        if (i == 1)
            jmenu_command_enable(sym("close"), st.settings.close_item == 1);
        build_menu(st, st.menus[i], native);
    }
    for (long n = first_custom_menu; n <= st.settings.menu_count; ++n) {
        Menu &menu = st.menus[static_cast<size_t>(n - 1)];
        // A number that had no "menutitle" has no native menu and is passed over.
        if (!menu.defined || !menu.menu)
            continue;
        build_menu(st, menu, menu.menu);
        if (st.custom_bar)
            insert_menu(st, menu.menu);
    }
    if (!st.custom_bar)
        return;
    if (t_jmenu *window = jmenu_lookup(sym("windowmenu")))
        insert_menu(st, window);
    if (t_jmenu *help = jmenu_lookup(sym("customhelpmenu")))
        insert_menu(st, help);
}

// Puts the custom bar up. The standard bar has to be fetched before sysmenu_clearbar, and it is
// kept from the first box: a second box going active finds s_saved_bar set and so does not save a
// custom bar in its place.
void menubar_insertmenus(t_menubar *x)
{
    MenubarState &st = *x->state;
    if (!s_saved_bar)
        s_saved_bar = sysmenu_getbar();
    sysmenu_clearbar();
    menubar_build(st);
    // The last box to go up holds this name.
    sym("closetarget")->thing = &x->ob;
    // Sets the current bar again after its menus have gone in, so that the windows take it over.
    sysmenu_setbar(sysmenu_getbar());
    st.active = true;
    // From here menubar_notify hears of chosen items.
    if (s_receiver)
        object_attach_byptr(&x->ob, s_receiver);
}

// Undoes menubar_insertmenus. Detaching comes first, so that chosen items no longer reach a box
// whose bar is going.
void menubar_stop(t_menubar *x)
{
    MenubarState &st = *x->state;
    if (s_receiver)
        object_detach_byptr(&x->ob, s_receiver);
    st.active = false;
    // Another box may have taken the name since; its binding then stays.
    if (sym("closetarget")->thing == &x->ob)
        sym("closetarget")->thing = nullptr;
    // Null when the standard bar is already back.
    if (!s_saved_bar)
        return;
    // Fetched before the switch, as afterwards the current bar is the saved one. The comparison
    // below keeps the saved bar from being destroyed.
    t_vorlmenumodel *custom = sysmenu_getbar();
    sysmenu_setbar(s_saved_bar);
    if (custom != s_saved_bar)
        sysmenu_destroybar(custom);
    // Cleared so that the next insertion saves the standard bar afresh.
    s_saved_bar = nullptr;
}

// Acts on a change alone: a second 1 does not build again, nor does a second 0 restore twice. Any
// nonzero number counts as 1, and no argument as 0.
void do_int(t_menubar *x, symbol *, long ac, atom *av)
{
    const long n = ac > 0 ? atom_getlong(av) : 0;
    if (n && !x->state->active)
        menubar_insertmenus(x);
    else if (!n && x->state->active)
        menubar_stop(x);
}

// do_int takes its number as an atom, the form in which defer passes arguments.
void menubar_int(t_menubar *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    defer(x, as_method(do_int), nullptr, 1, &a);
}

// Reports the error itself and answers false when no script is open, so a caller just returns.
bool reading(t_menubar *x, symbol *s)
{
    if (!x->state->reading)
        object_error(&x->ob, "%s: not reading a script", s->name);
    return x->state->reading;
}

bool bad_arguments(t_menubar *x, symbol *s)
{
    object_error(&x->ob, "%s: bad or missing arguments", s->name);
    return false;
}

void menubar_about(t_menubar *x, symbol *s, long ac, atom *av)
{
    // Set before the argument check, so that a bare "about" still opens the script for the lines
    // after it.
    x->state->reading = true;
    if (ac < 1) {
        bad_arguments(x, s);
        return;
    }
    x->state->settings.about_text = joined_text(ac, av);
}

void menubar_open(t_menubar *x, long n) { x->state->settings.open_item = n; }
void menubar_newitem(t_menubar *x, long n) { x->state->settings.new_item = n; }
void menubar_saveas(t_menubar *x, long n) { x->state->settings.saveas_item = n; }

void menubar_closeitem(t_menubar *x, symbol *, long ac, atom *av)
{
    // Groups as (no argument or nonzero) ? 1 : -1. A bare "closeitem" and "closeitem 1" give 1,
    // "closeitem 0" gives -1.
    x->state->settings.close_item = ac < 1 || atom_getlong(av) ? 1 : -1;
}

// Item lines need an integer first and text after it.
bool numbered_text(long ac, atom *av, long numbers)
{
    // At least one atom must follow the numbers: with two wanted, "item 5 1 Play" has three atoms
    // after its name and passes, "item 5 1" has two and fails. The text may itself be a number.
    if (ac <= numbers)
        return false;
    for (long i = 0; i < numbers; ++i)
        if (atom_gettype(av + i) != AT_LONG)
            return false;
    return true;
}

// Handles both "file" and "edit", told apart by the selector. The menu stored with the item is the
// zero-based index, 1 or 2, which menubar_notify uses as the outlet's index.
void menubar_fileedit(t_menubar *x, symbol *s, long ac, atom *av)
{
    if (!reading(x, s))
        return;
    if (!numbered_text(ac, av, 1)) {
        bad_arguments(x, s);
        return;
    }
    const long menu = s == sym("file") ? 1 : 2;
    x->state->menus[static_cast<size_t>(menu)].items.push_back(
        parse_item(menu, atom_getlong(av), joined_text(ac - 1, av + 1)));
}

void menubar_menutitle(t_menubar *x, symbol *s, long ac, atom *av)
{
    if (!reading(x, s))
        return;
    if (!numbered_text(ac, av, 1)) {
        bad_arguments(x, s);
        return;
    }
    MenubarState &st = *x->state;
    const long n = atom_getlong(av);
    if (n < first_custom_menu) {
        object_error(&x->ob, "menutitle: index must be >= 5 (was %ld)", n);
        return;
    }
    if (n > st.settings.menu_count) {
        object_error(&x->ob, "menutitle: index must be <= %ld (was %ld)", st.settings.menu_count, n);
        return;
    }
    Menu &menu = st.menus[static_cast<size_t>(n - 1)];
    menu.title = sym(joined_text(ac - 1, av + 1).c_str());
    menu.name = menu.title;
    // "item" and "append" refuse a menu from 5 on until this is set, so the title line has to come
    // before them.
    menu.defined = true;
    // The native menu is made once and lives until menubar_destroy.
    if (!menu.menu)
        menu.menu = jmenu_new(menu.menu_id, menu.title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0,
                              nullptr);
}

// "item 5 2 Play" files an item numbered 2 under menus[4]; choosing it sends 2 from the outlet at
// index 4.
void menubar_item(t_menubar *x, symbol *s, long ac, atom *av)
{
    if (!reading(x, s))
        return;
    if (!numbered_text(ac, av, 2)) {
        bad_arguments(x, s);
        return;
    }
    MenubarState &st = *x->state;
    const long n = atom_getlong(av);
    if (n < first_custom_menu || n > st.settings.menu_count) {
        object_error(&x->ob, "item: %ld illegal as item number", n);
        return;
    }
    Menu &menu = st.menus[static_cast<size_t>(n - 1)];
    if (!menu.defined) {
        object_error(&x->ob, "item: menu %ld not initialized with menutitle message", n);
        return;
    }
    menu.items.push_back(parse_item(n - 1, atom_getlong(av + 1), joined_text(ac - 2, av + 2)));
}

// Unlike "item", this works without an open script. While the bar is down the record is just
// stored for the next build; while it is up the item also goes into the native menu right away.
void menubar_doappend(t_menubar *x, symbol *s, long ac, atom *av)
{
    if (ac < 3 || (atom_gettype(av) != AT_LONG && atom_gettype(av + 1) != AT_LONG)) {
        bad_arguments(x, s);
        return;
    }
    MenubarState &st = *x->state;
    const long n = atom_getlong(av);
    if (n < first_custom_menu || n > st.settings.menu_count) {
        object_error(&x->ob, "append: %d illegal as item number", static_cast<int>(n));
        return;
    }
    Menu &menu = st.menus[static_cast<size_t>(n - 1)];
    if (!menu.takes_items || !menu.defined) {
        object_error(&x->ob, "append: menu %d not initialized", static_cast<int>(n));
        return;
    }
    Item item = parse_item(n - 1, atom_getlong(av + 1), joined_text(ac - 2, av + 2));
    const bool permanent = s == sym("appendpermanent");
    item.temporary = !permanent;
    // Lets the next build take a temporary item in once; with the bar up the item is added below
    // instead.
    item.fresh = !permanent && !st.active;
    menu.items.push_back(item);
    if (!st.active)
        return;
    t_jcommand *command = make_command(menu.items.back());
    if (!command)
        return;
    menu.commands.push_back(command);
    menu.items.back().fresh = false;
    // The record in the list is passed, not the local item, because item_table keeps its address.
    add_to_menu(st, menu.items.back(), menu.menu, command);
    sysmenu_update();
}

// "checkitem"/"enableitem menu position state": menu 1 is the custom File menu, 2 the Edit menu.
void menubar_checkenable(t_menubar *x, bool check, long menu_number, long position, long state)
{
    MenubarState &st = *x->state;
    t_jmenu *native = nullptr;
    if (menu_number == 1)
        native = jmenu_lookup(st.menus[1].menu_id);
    else if (menu_number == 2)
        native = jmenu_lookup(st.menus[2].menu_id);
    else if (menu_number >= first_custom_menu && menu_number <= st.settings.menu_count)
        native = st.menus[static_cast<size_t>(menu_number - 1)].menu;
    // The numbers differ from those of "item" for the first menus: 1 and 2 mean indices 1 and 2,
    // while 6 means index 5. Numbers 3 and 4, numbers out of range and a menu without a title yet
    // leave native null, and nothing happens.
    if (!native)
        return;
    if (check)
        jmenu_checkitem(native, position, state);
    else
        jmenu_enableitem(native, position, state);
    if (st.active)
        sysmenu_update();
}

void menubar_checkitem(t_menubar *x, long menu, long position, long state)
{
    menubar_checkenable(x, true, menu, position, state);
}
void menubar_enableitem(t_menubar *x, long menu, long position, long state)
{
    menubar_checkenable(x, false, menu, position, state);
}

void menubar_markitem(t_menubar *x, symbol *, long, atom *) { object_post(&x->ob, "markitem no longer supported"); }

// Closes the script and gives up #X, so that later lines addressed there no longer come to this
// box. A binding that another box has taken is left alone.
void menubar_end(t_menubar *x)
{
    if (x->state->reading)
        x->state->script_ended = true;
    x->state->reading = false;
    if (_common_symbols->s_pound_X->thing == &x->ob)
        _common_symbols->s_pound_X->thing = nullptr;
}

void menubar_save(t_menubar *x, binbuf *b) { write_script(b, x->state->settings, x->state->menus, false); }

// Reads a new script into the object: its menus start again from the defaults.
void read_script(t_menubar *x, const std::string &text)
{
    MenubarState &st = *x->state;
    // Remembered because menubar_stop clears it. The bar goes down before the menus in it are
    // freed, and comes up again once the new script is in.
    const bool was_active = st.active;
    if (was_active)
        menubar_stop(x);
    menubar_destroy(st);
    // The number of menus and the flags come from the box's arguments, not from the script, so
    // they survive; the other settings return to their defaults.
    const Settings kept{.menu_count = st.settings.menu_count, .flags = st.settings.flags};
    st.settings = kept;
    binbuf *b = binbuf_new();
    std::string copy = text;
    char *chars = copy.data();
    binbuf_text(b, &chars, static_cast<long>(copy.size()));
    object *previous = static_cast<object *>(_common_symbols->s_pound_X->thing);
    // Lines addressed to #X reach this box during the evaluation.
    _common_symbols->s_pound_X->thing = &x->ob;
    binbuf_eval(b, 0, nullptr, nullptr);
    // Given back to another object that was bound before; if it was this box, nothing stays bound.
    _common_symbols->s_pound_X->thing = previous == &x->ob ? nullptr : previous;
    object_free(b);
    // Closes a script that had no "end" line.
    st.reading = false;
    if (was_active)
        menubar_insertmenus(x);
}

// The script in a text window; a changed text marks the patcher changed and its own lines are read in.
void menubar_dblclick(t_menubar *x)
{
    binbuf *b = binbuf_new();
    write_script(b, x->state->settings, x->state->menus, true);
    char **handle = nullptr;
    long size = 0;
    binbuf_totext(b, &handle, &size);
    object_free(b);
    std::string script = handle ? std::string(*handle, static_cast<size_t>(size)) : std::string();
    sysmem_freehandle(handle);
    char *edited = nullptr;
    // An answer other than 1, no text or unchanged text leaves the box as it is.
    if (jdialog_showtext("menubar script", script.c_str(), 0, &edited) != 1 || !edited || script == edited)
        return;
    if (x->state->patcher)
        object_method(x->state->patcher, _common_symbols->s_dirty);
    read_script(x, script_lines_kept(edited));
}

void menubar_assist(t_menubar *x, void *, long io, long index, char *text)
{
    if (!text)
        return;
    if (io == 1) {
        snprintf_zero(text, 512, "1 Enables Menus, 0 Disables Menus");
        return;
    }
    // index is the zero-based outlet, the same as the menu's place in menus. The fallback text
    // counts from 1, so index 4 reads "Menu 5".
    const Menu &menu = x->state->menus[static_cast<size_t>(index)];
    if (menu.title && menu.title->name[0])
        snprintf_zero(text, 512, "%s Menu Item Index Chosen", menu.title->name);
    else
        snprintf_zero(text, 512, "Menu %ld Item Index Chosen", index + 1);
}

long menubar_enableclose(t_menubar *x) { return x->state->settings.close_item == 1; }

// Hands a standard command to the object that owns the target window; without a window or an owner
// nothing is sent.
void send_to_owner_of_target_window(const char *message)
{
    object *window = jmenu_gettargetwind();
    object *owner = window ? static_cast<object *>(object_method(window, _common_symbols->s_getassoc)) : nullptr;
    if (owner)
        typedmess(owner, sym(message), 0, nullptr);
}

// Checks again, since a 0 may have taken the bar down before this runs.
void restore_later(t_menubar *x, symbol *, long, atom *)
{
    if (x->state->active)
        menubar_stop(x);
}

// Turns the receiver's notices into numbers from the outlets. For New, Open, Save and Save As, a
// setting of 0 leaves the command to the program, and another value goes out of the File outlet
// instead: with "newitem 3" New sends 3, with 0 it asks for a new patcher.
void menubar_notify(t_menubar *x, symbol *, symbol *message, void *, void *data)
{
    MenubarState &st = *x->state;
    // The receiver packs the number into the pointer itself, so it is cast back and not followed.
    const long value = reinterpret_cast<long>(data);
    auto out = [&](size_t menu, long n) {
        // Menus past menu_count have no outlet.
        if (st.menus[menu].out)
            outlet_int(st.menus[menu].out, n);
    };
    auto *global = static_cast<object *>(_common_symbols->s_vorl->thing);
    if (message == sym("itemchosen")) {
        // All attached boxes hear the notice, so the id may belong to another box's item; it is
        // then not in this table and nothing is sent.
        auto found = st.item_table.find(value);
        if (found != st.item_table.end())
            out(static_cast<size_t>(found->second->menu), found->second->number);
    } else if (message == sym("customabout")) {
        out(0, 1);
    } else if (message == sym("customnew")) {
        if (st.settings.new_item)
            out(1, st.settings.new_item);
        else if (global)
            typedmess(global, sym("newjpatcher"), 0, nullptr);
    } else if (message == sym("customopen")) {
        if (st.settings.open_item)
            out(1, st.settings.open_item);
        else if (global)
            typedmess(global, sym("jopen"), 0, nullptr);
    } else if (message == sym("customsaveas")) {
        if (st.settings.saveas_item)
            out(1, st.settings.saveas_item);
        else
            send_to_owner_of_target_window("windsaveas");
    } else if (message == sym("customsave")) {
        // Save is one less than Save As: "saveas 5" sends 5 for Save As and 4 for Save.
        if (st.settings.saveas_item)
            out(1, st.settings.saveas_item - 1);
        else
            send_to_owner_of_target_window("windsave");
    } else if (message == sym("backtovorl")) {
        // Put off because menubar_stop detaches the box from the receiver, which is in the midst
        // of notifying it.
        defer_low(x, as_method(restore_later), nullptr, 0, nullptr);
    } else if (message == sym("windowmenuindex")) {
        out(3, value);
    }
}

void *menubar_new(symbol *, long ac, atom *av)
{
    auto *x = static_cast<t_menubar *>(object_alloc(s_menubar_class));
    if (!x)
        return nullptr;
    x->state = new MenubarState;
    MenubarState &st = *x->state;
    // Settled before the outlets are made and before reset_menus, which both go by it.
    st.settings.menu_count = menu_count_of(ac > 0 ? atom_getlong(av) : 0);
    st.settings.flags = ac > 1 ? atom_getlong(av + 1) : 0;
    st.patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    // File and Edit have fixed names under which jmenu_lookup finds them; the others get unique
    // names, so that two boxes do not share a menu.
    for (size_t i = 0; i < st.menus.size(); ++i)
        st.menus[i].menu_id = i == 1 ? sym("customfilemenu") : i == 2 ? sym("customeditmenu") : symbol_unique();
    // Made from the last menu down, so menu 1's outlet comes last; it is stored at index 0 all the
    // same.
    for (long i = st.settings.menu_count; i >= 1; --i)
        st.menus[static_cast<size_t>(i - 1)].out = outlet_new(x, nullptr);
    reset_menus(st);
    // Lines addressed to #X now reach this box, until "end" or its freeing lets go.
    _common_symbols->s_pound_X->thing = &x->ob;
    return x;
}

// The order matters: the standard bar comes back while the state and its menus still exist, and
// the state goes last.
void menubar_free(t_menubar *x)
{
    if (x->state->active)
        menubar_stop(x);
    menubar_destroy(*x->state);
    if (x->state->custom_bar)
        jmenubar_free(x->state->custom_bar);
    if (_common_symbols->s_pound_X->thing == &x->ob)
        _common_symbols->s_pound_X->thing = nullptr;
    delete x->state;
}

// The receiver: commands whose target is "menubar" reach it, and it tells the active boxes.
void receiver_anything(object *x, symbol *s, long ac, atom *av)
{
    // The first atom carries the item's id or the window's index; a message without atoms is
    // dropped, even a named one.
    if (ac < 1)
        return;
    static const symbol *const named[] = {sym("customabout"), sym("customnew"),  sym("customopen"), sym("customclose"),
                                          sym("customsaveas"), sym("customsave"), sym("backtovorl")};
    for (const symbol *name : named)
        if (s == name) {
            object_notify(x, s, nullptr);
            return;
        }
    if (s == sym("windowmenuindex")) {
        object_notify(x, s, reinterpret_cast<void *>(static_cast<long>(atom_getlong(av))));
        return;
    }
    // Another name is taken for the unique one that make_command gave an item, so it goes on as
    // "itemchosen" with the id.
    object_notify(x, sym("itemchosen"), reinterpret_cast<void *>(static_cast<long>(atom_getlong(av))));
}

// The receiver is a bare object without data of its own. Binding it to the symbol "menubar" is
// what lets the target named in make_command reach it.
void make_receiver()
{
    vorlclass *c = class_new("mbreceiver", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_addmethod(c, as_method(receiver_anything), "anything", AT_VARARGS, 0);
    class_register(_common_symbols->s_nobox, c);
    s_receiver = static_cast<object *>(object_alloc(c));
    object_register(_common_symbols->s_nobox, symbol_unique(), s_receiver);
    sym("menubar")->thing = s_receiver;
}

}  // namespace

void menubar_initclass()
{
    // A second call must not make a second receiver, which would take the "menubar" name from the
    // one that boxes attach to.
    if (s_menubar_class)
        return;
    vorlclass *c = class_new("menubar", as_method(menubar_new), as_method(menubar_free), sizeof(t_menubar), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(menubar_about), "about", AT_VARARGS, 0);
    // Two names for one method. "file" and "edit", and "append" and "appendpermanent", also share
    // theirs, but there the method looks at the selector to tell them apart.
    class_addmethod(c, as_method(menubar_about), "apple", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_open), "open", AT_LONG, 0);
    class_addmethod(c, as_method(menubar_newitem), "newitem", AT_LONG, 0);
    class_addmethod(c, as_method(menubar_saveas), "saveas", AT_LONG, 0);
    class_addmethod(c, as_method(menubar_closeitem), "closeitem", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_fileedit), "file", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_fileedit), "edit", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_menutitle), "menutitle", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_item), "item", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_doappend), "append", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_doappend), "appendpermanent", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_checkitem), "checkitem", AT_LONG, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(menubar_enableitem), "enableitem", AT_LONG, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(menubar_markitem), "markitem", AT_VARARGS, 0);
    class_addmethod(c, as_method(menubar_end), "end", 0);
    class_addmethod(c, as_method(menubar_dblclick), "dblclick", 0);
    class_addmethod(c, as_method(menubar_save), "save", AT_DIRECT, 0);
    class_addmethod(c, as_method(menubar_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(menubar_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(menubar_enableclose), "enableclose", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    s_menubar_class = c;
    make_receiver();
}
