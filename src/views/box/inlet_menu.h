// inlet_menu.h: the menu of a box's inlet (a context click on an inlet of a patcher that offers quick
// reference): a popup built from the menu model the patcher names ("inletmenuname", else
// "boxinletmenu"). Each command of the model enumerates its items for the box through the patcher
// view, under a header of the command's label; the chosen item goes back to the command's target as the
// command's message, with the item's index, its text, the box and the command's header texts.
#pragma once

#include <map>
#include <string>

#include "vorl/jpopupmenu.h"
#include "vorl/menu.h"
#include "vorl/object.h"

namespace vorl::views {

class InletMenu {
public:
    // Item ids: ((500 + the model item's position) << 16) | the item's index | this bit.
    static constexpr int kEnumeratedBit = 0x40000000;
    static constexpr int kFirstModelId = 500;

    // Builds the popup for the box in the view; empty when the patcher's model is missing.
    InletMenu(object *box, object *view);
    ~InletMenu();
    InletMenu(const InletMenu &) = delete;
    InletMenu &operator=(const InletMenu &) = delete;

    t_jpopupmenu *getPopup() const { return popup; }
    int getItemCount() const { return static_cast<int>(items.size()); }
    // Sends the chosen item's message (nothing for 0 or an id the menu does not hold); false when the
    // id is unknown.
    bool choose(int id) const;
    // Shows the popup above the box and runs what is chosen.
    void show() const;

private:
    struct Item {
        t_jcommand *command;
        std::string text;
    };
    void addCommand(t_jcommand *command, int position);

    object *box;
    object *view;
    t_jpopupmenu *popup = nullptr;
    std::map<int, Item> items;
    // Per command, the header texts its enumeration gave (owned by the view that gave them).
    std::map<t_jcommand *, object *> headers;
};

}  // namespace vorl::views
