// interface_help.cpp: the views' own answers for the help subsystem (there is none: no menu, no name,
// no assistance, a choice does nothing, nothing opens), the table in use and its stubs.
#include "views/glue/interface_help.h"

#include "kernel/interface/installed_table.h"

namespace {

// Passes each help request from the views to whichever table is in use at the time of the call,
// with the arguments unchanged. The free functions keep no state of their own; the table is all
// they share, and set_help_interface swaps it for all of them at once. The base class methods
// answer when nothing else is installed, mostly by doing nothing.
vorl::installed_table<interface_help> s_table;

}  // namespace

// None of the outputs is written, so a caller has to set the menu, list and names to null
// beforehand to be able to tell that no menu was made.
void interface_help::makehelpfilemenu(object *, t_jpopupmenu **, _linklist **, symbol **, symbol **, symbol **) {}

void interface_help::makeobjectmenu(symbol *, symbol *, symbol *, long, t_jpopupmenu **, _linklist **) {}

void interface_help::menuresult(t_jpopupmenu *, symbol *, symbol *, symbol *, long, _linklist *) {}

// The text pointer keeps the value the caller gave it, so it must be initialised before the call.
void interface_help::moreassistance(symbol *, symbol *, long, long, symbol **) {}

// The buffer is left as it came: a caller that reads it afterwards has to put a terminated string
// there first.
void interface_help::refpagefilename(object *, char *) {}

void interface_help::helpfilename(object *, char *) {}

void interface_help::openhelp(object *, const char *) {}

// The fallback reports -1 here, not 0, so a caller must not take zero as the sign that no page
// opened.
long interface_help::openrefpage(symbol *, const char *) { return -1; }
// Callers have to accept a null dictionary, the answer for every class while the fallback is in
// use.
_dictionary *interface_help::classinfo(symbol *, symbol *) { return nullptr; }

interface_help *set_help_interface(interface_help *table) { return s_table.set(table); }

void interface_help_tabmenu_makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso,
                                             symbol **helpname, symbol **helpname2, symbol **refname)
{
    // The table is fetched anew on each call and used without a null check, so get() has to yield
    // the fallback when none is installed.
    s_table.get()->makehelpfilemenu(view, menu, seealso, helpname, helpname2, refname);
}

void interface_help_tabmenu_makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp,
                                           t_jpopupmenu **menu, _linklist **seealso)
{
    s_table.get()->makeobjectmenu(name_space, header, refname, withhelp, menu, seealso);
}

void interface_help_tabmenu_result(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname,
                                   long item, _linklist *seealso)
{
    // The menu, names and list are passed in again with the chosen item, as nothing is remembered
    // here from the call that built the menu.
    s_table.get()->menuresult(menu, classname, helpname, refname, item, seealso);
}

void interface_help_topics_getmoreassistance(symbol *name_space, symbol *objname, long outlet, long index,
                                             symbol **text)
{
    s_table.get()->moreassistance(name_space, objname, outlet, index, text);
}

void interface_help_object_getrefpagefilename(object *x, char *name) { s_table.get()->refpagefilename(x, name); }

void interface_help_object_gethelpfilename(object *x, char *name) { s_table.get()->helpfilename(x, name); }

void interface_help_object_openhelp(object *x, const char *helpname) { s_table.get()->openhelp(x, helpname); }

long interface_help_classname_openrefpage_ex(symbol *name_space, const char *classname)
{
    return s_table.get()->openrefpage(name_space, classname);
}

_dictionary *interface_help_classinfo(symbol *name_space, symbol *classname)
{
    return s_table.get()->classinfo(name_space, classname);
}
