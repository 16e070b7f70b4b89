// port_menu.cpp: the port menus' items, ticks and choices, shown as a popup at the pointer or listed
// for a box's context menu.
#include "views/midisetup/port_menu.h"

#include <cstring>

#include "prefs/translation/translation.h"
#include "vorl/jmouse.h"
#include "vorl/jpopupmenu.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"

namespace vorl::views::midisetup {

namespace {

// The ports of the direction not marked deleted, in list order.
std::vector<midiportinfo *> listed_ports(long input)
{
    std::vector<midiportinfo *> ports;
    if (!sysmidi_getinstance())
        return ports;
    midiportinfo **block = nullptr;
    const long count = sysmidi_getindexedports(input, &block);
    if (block)
        ports.assign(block, block + count);
    sysmem_freeptr(block);
    return ports;
}

// A port's label: its name, with " (disabled)" when it is off, held to 512 bytes.
std::string port_label(const midiportinfo *port)
{
    std::string label = port->name ? port->name->name : "";
    if (!sysmidi_portenabled(port))
        label += str_tr(" (disabled)");
    if (label.size() > 511)
        label.resize(511);
    return label;
}

bool names_all_devices(const char *class_name)
{
    return class_name && (!std::strcmp(class_name, "sysexin") || !std::strcmp(class_name, "xmidiin"));
}

}  // namespace

PortMenu build_port_menu(const char *class_name, long flags, midiportinfo *current, long input)
{
    PortMenu menu;
    const std::vector<midiportinfo *> ports = listed_ports(input);
    if (ports.empty())
        return menu;
    if (flags & portmenu_hasnone) {
        menu.items.push_back({PortMenuItem::none_item, str_tr("None")});
        menu.items.push_back({PortMenuItem::separator_item, "-"});
    }
    if (input && !(flags & portmenu_noall)) {
        menu.has_all = true;
        menu.items.push_back(
            {PortMenuItem::all_item, str_tr(names_all_devices(class_name) ? "All Devices" : "All Devices by Channel")});
        menu.items.push_back({PortMenuItem::separator_item, "-"});
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        menu.items.push_back({PortMenuItem::port_item, port_label(ports[i]), ports[i]});
        if (ports[i] == current)
            menu.current = static_cast<long>(i);
    }
    // The tick: the current port; else "None" when it is the current choice, or in a menu without the
    // all-devices item; else the all-devices item.
    PortMenuItem::Kind ticked = PortMenuItem::port_item;
    if (menu.current < 0)
        ticked = (flags & portmenu_noneiscurrent) || !menu.has_all ? PortMenuItem::none_item : PortMenuItem::all_item;
    for (PortMenuItem &item : menu.items)
        item.ticked = item.kind == ticked && (ticked != PortMenuItem::port_item || item.port == current);
    return menu;
}

long apply_port_choice(const PortMenu &menu, long position, midiportinfo **port)
{
    if (position < 0 || position >= static_cast<long>(menu.items.size()))
        return 0;
    const PortMenuItem &item = menu.items[static_cast<size_t>(position)];
    switch (item.kind) {
    case PortMenuItem::none_item:
        *port = nullptr;
        return -1;
    case PortMenuItem::all_item:
        *port = nullptr;
        return 1;
    case PortMenuItem::port_item:
        *port = item.port;
        return 1;
    default:
        return 0;
    }
}

}  // namespace vorl::views::midisetup

namespace {

using vorl::views::midisetup::PortMenu;
using vorl::views::midisetup::PortMenuItem;

// Shows the menu with its left edge 50 pixels left of the pointer and the ticked port near it.
long port_dialog(symbol *class_name, long flags, midiportinfo **port, long input)
{
    if (!port)
        return 0;
    const PortMenu menu =
        vorl::views::midisetup::build_port_menu(class_name ? class_name->name : nullptr, flags, *port, input);
    if (menu.items.empty())
        return 0;
    t_jpopupmenu *popup = jpopupmenu_create();
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const PortMenuItem &item = menu.items[i];
        if (item.kind == PortMenuItem::separator_item)
            jpopupmenu_addseparator(popup);
        else
            jpopupmenu_additem(popup, static_cast<int>(i + 1), item.text.c_str(), nullptr, item.ticked ? 1 : 0, 0,
                               nullptr);
    }
    int mx = 0, my = 0;
    jmouse_getposition_global(&mx, &my);
    double top = my;
    if (menu.current >= 0)
        top -= 12.0 * static_cast<double>(menu.current) + (menu.has_all ? 12.0 : 0.0);
    const int chosen = jpopupmenu_popup(popup, t_pt{mx - 50.0, top}, 0);
    jpopupmenu_destroy(popup);
    return chosen > 0 ? vorl::views::midisetup::apply_port_choice(menu, chosen - 1, port) : 0;
}

}  // namespace

long sysmidi_inputdialog(symbol *class_name, long flags, midiportinfo **port)
{
    return port_dialog(class_name, flags, port, 1);
}

long sysmidi_outputdialog(symbol *class_name, long flags, midiportinfo **port)
{
    return port_dialog(class_name, flags, port, 0);
}

void sysmidi_listportitems(long flags, midiportinfo *current, long input, long *count, symbol ***items)
{
    *count = 0;
    *items = nullptr;
    const PortMenu menu = vorl::views::midisetup::build_port_menu(nullptr, flags, current, input);
    if (menu.items.empty())
        return;
    *items = static_cast<symbol **>(sysmem_newptr(static_cast<long>((menu.items.size() + 1) * sizeof(symbol *))));
    if (!*items)
        return;
    (*items)[(*count)++] = gensym("-");
    for (const PortMenuItem &item : menu.items) {
        // The context menu always names the all-devices item by channel.
        const std::string text = item.kind == PortMenuItem::all_item ? str_tr("All Devices by Channel") : item.text;
        (*items)[(*count)++] = gensym(((item.ticked ? "!" : "") + text).c_str());
    }
}
