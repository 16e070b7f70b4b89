// jm.h: the native menu record behind the system menu layer: a title and items, each with its text,
// command id, enable, check and header marks and submenu. The menu bar and the popups show
// these records; tests read them to see what a menu looks like.
#pragma once

#include <string>
#include <vector>

#include "vorl/menu.h"

// Submenus nest at most this deep, and a menu with its submenus shows at most this many items (a
// submenu counted at every place it shows), so that every walk over menus ends and stays small.
inline constexpr int kSubmenuNestingLimit = 16;
inline constexpr size_t kShownItemLimit = 65536;

struct _jm {
    struct Item {
        std::string text;
        long id = 0;
        bool enabled = true;
        bool checked = false;
        bool header = false;
        t_jm *submenu = nullptr;

        bool is_separator() const { return text == "-"; }
    };

    std::string title;
    std::vector<Item> items;
    object *reference = nullptr;

    // Whether the menu is this one or lies among its submenus, however deep.
    bool reaches(const _jm *menu) const;

    // The item at a 1-based index, or null past either end.
    Item *at(long index)
    {
        return index >= 1 && index <= static_cast<long>(items.size()) ? &items[static_cast<size_t>(index - 1)]
                                                                       : nullptr;
    }
};
