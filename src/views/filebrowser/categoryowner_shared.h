// categoryowner_shared.h: what the category owners share that shows or is kept for the user: the
// store of recently dragged items (the simple preference "recentdrags"), the filter-tab builders, the
// details text, the label of a selection, the category menu of the browser header with its popup, the
// rows of option controls, and the class set-up of the browser categories. The tables
// below the views are in database/browser/categoryowner.h. Main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

typedef struct _dictionary _dictionary;

// Records that the item (file or display name) of the command's category for the namespace made the
// object of that name: at most 15 items per category, the oldest dropped first; the table is stored
// back into the simple preferences so that it is saved.
void categoryowner_addrecentdrag(symbol *command, symbol *classnamespace, symbol *item, symbol *objectname,
                                 symbol *kind);
// The category's recent drags (item to object name), the preferences' own, or null when it has none.
_dictionary *categoryowner_getrecentdrags(symbol *command, symbol *classnamespace);

// A new filter-tab dictionary: the rows "All" and "Recent" (translated), one row per name, and
// "defaultvalue" 0.
_dictionary *categoryowner_filtertab_list(object *ignored, long ac, atom *av);
_dictionary *categoryowner_filtertab_symbolarray(object *ignored, long count, symbol **names);

// The details markup "<b>name</b><br/>second<br/>third", each text escaped; a static buffer of 2000
// bytes shared by all owners, valid until the next call.
const char *categoryowner_makedetails(const char *name, const char *second, const char *third);

// The details markup of a module or operator: "<b>name</b> - description", or "<b>name</b>" without a
// description, both texts escaped; a static buffer of its own, cut at 1999 bytes between two
// characters, valid until the next call.
const char *categoryowner_makemoduledetails(const char *name, const char *description);

// The category tree, a "jdtquery" box that an owner places in the browser as its filter. Layout makes
// the box in the patcher at the rectangle (the owner attached to it, so that it hears the tree's
// notifications) or moves the one the slot holds.
void categoryowner_dtquery_layout(object *owner, object *patcher, t_rect *rect, t_jbox **tree);
// Which tree items were last opened (1) or closed (0), by name.
using categoryowner_opentable = std::unordered_map<symbol *, long>;
// Fills the tree (the box's object; nothing when null) from the filter tabs: a top item per tab, with
// the tab as its associated value, and below it an item per subcategory other than "All" and "Recent";
// the item of the selected top and folder (an empty folder: the top item) is selected, and a top item
// the table holds as opened is opened.
void categoryowner_dtquery_populate(object *tree, _dictionary *filtertabs, const categoryowner_opentable &open,
                                    symbol *selectedtop, symbol *selectedfolder);
// Reads the tree's selection into the selected top and folder and the conditions on the package and on
// the path that it asks for (each with a blank before it, empty when not asked; names bound as values).
// Without a selected item nothing changes.
void categoryowner_dtquery_queryconditions_path(object *tree, symbol **selectedtop, symbol **selectedfolder,
                                                std::string &package, std::string &path);

// The label of a selection: its "category", else "All" for "label" 0 and "Recent" for another value
// (translated), else null.
symbol *categoryowner_getouclabel(_dictionary *selection);

// The category menu of the browser header: its comment and click screen made on first use (the click
// screen tells the browser), placed at the rectangle's top and shown only when grid is set, in which
// case the rectangle moves down by its height.
void categoryowner_layout_categorymenu(object *owner, object *browser, object *patcher, t_rect *rect,
                                       t_jbox **comment, t_jbox **clickscreen, long grid);
// The popup of the category menu: one item per tab without subcategories, the current one checked; a
// chosen item is sent to the browser as "filtertab_itemselected" with its row.
void categoryowner_categorypopupmenu(object *owner, object *browser, object *view, t_jbox *comment,
                                     _dictionary *filtertabs, _dictionary *selection);

// The rows of option controls: each makes its boxes on the first call (the first address holds null)
// and moves them on later ones.
void categoryowner_layout_builtin_checkbox(object *owner, object *patcher, t_rect *rect, t_jbox **checkbox,
                                           t_jbox **label);
void categoryowner_layout_duration_control(object *owner, object *patcher, t_rect *rect, t_jbox **checkbox,
                                           t_jbox **label, t_jbox **slider, t_jbox **rangetext);
void categoryowner_layout_autopreview_checkbox(object *owner, object *patcher, t_rect *rect, t_jbox **checkbox,
                                               t_jbox **label);

// What the owner classes' set-up shares: their messages, all called directly with raw arguments, and
// their attributes, each a field of the record at its offset.
struct categoryowner_attr {
    const char *name;
    symbol *type;
    long offset;
};
void categoryowner_class_setup(vorlclass *c, std::initializer_list<std::pair<method, const char *>> methods,
                               std::initializer_list<categoryowner_attr> attrs);
// "createpreviewcomponent" of an owner whose rows have no preview: none.
void categoryowner_nopreview(object *owner, void **component);

// The browser categories' class set-up, the patcher interface's step: the names the owners share, made
// once; each category's class joins it as its Part is built.
void browsercategories_initclass();
// The browser categories' start-up, once the packages are known: the single-module categories'.
void browsercategories_startup();
