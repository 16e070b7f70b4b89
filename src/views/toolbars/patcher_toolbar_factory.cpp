// patcher_toolbar_factory.cpp: choosing a toolbar's definition, its item ids, making its items, and
// refreshing their states.
#include "views/toolbars/patcher_toolbar_factory.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"

namespace vorl::views {

namespace {

// Indexed by Position; the bottom toolbar's place is plain "toolbar".
const char *const kGroupPlaces[] = {"toolbar", "toptoolbar", "lefttoolbar", "righttoolbar"};

}  // namespace

// Returns 0 for an ordinary or null name. Callers rely on 0 being no item's id: entries are
// numbered from 1 and JUCE's special ids are negative.
int PatcherToolbarItemFactory::idForSeparator(symbol *name)
{
    const std::string_view n = name ? name->name : "";
    if (n == "-")
        return separatorBarId;
    if (n == " ")
        return spacerId;
    if (n == "--")
        return flexibleSpacerId;
    if (n == ":")
        return kSpacerId;
    return 0;
}

PatcherToolbarItemFactory::PatcherToolbarItemFactory(PatcherToolbarComponent &owner, symbol *toolbarId, int where)
    : toolbar(owner), position(where)
{
    // A toolbar group names a separate definition for each edge. When the id names no group, it is
    // taken as the name of a single toolbar, which goes to the bottom edge only.
    if (t_jtoolbargroup *group = toolbarId ? jtoolbargroup_lookup(toolbarId) : nullptr)
        definitionName = jtoolbargroup_get(group, gensym(kGroupPlaces[position]));
    else if (position == PatcherToolbarComponent::bottom)
        definitionName = toolbarId;
    t_jtoolbar *definition = definitionName ? jtoolbar_lookup(definitionName) : nullptr;
    jtoolbar_funall(
        definition,
        [](t_jtoolbaritem *item, void *list) { static_cast<std::vector<t_jtoolbaritem *> *>(list)->push_back(item); },
        &entries);
}

void PatcherToolbarItemFactory::getDefaultItemSet(juce::Array<int> &ids)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const int separator = idForSeparator(jtoolbaritem_getentryname(entries[i]));
        // An entry's id is its index plus 1, and separators still use up an index. Entries A, "-",
        // B give 1, separatorBarId, 3, so entryForId(3) finds B at index 2.
        ids.add(separator != 0 ? separator : static_cast<int>(i) + 1);
    }
}

void PatcherToolbarItemFactory::getAllToolbarItemIds(juce::Array<int> &ids)
{
    bool occurs[4] = {false, false, false, false};
    constexpr int kinds[4] = {separatorBarId, spacerId, flexibleSpacerId, kSpacerId};
    for (size_t i = 0; i < entries.size(); ++i) {
        const int separator = idForSeparator(jtoolbaritem_getentryname(entries[i]));
        if (separator == 0)
            ids.add(static_cast<int>(i) + 1);
        for (int k = 0; k < 4; ++k)
            occurs[k] = occurs[k] || separator == kinds[k];
    }
    // Each kind of separator in use is listed once, after the ordinary items. The same A, "-", B
    // gives 1, 3, separatorBarId.
    for (int k = 0; k < 4; ++k)
        if (occurs[k])
            ids.add(kinds[k]);
}

t_jtoolbaritem *PatcherToolbarItemFactory::entryForId(int itemId) const
{
    return itemId >= 1 && itemId <= static_cast<int>(entries.size()) ? entries[static_cast<size_t>(itemId - 1)]
                                                                      : nullptr;
}

// JUCE makes its own separator and spacers without asking the factory, so only the small spacer
// and the entries are handled here. The toolbar owns the returned item, and null adds none.
juce::ToolbarItemComponent *PatcherToolbarItemFactory::createItem(int itemId)
{
    if (itemId == kSpacerId)
        return new Spacer;
    if (t_jtoolbaritem *entry = entryForId(itemId))
        return new PatcherToolbarItemComponent(toolbar, itemId, entry);
    return nullptr;
}

void PatcherToolbarItemFactory::updateToolbar()
{
    object *view = toolbar.getActivePatcherview();
    const bool active = toolbar.isWindowActive();
    for (int i = 0; i < toolbar.getNumItems(); ++i) {
        t_jtoolbaritem *entry = entryForId(toolbar.getItemId(i));
        if (!entry)
            continue;
        // These defaults leave an entry enabled and unchecked if the status call sets neither
        // value. An inactive window disables it regardless.
        long check = 0, enable = 1;
        jtoolbaritem_getstatus(entry, view, &check, &enable);
        juce::ToolbarItemComponent *item = toolbar.getItemComponent(i);
        item->setEnabled(active && enable != 0);
        if (auto *patcherItem = dynamic_cast<PatcherToolbarItemComponent *>(item))
            patcherItem->refreshState(check != 0, view);
    }
}

// The small spacer.

PatcherToolbarItemFactory::Spacer::Spacer() : juce::ToolbarItemComponent(kSpacerId, {}, false) {}

bool PatcherToolbarItemFactory::Spacer::getToolbarItemSizes(int depth, bool, int &preferred, int &minimum,
                                                            int &maximum)
{
    // For a depth of 34, a quarter is 8.5, rounded to 9, and the spacer may shrink to 4; on the
    // customisation palette it prefers 17. At small depths the minimum follows the quarter, so it
    // does not exceed the preferred size.
    const int quarter = static_cast<int>(std::lround(depth * 0.25));
    preferred = maximum = getEditingMode() == editableOnPalette ? depth / 2 : quarter;
    minimum = std::min(quarter, 4);
    return true;
}

}  // namespace vorl::views
