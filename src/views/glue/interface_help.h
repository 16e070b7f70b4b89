// interface_help.h: what the patcher windows ask of the help subsystem, which lives above them: the
// help menu of a tab's patcher and of an object class, acting on a choice from either, an object's
// reference page and help file names, the further assistance text of an inlet or outlet, and opening
// an object's help or a class's reference page. With nothing above the views there is no help: no menu
// is made, no name is found, no choice acts and nothing opens.
#pragma once

#include "vorl/base.h"

typedef struct _jpopupmenu t_jpopupmenu;
typedef struct _linklist _linklist;
typedef struct _dictionary _dictionary;

class interface_help {
public:
    virtual ~interface_help() = default;
    // The help-file menu of the patcher the view shows, the see-also list its choices index (or null),
    // and the names its result handler takes: the help object name (twice) and the reference page name.
    // Every output is left alone when the patcher names no reference page.
    virtual void makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso, symbol **helpname,
                                  symbol **helpname2, symbol **refname);
    // The help menu of an object class, headed by the header name ("Help" only when withhelp is set),
    // and its see-also list (or null). The menu is left alone when it cannot be made.
    virtual void makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp, t_jpopupmenu **menu,
                                _linklist **seealso);
    // Acts on the item chosen from either menu (1 help, 2 reference, from 10 on a see-also entry).
    virtual void menuresult(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname, long item,
                            _linklist *seealso);
    // The further assistance text of inlet (outlet 0) or outlet (outlet 1) number index of the object
    // class: set, or left alone when there is none.
    virtual void moreassistance(symbol *name_space, symbol *objname, long outlet, long index, symbol **text);
    // The object's reference page file name, and its help file name, into a buffer of 1024 bytes that the
    // caller emptied; a name not found leaves the buffer as it was.
    virtual void refpagefilename(object *x, char *name);
    virtual void helpfilename(object *x, char *name);
    // Opens the object's help by the help name (null or empty: the object's own); nothing here.
    virtual void openhelp(object *x, const char *helpname);
    // Opens the reference page of the class in the namespace: 0 when one opened, -1 (here) when none.
    virtual long openrefpage(symbol *name_space, const char *classname);
    // The reference information of the class (its "digest" and the rest), a new dictionary the caller
    // frees; null (here) when there is none.
    virtual _dictionary *classinfo(symbol *name_space, symbol *classname);
};

// Installs the table; null puts the views' own answers back. Answers the table it replaces, null for the
// views' own.
interface_help *set_help_interface(interface_help *table);

void interface_help_tabmenu_makehelpfilemenu(object *view, t_jpopupmenu **menu, _linklist **seealso,
                                             symbol **helpname, symbol **helpname2, symbol **refname);
void interface_help_tabmenu_makeobjectmenu(symbol *name_space, symbol *header, symbol *refname, long withhelp,
                                           t_jpopupmenu **menu, _linklist **seealso);
void interface_help_tabmenu_result(t_jpopupmenu *menu, symbol *classname, symbol *helpname, symbol *refname,
                                   long item, _linklist *seealso);
void interface_help_topics_getmoreassistance(symbol *name_space, symbol *objname, long outlet, long index,
                                             symbol **text);
void interface_help_object_getrefpagefilename(object *x, char *name);
void interface_help_object_gethelpfilename(object *x, char *name);
void interface_help_object_openhelp(object *x, const char *helpname);
long interface_help_classname_openrefpage_ex(symbol *name_space, const char *classname);
_dictionary *interface_help_classinfo(symbol *name_space, symbol *classname);
