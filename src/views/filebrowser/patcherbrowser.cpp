// patcherbrowser.cpp: the patcher window's file browser: its window of boxes and their layout, its
// query cycle through the shared browser model, the rows it gives the results and tab lists, and the
// drag objects that make its rows into boxes.
#include "views/filebrowser/patcherbrowser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

#include "database/browser/browsermodel.h"
#include "database/browser/categoryowner.h"
#include "database/vorldb/vorldb.h"
#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "objects/outside/outside_boxes.h"
#include "views/clickscreen/clickscreen.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/patcherbrowser_instances.h"
#include "views/svgbutton/svgcolor.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpopupmenu.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/preferences.h"
#include "vorl/registry.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

// State of one browser: the owner answers for the category and supplies tabs, query and details,
// the patcher holds the boxes, and the view shows the patcher. Boxes and views call back through
// the messages registered in patcherbrowser_classes_initclass, so most functions below are entered
// by name rather than called from here.
struct t_patcherbrowser {
    object ob;
    void *obex;
    object *patcher;
    object *view;
    // The view the browser serves, which is also its key in the instances table; a change of it
    // must move the table entry, as patcherbrowser_updatetargetview does.
    object *targetview;
    object *title;
    object *results;
    // Null when the results box is not of class "results", or when the owner has a
    // "filtertab_layout" of its own; several functions choose their path by this.
    object *filterlist;
    object *searchfield;
    object *details;
    object *separator;
    object *gridlabel, *gridicon, *gridscreen, *listlabel, *listicon, *listscreen;  // the view switch, or none
    t_jbox *menucomment, *menuscreen;  // the category menu, shown in grid mode
    symbol *category;
    symbol *searchtext;
    symbol *classnamespace;
    object *listener;
    // The browser's own clone of the last results; row dictionaries handed out by nth_result live
    // inside it and go when it is replaced.
    _dictionary *resultsdict;
    // What the owner's "ouc_dictionary" gave for the current tab. It is cloned wherever it is
    // handed on, so this one stays the browser's to free.
    _dictionary *selection;
    // Shared through owner_for by the browsers of the same command and class namespace, and
    // therefore not freed with the browser.
    object *owner;
    // Filled by the owner's "filtertab" message and freed here by drop; the atoms from tab_atoms
    // point into it.
    _dictionary *filtertabs;
    // Index into the current tab's "subcategories"; 0 shows the tab's plain label.
    long subcategory;
    // The subcategory that the next selection in the filter list is to apply, or -1 for none. It
    // is taken with std::exchange, so one request is used once.
    long pending;
    long keptcount;  // the results' selection kept across a view switch until the new results refresh
    // Atoms allocated by the attribute getter, to be freed with sysmem_freeptr.
    atom *kept;
    char listmode;  // the results are the list, not the grid
    char docked;    // shown in the window's side bar rather than sliding out beside the toolbar
    char menuopen;  // its subcategory popup is open: a click outside does not close it
    char shrunk;    // slid out of a drag's way over the target patcher: closes at the mouse's release
    // Set first when freeing starts: notifications that arrive during the teardown are then
    // ignored, and close_browser does not free a second time.
    char freeing;
    // Decides in patcherbrowser_free whether the patcher is freed or only forgotten.
    char retained;  // the patcher is the owner's, which keeps it for the next browser
};

namespace {

using vorl::as_method;

// Non-null once the classes are registered, which is how the registration knows to run once.
vorlclass *s_browser_class = nullptr;
vorlclass *s_dragger_class = nullptr;
// One model serves all browsers; the first make_window creates it.
t_browsermodel *s_model = nullptr;

// The source of a drag of one result row. The values are read from the row when the object is
// made, so later results do not change them.
struct t_browserdragger {
    object ob;
    object *browser;
    long row;
    symbol *dragrole;
    symbol *filename;
    symbol *objectname;
};

symbol *sym(const char *name) { return gensym(name); }
object *object_of(t_jbox *box) { return box ? &box->b_ob : nullptr; }

t_jrgba colour(const char *name)
{
    // Starts as opaque black, so the colour is defined even when the lookup writes nothing.
    t_jrgba c{0, 0, 0, 1};
    jcolor_getcolor(gensym(name), &c, nullptr);
    return c;
}

// Takes the pointer by reference and leaves it null, so it can be called twice and the slot is
// ready for an owner message that writes a new dictionary into it.
void drop(_dictionary *&d)
{
    if (d)
        object_free(d);
    d = nullptr;
}

// The owners, one per browse command and class namespace, kept for the whole run as each window's
// controller would keep them.
object *owner_for(symbol *command, symbol *classnamespace)
{
    // Never taken apart at exit: the owners stay with the run.
    static auto &owners = *new std::unordered_map<symbol *, object *>;
    symbol *key = categoryowner_hash(command, classnamespace);
    if (const auto found = owners.find(key); found != owners.end())
        return found->second;
    object *made = categoryowner_create(command, classnamespace);
    // A failed creation is not remembered, so the next request for the same command tries again.
    if (made)
        owners[key] = made;
    return made;
}

// Owners need not have every attribute: one that is absent gives the fallback, while one that is
// present counts even when its value is 0.
long owner_long(t_patcherbrowser *x, const char *name, long fallback)
{
    return object_attr_get(x->owner, sym(name)) ? object_attr_getlong(x->owner, sym(name)) : fallback;
}

// The result is not null, so callers may take its name directly or compare it with the empty
// symbol by pointer.
symbol *owner_symbol(t_patcherbrowser *x, const char *name)
{
    symbol *s = object_attr_get(x->owner, sym(name)) ? object_attr_getsym(x->owner, sym(name)) : nullptr;
    return s ? s : _common_symbols->s_empty;
}

// A null box is passed over, which lets the layout place optional boxes without testing each of
// them.
void place(object *box, double left, double top, double width, double height)
{
    if (!box)
        return;
    t_rect r{left, top, width, height};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
}

// The result dictionary of the row, or null outside the results.
_dictionary *nth_result(t_patcherbrowser *x, long row)
{
    object *array = nullptr;
    // A negative row, no results yet, or a dictionary without a "results" array all give null
    // before any atom is read.
    if (!x->resultsdict || row < 0 ||
        dictionary_getatomarray(x->resultsdict, sym("results"), &array) != VORL_ERR_NONE || !array)
        return nullptr;
    long count = 0;
    atom *items = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &items);
    // The count test also covers an empty array, where items may still be null. With three
    // results, row 2 is the last valid one and row 3 gives null. The dictionary returned is
    // borrowed from resultsdict.
    return row < count ? static_cast<_dictionary *>(atom_getobj(items + row)) : nullptr;
}

long result_count(t_patcherbrowser *x)
{
    object *array = nullptr;
    if (!x->resultsdict || dictionary_getatomarray(x->resultsdict, sym("results"), &array) != VORL_ERR_NONE || !array)
        return 0;
    return atomarray_getsize(reinterpret_cast<_atomarray *>(array));
}

// A missing row or key gives the empty symbol instead of null, which is why the list callbacks can
// use the name without a test.
symbol *result_symbol(t_patcherbrowser *x, long row, const char *key)
{
    symbol *s = nullptr;
    _dictionary *d = nth_result(x, row);
    if (!d || dictionary_getsym(d, sym(key), &s) != VORL_ERR_NONE || !s)
        return _common_symbols->s_empty;
    return s;
}

// The tab dictionaries of the owner's filter tabs.
long tab_atoms(t_patcherbrowser *x, atom **tabs)
{
    object *array = nullptr;
    long count = 0;
    *tabs = nullptr;
    // The atoms are borrowed from filtertabs and hold until ask_tabs replaces it; without tabs the
    // count is 0 and the pointer null.
    if (x->filtertabs && dictionary_getatomarray(x->filtertabs, sym("tabs"), &array) == VORL_ERR_NONE && array)
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, tabs);
    return count;
}

// The category menu's label: the current tab's.
void update_menu_label(t_patcherbrowser *x)
{
    if (!x->menucomment)
        return;
    // The selection can be null when the owner gave no dictionary for the tab; the label is then
    // cleared rather than left with the former tab's name.
    symbol *label = x->selection ? categoryowner_getouclabel(x->selection) : nullptr;
    object_attr_setsym(jbox_get_object(x->menucomment), _common_symbols->s_text,
                       label ? label : _common_symbols->s_empty);
}

