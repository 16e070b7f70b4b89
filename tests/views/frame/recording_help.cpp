// recording_help.cpp: the frame tests' help table.
#include "views/frame/recording_help.h"

#include <cstring>

#include "vorl/jpopupmenu.h"
#include "vorl/symbol.h"

namespace vorl::test {

// set_help_interface hands back the interface it replaces, and the destructor puts that one back,
// so two of these alive at once must end in the reverse order of their making.
RecordingHelp::RecordingHelp() : previous(set_help_interface(this)) {}

RecordingHelp::~RecordingHelp() { set_help_interface(previous); }

t_jpopupmenu *RecordingHelp::makeMenu(const char *header)
{
    // With no items nothing is made and lastMenu keeps its former value; both callers then leave
    // the asker's menu pointer untouched.
    if (items.empty())
        return nullptr;
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_addheader(menu, header);
    for (const auto &[id, text] : items)
        jpopupmenu_additem(menu, id, text.c_str(), nullptr, 0, 0, nullptr);
    lastMenu = menu;
    return menu;
}

void RecordingHelp::makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **, symbol **help, symbol **help2,
                                     symbol **ref)
{
    // Recorded before the menu is made, so an ask answered with no menu still shows up; the -1
    // stands where an object menu's ask has its withhelp.
    menus.push_back({view, nullptr, nullptr, nullptr, -1});
    t_jpopupmenu *made = makeMenu(helpname ? helpname->name : "");
    if (!made)
        return;
    *menu = made;
    *help = *help2 = helpname;
    *ref = refname;
}

void RecordingHelp::makeobjectmenu(symbol *name_space, symbol *header, symbol *ref, long withhelp, t_jpopupmenu **menu,
                                   _linklist **)
{
    menus.push_back({nullptr, name_space, header, ref, withhelp});
    if (t_jpopupmenu *made = makeMenu(header ? header->name : ""))
        *menu = made;
}

void RecordingHelp::menuresult(t_jpopupmenu *menu, symbol *classname, symbol *help, symbol *ref, long item,
                               _linklist *seealso)
{
    results.push_back({menu, classname, help, ref, item, seealso});
}

void RecordingHelp::moreassistance(symbol *, symbol *objname, long outlet, long index, symbol **text)
{
    assistanceAsked.emplace_back(outlet, index);
    // Any other object or index leaves *text as the caller set it, though the ask is recorded; for
    // "metro" at index 0, outlet 1 gives "Bangs on every tick".
    if (objname == gensym("metro") && index == 0)
        *text = gensym(outlet ? "Bangs on every tick" : "Starts and stops the clock");
}

void RecordingHelp::refpagefilename(object *, char *name) { std::strcpy(name, "annotated.page"); }

}  // namespace vorl::test
