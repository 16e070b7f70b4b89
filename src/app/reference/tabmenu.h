// tabmenu.h: the help menus of patcher windows: the menu of the "?" tab of a help patcher (the help
// files related to the patcher shown) and the menu of an object class that the info strip opens from
// its headline, and acting on what is chosen from either.
#pragma once

#include "vorl/jpopupmenu.h"
#include "vorl/linklist.h"
#include "vorl/object.h"

extern "C" {

// Item numbers of the help menus; related entries would follow from 10 on.
enum { TABMENU_HELP = 1, TABMENU_REFERENCE = 2, TABMENU_FIRSTSEEALSO = 10 };

// The help-file menu of the patcher the view shows, headed by its help object name: "Reference"
// alone. The reference page name is the one stored under "##refpagename##" with the patcher, else the
// one its help file's name gives; the help object name is the one stored under "##helpobjectname##",
// else (or when it is "jpatcher") the reference page name. The outputs receive the menu, the see-also
// list (null: none), the help object name twice and the reference page name; all are left alone when
// no reference page name is found.
void tabmenu_makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso, symbol **helpname,
                              symbol **helpname2, symbol **refname);
// The help menu of an object class: a header with the header name in the colour "patcher_circle_fill",
// "Help" (item 1) when withhelp is set, then "Reference" (item 2), then from item 10 on the documents
// related to the reference page's class, under a heading per kind. The see-also list holds their
// records in item order (the caller frees it); null when the class information lists none.
void tabmenu_makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp,
                            t_jpopupmenu **menu, _linklist **seealso);
// The reference page name a help patcher's file name gives: "abc.def.vorlhelp" gives "abc.def" when the
// class information knows that name in the namespace, else "abc_def". Null without a file name or
// without ".vorlhelp" in it.
symbol *tabmenu_fallbackrefpagename(symbol *name_space, object *patcher);
// Acts on the chosen item: 2 opens the reference page, 1 the help patcher (with the empty tab), from 10
// on the entry of the see-also list (when given); any other item does nothing. The first two arguments are not consulted.
void tabmenu_result(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname, long item,
                    _linklist *seealso);

}  // extern "C"