// The view switch's two segments: their labels by the width (none below 120 units), icons and click
// screens.
void layout_view_switch(t_patcherbrowser *x, double w, double y)
{
    // The width of the first segment, which is also where the second begins. At 240 wide the
    // second starts at 120 with full labels, at 150 it starts at 72 with short labels, and at 100
    // it starts at 18 with icons only.
    const double segment = w >= 210 ? 120 : w >= 120 ? 72 : 18;
    const char *grid = w >= 210 ? "View by Preview" : w >= 120 ? "Preview" : "";
    const char *list = w >= 210 ? "View by Name" : w >= 120 ? "Name" : "";
    for (auto [label, text] : {std::pair{x->gridlabel, grid}, {x->listlabel, list}}) {
        object_attr_setsym(label, _common_symbols->s_text, gensym(text[0] ? str_tr(text) : ""));
        jbox_set_hidden(reinterpret_cast<t_jbox *>(label), text[0] ? 0 : 1);
    }
    place(x->gridlabel, 22, y, segment - 22, 24);
    place(x->listlabel, 22 + segment, y, 98, 24);
    place(x->gridicon, 7, y + 5, 12, 12);
    place(x->listicon, 7 + segment, y + 5, 12, 12);
    // Each click screen spans the icon and the label of its segment, so both parts of a segment
    // count as the same click target.
    place(x->gridscreen, 0, y, segment, 24);
    place(x->listscreen, segment, y, 120, 24);
}

// The box's attribute follows the theme colour, and no other it followed before.
void follow_colour(object *box, const char *id, const char *attribute)
{
    // These are the two theme colours the switch's labels are linked to. A further colour used
    // with this function has to be added here, or its old link would stay beside the new one.
    for (const char *was : {"vorlwindow_posttext", "toolbar_active_unique"})
        jcolor_unlinkcolor_fromdynamic(box, sym(was), sym(attribute));
    jcolor_linkcolor(box, sym(id), sym(attribute));
}

// The chosen segment's icon is on and its label in the active colour.
void update_view_switch(t_patcherbrowser *x)
{
    // gridscreen stands for the whole switch: make_view_switch clears it when any of the six boxes
    // could not be made.
    if (!x->gridscreen)
        return;
    // Exactly one icon gets 1 and the other 0. The flags travel as pointer-sized values because
    // object_method passes its arguments untyped.
    object_method(x->listicon, _common_symbols->s_int, reinterpret_cast<void *>(long{x->listmode ? 1 : 0}));
    object_method(x->gridicon, _common_symbols->s_int, reinterpret_cast<void *>(long{x->listmode ? 0 : 1}));
    follow_colour(x->listlabel, x->listmode ? "toolbar_active_unique" : "vorlwindow_posttext", "textcolor");
    follow_colour(x->gridlabel, x->listmode ? "vorlwindow_posttext" : "toolbar_active_unique", "textcolor");
}

// Layout in a rectangle of the given size, in the browser patcher.
void layout(t_patcherbrowser *x, double w, double h)
{
    // The height taken by title and search field: 25 when they share a line, 52 when the search
    // field goes below the title. With "noheader" it stays 0 and both boxes remain where they were
    // created, at -100, -100.
    double header = 0;
    if (!owner_long(x, "noheader", 0)) {
        place(x->title, 5, 3, 150, 20);
        // Beside the title the search field starts at 97 and ends 3 units before the right edge,
        // for instance 97 to 237 in a width of 240.
        if (w > 150) {
            place(x->searchfield, 97, 3, w - 100, 22);
            header = 25;
        } else {
            place(x->searchfield, 5, 30, w - 10, 22);
            header = 52;
        }
    }
    // An owner that places its own boxes is given the room below the header.
    if (zgetfn(x->owner, sym("layout"))) {
        t_rect room{0, header + 15, w, h - 40};
        object_method(x->owner, sym("layout"), x->view, &room);
        return;
    }
    // The owner's row of options, when it has one, comes first; with a view switch, below it, and then
    // the category menu, which shows in grid mode.
    const bool viewswitch = x->gridscreen != nullptr;
    // With a header of 25 and a view switch, the switch takes 31 to 55 (24 high from header + 6)
    // and the next row starts at 55; without the switch it starts at 31.
    double row = header + (viewswitch ? 30 : 6);
    // The rectangle goes by pointer and is read again afterwards, so an owner that needs a taller
    // option row pushes the lists down. Left unchanged with a header of 25 and a switch, it gives
    // 54 + 28 + 1 = 83 as the next row.
    if (zgetfn(x->owner, sym("option_layout"))) {
        t_rect options{0, header + (viewswitch ? 29 : 5), w, 28};
        object_method(x->owner, sym("option_layout"), &x->ob, x->patcher, x->view, &options);
        row = options.y + options.height + 1;
    }
    if (viewswitch) {
        // The next row is taken back from menu.y, so the value the call leaves there decides where
        // the lists begin. The menu's boxes are kept in the browser through the two pointers, and
        // the last argument shows them in grid mode only.
        t_rect menu{0, row, w, 28};
        categoryowner_layout_categorymenu(x->owner, &x->ob, x->patcher, &menu, &x->menucomment, &x->menuscreen,
                                          x->listmode ? 0 : 1);
        update_menu_label(x);
        row = menu.y;
    }
    // The lists get what is left above the details, less 10 units of gap. With h 600, details 100
    // and row 55 they are 435 high and end at 490; the separator is at 499 and the details start
    // at 500.
    const double d = static_cast<double>(owner_long(x, "detailsheight", 0));
    const double listheight = h - d - (d > 0 ? 10 : 0) - row;
    place(x->filterlist, 5, row, w * 0.5 - 1, listheight);
    // An owner with a filter control of its own (a category tree) places it where the list would be.
    using filtertab_layout_fn = void (*)(object *, object *, object *, object *, t_rect *);
    // Asked only when there is no filter list, the counterpart of make_results, which makes no
    // list for an owner with this message.
    method own = x->filterlist ? nullptr : zgetfn(x->owner, sym("filtertab_layout"));
    if (own) {
        t_rect left{5, row, w * 0.5 - 1, listheight};
        vorl::as_fn<filtertab_layout_fn>(own)(x->owner, &x->ob, x->patcher, x->view, &left);
    }
    // Two columns when something filters on the left, otherwise the results take the full width.
    if (x->filterlist || own)
        place(x->results, w * 0.5, row, w - w * 0.5, listheight);
    else
        place(x->results, 0, row, w, listheight);
    if (d > 0) {
        place(x->details, 5, h - d, w - 10, d);
        place(x->separator, 5, h - d - 1, w - 10, 1);
    } else {
        // Without a height for them the details and the separator are moved out of sight rather
        // than removed, so the pointers remain valid.
        place(x->details, -100, -100, 10, 10);
        place(x->separator, -100, -100, 1, 1);
    }
    if (viewswitch)
        layout_view_switch(x, w, header + 6);
}

void layout_from_view(t_patcherbrowser *x)
{
    // Only the view's width and height matter, as the boxes are placed in the patcher's own
    // coordinates from 0, 0. If the view does not give all four values the layout is left alone.
    double r[4] = {0, 0, 0, 0};
    if (x->view && object_attr_getdouble_array(x->view, _common_symbols->s_rect, 4, r) == 4)
        layout(x, r[2], r[3]);
}

void send_query(t_patcherbrowser *x)
{
    // An owner that makes its own boxes searches by itself.
    if (!x->selection || !s_model || !x->owner || zgetfn(x->owner, sym("createobjects")))
        return;
    // Built anew for each query and freed right after the call. Results come in separately,
    // through patcherbrowser_displayresults.
    _dictionary *query = dictionary_new();
    dictionary_appendsym(query, sym("text"), x->searchtext);
    dictionary_appendsym(query, sym("category"), x->category);
    dictionary_appendsym(query, sym("classnamespace"), x->classnamespace);
    // A clone goes in because the query is freed below, while the browser still needs its
    // selection for saving and for the next query.
    dictionary_appenddictionary(query, sym("extra"), &dictionary_clone(x->selection)->ob);
    browsermodel_query(s_model, &x->ob, x->owner, query);
    object_free(query);
}

void ask_tabs(t_patcherbrowser *x)
{
    // The old tabs go before the owner writes its new dictionary into the slot. The filter list is
    // refreshed last, since its rows are read from filtertabs through the filtertab_ methods.
    drop(x->filtertabs);
    object_method(x->owner, sym("filtertab"), &x->filtertabs);
    if (x->filterlist)
        object_method(x->filterlist, sym("refresh"));
}

// Saved tabs: every browser's last tab and search text, by class namespace and browse command, for the
// whole run; read at first from the simple preferences, which keep a copy of them after every change.
symbol *s_selectedtabs() { static symbol *const s = gensym("patcherbrowser_selectedtabs"); return s; }

