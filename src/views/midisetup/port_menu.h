// port_menu.h: the menus that pick a MIDI object's port: the popup of ports of one direction shown at
// the pointer, and the same choices as items of a box's context menu. Flag bit 0 leaves out the
// all-devices item, bit 1 adds "None", bit 2 says that "None" is the current choice.
#pragma once

#include <string>
#include <vector>

#include "vorl/midipacket.h"
#include "vorl/object.h"

namespace vorl::views::midisetup {

enum : long { portmenu_noall = 1, portmenu_hasnone = 2, portmenu_noneiscurrent = 4 };

// One entry of a port menu.
struct PortMenuItem {
    enum Kind { none_item, all_item, port_item, separator_item } kind;
    std::string text;
    midiportinfo *port = nullptr;  // for port items
    bool ticked = false;
};

struct PortMenu {
    std::vector<PortMenuItem> items;
    // The current port's position among the ports listed, -1 when none of them is current.
    long current = -1;
    bool has_all = false;
};

// The menu for the class (whose name picks the all-devices label), the flags and the current port over
// the ports of the direction not marked deleted; empty when there is no manager or no such port.
PortMenu build_port_menu(const char *class_name, long flags, midiportinfo *current, long input);
// What a choice of the item at that position does: 0 for none (a separator, or out of range); -1 for
// "None", the port becoming none; 1 for the all-devices item (the port none) or a port item.
long apply_port_choice(const PortMenu &menu, long position, midiportinfo **port);

}  // namespace vorl::views::midisetup

// The popup of input or output ports at the pointer: 0 when cancelled (or nothing to show), -1 for
// "None", 1 for a choice, which *port then holds (none for the all-devices item).
long sysmidi_inputdialog(symbol *class_name, long flags, midiportinfo **port);
long sysmidi_outputdialog(symbol *class_name, long flags, midiportinfo **port);
// The context-menu items for a box: "-", then the choices, the current one marked with a leading "!";
// *items is a block of count symbols the caller frees with sysmem_freeptr (null when count is 0).
void sysmidi_listportitems(long flags, midiportinfo *current, long input, long *count, symbol ***items);
