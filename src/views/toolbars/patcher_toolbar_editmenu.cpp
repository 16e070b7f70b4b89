// patcher_toolbar_editmenu.cpp: the toolbar's edit menu, with which a user removes the clicked item,
// adds items the patcher hides, saves the patcher's toolbar as the default for its kind of patcher, or
// takes the patcher's changes back.
#include <algorithm>
#include <string_view>

#include "desktop/string_tr.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_factory.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/jpopupmenu.h"
#include "vorl/message.h"

namespace vorl::views {

namespace {

_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

symbol *sym(const char *name) { return gensym(name); }

juce::String label_of(t_jtoolbaritem *entry)
{
    static symbol *const getlabel = gensym("getlabel");
    auto *label = static_cast<symbol *>(object_method(entry, getlabel));
    return label ? juce::String::fromUTF8(label->name) : juce::String();
}

// Accepts null, for a click that hit no item. An entry is fixed in place either by its name being
// in the "permanent" command group or by its command carrying the permanent flag.
bool removable(PatcherToolbarItemComponent *item)
{
    t_jtoolbaritem *entry = item ? item->getDefinition() : nullptr;
    symbol *name = entry ? jtoolbaritem_getentryname(entry) : nullptr;
    if (!name || jcommandgroup_contains(gensym("permanent"), name))
        return false;
    t_jcommand *command = jtoolbaritem_getcommand(entry);
    return !(command && (jcommand_getflags(command) & PatcherToolbarItemComponent::permanentFlag));
}

}  // namespace

// Sorts this toolbar's entries by asking the view about each one. Any of the three lists may be
// null when the caller has no use for it, and the entries keep their order from the definition,
// which becomes the order in the menu.
void PatcherToolbarComponent::getItemsToAdd(std::vector<symbol *> *candidates, std::vector<symbol *> *hidden,
                                            std::vector<symbol *> *shownItems) const
{
    static symbol *const toolbarcommandvisible = gensym("toolbarcommandvisible");
    object *view = getActivePatcherview();
    if (!factory)
        return;
    const auto visible = [&](symbol *name, long checkLists) {
        // Without a view, or with one that lacks this method, no entry counts as visible and the
        // lists stay as they were passed in.
        return view && zgetfn(view, toolbarcommandvisible) &&
               object_method(view, toolbarcommandvisible, name, reinterpret_cast<void *>(checkLists)) != nullptr;
    };
    for (t_jtoolbaritem *entry : factory->getEntries()) {
        symbol *name = jtoolbaritem_getentryname(entry);
        const std::string_view n = name ? name->name : "";
        if (n == "*" || PatcherToolbarItemFactory::idForSeparator(name) != 0)
            continue;
        t_jcommand *command = jtoolbaritem_getcommand(entry);
        if (command && (jcommand_getflags(command) & PatcherToolbarItemComponent::permanentFlag))
            continue;
        // The first query, with 0, asks whether the view could show the entry at all; those that
        // pass are the candidates. The second, with 1, asks whether it shows now, which separates
        // shown entries from hidden ones.
        if (!visible(name, 0))
            continue;
        if (candidates)
            candidates->push_back(name);
        std::vector<symbol *> *list = visible(name, 1) ? shownItems : hidden;
        if (list)
            list->push_back(name);
    }
}

PatcherToolbarItemComponent *PatcherToolbarComponent::itemContaining(juce::Component *clicked) const
{
    // Climbs from the clicked component through its parents, so a control nested inside an item
    // still finds that item. Reaching the toolbar itself means that no item was hit.
    for (juce::Component *c = clicked; c && c != this; c = c->getParentComponent())
        if (auto *item = dynamic_cast<PatcherToolbarItemComponent *>(c))
            return item;
    return nullptr;
}

bool PatcherToolbarComponent::getEditMenu(PatcherToolbarItemComponent *clicked, EditMenu &menu) const
{
    object *view = getActivePatcherview();
    if (object *owner = view ? object_attr_getobj(view, gensym("owner")) : nullptr;
        owner && object_classname(owner) != gensym("zarnowner"))
        return false;
    const bool canRemove = removable(clicked);
    std::vector<symbol *> hidden, shownItems;
    getItemsToAdd(nullptr, &hidden, &shownItems);
    // With nothing to add, remove or take back there is no menu. The caller's menu is cleared only
    // after this point, so a false result leaves it untouched.
    if (hidden.empty() && shownItems.empty() && !canRemove)
        return false;
    menu = {};
    if (canRemove) {
        menu.removeLabel = label_of(clicked->getDefinition());
        menu.removeName = jtoolbaritem_getentryname(clicked->getDefinition());
    }
    menu.additions = hidden;
    // Resetting is offered only when it would change something: an item the patcher added, or one it
    // excluded.
    _jpatcher *p = as_patcher(patcher());
    menu.offersReset = jpatcher_toolbarmods_contains(p, sym("toolbarexclusions"), nullptr) ||
                       std::any_of(shownItems.begin(), shownItems.end(), [p](symbol *name) {
                           return jpatcher_toolbarmods_contains(p, sym("toolbaradditions"), name) != 0;
                       });
    return true;
}

// Ids of additions count from 1 in the order of menu.additions, and performEditMenuChoice() turns
// them back into an index. With three additions the ids are 1, 2 and 3, and a choice of 2 means
// additions[1]. They must stay below removeItem (5000) to remain distinct.
t_jpopupmenu *PatcherToolbarComponent::makeEditMenuPopup(const EditMenu &menu) const
{
    t_jpopupmenu *popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 1, 0, 11);
    const bool offersRemoval = menu.removeName && menu.removeLabel.isNotEmpty();
    if (offersRemoval) {
        const juce::String text = String_tr("Remove %s from Toolbar").replace("%s", menu.removeLabel);
        jpopupmenu_additem(popup, removeItem, text.toRawUTF8(), nullptr, 0, 0, nullptr);
        jpopupmenu_addseparator(popup);
    }
    // When only a removal is offered, its own separator already divides it from the entries below,
    // so this block is skipped to avoid a second one.
    if (!(offersRemoval && menu.additions.empty())) {
        int id = 1;
        for (symbol *name : menu.additions) {
            juce::String label = juce::String::fromUTF8(name->name);
            // The entry's label replaces the raw name when its definition is found. Comparing
            // pointers is enough because gensym gives equal names the same symbol.
            for (t_jtoolbaritem *entry : factory->getEntries())
                if (jtoolbaritem_getentryname(entry) == name)
                    label = label_of(entry);
            // The template is translated first and the label put in afterwards, so the lookup does
            // not depend on the item.
            const juce::String text = String_tr("Add %s").replace("%s", label);
            jpopupmenu_additem(popup, id++, text.toRawUTF8(), nullptr, 0, 0, nullptr);
        }
        if (!menu.additions.empty() || menu.removeName)
            jpopupmenu_addseparator(popup);
    }
    jpopupmenu_additem(popup, saveAsDefault, String_tr("Save Toolbar as Default").toRawUTF8(), nullptr, 0, 0, nullptr);
    if (menu.offersReset)
        jpopupmenu_additem(popup, resetToFactory, String_tr("Reset Toolbar to Factory Default").toRawUTF8(), nullptr,
                           0, 0, nullptr);
    return popup;
}