_dictionary *saved_tabs()
{
    // Read once, at the first use. The clone keeps the run's table apart from the preferences'
    // dictionary, which save_tab writes to.
    static _dictionary *const tabs = [] {
        object *kept = nullptr;
        if (dictionary_getdictionary(simpleprefs_dictionary(), s_selectedtabs(), &kept) == VORL_ERR_NONE && kept)
            return dictionary_clone(reinterpret_cast<_dictionary *>(kept));
        return dictionary_new();
    }();
    return tabs;
}

symbol *saved_tab_key(t_patcherbrowser *x)
{
    // For the namespace "box" and the command "browser_objects" the key is
    // "patcherbrowser_box_browser_objects_selectedtab". Changing the format makes the tabs saved
    // so far unreachable; text beyond 511 bytes is cut.
    char key[512];
    std::snprintf(key, sizeof key, "patcherbrowser_%s_%s_%s", x->classnamespace->name,
                  x->category ? x->category->name : "", "selectedtab");
    return gensym(key);
}

void save_tab(t_patcherbrowser *x)
{
    if (!x->selection)
        return;
    // The entry is the selection plus the search text under "filter"; it is a clone so that the
    // added key does not get into the selection itself, which is sent with queries.
    _dictionary *entry = dictionary_clone(x->selection);
    dictionary_appendsym(entry, sym("filter"), x->searchtext ? x->searchtext : _common_symbols->s_empty);
    _dictionary *tabs = saved_tabs();
    symbol *key = saved_tab_key(x);
    // The former entry is removed first, so that the key stands in the table once.
    if (dictionary_hasentry(tabs, key))
        dictionary_deleteentry(tabs, key);
    dictionary_appenddictionary(tabs, key, &entry->ob);
    // The preferences get a clone of the whole table, as the table itself has to stay with
    // saved_tabs for the rest of the run.
    dictionary_appenddictionary(simpleprefs_dictionary(), s_selectedtabs(), &dictionary_clone(tabs)->ob);
}

// The saved row and subcategory of the browser's command, when there are: a saved search text comes
// back into the search field first. A saved category that names no tab any more saves nothing.
bool read_saved_tab(t_patcherbrowser *x, long *row, long *subcategory)
{
    object *found = nullptr;
    if (dictionary_getdictionary(saved_tabs(), saved_tab_key(x), &found) != VORL_ERR_NONE || !found)
        return false;
    auto *entry = reinterpret_cast<_dictionary *>(found);
    symbol *filter = nullptr;
    // The search text is restored before the tab is looked for, and stays restored when the
    // function then returns false: row 0 is queried with the saved text in that case.
    if (dictionary_getsym(entry, sym("filter"), &filter) == VORL_ERR_NONE && filter) {
        x->searchtext = filter;
        if (x->searchfield)
            object_method_sym(x->searchfield, _common_symbols->s_set, filter, nullptr);
    }
    symbol *category = nullptr;
    // A tab is found again by its label rather than its position, so tabs may be added or
    // reordered between runs. Symbols are unique per name, which is why comparing pointers is
    // enough.
    if (dictionary_getsym(entry, sym("category"), &category) == VORL_ERR_NONE && category) {
        atom *tabs = nullptr;
        const long count = tab_atoms(x, &tabs);
        for (long i = 0; i < count; ++i) {
            auto *tab = reinterpret_cast<_dictionary *>(atom_getobj(tabs + i));
            symbol *label = nullptr;
            if (!tab || dictionary_getsym(tab, sym("label"), &label) != VORL_ERR_NONE || label != category)
                continue;
            *row = i;
            *subcategory = 0;
            symbol *wanted = nullptr;
            long n = 0;
            atom *names = nullptr;
            // The subcategory is also matched by name; one that has disappeared leaves 0, so the
            // tab still opens.
            if (dictionary_getsym(entry, sym("subcategory"), &wanted) == VORL_ERR_NONE && wanted &&
                dictionary_getatoms(tab, sym("subcategories"), &n, &names) == VORL_ERR_NONE)
                for (long k = 0; k < n; ++k)
                    if (atom_getsym(names + k) == wanted) {
                        *subcategory = k;
                        break;
                    }
            return true;
        }
        return false;
    }
    // An entry without a category may hold the row number itself under "label"; if that is not a
    // number the row falls back to 0 and the entry still counts as saved.
    if (!dictionary_hasentry(entry, sym("label")))
        return false;
    if (dictionary_getlong(entry, sym("label"), row) != VORL_ERR_NONE)
        *row = 0;
    *subcategory = 0;
    return true;
}

// The tab (row, subcategory) becomes the selection, is saved, and the query is sent.
void apply_tab(t_patcherbrowser *x, long row, long subcategory)
{
    // The filter list draws the subcategory's name into the row's text, so the row must be
    // repainted when the subcategory changes while the row stays the same.
    if (subcategory != x->subcategory) {
        x->subcategory = subcategory;
        if (x->filterlist)
            object_method(x->filterlist, sym("repaintrow"), reinterpret_cast<void *>(row));
    }
    // The slot is emptied before the owner fills it. If the owner gives nothing, the selection
    // stays null, and both save_tab and send_query then return without doing anything.
    drop(x->selection);
    object_method(x->owner, sym("ouc_dictionary"), reinterpret_cast<void *>(row), reinterpret_cast<void *>(subcategory),
                  &x->selection);
    save_tab(x);
    send_query(x);
}

// The saved tab selected again, else row 0.
void select_saved_tab(t_patcherbrowser *x)
{
    long row = 0, subcategory = 0;
    const bool saved = read_saved_tab(x, &row, &subcategory);
    if (x->filterlist) {
        if (saved)
            x->pending = subcategory;
        // The list tells of a selection only when it changes, and its telling applies the tab: an unchanged
        // one is applied here (one search either way).
        long count = 0;
        atom *selected = nullptr;
        // The getter allocates the atoms, so they are freed below once the comparison is made.
        object_attr_getvalueof(x->filterlist, _common_symbols->s_selected, &count, &selected);
        const bool unchanged = count == 1 && atom_getlong(selected) == row;
        sysmem_freeptr(selected);
        object_attr_setlong(x->filterlist, _common_symbols->s_selected, row);
        // With row 2 and subcategory 1 saved and the list at row 0, setting the row makes the list
        // report it; filtertab_itemselected applies the tab and resets pending to -1, so nothing
        // is left to do here. With the list already at row 2 there is no report, and the tab is
        // applied here with subcategory 1.
        if (unchanged || x->pending >= 0)
            apply_tab(x, row, x->pending >= 0 ? std::exchange(x->pending, -1) : 0);
    } else {
        // Without a filter list nothing reports a selection, so the tab is applied directly.
        apply_tab(x, row, subcategory);
    }
}

void make_results(t_patcherbrowser *x)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    symbol *classname = owner_symbol(x, "results_classname");
    // Owners that name no class get the plain list.
    if (classname == _common_symbols->s_empty)
        classname = sym("results");
    // The boxes made below name this symbol as their controller. All browsers share the name, so
    // it must be pointed at this browser each time before boxes are made, also when the view is
    // switched later.
    sym("__patcherbrowser__")->thing = &x->ob;
    const t_jrgba bg = colour("browser_background");
    x->results = object_of(newobject_sprintf(
        p, "@vorlclass %s @controllername %s @kind %s @fontsize 11 @fontname \"%s\" @patching_rect 10 10 10 10 "
           "@multiselect %ld @bgcolor %.2f %.2f %.2f %.2f",
        classname->name, "__patcherbrowser__", owner_symbol(x, "kind")->name[0] ? owner_symbol(x, "kind")->name : "none",
        preferences_getsystemfontname()->name, owner_long(x, "multiselect", 0), bg.red, bg.green, bg.blue, bg.alpha));
    // The attachment is what brings the box's "results_refreshed" and its freeing to
    // patcherbrowser_notify.
    if (x->results)
        object_attach_byptr_register(&x->ob, x->results, _common_symbols->s_box);
    object_method(x->owner, sym("results_customize"), x->results);
    // The prefix "filtertab" corresponds to the filtertab_ methods of the browser, which keeps
    // this list's callbacks apart from the results_ ones although both lists have the same
    // controller.
    if (classname == sym("results") && !zgetfn(x->owner, sym("filtertab_layout")))
        x->filterlist = object_of(newobject_sprintf(
            p, "@vorlclass results @controllername %s @fontsize 11 @fontname \"%s\" @patching_rect 10 10 10 10 "
               "@prefix filtertab",
            "__patcherbrowser__", preferences_getsystemfontname()->name));
    // Follows the class really used, so the switch and the category menu agree with the box that
    // is shown.
    x->listmode = classname == sym("results") ? 1 : 0;
}

