// interface_windows.cpp: the Window menu: the visible windows that ask to be listed, sorted by title,
// and choosing one of them, which the custom menu bar hears about by the item's place in the menu.
#include <algorithm>

#include "app/core/interface.h"
#include "desktop/keystate.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *untitled = "<untitled>";

// Replaced as a whole at each filling of the menu. The title pointers handed to the menu point
// into these strings, so they stay valid until the next filling.
std::vector<vorl::app::WindowEntry> s_listed;

}  // namespace

namespace vorl::app {

std::vector<WindowEntry> listed_windows(std::vector<WindowEntry> windows)
{
    std::erase_if(windows, [](const WindowEntry &entry) { return !entry.listed; });
    // Named before the sort, so untitled windows take their place by the "<": after "2 Takes",
    // before "Main". Equal titles keep the order they came in.
    for (WindowEntry &entry : windows)
        if (entry.title.empty())
            entry.title = untitled;
    // Byte-wise, as the titles' UTF-8 bytes compare.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const WindowEntry &a, const WindowEntry &b) { return a.title < b.title; });
    return windows;
}

}  // namespace vorl::app

void interface_listwindows(t_jmenu *menu, t_jcommand *command)
{
    // The items of the last filling go first; without this, each opening of the menu would add the
    // list again.
    jmenu_clearenums(menu, command);
    std::vector<vorl::app::WindowEntry> windows;
    for (_jwind *window : all_windows()) {
        object *x = &window->ob;
        symbol *title = object_attr_getsym(x, gensym("title"));
        windows.push_back({x, object_attr_getlong(x, gensym("listwindow")) && object_attr_getlong(x, gensym("visible")),
                           title ? title->name : ""});
    }
    s_listed = vorl::app::listed_windows(std::move(windows));
    // Each item carries its window's address as its value, which interface_selectwindow_fromcmd
    // casts back; the place in the list is not needed to find the window.
    for (const vorl::app::WindowEntry &entry : s_listed)
        if (t_jmenuitem *item = jmenu_addenum(menu, command, entry.title.c_str()))
            jmenuitem_setvalue(item, reinterpret_cast<long>(entry.window));
}

void interface_menubar_process(long id)
{
    t_jmenuitem *item = jmenuitem_fromid(id);
    object *menubar = static_cast<object *>(gensym("menubar")->thing);
    if (item && menubar) {
        atom index;
        atom_setlong(&index, jmenuitem_getindex(item));
        object_method_typed(menubar, gensym("windowmenuindex"), 1, &index, nullptr);
    }
}

void interface_selectwindow_fromcmd(long id)
{
    if (t_jmenuitem *item = jmenuitem_fromid(id)) {
        auto *window = reinterpret_cast<object *>(jmenuitem_getvalue(item));
        // An item with value 0 sends nothing. The later messages go to what "getwind" answers, not
        // to the listed object itself.
        if (object *shown = window ? static_cast<object *>(object_method(window, gensym("getwind"))) : nullptr) {
            if (cocoa_utils_optiondown())
                object_method(shown, gensym("movetomainscreen"));
            object_method(shown, gensym("bringtofront"));
        }
    }
    // Sent even when no window came to the front; the id is looked up again there.
    interface_menubar_process(id);
}