void PatcherToolbarComponent::showEditMenu(juce::Point<int> screen, PatcherToolbarItemComponent *clicked)
{
    EditMenu menu;
    if (!getEditMenu(clicked, menu))
        return;
    t_jpopupmenu *popup = makeEditMenuPopup(menu);
    const juce::Rectangle<int> b = getScreenBounds();
    int choice = 0;
    // The menu opens on the canvas side of the toolbar: above the bottom one, below the top one,
    // and beside the left and right ones. The click supplies the coordinate along the edge.
    switch (position) {
    case bottom:
        choice = jpopupmenu_popup_aboverect(popup, {double(screen.x), double(b.getY()), 1, 1}, 0);
        break;
    case top:
        choice = jpopupmenu_popup_belowrect(popup, {double(screen.x), double(b.getBottom()), 1, 1}, 0);
        break;
    case left:
        choice = jpopupmenu_popup_belowrect(popup, {double(b.getRight()), double(screen.y), 50, 1}, 0);
        break;
    case right:
        choice = jpopupmenu_popup_leftofpt(popup, {double(b.getX() - 2), double(screen.y)}, 0, 0);
        break;
    }
    // The popup is finished with once it has returned a number. The menu description holds symbols
    // and text rather than item components, so it stays usable when the rebuild deletes the
    // clicked item.
    jpopupmenu_destroy(popup);
    if (choice > 0)
        performEditMenuChoice(menu, choice);
}

void PatcherToolbarComponent::performEditMenuChoice(const EditMenu &menu, int choice)
{
    object *p = patcher();
    if (!p)
        return;
    // Removing and adding go to the patcher as messages, so the toolbar changes only through the
    // rebuild() at the end.
    if (choice == removeItem && menu.removeName) {
        object_method(p, gensym("excludetoolbaritem"), menu.removeName);
    } else if (choice >= 1 && choice <= static_cast<int>(menu.additions.size())) {
        object_method(p, gensym("includetoolbaritem"), menu.additions[static_cast<size_t>(choice - 1)]);
    } else if (choice == resetToFactory) {
        resetToDefault();
    } else if (choice == saveAsDefault) {
        // Saving collects the patcher's toolbar changes, not the list of items, and stores them in
        // the preferences under a key made from the patcher's class namespace.
        _dictionary *mods = dictionary_new();
        jpatcher_toolbarmods_appendtodictionary(as_patcher(p), mods);
        symbol *key = jpatcher_toolbarmods_defaultkey(object_attr_getsym(p, gensym("classnamespace")));
        dictionary_appenddictionary(simpleprefs_dictionary(), key, reinterpret_cast<object *>(mods));
    }
    rebuild();
}

void PatcherToolbarComponent::resetToDefault()
{
    std::vector<symbol *> candidates, shownItems;
    // Both lists are gathered before anything is removed, because the view's answers may change
    // with the modifications. Additions are taken back for shown entries and exclusions for every
    // candidate, hidden ones included. The items are not remade here; performEditMenuChoice() does
    // that.
    getItemsToAdd(&candidates, nullptr, &shownItems);
    _jpatcher *p = as_patcher(patcher());
    for (symbol *name : shownItems)
        jpatcher_toolbarmods_remove(p, sym("toolbaradditions"), name);
    for (symbol *name : candidates)
        jpatcher_toolbarmods_remove(p, sym("toolbarexclusions"), name);
}

}  // namespace vorl::views