// The view switch, for an owner that has one: two click screens telling the browser, two labels and two
// icons drawn in the active colour when on.
void make_view_switch(t_patcherbrowser *x)
{
    // When the owner has no such control the six pointers stay null, and the layout leaves out the
    // row for the switch.
    if (!owner_long(x, "hasviewcontrol", 0))
        return;
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    const auto screen = [&] {
        object *made = object_of(newobject_sprintf(p, "@vorlclass clickscreen @patching_rect -100 -100 1 1"));
        // As listener the browser receives "clickscreen_mousedown" and tells the two screens apart
        // by their pointers.
        if (made)
            object_attr_setobj(made, sym("listener"), &x->ob);
        return made;
    };
    const auto label = [&] {
        object *made =
            object_of(newobject_sprintf(p, "@vorlclass comment @patching_rect -100 -100 1 1 @fontsize 11 @text \"\""));
        if (made)
            jcolor_linkcolor(made, sym("vorlwindow_posttext"), sym("textcolor"));
        return made;
    };
    const auto icon = [&](const char *file) {
        object *made = object_of(newobject_sprintf(
            p, "@vorlclass svgcolor @patching_rect -100 -100 1 1 @filename %s @draggable 0 @togglemode 1", file));
        for (auto [message, id] : {std::pair{"remap_on", "toolbar_active_unique"}, {"remap_off", "vorlwindow_posttext"}}) {
            const t_jrgba to = colour(id);
            atom remap[8];
            // Four components of the colour to replace, opaque black, followed by four of the
            // theme colour that replaces it. One mapping applies to the icon when it is on, the
            // other when it is off.
            const double values[8] = {0, 0, 0, 1, to.red, to.green, to.blue, to.alpha};
            for (int i = 0; i < 8; ++i)
                atom_setfloat(remap + i, values[i]);
            if (made)
                object_method_typed(made, sym(message), 8, remap, nullptr);
        }
        return made;
    };
    x->gridscreen = screen();
    x->listscreen = screen();
    x->gridlabel = label();
    x->listlabel = label();
    x->gridicon = icon("viewbygrid.svg");
    x->listicon = icon("viewbylist.svg");
    // All or nothing: one box missing makes the switch count as absent, so that later code can use
    // all six after testing gridscreen alone.
    if (!x->gridscreen || !x->listscreen || !x->gridlabel || !x->listlabel || !x->gridicon || !x->listicon)
        x->gridscreen = nullptr;
}

void make_boxes(t_patcherbrowser *x)
{
    // The search field and the title are made first because every owner gets them; an owner with
    // "createobjects" makes the rest itself.
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    symbol *font = preferences_getsystemfontname();
    x->searchfield = object_of(newobject_sprintf(
        p, "@vorlclass searchentry @patching_rect -100 -100 1 1 @deboss 0 @indent 3 @has_history_popup 1 "
           "@fontname \"%s\" @fontsize 12 @emptytext \"%s\" @searchtype \"%s\"",
        font->name, str_tr("Filter"), owner_symbol(x, "description")->name));
    // Attached before "createobjects" is sent: if the owner clears the patcher, the freeing of
    // this box has to reach patcherbrowser_notify so that the pointer is reset.
    if (x->searchfield)
        object_attach_byptr_register(&x->ob, x->searchfield, _common_symbols->s_box);
    x->title = object_of(newobject_sprintf(
        p, "@vorlclass comment @patching_rect -100 -100 1 1 @fontsize 14 @fontname \"%s\" @fontface bold @text \"%s\"",
        font->name, owner_symbol(x, "label")->name));
    if (x->title) {
        jcolor_linkcolor(x->title, sym("vorlwindow_posttext"), sym("textcolor"));
        object_attach_byptr_register(&x->ob, x->title, _common_symbols->s_box);
    }
    // An owner that fills the patcher itself may clear it first: the boxes that go are forgotten.
    if (zgetfn(x->owner, sym("createobjects"))) {
        // After this the results, details, filter list, separator and view switch stay null. The
        // functions that use them test for that, and send_query returns for such an owner.
        object_method(x->owner, sym("createobjects"), x->patcher, x->targetview, x->classnamespace);
        return;
    }
    x->details = object_of(newobject_sprintf(
        p, "@vorlclass markup @fontsize 11 @border 8 @fontname \"%s\" @noviewport 1 @patching_rect 10 10 10 10 "
           "@bgcolor 0 0 0 0",
        font->name));
    if (x->details) {
        // The text follows the theme colour by a link, so a change of theme needs no call from
        // here.
        jcolor_linkcolor(x->details, sym("vorlwindow_posttext"), sym("textcolor"));
        object_attr_setobj(x->details, sym("listener"), &x->ob);
        object_attr_setsym(x->details, sym("listenermessage"), sym("detailsaction"));
    }
    make_results(x);
    x->separator = object_of(newobject_sprintf(p, "@vorlclass zarn.line @patching_rect -100 -100 1 1"));
    if (x->separator)
        jcolor_linkcolor(x->separator, sym("toolbar_enabled_off"), sym("linecolor"));
    make_view_switch(x);
}

object *root_view_of(object *view)
{
    // A view that gives no root stands for itself. Click screens must be added and removed through
    // the same root, so both go through this function.
    object *root = nullptr;
    if (view)
        object_method(view, gensym("rootpatcherview"), &root);
    return root ? root : view;
}

// Closing frees the browser; freeing (by whoever frees it) takes its window, its place in the table
// and its click screen with it.
void close_browser(t_patcherbrowser *x)
{
    if (x && !x->freeing)
        object_free(x);
}

void patcherbrowser_free(t_patcherbrowser *x)
{
    // Each part below is tested before it is taken down, so a browser whose make_window stopped
    // halfway can be freed the same way as a complete one.
    x->freeing = 1;
    if (x->targetview) {
        object_method(x->targetview, sym("commandupdate"));
        // A docked browser puts no click screen over the window, so it has none to take away.
        if (!x->docked)
            object_method(root_view_of(x->targetview), sym("removeclickscreen"));
        object_detach_byptr(&x->ob, x->targetview);
        // Removed from the table while the key is still known; after this a lookup for the view no
        // longer finds the browser. The popup code relies on that to notice that the browser has
        // gone.
        patcherbrowser_instances_remove(x->targetview);
        x->targetview = nullptr;
    }
    if (x->listener)
        object_detach_byptr(&x->ob, std::exchange(x->listener, nullptr));
    // The view goes before the patcher it shows.
    if (x->view) {
        object_detach_byptr(&x->ob, x->view);
        object_free(std::exchange(x->view, nullptr));
    }
    if (x->patcher) {
        // The owner hears "close" while the patcher and its boxes still exist.
        if (x->owner)
            object_method(x->owner, sym("close"));
        object_detach_byptr(&x->ob, x->patcher);
        if (x->retained) {
            // The owner keeps the patcher with its own boxes; the browser's go with it.
            for (object *own : {x->searchfield, x->title, x->details, x->results, x->filterlist, x->separator})
                if (own)
                    object_free(own);
            x->patcher = nullptr;
        } else {
            object_free(std::exchange(x->patcher, nullptr));
        }
    }
    drop(x->selection);
    drop(x->resultsdict);
    drop(x->filtertabs);
    sysmem_freeptr(std::exchange(x->kept, nullptr));
}

