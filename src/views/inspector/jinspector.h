// jinspector.h: the attribute inspector box ("inspector") and its rows ("attreditor"): a three-column
// table of the attributes of one or more objects, whose cells the table asks the inspector for, whose
// edits become one undoable step per gesture, and whose rows are filtered into views and categories.
// What the inspector's files share; the windows that hold an inspector reach it by its messages and
// the functions declared at the end.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "vorl/dataview.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/objectlist.h"

struct t_jinspector;

// One row: one attribute name of the inspected objects (or of the objects their boxes hold).
struct t_attreditor {
    object ob;
    object *attr;          // the attribute object of the list's first object, attached to
    t_jinspector *inspector;
    objectlist *list;      // the inspectee list or the inner list (not owned)
    symbol *name;
    symbol *dragrole;
    long revertcount;
    atom *revert;          // owned
    symbol *filestyle;     // the editor type remembered when a file-kind cell was chosen
    long menucount;
    atom *menu;            // owned: the last menu or units handed to the table, which keeps no copy
    symbol *category;
    char hasprototype;
    char shown;
    char inner;
    char boxattr;
    char basic;
};

// A category: the section it has in the table while shown, and whether a shown row belongs to it.
struct InspectorCategory {
    t_jdv_section *section = nullptr;
    bool marked = false;
    long popupitem = 0;
};

// What an inspector keeps that the attributes do not show.
struct InspectorState {
    objectlist *inspectees = nullptr;  // owned
    objectlist *inner = nullptr;       // owned
    std::unordered_map<symbol *, t_attreditor *> rows;  // owned rows
    std::unordered_map<symbol *, InspectorCategory> categories;
    symbol *view = nullptr;
    symbol *search = nullptr;
    _dictionary *disclosure = nullptr;  // owned: view name to {section name: 1 open, 0 closed}
    long untitled = 1;
    char changing = 0;
    object *single = nullptr;
    double lastpopup = 0;
    t_jdv_sortrecord *sortrecord = nullptr;
    bool attached = false;
    bool innerattached = false;
};

struct t_jinspector {
    t_jbox box;
    t_jdataview *dv;
    char autosize;
    char boxtarget;
    char attrvisible;
    char sectionheaders;
    t_jrgba brgba;
    t_jrgba frgba;
    double name_minwidth, name_maxwidth, name_width;
    double attrname_minwidth, attrname_maxwidth, attrname_width;
    double value_minwidth, value_maxwidth, value_width;
    double rowheight;
    symbol *clueclass;
    char cluelookupattr;
    char showsaveable;
    char objtype;
    long top_inset;
    long bottom_inset;
    char savelasttab;
    object *controller;
    char modal;
    char justify;
    InspectorState *state;  // owned
};

