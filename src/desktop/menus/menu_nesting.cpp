// menu_nesting.cpp: the shape every menu keeps, so that the walks over submenus (updating, converting
// for the toolkit, gathering command ids) end and stay small: no menu holds itself, however deep,
// submenus nest at most kSubmenuNestingLimit deep, and a menu with its submenus shows at most
// kShownItemLimit items. A submenu that would break that is refused where it is added. The walks
// remember what they have seen, since one submenu may show in many places.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"

namespace vorl::desktop::menus {

namespace {

std::vector<const t_jmenu *> submenus_of(const t_jmenu *menu)
{
    std::vector<const t_jmenu *> below;
    for (const t_jmenuitem *item : menu->d.items)
        if (item->d.kind == JMENUITEM_SUBMENU && item->d.submenu)
            below.push_back(item->d.submenu);
    return below;
}

bool holds(const t_jmenu *from, const t_jmenu *target, std::unordered_set<const t_jmenu *> &seen)
{
    if (from == target)
        return true;
    if (!seen.insert(from).second)
        return false;
    for (const t_jmenu *submenu : submenus_of(from))
        if (holds(submenu, target, seen))
            return true;
    return false;
}

// The menus that show it, through their submenu items.
std::vector<const t_jmenu *> showers_of(const t_jmenu *menu)
{
    std::vector<const t_jmenu *> above;
    for (const t_jmenuitem *shower : menu->d.shown_by)
        if (shower->d.menu && shower->d.submenu == menu)
            above.push_back(shower->d.menu);
    return above;
}

// The levels of menus that follow from the menu a step at a time (its submenus, or the menus that show
// it): 0 without any, counted no further than past the limit.
template <class Steps>
int levels(const t_jmenu *menu, Steps steps, int depth, std::unordered_map<const t_jmenu *, int> &known)
{
    if (depth > kSubmenuNestingLimit)
        return 0;
    if (const auto found = known.find(menu); found != known.end())
        return found->second;
    int count = 0;
    for (const t_jmenu *next : steps(menu))
        count = std::max(count, 1 + levels(next, steps, depth + 1, known));
    return known[menu] = count;
}

// The items the menu shows with its submenus', counted no further than the limit.
size_t shown_items(const t_jmenu *menu, int depth, std::unordered_map<const t_jmenu *, size_t> &known)
{
    if (depth > kSubmenuNestingLimit)
        return 0;
    if (const auto found = known.find(menu); found != known.end())
        return found->second;
    size_t count = menu->d.items.size();
    for (const t_jmenu *submenu : submenus_of(menu)) {
        if (count > kShownItemLimit)
            break;
        count += shown_items(submenu, depth + 1, known);
    }
    return known[menu] = std::min(count, kShownItemLimit + 1);
}

}  // namespace

std::string submenu_refused(const t_jmenu *menu, const t_jmenu *submenu)
{
    std::unordered_set<const t_jmenu *> seen;
    if (holds(submenu, menu, seen))
        return "it would hold itself";
    std::unordered_map<const t_jmenu *, int> above, below;
    if (levels(menu, showers_of, 0, above) + 1 + levels(submenu, submenus_of, 0, below) > kSubmenuNestingLimit)
        return "submenus would nest more than " + std::to_string(kSubmenuNestingLimit) + " deep";
    std::unordered_map<const t_jmenu *, size_t> shown;
    if (shown_items(menu, 0, shown) + 1 + shown_items(submenu, 0, shown) > kShownItemLimit)
        return "it would show more than " + std::to_string(kShownItemLimit) + " items";
    return {};
}

}  // namespace vorl::desktop::menus