bool make_window(t_patcherbrowser *x)
{
    double r[4] = {0, 0, 0, 0};
    object_attr_getdouble_array(x->targetview, _common_symbols->s_rect, 4, r);
    // The starting rectangle leaves 35 units free above and below: a target view 800 high, at 0,
    // 0, gives 35 as top and 730 as height. The width starts at 300.
    const double first[4] = {r[0], r[1] + 35, 300, r[3] - 70};
    if (!s_model)
        s_model = browsermodel_new();
    // Run for the owner before any tab is selected, since the tab's query is sent later in this
    // function.
    browsermodel_basequery(s_model, x->owner);
    // An owner that keeps the browser's patcher gives it again to the next browser, with what it holds.
    x->retained = owner_long(x, "retainpatcher", 0) ? 1 : 0;
    // When the owner has no patcher yet, one is made below as for any other browser, but retained
    // stays 1, so that patcher also outlives the browser.
    object *kept = x->retained ? object_attr_getobj(x->owner, sym("patcher")) : nullptr;
    if (kept) {
        x->patcher = kept;
    } else {
        const t_jrgba bg = colour("browser_background");
        _jpatcher *p = jpatcher_new_sprintf(
            "@defrect %.6f %.6f %.6f %.6f @title \"%s\" @bgcolor %.6f %.6f %.6f %.6f @presentation 0 @toolbarvisible 0 "
            "@noedit 1",
            200.0, 200.0, 240.0, 500.0, str_tr("Palette"), bg.red, bg.green, bg.blue, bg.alpha);
        // Returning false leaves a partly made browser, which patcherbrowser_open then closes.
        if (!p)
            return false;
        x->patcher = &p->p_ob;
        object_attr_setchar(x->patcher, _common_symbols->s_locked, 1);
        object_attr_setchar(x->patcher, sym("enablehscroll"), 0);
        object_attr_setchar(x->patcher, sym("enablevscroll"), 0);
    }
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
    make_boxes(x);
    // Linked unless the owner writes 0 here, which lets it keep a background of its own.
    char linkbg = 1;
    if (zgetfn(x->owner, sym("linkbg")))
        object_method(x->owner, sym("linkbg"), &linkbg);
    if (linkbg)
        jcolor_linkcolor(x->patcher, sym("browser_background"), sym("locked_bgcolor"));
    // A first layout at the expected size, since the view does not exist yet; it is repeated below
    // with the size the view really got.
    layout(x, first[2], first[3]);
    object_attr_setdouble_array(x->patcher, sym("defrect"), 4, const_cast<double *>(first));
    _dictionary *d = dictionary_sprintf(
        "@followownerview 1 @bordercolor 0.85 0.85 0.85 1.0 @borderthickness 0 @bordercornersize 0 "
        "@candragbackground 0 @toolbaroffset 0 @animationtime 350 @animationgrowpos 0 @positioninsidetoolbar 1 "
        "@toolbarcmd %s",
        x->category ? quotestring(x->category->name) : "???");
    // Marked as borrowed because the dictionary is freed once the view is made, and the target
    // view must not be freed with it.
    dictionary_appendobject_flags(d, sym("ownerview"), x->targetview, DICTIONARY_ENTRY_BORROWED);
    if (!x->docked && zgetfn(x->owner, sym("animationended")))
        dictionary_appendobject_flags(d, sym("animationlistener"), x->owner, DICTIONARY_ENTRY_BORROWED);
    atom args[3];
    atom_setobj(args, x->patcher);
    // The holder is the one difference in how the view itself is made: the side bar for a docked
    // browser, the popup holder for one that slides out.
    atom_setsym(args + 1, sym(x->docked ? "browserbarholder" : "jpopupholder"));
    atom_setobj(args + 2, d);
    x->view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, 3, args));
    object_free(d);
    if (!x->view)
        return false;
    object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
    // Called directly because the browser is attached to the view only further down and so would
    // not hear of the rectangle set until then.
    layout_from_view(x);
    object_method(x->view, _common_symbols->s_vis);
    object_method(x->view, sym("addmouselistener"), &x->ob);
    // The tabs must be there before "initquery", which looks up the saved category among them; the
    // menu label comes after it, as it is read from the selection made by "initquery".
    ask_tabs(x);
    object_method(&x->ob, sym("initquery"));
    update_view_switch(x);
    update_menu_label(x);
    // From here on the view's rectangle, focus and freeing are heard, and the freeing of either
    // view closes the browser.
    object_attach_byptr_register(&x->ob, x->view, _common_symbols->s_nobox);
    object_attach_byptr_register(&x->ob, x->targetview, _common_symbols->s_nobox);
    // The click screen reports clicks outside as "clickinscreen", which closes the browser. A
    // docked one stays open on such clicks and gets none.
    if (!x->docked)
        object_method(root_view_of(x->targetview), sym("addclickscreen"), &x->ob, 1L, 1L, 1L, 1L);
    // Letters typed right after the browse command search: the field takes the keys as it shows (the
    // browser, attached to its view by now, hears the focus arrive).
    if (x->searchfield)
        jbox_grabfocus(reinterpret_cast<t_jbox *>(x->searchfield));
    return true;
}

t_patcherbrowser *browser_new(object *targetview, symbol *command, object *owner, symbol *classnamespace,
                              bool docked)
{
    // The object is set up field by field here and not by a constructor, so a new field needs its
    // starting value here, or in make_window before its first use.
    auto *x = static_cast<t_patcherbrowser *>(object_alloc(s_browser_class));
    if (!x)
        return nullptr;
    x->patcher = x->view = x->title = x->results = x->filterlist = x->searchfield = x->details = x->separator = nullptr;
    x->gridlabel = x->gridicon = x->gridscreen = x->listlabel = x->listicon = x->listscreen = nullptr;
    x->menucomment = x->menuscreen = nullptr;
    x->keptcount = 0;
    x->kept = nullptr;
    // Provisional, as make_results sets it from the class of the box it makes.
    x->listmode = 1;
    x->listener = nullptr;
    x->resultsdict = x->filtertabs = nullptr;
    // An empty dictionary rather than null until the first tab is applied.
    x->selection = dictionary_new();
    x->searchtext = _common_symbols->s_empty;
    x->subcategory = 0;
    x->pending = -1;
    x->docked = docked ? 1 : 0;
    x->menuopen = 0;
    x->shrunk = 0;
    x->freeing = 0;
    x->category = command;
    x->owner = owner;
    x->classnamespace = classnamespace;
    x->targetview = targetview;
    // Without a database listener the browser still works, but it does not follow later changes of
    // the database.
    if ((x->listener = vorldb_getlistener()))
        object_attach_byptr_register(&x->ob, x->listener, _common_symbols->s_nobox);
    // Entered before the window is built, so that a lookup by the target view finds the browser
    // while its boxes and tabs are being made.
    patcherbrowser_instances_store(targetview, &x->ob, docked);
    return x;
}

// The notifications of the views, the search field, the database listener and the boxes.
void patcherbrowser_notify(t_patcherbrowser *x, symbol *, symbol *message, object *sender, void *data)
{
    // The teardown frees and detaches objects that may notify in turn; by then the fields are
    // partly gone.
    if (x->freeing)
        return;
    if (message == _common_symbols->s_free) {
        // A box freed by someone else, for instance by an owner clearing the patcher, is forgotten
        // so that it is neither laid out nor freed again.
        for (object **own : {&x->searchfield, &x->title, &x->results})
            if (sender && *own == sender)
                *own = nullptr;
        // A browser cannot go on without its target or its own view, so it goes with either.
        // Losing the database listener only ends the updates.
        if (sender == x->targetview || sender == x->view) {
            close_browser(x);
        } else if (sender == x->listener) {
            object_detach_byptr(&x->ob, x->listener);
            x->listener = nullptr;
        }
    } else if (message == sym("searchtext") && sender == x->searchfield) {
        x->searchtext = data ? static_cast<symbol *>(data) : _common_symbols->s_empty;
        // An owner that handles the text itself takes over completely: the text is neither saved
        // nor sent as a query from here.
        if (zgetfn(x->owner, sym("searchtext"))) {
            object_method(x->owner, sym("searchtext"), x->searchtext);
        } else {
            save_tab(x);
            send_query(x);
        }
    } else if (message == sym("update") && sender == x->listener && !data) {
        // The order matters: the base query first, then the tabs, and the visible query last, so
        // that it runs against the refreshed data.
        browsermodel_basequery(s_model, x->owner);
        object_method(&x->ob, sym("updatefiltertabs"));
        send_query(x);
    } else if (message == _common_symbols->s_attr_modified && sender == x->view && data) {
        // The data is the attribute that changed; only a change of the rectangle needs a new
        // layout.
        if (static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) == _common_symbols->s_rect)
            layout_from_view(x);
    } else if (message == sym("results_refreshed") && sender == x->results && x->kept) {
        // The new results box shows the selection the old one had.
        object_attr_setvalueof(x->results, _common_symbols->s_selected, x->keptcount, x->kept);
        sysmem_freeptr(std::exchange(x->kept, nullptr));
        x->keptcount = 0;
    } else if ((message == sym("focusgained") || message == sym("focuslost")) && sender == x->view && x->title) {
        // The title says whether the browser has the keys.
        const bool focused = object_method(x->view, sym("hasfocus")) != nullptr;
        // All three colours the title may have been linked to are unlinked, the first being the
        // one from make_boxes.
        for (const char *was : {"vorlwindow_posttext", "toolbar_enabled_on", "toolbar_enabled_off"})
            jcolor_unlinkcolor_fromdynamic(x->title, sym(was), sym("textcolor"));
        jcolor_linkcolor(x->title, sym(focused ? "toolbar_enabled_on" : "toolbar_enabled_off"), sym("textcolor"));
    }
}

