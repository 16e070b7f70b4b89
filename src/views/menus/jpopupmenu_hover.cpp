// jpopupmenu_hover.cpp: calling the hover callback for each item that becomes highlighted while a menu
// shown by a placement is open.
#include "views/menus/jpopupmenu_hover.h"

#include "views/glue/ui_event_scope.h"

namespace {

int g_watches = 0;
// The item last reported, told apart by where the open menu keeps it: repaints of the same highlighted
// item call nothing.
const void *g_reported = nullptr;

}  // namespace

JPopupMenuCallback &JPopupMenuCallback::instance()
{
    static JPopupMenuCallback *const callback = new JPopupMenuCallback;
    return *callback;
}

void JPopupMenuCallback::set(t_jpopupmenu_itemcallback fn, void *data)
{
    fn_ = fn;
    data_ = data;
}

void JPopupMenuCallback::mouseOverMenuItem(const juce::String &text, int id, bool enabled, bool ticked,
                                           bool separator, juce::Component *)
{
    if (fn_)
        fn_(data_, text.toRawUTF8(), id, enabled, ticked, separator);
}

void jpopupmenu_setitemcallback(t_jpopupmenu_itemcallback fn, void *data)
{
    JPopupMenuCallback::instance().set(fn, data);
}

namespace vorl::views {

MenuHoverWatch::MenuHoverWatch() : outerItem_(g_reported)
{
    ++g_watches;
    g_reported = nullptr;
}

MenuHoverWatch::~MenuHoverWatch()
{
    --g_watches;
    g_reported = outerItem_;
}

void menu_item_painted_highlighted(const juce::PopupMenu::Item &item)
{
    if (g_watches == 0 || g_reported == &item)
        return;
    g_reported = &item;
    // The highlight follows the mouse or the keys; the callback's work runs as the mouse's.
    UiEventScope scope(UiEventKind::mouse);
    JPopupMenuCallback::instance().mouseOverMenuItem(item.text, item.itemID, item.isEnabled, item.isTicked,
                                                     item.isSeparator, item.customComponent.get());
}

}  // namespace vorl::views
