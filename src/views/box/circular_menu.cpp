// circular_menu.cpp: building a box's action menu from its menu model, showing it, following the
// highlighted enumerated item and running the chosen command.
#include "views/box/circular_menu.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "views/menus/jpopupmenu_look.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr int kUntrackedItem = 0x4734A34F;
constexpr int kStandardStyle = 1;

symbol *sym(const char *name) { return gensym(name); }

// The caller has to destroy the menu. Its header colour is set just when the theme knows the name,
// and otherwise stays as the menu was created with it.
t_jpopupmenu *new_popup(const char *headerColour)
{
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, kStandardStyle, 0, 0);
    t_jrgba colour{};
    if (jcolor_getcolor(sym(headerColour), &colour, nullptr) == 0)
        jpopupmenu_setheadercolor(menu, colour);
    return menu;
}

// The menu's title: what the box or its object calls its class, else the object's class name.
const char *header_text(object *box)
{
    static symbol *const getmenuclassname = gensym("getmenuclassname");
    // The box is asked before its object, and an empty name counts as no answer. The text returned
    // belongs to a symbol, so callers must not free it.
    for (object *o : {box, jbox_get_object(reinterpret_cast<t_jbox *>(box))}) {
        if (o && zgetfn(o, getmenuclassname))
            if (auto *name = static_cast<symbol *>(object_method(o, getmenuclassname)); name && name->name[0])
                return name->name;
    }
    symbol *name = object_boxclassname(jbox_get_object(reinterpret_cast<t_jbox *>(box)), 1);
    return name ? name->name : "";
}

// A message to the view that it may not take: it goes through the view's command dispatch when it has
// one, and is otherwise dropped.
void tell_view(object *view, symbol *message, long ac, atom *av)
{
    if (zgetfn(view, message) || zgetfn(view, _common_symbols->s_anything))
        object_method_typed(view, message, ac, av, nullptr);
}

// The size is counted in UTF-8 bytes plus the closing zero, not in characters: a single "é" needs
// 3 bytes. The result is null when memory runs out, and otherwise has to be freed with
// sysmem_freeptr, which sendPopupResultMesssage does.
char *copy_text(const juce::String &text)
{
    const size_t size = text.getNumBytesAsUTF8() + 1;
    auto *block = static_cast<char *>(sysmem_newptr(size));
    if (block)
        std::memcpy(block, text.toRawUTF8(), size);
    return block;
}

// The search goes depth first and stops at the first match. onlyInSubmenus concerns the top level
// alone, as the recursion passes false. True means that the item was found, even if copying its
// text failed and left null in out.
bool find_text(int id, const juce::PopupMenu &menu, bool onlyInSubmenus, char **out)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        if (item.subMenu) {
            if (find_text(id, *item.subMenu, false, out))
                return true;
        } else if (!onlyInSubmenus && item.itemID == id && !item.isSeparator) {
            *out = copy_text(item.text);
            return true;
        }
    }
    return false;
}

// One popup being filled while an enumeration is walked, with the items it got so far.
struct Level {
    // The item count decides whether a submenu is kept, and separators and headers do not add to
    // it. The title is borrowed from a symbol.
    t_jpopupmenu *menu;
    int items;
    const char *title;
};

}  // namespace

void PostCircularMenu::show(object *box, object *view, t_pt point)
{
    static symbol *const locked = gensym("locked"), *const endeditbox = gensym("endeditbox"),
                         *const selectedboxes = gensym("selectedboxes");
    if (!box || !view)
        return;
    const bool isLocked = object_attr_getchar(view, locked) != 0;
    if (!isLocked) {
        // In an unlocked view any text editing ends and the selection becomes this one box before
        // the menu is built, so commands that look at the selection find the box that was clicked.
        object_method(view, endeditbox);
        atom a;
        atom_setobj(&a, box);
        object_attr_setvalueof(view, selectedboxes, 1, &a);
    }
    // The menu object lives on the stack through the whole popup and the chosen command. Its
    // destructor then puts the view's state back.
    PostCircularMenu menu(box, view, point, isLocked);
    menu.makePopup();
    menu.popup();
}

