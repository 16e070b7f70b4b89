// jpopupmenu_hover.h: the program's one hover callback of popup menus, and the watch a placement keeps
// while its menu is open. The toolkit's menus tell nobody which item is highlighted, but the menu's
// look paints that item highlighted, so the look reports each highlighted item it paints and the
// first paint of a newly highlighted item calls the callback.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jpopupmenu.h"

class JPopupMenuCallback {
public:
    // Made on first use, kept until exit.
    static JPopupMenuCallback &instance();
    void set(t_jpopupmenu_itemcallback fn, void *data);
    void mouseOverMenuItem(const juce::String &text, int id, bool enabled, bool ticked, bool separator,
                           juce::Component *component);

private:
    JPopupMenuCallback() = default;
    t_jpopupmenu_itemcallback fn_ = nullptr;
    void *data_ = nullptr;
};

namespace vorl::views {

// Open while a placement shows its menu: only then do highlighted items reach the callback. Menus
// shown inside a hover call (the callback may open one) nest.
class MenuHoverWatch {
public:
    MenuHoverWatch();
    ~MenuHoverWatch();
    MenuHoverWatch(const MenuHoverWatch &) = delete;
    MenuHoverWatch &operator=(const MenuHoverWatch &) = delete;

private:
    const void *outerItem_;
};

// The look paints this item highlighted.
void menu_item_painted_highlighted(const juce::PopupMenu::Item &item);

}  // namespace vorl::views
