// color_cell_proxy.cpp: the colour cell's proxy object ("colorcomponentproxy" in "nobox"): it hears the
// colour well's and the popup's notifications and the click screen's press and passes them to its cell.
#include "kernel/base/method_cast.h"
#include "kernel/debug/vorldebug.h"
#include "views/dataview/color_cell.h"
#include "views/dataview/dataview_component.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

namespace {

// Raised when a proxy is made and lowered when one is freed, so colorcomponentproxy_instances()
// tells how many exist at the moment.
vorl::debug::InstanceCounter g_proxy_count{"colorcomponentproxy_instances", nullptr};

using vorl::views::ColorCustomComponent;

// The type behind data depends on the message: a fill for colorchange, a symbol for
// colorchange_dynamic, and unread for the rest.
void *proxy_notify(t_colorcomponentproxy *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const colorchange = gensym("colorchange"), *const colorchange_dynamic = gensym("colorchange_dynamic"),
                         *const popuphiding = gensym("popuphiding"),
                         *const begintransaction = gensym("colorwell_begintransaction"),
                         *const endtransaction = gensym("colorwell_endtransaction"), *const colorpopup = gensym("colorpopup");
    ColorCustomComponent *cell = x->cell;
    // Handled ahead of the null test on the cell, so the popup's end is recorded even for a proxy
    // that has no cell. Clearing the cell's pointer keeps it from using a freed popup.
    if (message == _common_symbols->s_free && object_classname(sender) == colorpopup) {
        if (cell)
            cell->popup = nullptr;
        x->popupGone = true;
    }
    if (!cell)
        return nullptr;
    if (message == colorchange) {
        // inTransaction tells the cell whether this change falls between a begin and an end from
        // the well.
        cell->handleGradientColorChange(static_cast<const t_fillspec *>(data), x->inTransaction);
    } else if (message == colorchange_dynamic) {
        cell->handleDynamicColorChangeNotification(static_cast<symbol *>(data));
    } else if (message == popuphiding) {
        x->lastHideTime = juce::Time::currentTimeMillis();
        cell->owner->removeClickScreen();
        cell->endColorChange();
    } else if (message == begintransaction) {
        x->inTransaction = true;
        // A change already open is kept, so a begin arriving inside it does not open a second one.
        if (!cell->changeInProgress)
            cell->beginChange();
    } else if (message == endtransaction) {
        // The flag drops after the change has ended, so a colorchange arriving during
        // finishChange() still counts as inside the transaction.
        cell->finishChange();
        x->inTransaction = false;
    }
    return nullptr;
}

// A press on the click screen while the popup is up closes it.
void proxy_clickinscreen(t_colorcomponentproxy *x)
{
    // popupGone is set by the popup's free notification; after that a press does nothing.
    if (x->popupGone || !x->cell)
        return;
    x->cell->closePopup();
}

// The cell is borrowed, so freeing the proxy leaves it alone.
void proxy_free(t_colorcomponentproxy *) { g_proxy_count.freed(0); }

vorlclass *proxy_class()
{
    // The static local runs the registration once, on the first call; later calls return the same
    // class.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("colorcomponentproxy", nullptr, as_method(proxy_free), sizeof(t_colorcomponentproxy),
                                 nullptr, 0);
        class_addmethod(c, as_method(proxy_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(proxy_clickinscreen), "clickinscreen", 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    return made;
}

}  // namespace

t_colorcomponentproxy *colorcomponentproxy_new(ColorCustomComponent *cell)
{
    // The class knows the struct just by its size, so no C++ constructor runs and the fields are
    // set by hand.
    auto *x = static_cast<t_colorcomponentproxy *>(object_alloc(proxy_class()));
    x->cell = cell;
    x->lastHideTime = 0;
    x->inTransaction = false;
    x->popupGone = false;
    g_proxy_count.made(0);
    return x;
}

long colorcomponentproxy_instances() { return g_proxy_count.count(); }