PostCircularMenu::PostCircularMenu(object *b, object *v, t_pt point, bool isLocked)
    : x(point.x), y(point.y), box(b), view(v), locked(isLocked)
{
    // The lock state picks the model once. If there is none, makePopup returns at once and popup
    // finds no menu to show.
    menuModel = jmenu_lookup(sym(locked ? "modifymenu_locked" : "modifymenu"));
}

PostCircularMenu::~PostCircularMenu()
{
    static symbol *const menu = gensym("menu");
    // The callback holds a pointer to this object, so it is removed before anything is destroyed.
    jpopupmenu_setitemcallback(nullptr, nullptr);
    jpopupmenu_destroy(popupMenu);
    if (submenuNames)
        object_free(submenuNames);
    // The view's "menu" entry gets its former value back, or is removed if there was none. As this
    // happens in the destructor, the chosen command still finds the box under that name while it
    // runs.
    if (restorer.armed) {
        if (restorer.hadPrevious)
            object_obex_storeflags(restorer.owner, menu, restorer.previous, 1);
        else
            object_obex_chuck(restorer.owner, menu);
    }
}

// An item with id 0 gets the next free number, and it is written into the model itself, because
// popupAction later finds the item by comparing that id.
long PostCircularMenu::itemIdOf(t_jmenuitem *item)
{
    if (jmenuitem_getid(item) == 0)
        jmenuitem_setid(item, nextGivenItemId++);
    return jmenuitem_getid(item);
}

void PostCircularMenu::makePopup()
{
    static symbol *const targetbox = gensym("targetbox"), *const menu = gensym("menu");
    if (!menuModel)
        return;
    jpopupmenu_setitemcallback(&PostCircularMenu::itemCallback, this);
    popupMenu = new_popup("patcher_circle_fill");
    jpopupmenu_addheader(popupMenu, header_text(box));
    object_attr_setobj(view, targetbox, box);
    restorer = {view, nullptr, false, true};
    // The former entry has to be read before the next line overwrites it, or the destructor would
    // have nothing to restore.
    restorer.hadPrevious = object_obex_lookup(view, menu, &restorer.previous) == 0;
    object_obex_storeflags(view, menu, box, 1);
    submenuNames = hashtab_new(0);
    itemTable.clear();

    bool added = false;
    const long count = jmenu_itemcount(menuModel);
    for (long position = 0; position < count; ++position) {
        t_jmenuitem *item = jmenu_getitem(menuModel, position);
        if (jmenuitem_getkind(item) == JMENUITEM_SEPARATOR) {
            jpopupmenu_addseparator(popupMenu);
            continue;
        }
        t_jcommand *command = jmenuitem_getcommand(item);
        if (!command) {
            cpost("item without a command index %ld\n", position);
            continue;
        }
        symbol *enumeration = jcommand_getenummessage(command);
        if (!enumeration || !enumeration->name[0]) {
            added |= addCommandItem(item, command);
        } else if (jcommand_getflags(command) & kCommandFillsPopup) {
            // Here the view fills the popup itself, building its ids on the base it receives.
            // Nothing here enters those items in itemTable, so tracking them reports an empty
            // command name. The menu counts as filled without a check.
            const long base = (itemIdOf(item) << 16) | kEnumeratedItem;
            object_method(view, enumeration, box, reinterpret_cast<void *>(base), popupMenu);
            added = true;
        } else {
            added |= addEnumeratedItems(item, command);
        }
    }
    // A menu of nothing but headers and separators is dropped, and the null pointer tells popup
    // not to show it.
    if (!added) {
        jpopupmenu_destroy(popupMenu);
        popupMenu = nullptr;
    }
}

