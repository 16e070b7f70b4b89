// interface_help.cpp: the views' own answers for the help subsystem (there is none: no menu, no name,
// no assistance, a choice does nothing, nothing opens), the table in use and its stubs.
#include "views/glue/interface_help.h"

#include "kernel/interface/installed_table.h"

namespace {

vorl::installed_table<interface_help> s_table;

}  // namespace

void interface_help::tabmenu_makehelpfilemenu(object *, t_jpopupmenu **, _linklist **, symbol **, symbol **, symbol **)
{
}

void interface_help::tabmenu_makeobjectmenu(symbol *, symbol *, symbol *, long, t_jpopupmenu **, _linklist **) {}

void interface_help::tabmenu_result(t_jpopupmenu *, symbol *, symbol *, symbol *, long, _linklist *) {}

void interface_help::topics_getmoreassistance(symbol *, symbol *, long, long, symbol **) {}

void interface_help::object_getrefpagefilename(object *, char *) {}

void interface_help::object_gethelpfilename(object *, char *) {}

void interface_help::object_openhelp(object *, const char *) {}

long interface_help::classname_openrefpage_ex(symbol *, const char *) { return -1; }

interface_help *set_help_interface(interface_help *table) { return s_table.set(table); }

void interface_help_tabmenu_makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso,
                                             symbol **helpname, symbol **helpname2, symbol **refname)
{
    s_table.get()->tabmenu_makehelpfilemenu(view, menu, seealso, helpname, helpname2, refname);
}

void interface_help_tabmenu_makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp,
                                           t_jpopupmenu **menu, _linklist **seealso)
{
    s_table.get()->tabmenu_makeobjectmenu(name_space, header, refname, withhelp, menu, seealso);
}

void interface_help_tabmenu_result(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname,
                                   long item, _linklist *seealso)
{
    s_table.get()->tabmenu_result(menu, classname, helpname, refname, item, seealso);
}

void interface_help_topics_getmoreassistance(symbol *name_space, symbol *objname, long outlet, long index,
                                             symbol **text)
{
    s_table.get()->topics_getmoreassistance(name_space, objname, outlet, index, text);
}

void interface_help_object_getrefpagefilename(object *x, char *name)
{
    s_table.get()->object_getrefpagefilename(x, name);
}

void interface_help_object_gethelpfilename(object *x, char *name) { s_table.get()->object_gethelpfilename(x, name); }

void interface_help_object_openhelp(object *x, const char *helpname) { s_table.get()->object_openhelp(x, helpname); }

long interface_help_classname_openrefpage_ex(symbol *name_space, const char *classname)
{
    return s_table.get()->classname_openrefpage_ex(name_space, classname);
}
