// midicommon_ui.cpp: the port menus of the MIDI objects: a double click pops up the ports of the
// object's direction, and the box's context menu lists them; a choice sets the object's port, port
// number, letter and all-devices mode and touches its "name" so that its observers follow.
#include "views/midisetup/midisetup.h"

#include "kernel/base/method_cast.h"
#include "objects/midi/midicommon.h"
#include "views/midisetup/port_menu.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

using vorl::objects::midi::t_midicommon;
using vorl::views::midisetup::portmenu_hasnone;
using vorl::views::midisetup::portmenu_noall;
using vorl::views::midisetup::portmenu_noneiscurrent;

void take(t_midicommon *x, midiportinfo *port)
{
    x->port = port;
    x->port_id = port ? port->id + 1 : 0;
    if (port) {
        x->letter = port->abbrev;
        x->all_ports = 0;
    }
}

// No port: "None" (all_devices false) or every device; "midiin" and "midiout" know no all-devices mode.
void take_none(t_midicommon *x, bool all_devices)
{
    take(x, nullptr);
    x->letter = 0;
    x->all_ports = all_devices && !x->raw ? 1 : 0;
}

// "None" always; current unless the object has a port or takes every device; no all-devices item for
// "midiin" and "midiout".
long menu_flags(const t_midicommon *x)
{
    long flags = portmenu_hasnone;
    if (!x->port && x->all_ports != 1)
        flags |= portmenu_noneiscurrent;
    if (x->raw)
        flags |= portmenu_noall;
    return flags;
}

void midicommon_dblclick(t_midicommon *x)
{
    if (x->plug)
        return;
    const long flags = menu_flags(x);
    midiportinfo *port = x->port;
    symbol *name = object_classname(x);
    const long chosen =
        x->input ? sysmidi_inputdialog(name, flags, &port) : sysmidi_outputdialog(name, flags, &port);
    if (chosen == 0)
        return;
    if (port)
        take(x, port);
    else
        take_none(x, chosen == 1);
    object_attr_touch(x, gensym("name"));
}

void midicommon_enumerate(t_midicommon *x, long *count, symbol ***items)
{
    if (!count || !items)
        return;
    *count = 0;
    *items = nullptr;
    if (x->plug)
        return;
    sysmidi_listportitems(menu_flags(x), x->port, x->input, count, items);
}

// The index into the listed items: 1 "None", 3 the all-devices item (not in "midiin" and "midiout"),
// then the ports from 3 ("midiin", "midiout") or 5.
void midicommon_itemchosen(t_midicommon *x, long index)
{
    if (x->plug)
        return;
    if (index == 1 || (index == 3 && !x->raw))
        take_none(x, index == 3);
    const long position = index - (x->raw ? 3 : 5);
    midiportinfo *port = position >= 0 ? sysmidi_indextoport(position, x->input) : nullptr;
    take(x, port);
    object_attr_touch(x, gensym("name"));
}

}  // namespace

void midicommon_ui_initclass(vorlclass *c)
{
    if (!c)
        return;
    using vorl::as_method;
    class_replacemethod(c, as_method(midicommon_dblclick), "dblclick", AT_DIRECT, 0);
    class_replacemethod(c, as_method(midicommon_enumerate), "objectspecific_enumerate", AT_DIRECT, 0);
    class_replacemethod(c, as_method(midicommon_itemchosen), "objectspecific_itemchosen", AT_DIRECT, 0);
}
