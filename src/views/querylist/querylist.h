// querylist.h: the query list box ("querylist"): the objects of the object database in thirteen fixed
// categories, shown as a sectioned list with collapsible headers; a text filter (contains or starts
// with) marks which items show, a click publishes the item's name in "selectedname", a double click or
// a drag hands the item on as a drag object. The category catalogue is made once, by the first box,
// and shared by every box: a filter applied in one shows in all.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {
class QueryListComponent;
}

// An item of a category (class "objectinfo_", "nobox").
struct t_objectinfo {
    object ob;
    symbol *name;
    symbol *kind;         // the file kind whose icon is shown
    symbol *description;  // fetched on first display
    long marked;          // set by the filter
    _dictionary *classinfo;
};

struct querylist_category {
    symbol *name;
    long marked;  // how many items the current filter lets through
    std::vector<t_objectinfo *> items;
    bool open;
    bool showsall;
};

struct t_querylist {
    t_jbox box;
    juce::Component::SafePointer<vorl::views::QueryListComponent> *component;
    char contains[64];
    char startswith[64];
    symbol *selectedname;
    symbol *fontname;
    double scrollpos;
};

// Registers the class and the category name table, once, at start-up.
void querylist_initclass();
// The catalogue, made on first use: its 13 categories in their order (empty before).
std::vector<querylist_category *> &querylist_catalogue();
// Builds the catalogue when it does not exist yet.
void querylist_init();
// Forgets the catalogue (the next box builds it again): for the end of a run and for tests.
void querylist_freecatalogue();
// The category of that name, or null.
querylist_category *querylist_findcategory(symbol *name);
// The row-th marked item of the category, or null.
t_objectinfo *querylist_itemforrow(querylist_category *category, int row);

void querylist_perform_filter_contains(t_querylist *x, symbol *pattern);
void querylist_perform_filter_startswith(t_querylist *x, symbol *pattern);
// The count (13, 0 before the catalogue exists) and a new array of the category names (freed by the
// caller with sysmem_freeptr).
void querylist_getcategories(t_querylist *x, long *count, symbol ***names);
void querylist_scrolltocategory(t_querylist *x, symbol *name);
