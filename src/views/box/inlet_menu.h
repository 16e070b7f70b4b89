// inlet_menu.h: the menu of a box's inlet (a context click on an inlet of a patcher that offers quick
// reference): a popup built from the menu model the patcher names ("inletmenuname", else
// "boxinletmenu"). Each command of the model enumerates its items for the box through the patcher
// view, under a header of the command's label; the chosen item goes back to the command's target as the
// command's message, with the item's index, its text, the box and the command's header texts.
#pragma once

#include <set>

#include "vorl/hashtab.h"
#include "vorl/jpopupmenu.h"
#include "vorl/menu.h"
#include "vorl/object.h"

namespace vorl::views {

// The commands enumerate as for the circular box menu (circular_menu.h), without submenus; the chosen
// item goes through the circular menu's action.
class InletMenu {
public:
    // Model item k gets the id 500 + k; its items ((500 + k) << 16) | their index | the enumerated bit.
    static constexpr int kFirstModelId = 500;

    // Builds the popup for the box in the view; empty when the patcher's model is missing.
    InletMenu(object *box, object *view);
    ~InletMenu();
    InletMenu(const InletMenu &) = delete;
    InletMenu &operator=(const InletMenu &) = delete;

    t_jpopupmenu *getPopup() const { return popup; }
    int getItemCount() const { return static_cast<int>(ids.size()); }
    // Sends the chosen item's message; false (and nothing sent) for an id the menu does not hold.
    bool choose(int id) const;
    // Shows the popup above the box and runs what is chosen.
    void show() const;

private:
    void addCommand(t_jmenuitem *item, t_jcommand *command, int position);

    object *box;
    object *view;
    t_jmenu *model = nullptr;
    t_jpopupmenu *popup = nullptr;
    // Per command name, the header texts its enumeration gave.
    _hashtab *submenuNames = nullptr;
    std::set<int> ids;
};

}  // namespace vorl::views