// The results as a list or as a grid: the owner told, the switch shown, the results box made anew with
// the selection kept until the new box has refreshed, and the query run again.
void switch_view(t_patcherbrowser *x, bool list)
{
    // Clicking the segment already shown does nothing, so the boxes are not rebuilt and the
    // selection is not disturbed.
    if (list == (x->listmode != 0) || !x->patcher)
        return;
    // The choice is stored in the owner, where make_results reads it. As owners last for the whole
    // run, the next browser of the same command opens in the same mode.
    object_attr_setsym(x->owner, sym("results_classname"), sym(list ? "results" : "photogrid"));
    if (list)
        object_method(x->owner, _common_symbols->s_close);
    // A selection left from an earlier switch whose refresh never came is freed before the new one
    // is fetched.
    sysmem_freeptr(std::exchange(x->kept, nullptr));
    x->keptcount = 0;
    if (x->results && object_attr_getvalueof(x->results, _common_symbols->s_selected, &x->keptcount, &x->kept) != 0)
        x->keptcount = 0;
    for (object **box : {&x->results, &x->filterlist}) {
        if (!*box)
            continue;
        // Only the results box was attached by make_results; the filter list was not.
        if (box == &x->results)
            object_detach_byptr(&x->ob, x->results);
        atom a;
        atom_setobj(&a, *box);
        object_method_typed(x->patcher, _common_symbols->s_remove, 1, &a, nullptr);
        *box = nullptr;
    }
    // The new boxes start at a nominal 10 by 10, so the layout has to follow. The filter list may
    // come or go with the new class, which changes the columns too.
    make_results(x);
    update_view_switch(x);
    layout_from_view(x);
    // The saved tab chosen again runs the query.
    ask_tabs(x);
    // Works because apply_tab saves each tab as it is chosen: the entry read here is the tab that
    // was shown before the switch.
    select_saved_tab(x);
}

// A click on the category menu opens its popup; one on the view switch switches.
void patcherbrowser_clickscreen_mousedown(t_patcherbrowser *x, object *screen, object *, t_pt, long)
{
    if (x->menuscreen && screen == jbox_get_object(x->menuscreen)) {
        // Set while the popup is open, so that a click in the menu, seen by the click screen as
        // one outside, does not close the browser.
        x->menuopen = 1;
        // Copied because the popup may run its own loop, in which the browser can be freed; x may
        // then not be read any more.
        object *view = x->targetview;
        categoryowner_categorypopupmenu(x->owner, &x->ob, x->view, x->menucomment, x->filtertabs, x->selection);
        // The table tells whether the browser still exists; only then is its field written.
        if (patcherbrowser_instances_lookup(view, nullptr) == &x->ob)
            x->menuopen = 0;
    } else if (screen && (screen == x->gridscreen || screen == x->listscreen)) {
        switch_view(x, screen == x->listscreen);
    }
}

// The grid's items are as large as the owner asks.
void patcherbrowser_setgridsize(t_patcherbrowser *x, double size)
{
    // A size of 0 gives items of 10, 0.5 gives 110 and 1 gives 210, with fractions cut off. In
    // list mode the call has no effect.
    if (x->results && owner_symbol(x, "results_classname") == sym("photogrid"))
        object_attr_setlong(x->results, sym("itemsize"), static_cast<long>(size * 200 + 10));
}

// A drag has become active over the target patcher: a browser that slid out over it gets out of the
// way, one pixel wide where it was, until the mouse is released.
void patcherbrowser_shrink(t_patcherbrowser *x)
{
    // A docked browser does not cover the patcher, and a second call must not start over.
    if (x->docked || x->shrunk || !x->view)
        return;
    double r[4] = {0, 0, 0, 0};
    if (object_attr_getdouble_array(x->view, _common_symbols->s_rect, 4, r) != 4)
        return;
    x->shrunk = 1;
    // Only the width changes. The browser itself stays alive for the rest of the drag, and
    // patcherbrowser_mouseup closes it.
    r[2] = 1;
    object_attr_setdouble_array(x->view, _common_symbols->s_rect, 4, r);
}

void patcherbrowser_mouseup(t_patcherbrowser *x, object *, t_pt, long)
{
    // The browser hears mouse events because make_window adds it as a mouse listener; an ordinary
    // release, with no shrink before it, leaves it open.
    if (x->shrunk && !x->docked)
        close_browser(x);
}

// While the grid drags, the window's click screen is taken away so that it does not swallow the drop.
void patcherbrowser_enableclickscreen(t_patcherbrowser *x, long on)
{
    if (x->docked || !x->targetview)
        return;
    // When the drag ends the click screen comes back, except for a shrunk browser, which is about
    // to close anyway.
    if (!on)
        object_method(root_view_of(x->targetview), sym("removeclickscreen"));
    else if (!x->shrunk)
        object_method(root_view_of(x->targetview), sym("addclickscreen"), &x->ob, 1L, 1L, 1L, 1L);
}

void patcherbrowser_displayresults(t_patcherbrowser *x, _dictionary *results)
{
    // Dictionaries obtained earlier from nth_result are invalid from here on. The caller keeps its
    // own dictionary, as a clone is stored; null empties the list.
    drop(x->resultsdict);
    x->resultsdict = results ? dictionary_clone(results) : nullptr;
    // Refreshed only after the new dictionary is in place, because the box reads its count and
    // rows from it.
    if (x->results)
        object_method(x->results, sym("refresh"));
}

// A click outside closes a browser that slid out, unless its popup menu is open; a docked one stays.
void patcherbrowser_clickinscreen(t_patcherbrowser *x)
{
    if (!x->docked && !x->menuopen)
        close_browser(x);
}

// Whether the keyboard focus is in the browser's own window: its target window then lost the focus to
// it, which closes no browser.
long patcherbrowser_hasfocus(t_patcherbrowser *x)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    juce::Component *focused = juce::Component::getCurrentlyFocusedComponent();
    auto *own = x->view ? static_cast<juce::Component *>(object_method(x->view, patchercomponent)) : nullptr;
    // Comparing the top-level components makes focus in any box of the browser's window count, for
    // instance in the search field. With no focus anywhere the answer is 0.
    return focused && own && own->getTopLevelComponent() == focused->getTopLevelComponent() ? 1 : 0;
}

// The same height that the filter list has when its owner names none.
void patcherbrowser_results_getrowheight(t_patcherbrowser *, int32_t *height) { *height = 22; }
void patcherbrowser_results_count(t_patcherbrowser *x, int64_t *count) { *count = result_count(x); }
void *patcherbrowser_getnthresult(t_patcherbrowser *x, long row) { return nth_result(x, row); }

// The strings come from symbols and are lent to the list; owned is 0 so that the caller does not
// free them. Only the filename and info pointers are optional.
void patcherbrowser_results_getitem(t_patcherbrowser *x, long row, long, char **text, char **filename, char **info,
                                    char *owned)
{
    *text = const_cast<char *>(result_symbol(x, row, "displayname")->name);
    if (filename)
        *filename = const_cast<char *>(result_symbol(x, row, "filename")->name);
    if (info) {
        *info = nullptr;
        object_method(x->owner, sym("getresultinfo"), nth_result(x, row), info);
    }
    *owned = 0;
}

// Even rows get the light background and odd rows the dark one. An unselected row has a fully
// transparent highlight, so its background shows.
void patcherbrowser_results_itemcolors(t_patcherbrowser *, long row, long selected, t_jrgba *background,
                                       t_jrgba *highlight, t_jrgba *text)
{
    *background = colour(row % 2 == 0 ? "patcherbrowser_results_lightrowbg" : "patcherbrowser_results_darkrowbg");
    *highlight = selected ? colour("patcherbrowser_results_selected") : t_jrgba{0, 0, 0, 0};
    *text = colour("patcherbrowser_results_textcolor");
}

void patcherbrowser_results_displayinfo(t_patcherbrowser *x, long row)
{
    if (!x->details)
        return;
    // A negative row means that nothing is selected, and clears the details.
    if (row < 0) {
        object_attr_setsym(x->details, _common_symbols->s_text, _common_symbols->s_empty);
        return;
    }
    if (!zgetfn(x->owner, sym("makedetails")))
        return;
    // The owner may hand over a buffer it allocated, told by the flag. It is freed only after
    // gensym has taken its copy of the text.
    const char *markup = nullptr;
    char owned = 0;
    object_method(x->owner, sym("makedetails"), nth_result(x, row), &markup, &owned);
    // Cleared first, as the new text is put in front of what the box holds.
    object_attr_setsym(x->details, _common_symbols->s_text, _common_symbols->s_empty);
    object_method(x->details, sym("prepend2"), gensym(markup ? markup : ""));
    if (owned)
        sysmem_freeptr(const_cast<char *>(markup));
}

void patcherbrowser_results_itemselected(t_patcherbrowser *x, long row) { patcherbrowser_results_displayinfo(x, row); }