bool PostCircularMenu::addCommandItem(t_jmenuitem *item, t_jcommand *command)
{
    static symbol *const getname = gensym("getname");
    // An old name is removed before the command's enable check, which may leave a new one on the
    // view. The lookup must come after that check, and a name that is found and not empty replaces
    // the command's label.
    object_obex_chuck(view, getname);
    const bool enabled = jcommand_getenable(command, view) != 0;
    long checked = 0;
    jmenuitem_getcheck(item, &checked);
    symbol *replacement = nullptr;
    object_obex_lookupsym(view, getname, &replacement);
    symbol *label = jcommand_getlabel(command);
    if (jcommand_getflags(command) & JCOMMAND_FLAG_HEADER) {
        jpopupmenu_addheader(popupMenu, label ? label->name : "");
        return false;
    }
    const int id = static_cast<int>(jmenuitem_getid(item) << 16);
    const char *text = replacement && replacement->name[0] ? replacement->name : label ? label->name : "";
    jpopupmenu_additem(popupMenu, id, text, nullptr, checked != 0, !enabled, nullptr);
    itemTable[id] = command;
    return true;
}

// The view's list mixes entries with markers, and ids use the position in the whole list. For "a",
// push, "b", "(c", pop, "-", "!d" the entries get 0, 2, 3 and 6: b and the disabled c land in a
// submenu, d is ticked. Images and shortcuts run parallel to the names, while headers are counted
// by submenus opened.
bool PostCircularMenu::addEnumeratedItems(t_jmenuitem *item, t_jcommand *command)
{
    static symbol *const push = gensym("##pushsubmenu##"), *const pop = gensym("##popsubmenu##"),
                         *const separator = gensym("-");
    symbol *enumeration = jcommand_getenummessage(command);
    symbol *name = jcommand_getname(command);
    long count = 0, keep = 0;
    symbol **names = nullptr, **shortcuts = nullptr, **headers = nullptr;
    t_jsurface **images = nullptr;
    object_method(view, enumeration, enumeration, box, &count, &names, &images, &shortcuts, &headers, &keep);
    // Apart from the flag, item id 3 gives 0x30000 and its entry 5 gives 0x30005. popupAction
    // recovers the 3 by shifting, and the low 16 bits give the entry back.
    const long base = (itemIdOf(item) << 16) | kEnumeratedItem;
    const bool ownSubmenu = jcommand_getflags(command) & JCOMMAND_FLAG_OWN_SUBMENU;
    char headerColour[256];
    std::snprintf(headerColour, sizeof headerColour, "%s_header", name ? name->name : "");

    std::vector<Level> stack;
    Level current{popupMenu, 0, nullptr};
    if (ownSubmenu) {
        stack.push_back(current);
        current = {new_popup("patcher_circle_fill"), 0, nullptr};
    }
    // The submenus opened by the enumeration lie above this depth; a finished one joins its parent when
    // it got items, under its header text, and is dropped otherwise.
    const size_t bottom = ownSubmenu ? 1u : 0u;
    const auto closeSubmenu = [&stack, &current] {
        const Level finished = current;
        current = stack.back();
        stack.pop_back();
        // An empty submenu does not raise its parent's count, so a chain of nested empty submenus
        // disappears as a whole.
        if (finished.items > 0) {
            jpopupmenu_addsubmenu(current.menu, finished.title, finished.menu, 0);
            ++current.items;
        }
        jpopupmenu_destroy(finished.menu);
    };
    long opened = 0;
    for (long i = 0; names && i < count; ++i) {
        symbol *entry = names[i];
        // A null entry is passed over but still uses up its position, which keeps the later ids in
        // step with the view's list.
        if (!entry)
            continue;
        if (entry == separator) {
            jpopupmenu_addseparator(current.menu);
        } else if (entry == push) {
            const char *title = headers && headers[opened] ? headers[opened]->name : "";
            ++opened;
            stack.push_back(current);
            current = {new_popup(headerColour), 0, title};
            jpopupmenu_addheader(current.menu, title);
        } else if (entry == pop) {
            // A closing marker without an open submenu is ignored. Without this test it would take
            // the command's own parent level off the stack, or read from an empty one.
            if (stack.size() > bottom)
                closeSubmenu();
        } else {
            const char *text = entry->name;
            // A leading "(" disables the entry and a leading "!" ticks it, so "(Cut" appears as a
            // disabled "Cut". One such character is taken off.
            const bool disabled = text[0] == '(', checked = text[0] == '!';
            if (disabled || checked)
                ++text;
            const int id = static_cast<int>(base | i);
            t_jsurface *image = images ? images[i] : nullptr;
            symbol *shortcut = shortcuts ? shortcuts[i] : nullptr;
            jpopupmenu_additemwithshortcut(current.menu, id, text, nullptr, checked, disabled, image, nullptr,
                                           shortcut ? shortcut->name : nullptr);
            itemTable[id] = command;
            ++current.items;
            if (image && !keep)
                jgraphics_surface_destroy(image);
        }
    }
    // Submenus left open are closed as if their ends had been given.
    while (stack.size() > bottom)
        closeSubmenu();
    // The count is read before the parent menu becomes current again. It covers this command
    // alone, since its level started at 0.
    bool added = current.items > 0;
    if (ownSubmenu) {
        const Level submenu = current;
        current = stack.back();
        symbol *label = jcommand_getlabel(command);
        if (submenu.items > 0)
            jpopupmenu_addsubmenu(current.menu, label ? label->name : "", submenu.menu, 0);
        jpopupmenu_destroy(submenu.menu);
    }
    // With keep set the arrays and images stay with the view. Otherwise they are given up to this
    // method, which frees the arrays once the last id and image have been used.
    if (!keep) {
        sysmem_freeptr(names);
        sysmem_freeptr(images);
        sysmem_freeptr(shortcuts);
    }
    // The headers outlive this method: they wait under the command's name until
    // sendPopupResultMesssage passes them on with the result.
    if (headers && name)
        hashtab_storeflags(submenuNames, name, reinterpret_cast<object *>(headers), 4);
    return added;
}

