// categoryowner_patcherlist.h: the browser category that lists the boxes of the patcher the browser
// serves ("browser_patcherlist"): one row per box's summary, in one of twelve orders and filtered to one
// of seven kinds and by the search text, in a chooser whose listener it is; rows and boxes selected both
// ways, a hovered row's box tinged in the view, a circle button opening the box's action menu,
// double-click and Return passed to the box. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vorl/jpatcher_api.h"

struct t_patcherlist_categoryowner {
    object ob;
    object *browserpatcher;
    long rowheight;
    long detailsheight;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *prefix;
    symbol *results_classname;
    char multiselect;
    char updating;    // set while the owner sets the chooser's selection from the view
    char sortorder;   // 0 to 11
    char kindfilter;  // 0 to 6
    long hovered;     // the chooser's row numbers (1-based), 0 for none
    long circlerow;
    long clickedrow;
    symbol *kind;
    t_jbox *chooser;
    t_jbox *sortcaption, *sortcomment, *sortscreen;
    t_jbox *kindcaption, *kindcomment, *kindscreen;
    object *targetpatcher;
    object *targetview;
    symbol *classnamespace;
    std::vector<symbol *> *rowids;                     // the box id of each row
    std::unordered_map<symbol *, long> *idtable;       // box id to row position
    std::unordered_map<object *, symbol *> *watched;   // listed objects that answer "getvalueof", to their box ids
    void *tinge;
    char searchtext[128];
    double circlewidth;
    double cellheight;
    char forcebrowserbar;
};

// The names of the orders and kinds, as the popups show them (untranslated).
extern const char *const patcherlist_sortnames[12];
extern const char *const patcherlist_kindnames[7];

// Registers the class and its creator under "browser_patcherlist"; once.
void patcherlist_categoryowner_initclass();

// Reads the target patcher's boxes into the chooser again, and sets the chooser's selection from the view's.
void patcherlist_categoryowner_getpatcherdata(t_patcherlist_categoryowner *x);
void patcherlist_categoryowner_updateselection(t_patcherlist_categoryowner *x);