// A drag object for the row, or null for a row without a kind.
object *make_dragger(t_patcherbrowser *x, long row)
{
    symbol *kind = result_symbol(x, row, "kind");
    // The kind becomes the drag's role, so a row without one cannot be dragged.
    if (kind == _common_symbols->s_empty)
        return nullptr;
    auto *d = static_cast<t_browserdragger *>(object_alloc(s_dragger_class));
    if (!d)
        return nullptr;
    d->browser = &x->ob;
    d->row = row;
    d->dragrole = kind;
    d->filename = result_symbol(x, row, "filename");
    // The file name serves as the object's name unless the owner's "getname" writes another one.
    d->objectname = d->filename;
    using getname_fn = void (*)(object *, object *, long, symbol *, symbol **);
    if (method fn = zgetfn(x->owner, sym("getname")))
        vorl::as_fn<getname_fn>(fn)(x->owner, &x->ob, row, d->filename, &d->objectname);
    // Owners with "filterdisplayname" set have their recent items recorded by display name, the
    // others by file name.
    const bool bydisplayname = object_attr_get(x->owner, sym("filterdisplayname")) &&
                               object_attr_getchar(x->owner, sym("filterdisplayname"));
    // Recorded as soon as the drag object is made, so a row taken by double-click enters the
    // recent items just like one dragged out.
    categoryowner_addrecentdrag(x->category, x->classnamespace,
                                bydisplayname ? result_symbol(x, row, "displayname") : d->filename, d->objectname, kind);
    // The caller takes over the object; keep_dragger is where it ends up.
    return &d->ob;
}

// The drag objects of the rows dragged out: the drag does not own them, so the last ones are kept
// until the next.
object *&last_dragger()
{
    static object *kept = nullptr;
    return kept;
}

void keep_dragger(object *made)
{
    // One slot serves all browsers, so an object is valid until any browser makes the next one.
    // Code that needs a drag's data for longer has to copy it.
    if (last_dragger())
        object_free(last_dragger());
    last_dragger() = made;
}

void patcherbrowser_results_getdrag(t_patcherbrowser *x, long row, object **source)
{
    object *made = make_dragger(x, row);
    // A row that gives no drag object leaves the last one in place.
    if (made)
        keep_dragger(made);
    *source = made;
}

void patcherbrowser_results_itemdblclick(t_patcherbrowser *x, long row)
{
    object *made = make_dragger(x, row);
    if (!made || !x->targetview)
        return;
    keep_dragger(made);
    // A double-click is handled as a drop: a drag with this single source is made and the target's
    // patcher inserts it, so both ways share the patcher's handling of the drag.
    t_jdrag *drag = jdrag_new();
    jdrag_addsource(drag, made, nullptr);
    if (object *patcher = patcherview_get_patcher(x->targetview))
        object_method(patcher, sym("insertdrag"), drag, x->targetview);
}

void patcherbrowser_results_rowfilename(t_patcherbrowser *x, long row, char **filename)
{
    *filename = const_cast<char *>(result_symbol(x, row, "filename")->name);
}

void patcherbrowser_results_getcontextmenu(t_patcherbrowser *x, long row, long *count, symbol ***items)
{
    // The row is passed as a pointer-sized value, since the message takes untyped arguments; count
    // and items are filled by the owner.
    object_method(x->owner, sym("getcontextmenu"), &x->ob, reinterpret_cast<void *>(row), count, items);
}

void patcherbrowser_results_contextmenu(t_patcherbrowser *x, long row, long item)
{
    object_method(x->owner, sym("contextmenu"), &x->ob, reinterpret_cast<void *>(row), reinterpret_cast<void *>(item));
}

void patcherbrowser_results_canpreview(t_patcherbrowser *x, object *box, char *can)
{
    *can = 0;
    // Rows of the filter list cannot be previewed. For the results the owner decides, and the
    // answer stays no if it writes nothing.
    if (box != x->filterlist)
        object_method(x->owner, sym("canpreview"), can);
}

void patcherbrowser_filtertab_getrowheight(t_patcherbrowser *x, int32_t *height)
{
    *height = static_cast<int32_t>(owner_long(x, "rowheight", 22));
}

void patcherbrowser_filtertab_count(t_patcherbrowser *x, int64_t *count)
{
    atom *tabs = nullptr;
    *count = tab_atoms(x, &tabs);
}

void patcherbrowser_filtertab_getitem(t_patcherbrowser *x, long row, long selected, char **text, void *, void *,
                                      char *owned)
{
    atom *tabs = nullptr;
    const long count = tab_atoms(x, &tabs);
    *owned = 0;
    if (row < 0 || row >= count)
        return;
    auto *tab = static_cast<_dictionary *>(atom_getobj(tabs + row));
    symbol *label = nullptr;
    if (!tab || dictionary_getsym(tab, sym("label"), &label) != VORL_ERR_NONE || !label)
        return;
    *text = const_cast<char *>(label->name);
    long subcount = 0;
    atom *subs = nullptr;
    // Only the selected row shows a subcategory, and only when it is not 0 and exists in this tab.
    // A tab "Audio" whose subcategory 2 is "Filters" would read "Audio Filters"; otherwise the
    // plain label is used.
    if (selected && x->subcategory != 0 &&
        dictionary_getatoms(tab, sym("subcategories"), &subcount, &subs) == VORL_ERR_NONE && x->subcategory < subcount) {
        const std::string joined = std::string(label->name) + " " + atom_getsym(subs + x->subcategory)->name;
        *text = static_cast<char *>(sysmem_newptr(static_cast<long>(joined.size() + 1)));
        // The joined text is a new allocation with room for the closing zero, so owned is set to 1
        // to make the list free it, unlike the borrowed label.
        std::snprintf(*text, joined.size() + 1, "%s", joined.c_str());
        *owned = 1;
    }
}

// The highlight is transparent in all cases: a selected tab is told apart by its text colour
// alone.
void patcherbrowser_filtertab_itemcolors(t_patcherbrowser *, long, long selected, t_jrgba *background,
                                         t_jrgba *highlight, t_jrgba *text)
{
    *text = colour(selected ? "toolbar_active_unique" : "patcherbrowser_results_textcolor");
    *background = colour("browser_background");
    *highlight = t_jrgba{0, 0, 0, 0};
}

void patcherbrowser_filtertab_itemselected(t_patcherbrowser *x, long row)
{
    // A click by the user finds pending at -1 and opens the tab with subcategory 0. A saved or
    // popup choice has set pending beforehand, and it is used up here.
    apply_tab(x, row, x->pending >= 0 ? std::exchange(x->pending, -1) : 0);
}

void patcherbrowser_filtertab_itemsubmenucount(t_patcherbrowser *x, long row, int64_t *count)
{
    // The owner writes a long, which is not 64 bits wide on every platform, so the value goes
    // through a local before it is stored as int64_t.
    long n = 0;
    object_method(x->owner, sym("submenucount"), reinterpret_cast<void *>(row), &n);
    *count = n;
}

// The tab's subcategories in a popup menu below its row (a screen rectangle), item i + 1 for
// subcategory i (0 is "All"), the current one ticked: the one chosen is applied with the tab.
void patcherbrowser_filtertab_itemsubmenupopup(t_patcherbrowser *x, long row, const int32_t *rect)
{
    atom *tabs = nullptr;
    const long count = tab_atoms(x, &tabs);
    if (row < 0 || row >= count || !rect)
        return;
    auto *tab = static_cast<_dictionary *>(atom_getobj(tabs + row));
    long n = 0;
    atom *names = nullptr;
    // A tab without subcategories opens no menu.
    if (!tab || dictionary_getatoms(tab, sym("subcategories"), &n, &names) != VORL_ERR_NONE || n <= 0)
        return;
    t_jpopupmenu *menu = jpopupmenu_create();
    for (long i = 0; i < n; ++i)
        jpopupmenu_additem(menu, static_cast<int>(i + 1), atom_getsym(names + i)->name, nullptr,
                           i == x->subcategory ? 1 : 0, 0, nullptr);
    // Kept aside for the check after the popup, when x may already have been freed.
    object *view = x->targetview;
    x->menuopen = 1;
    const int chosen = jpopupmenu_popup_belowrect(menu, {static_cast<double>(rect[0]), static_cast<double>(rect[1]),
                                                         static_cast<double>(rect[2]), static_cast<double>(rect[3])},
                                                  0);
    // Destroyed before the check below, so that the menu is released on every way out.
    jpopupmenu_destroy(menu);
    // The menu's own loop may have seen the browser go (its view closed meanwhile).
    if (patcherbrowser_instances_lookup(view, nullptr) != &x->ob)
        return;
    x->menuopen = 0;
    // Dismissing the menu gives no item, and the tab stays as it was.
    if (chosen <= 0)
        return;
    // The row's selection applies the tab with the pending subcategory; the list tells of a selection
    // only when it changes, so an unchanged row is applied here.
    x->pending = chosen - 1;
    if (x->filterlist)
        object_attr_setlong(x->filterlist, _common_symbols->s_selected, row);
    // Still set only when the list did not report the selection, so the tab is applied exactly
    // once either way.
    if (x->pending >= 0)
        apply_tab(x, row, std::exchange(x->pending, -1));
}