void PostCircularMenu::popup()
{
    if (!popupMenu) {
        jpopupmenu_setitemcallback(nullptr, nullptr);
        return;
    }
    // The call returns when the menu has closed, and 0 means that nothing was chosen.
    const int result = jpopupmenu_popup_centered(popupMenu, {x, y}, 0);
    jpopupmenu_setitemcallback(nullptr, nullptr);
    // Tracking ends before the command runs, so the view hears that the highlight is gone first.
    if (trackedItem)
        endTracking();
    if (result != 0)
        popupAction(menuModel, box, popupMenu, result, submenuNames, view, locked);
    // The table has to last through popupAction, which looks up the headers in it. Clearing the
    // pointer keeps the destructor from freeing it a second time.
    object_free(submenuNames);
    submenuNames = nullptr;
}

void PostCircularMenu::itemCallback(void *menu, const char *text, int id, int enabled, int ticked, int)
{
    if (menu)
        static_cast<PostCircularMenu *>(menu)->doItemCallback(text, id, enabled, ticked);
}

void PostCircularMenu::doItemCallback(const char *text, int id, int enabled, int ticked)
{
    static symbol *const enumitemtrack = gensym("enumitemtrack");
    // Moving between enumerated items sends a new message of six atoms without an end in between.
    // Reaching anything else, such as a plain command or an item without text, ends the tracking
    // with the shorter message.
    if (text && text[0] && id != 0 && id != kUntrackedItem && (id & kEnumeratedItem)) {
        const auto found = itemTable.find(id);
        t_jcommand *command = found != itemTable.end() ? found->second : nullptr;
        atom av[6];
        atom_setsym(av, command ? jcommand_getname(command) : _common_symbols->s_empty);
        atom_setobj(av + 1, box);
        atom_setsym(av + 2, gensym(text));
        atom_setlong(av + 3, id & 0xffff);
        atom_setlong(av + 4, enabled);
        atom_setlong(av + 5, ticked);
        tell_view(view, enumitemtrack, 6, av);
        trackedItem = id;
        trackedCommand = command;
        return;
    }
    if (trackedItem)
        endTracking();
}