namespace vorl::views::inspector {

// Whether the attribute is one of the object's box: a box attribute, or for an object box one of its
// own that the object it holds lacks.
bool is_box_attribute(object *o, symbol *name);
// The patcher itself, or the patcher the object sits in (null for none).
object *patcher_of(object *o);
// The first object of a row's list (null for an empty list).
object *first_of(t_attreditor *row);
// The rows in row order (the sort of the "name" column, ascending).
std::vector<t_attreditor *> rows_in_order(t_jinspector *x);
t_attreditor *row_named(t_jinspector *x, symbol *name);
// attreditor_new: the row, stored under its name (replacing and freeing an earlier one).
t_attreditor *attreditor_new(t_jinspector *x, objectlist *list, symbol *name, bool shown, bool inner);
void attreditor_free(t_attreditor *row);
void attreditor_class();
// The row's "dropaction" (jinspector_tools.cpp).
void add_row_drop(vorlclass *c);
// The label shown for a row: its "label" when not empty, else the name.
symbol *row_label(t_attreditor *row);
// Row order: a negative, zero or positive comparison (the "order" attribute-attribute, then the label).
int attreditor_compare(t_attreditor *a, t_attreditor *b);
// The value cell's editor: kind and flags (Part of the table's protocol); the file style is refreshed.
long value_component(t_attreditor *row, long *flags);
// The row keeps the items (a new block) until it hands out the next or goes: answers them.
atom *keep_menu(t_attreditor *row, long count, atom *items);
// Whether any object of the row's list has the attribute frozen.
bool row_frozen(t_attreditor *row);
// The first object's current value (extended getter).
void current_value(t_attreditor *row, long *count, atom **values);

// The cells (jinspector_cells.cpp) and the class's set-up of their messages.
void add_cell_methods(vorlclass *c);
// Editing (jinspector_edit.cpp): the four table messages and the row tools' messages.
void add_edit_methods(vorlclass *c);
void value_beginchange(t_jinspector *x, t_attreditor *row);
void value_setvalue(t_jinspector *x, t_attreditor *row, long count, atom *values);
void value_endchange(t_jinspector *x);
// Views (jinspector_views.cpp).
void add_view_methods(vorlclass *c);
void initialize(t_jinspector *x);
// The category a row belongs to.
symbol *row_category(t_attreditor *row);
// The row is added to the table under its category's section (made when missing).
void show_row(t_jinspector *x, t_attreditor *row);
// Removes the row from the table (when shown) and from the rows, and frees it.
void remove_row(t_jinspector *x, t_attreditor *row);
// Notifications (jinspector_notify.cpp).
void jinspector_notify(t_jinspector *x, symbol *s, symbol *msg, void *sender, void *data);
void detach_all(t_jinspector *x);
// The recent lists, the preferences client (jinspector_recent.cpp).
bool recent_contains(t_attreditor *row);

}  // namespace vorl::views::inspector

// The class, once (registered in "box").
void jinspector_initclass();
void jinspector_initialize(t_jinspector *x);
void jinspector_selectview(t_jinspector *x, long index, symbol *name);
void jinspector_selectcategory(t_jinspector *x, symbol *name);
void jinspector_setinvisibleattr(t_jinspector *x, symbol *name, long count, atom *atoms);
void jinspector_addrecent(object *o, symbol *name, long box);
void jinspector_saverecent(short path);
void jinspector_loadrecent(short path);
void jinspector_preferences(long kind, short path);
// The recent names, newest first: the box list (class null) or a class's list.
std::vector<std::string> jinspector_recentnames(symbol *classname);
void jinspector_clearrecent();
_dictionary *jinspector_getcachestate(t_jinspector *x);
void jinspector_restorecachestate(t_jinspector *x, _dictionary *d);
void jinspector_updatedisclosurestates(t_jinspector *x);
void jinspector_restoredisclosurestates(t_jinspector *x);
void jinspector_tabdrag(t_jinspector *x, object *tabbox, symbol *tabname, double offset);
// The row tools, on the selected row (or the row given).
void jinspector_tool_default(t_jinspector *x, t_attreditor *row);
void jinspector_tool_settonamedvalue(t_jinspector *x, t_attreditor *row);
void jinspector_tool_settofrozenvalue(t_jinspector *x, t_attreditor *row);
void jinspector_revert(t_jinspector *x, t_attreditor *row);
bool jinspector_canrevert(t_jinspector *x, t_attreditor *row);
// The selected row, or null.
t_attreditor *jinspector_selectedrow(t_jinspector *x);
// Copies the selected row's attribute to the clipboard (or the selected cell text while one is edited).
void jinspector_copy(t_jinspector *x);
// The search text (the empty symbol for none); the next view shown applies it.
void jinspector_setsearch(t_jinspector *x, symbol *text);
// The view an object's inspector showed last, and the last one of a class (null when none).
symbol *jinspector_lastview(object *o);
symbol *jinspector_classview(symbol *classname);
// The "All ▾" view name.
symbol *jinspector_allviewname();
