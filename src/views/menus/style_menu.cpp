// style_menu.cpp: the style menu over the style library.
#include "views/menus/style_menu.h"

#include <vector>

#include "prefs/styles/style_values.h"

namespace {

std::vector<symbol *> style_names() { return vorl::prefs::local_style_names(nullptr); }

}  // namespace

t_jpopupmenu *style_getmenu(void *, symbol *current, long, long *ticked, long *extra)
{
    const std::vector<symbol *> names = style_names();
    if (ticked)
        *ticked = -1;
    if (extra)
        *extra = 0;
    if (names.empty())
        return nullptr;
    t_jpopupmenu *menu = jpopupmenu_create();
    for (size_t i = 0; i < names.size(); ++i) {
        const bool on = names[i] == current;
        jpopupmenu_additem(menu, static_cast<int>(i + 1), names[i]->name, nullptr, on ? 1 : 0, 0, nullptr);
        if (on && ticked)
            *ticked = static_cast<long>(i);
    }
    return menu;
}

void style_handlemenu(void *, long id, symbol **name)
{
    const std::vector<symbol *> names = style_names();
    if (name && id >= 1 && static_cast<size_t>(id) <= names.size())
        *name = names[static_cast<size_t>(id - 1)];
}