// Answers a double-click in the filter list, where the first click has already chosen the tab.
void patcherbrowser_nothing(t_patcherbrowser *, long) {}

void patcherbrowser_initquery(t_patcherbrowser *x) { select_saved_tab(x); }

void patcherbrowser_sendquery(t_patcherbrowser *x) { send_query(x); }

void patcherbrowser_updatefiltertabs(t_patcherbrowser *x)
{
    // The selected row is kept by position, in contrast to a saved tab, which is found by its
    // label.
    long kept = 0;
    if (x->filterlist)
        kept = object_attr_getlong(x->filterlist, _common_symbols->s_selected);
    ask_tabs(x);
    atom *tabs = nullptr;
    const long count = tab_atoms(x, &tabs);
    // With row 5 selected and only four tabs left, the selection goes to row 0; a row that still
    // exists is selected again.
    if (x->filterlist)
        object_attr_setlong(x->filterlist, _common_symbols->s_selected, kept < count ? kept : 0);
}

// Gives the name worked out when the drag object was made, which is the owner's if it supplied
// one.
void browserdragger_getname(t_browserdragger *x, symbol **name) { *name = x->objectname; }

// Creating the class by name gives nothing, because a browser needs a target view and an owner;
// browser_new allocates the object itself.
void *patcherbrowser_unused_new(symbol *, long, atom *) { return nullptr; }

}  // namespace

void patcherbrowser_classes_initclass()
{
    if (s_browser_class)
        return;
    // The box classes used by make_boxes and make_view_switch are registered before any browser
    // can be opened.
    outside_boxes_initclass();
    clickscreen_initclass();
    svgcolor_initclass();
    vorlclass *c = class_new("patcherbrowser", as_method(patcherbrowser_unused_new), as_method(patcherbrowser_free),
                             sizeof(t_patcherbrowser), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(t_patcherbrowser, obex));
    // The message names on the right are what the boxes, views and click screens send. The
    // arguments arrive untyped, so a function's parameters must match what its senders pass; the
    // compiler does not check this.
    const std::pair<method, const char *> methods[] = {
        {as_method(patcherbrowser_notify), "notify"},
        {as_method(patcherbrowser_displayresults), "displayresults"},
        {as_method(patcherbrowser_results_getrowheight), "results_getrowheight"},
        {as_method(patcherbrowser_results_count), "results_count"},
        {as_method(patcherbrowser_getnthresult), "getnthresult"},
        {as_method(patcherbrowser_results_getitem), "results_getitem"},
        {as_method(patcherbrowser_results_itemcolors), "results_itemcolors"},
        {as_method(patcherbrowser_results_itemselected), "results_itemselected"},
        {as_method(patcherbrowser_results_displayinfo), "results_displayinfo"},
        {as_method(patcherbrowser_results_getdrag), "results_getdrag"},
        {as_method(patcherbrowser_results_itemdblclick), "results_itemdblclick"},
        {as_method(patcherbrowser_results_canpreview), "results_canpreview"},
        {as_method(patcherbrowser_results_rowfilename), "results_rowfilename"},
        {as_method(patcherbrowser_results_getcontextmenu), "results_getcontextmenu"},
        {as_method(patcherbrowser_results_contextmenu), "results_contextmenu"},
        {as_method(patcherbrowser_filtertab_getrowheight), "filtertab_getrowheight"},
        {as_method(patcherbrowser_filtertab_count), "filtertab_count"},
        {as_method(patcherbrowser_filtertab_getitem), "filtertab_getitem"},
        {as_method(patcherbrowser_filtertab_itemcolors), "filtertab_itemcolors"},
        {as_method(patcherbrowser_filtertab_itemselected), "filtertab_itemselected"},
        {as_method(patcherbrowser_nothing), "filtertab_itemdblclick"},
        {as_method(patcherbrowser_filtertab_itemsubmenucount), "filtertab_itemsubmenucount"},
        {as_method(patcherbrowser_filtertab_itemsubmenupopup), "filtertab_itemsubmenupopup"},
        {as_method(patcherbrowser_initquery), "initquery"},
        {as_method(patcherbrowser_sendquery), "sendquery"},
        {as_method(patcherbrowser_updatefiltertabs), "updatefiltertabs"},
        {as_method(patcherbrowser_clickinscreen), "clickinscreen"},
        {as_method(patcherbrowser_hasfocus), "hasfocus"},
        {as_method(patcherbrowser_shrink), "shrink"},
        {as_method(patcherbrowser_clickscreen_mousedown), "clickscreen_mousedown"},
        {as_method(patcherbrowser_mouseup), "mouseup"},
        {as_method(patcherbrowser_enableclickscreen), "enableclickscreen"},
    };
    for (const auto &[fn, name] : methods)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // Kept out of the table because it takes its argument as a typed float.
    class_addmethod(c, as_method(patcherbrowser_setgridsize), "setgridsize", AT_FLOAT, 0);
    class_register(_common_symbols->s_box, c);
    s_browser_class = c;

    vorlclass *d = class_new("browserdragger", nullptr, nullptr, sizeof(t_browserdragger), nullptr, 0);
    class_addmethod(d, as_method(browserdragger_getname), "getname", AT_DIRECT, 0);
    // Published as an attribute so that code receiving a drag can read the role by name without
    // knowing the struct.
    class_addattr(d, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(t_browserdragger, dragrole))));
    class_register(_common_symbols->s_nobox, d);
    s_dragger_class = d;
}

t_patcherbrowser *patcherbrowser_of(object *view)
{
    // Gives null when no browser is open for the view.
    return reinterpret_cast<t_patcherbrowser *>(patcherbrowser_instances_lookup(view, nullptr));
}

symbol *patcherbrowser_classnamespace(object *view)
{
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    symbol *classnamespace = patcher ? object_attr_getsym(patcher, sym("classnamespace")) : nullptr;
    // Views without a patcher, and patchers whose namespace is missing or empty, count as ordinary
    // boxes. The result is not null, as saved_tab_key needs.
    return classnamespace && classnamespace->name[0] ? classnamespace : _common_symbols->s_box;
}

object *patcherbrowser_owner(object *view, symbol *command)
{
    // Can be called without opening a browser; it gives the same owner that a browser of this
    // command would use.
    return view && command ? owner_for(command, patcherbrowser_classnamespace(view)) : nullptr;
}

t_patcherbrowser *patcherbrowser_open(object *view, symbol *command, bool docked)
{
    // Repeated at every opening; only the first call registers anything.
    patcherbrowser_classes_initclass();
    object *owner = patcherbrowser_owner(view, command);
    if (!owner)
        return nullptr;
    t_patcherbrowser *x = browser_new(view, command, owner, patcherbrowser_classnamespace(view), docked);
    // The half-made browser is already in the instances table, so it has to be closed, not just
    // dropped; closing removes that entry.
    if (x && !make_window(x)) {
        close_browser(x);
        return nullptr;
    }
    return x;
}

void patcherbrowser_close(t_patcherbrowser *x) { close_browser(x); }

void patcherbrowser_updatetargetview(t_patcherbrowser *x, object *view)
{
    static symbol *const targetviewchanged = gensym("targetviewchanged");
    if (!x || !view || view == x->targetview)
        return;
    if (x->targetview) {
        // Detached from the old view, whose freeing would otherwise close the browser, and taken
        // out of the table before the new view is entered.
        object_detach_byptr(&x->ob, x->targetview);
        patcherbrowser_instances_remove(x->targetview);
    }
    x->targetview = view;
    object_attach_byptr_register(&x->ob, view, _common_symbols->s_nobox);
    // Stored under the new view with the same docked state, so that lookups, and the checks after
    // a popup, find the browser there.
    patcherbrowser_instances_store(view, &x->ob, x->docked != 0);
    if (zgetfn(x->owner, targetviewchanged))
        object_method(x->owner, targetviewchanged, view);
}

// This and the accessors below accept a null browser, so the result of a failed lookup can be
// passed straight in.
object *patcherbrowser_gettargetview(t_patcherbrowser *x) { return x ? x->targetview : nullptr; }

bool patcherbrowser_isdocked(t_patcherbrowser *x) { return x && x->docked; }

object *patcherbrowser_getpatcher(t_patcherbrowser *x) { return x ? x->patcher : nullptr; }
object *patcherbrowser_getview(t_patcherbrowser *x) { return x ? x->view : nullptr; }
object *patcherbrowser_getowner(t_patcherbrowser *x) { return x ? x->owner : nullptr; }
symbol *patcherbrowser_getcategory(t_patcherbrowser *x) { return x ? x->category : nullptr; }