void PostCircularMenu::endTracking()
{
    static symbol *const enumitemtrack = gensym("enumitemtrack");
    atom av[2];
    atom_setsym(av, trackedCommand ? jcommand_getname(trackedCommand) : _common_symbols->s_empty);
    atom_setobj(av + 1, box);
    // The command's name has been read by now, and the state is cleared before the view is told,
    // so a callback arriving during that message finds nothing tracked and does not send a second
    // end.
    trackedItem = 0;
    trackedCommand = nullptr;
    tell_view(view, enumitemtrack, 2, av);
}

void PostCircularMenu::popupAction(t_jmenu *model, object *box, t_jpopupmenu *popup, int result,
                                   _hashtab *submenuNames, object *view, bool)
{
    // The flag is cleared before the shift, and the unsigned type keeps a set top bit from being
    // spread over the id.
    const long modelId = static_cast<long>(static_cast<unsigned>(result & ~kEnumeratedItem) >> 16);
    const long count = jmenu_itemcount(model);
    for (long position = 0; position < count; ++position) {
        t_jmenuitem *item = jmenu_getitem(model, position);
        if (jmenuitem_getkind(item) == JMENUITEM_SEPARATOR || jmenuitem_getid(item) != modelId)
            continue;
        t_jcommand *command = jmenuitem_getcommand(item);
        char *text = nullptr;
        if (popup) {
            // For a command with its own submenu the top level is skipped in the search, since its
            // entries were added one level down.
            if (jcommand_getflags(command) & JCOMMAND_FLAG_OWN_SUBMENU)
                getSubmenuItemText(result, *popup, &text);
            else
                getItemText(result, *popup, &text);
        }
        // The text block now belongs to the called method. It may be null, which is sent on as an
        // empty symbol.
        sendPopupResultMesssage(box, view, result, submenuNames, text, command);
        return;
    }
    cpost("no menu item found %ld %d\n", modelId, result & 0xffff);
}

bool PostCircularMenu::getItemText(int id, const juce::PopupMenu &menu, char **out)
{
    return out && find_text(id, menu, false, out);
}

bool PostCircularMenu::getSubmenuItemText(int id, const juce::PopupMenu &menu, char **out)
{
    return out && find_text(id, menu, true, out);
}

void PostCircularMenu::sendPopupResultMesssage(object *box, object *view, int result, _hashtab *submenuNames,
                                               char *text, t_jcommand *command)
{
    static symbol *const vorl = gensym("vorl");
    symbol *name = jcommand_getname(command);
    object *headers = nullptr;
    if (submenuNames && name)
        hashtab_lookup(submenuNames, name, &headers);
    atom av[4];
    atom_setlong(av, result & 0xffff);
    atom_setsym(av + 1, text ? gensym(text) : _common_symbols->s_empty);
    atom_setobj(av + 2, box);
    atom_setobj(av + 3, headers);
    // The block can go at this point because gensym keeps its own copy of the characters. It is
    // freed even when no receiver is found below.
    sysmem_freeptr(text);
    // A command aimed at "vorl" goes to the object bound to that symbol, and any other goes to the
    // view. If nothing is bound there, the result is dropped without a message.
    object *receiver = jcommand_gettarget(command) == vorl ? static_cast<object *>(vorl->thing) : view;
    if (receiver && name)
        object_method_typed(receiver, name, 4, av, nullptr);
}

}  // namespace vorl::views
