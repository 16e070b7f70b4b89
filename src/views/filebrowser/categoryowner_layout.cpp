// categoryowner_layout.cpp: the boxes the category owners place in a browser's patcher: the category
// menu of the header with its popup, and the rows of option controls.
#include <string>

#include "patcher/editing/jpatcher_makers.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jpopupmenu.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {


// Lays out controls from a rectangle that the caller passes from one function to the next, some of
// which move or enlarge it so that later rows fall below. The caller also keeps the box pointers:
// a null one makes the boxes, off the visible area at -100 -100, and each call then puts them in
// place. Pointers must therefore start null and be kept between calls. The popup makes no boxes;
// it offers the filter tabs and reports the chosen one to the browser.
_jpatcher *layout_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

void layout_place(t_jbox *box, double x, double y, double w, double h)
{
    // A box that could not be made is null and is passed over.
    t_rect r{x, y, w, h};
    if (box)
        jbox_set_patching_rect(box, &r);
}

void layout_follow(t_jbox *box, const char *colour, const char *attribute)
{
    if (box)
        jcolor_linkcolor(jbox_get_object(box), gensym(colour), gensym(attribute));
}

// A check box (a radio group of one check item) and its label, made once and placed at y.
void layout_checkbox_row(object *patcher, double x, double y, const char *text, double labelwidth, t_jbox **checkbox,
                  t_jbox **label)
{
    if (!*checkbox) {
        *checkbox = newobject_sprintf(layout_patcher(patcher),
                                      "@vorlclass radiogroup @itemtype 1 @size 1 @patching_rect -100 -100 20 20 "
                                      "@bgcolor 0 0 0 0");
        layout_follow(*checkbox, "toolbar_enabled_off", "activecolor");
        // Both quoted texts come from one buffer: the font's is copied first.
        const std::string font = systemfontname();
        *label = newobject_sprintf(layout_patcher(patcher),
                                   "@vorlclass comment @patching_rect -100 -100 20 20 @fontsize 11 @fontname %s @text %s",
                                   font.c_str(), quotestring(str_tr(text)));
        layout_follow(*label, "toolbar_enabled_off", "textcolor");
    }
    // With x 10 and y 50 the check box lands at 13, 54 and its label at 32, 54.
    layout_place(*checkbox, x + 3, y + 4, 24, 20);
    layout_place(*label, x + 22, y + 4, labelwidth, 20);
}

_dictionary *tab_at(_atomarray *tabs, long i)
{
    // Cleared first, so an index that yields nothing is not read as leftover data. Callers get
    // null for an entry that is not a dictionary.
    atom a{};
    atomarray_getindex(tabs, i, &a);
    return atomisdictionary(&a) ? static_cast<_dictionary *>(atom_getobj(&a)) : nullptr;
}

}  // namespace

void categoryowner_layout_categorymenu(object *, object *browser, object *patcher, t_rect *rect, t_jbox **comment,
                                       t_jbox **clickscreen, long grid)
{
    // The comment's pointer decides for both boxes. The click screen covers the whole row, text
    // included, and has the browser as its listener.
    if (!*comment) {
        *comment = newobject_sprintf(layout_patcher(patcher),
                                     "@vorlclass comment @patching_rect -100 -100 1 1 @fontsize 11 @fontname %s @text \"\" ",
                                     systemfontname());
        layout_follow(*comment, "vorlwindow_posttext", "textcolor");
        *clickscreen = newobject_sprintf(layout_patcher(patcher), "@vorlclass clickscreen @patching_rect -100 -100 1 1");
        if (*clickscreen)
            object_attr_setobj(jbox_get_object(*clickscreen), gensym("listener"), browser);
    }
    layout_place(*comment, rect->x + 5, rect->y, rect->width - 5, 20);
    layout_place(*clickscreen, rect->x, rect->y, rect->width, 20);
    // Both boxes are placed in either case but shown only when grid is nonzero.
    for (t_jbox *box : {*comment, *clickscreen})
        if (box)
            jbox_set_hidden(box, grid ? 0 : 1);
    // Only a visible menu takes up room: y 40 with height 24 becomes 64, and stays 40 when grid is
    // 0.
    if (grid)
        rect->y += rect->height;
}

// Returns without a menu when there are no tabs. A null view, comment or browser is tolerated: the
// first two affect only where the menu opens, the last means that nobody is told of the choice.
void categoryowner_categorypopupmenu(object *, object *browser, object *view, t_jbox *comment,
                                     _dictionary *filtertabs, _dictionary *selection)
{
    object *found = nullptr;
    if (!filtertabs || dictionary_getatomarray(filtertabs, gensym("tabs"), &found) != VORL_ERR_NONE || !found)
        return;
    auto *tabs = reinterpret_cast<_atomarray *>(found);
    const long count = atomarray_getsize(tabs);
    if (count == 0)
        return;
    symbol *current = categoryowner_getouclabel(selection);
    t_jpopupmenu *menu = jpopupmenu_create();
    jpopupmenu_setstandardstyle(menu, 1, 0, 0);
    int initial = 0;
    for (long row = 0; row < count; ++row) {
        _dictionary *tab = tab_at(tabs, row);
        symbol *label = nullptr;
        // Tabs with subcategories are left out, yet the ids still count them, so id minus 1 is the
        // tab's index in the array. If the second of three tabs is left out, the ids are 1 and 3,
        // and choosing 3 sends 2.
        if (!tab || dictionary_hasentry(tab, gensym("subcategories")) ||
            dictionary_getsym(tab, gensym("label"), &label) != VORL_ERR_NONE || !label)
            continue;
        // Labels are symbols, so equal text means equal pointers. If none matches, initial stays 0
        // and no row is checked.
        const bool checked = label == current;
        if (checked)
            initial = static_cast<int>(row + 1);
        jpopupmenu_additem(menu, static_cast<int>(row + 1), label->name, nullptr, checked ? 1 : 0, 0, nullptr);
    }
    // Stays all zero without a comment, which gives the menu an empty rectangle to open below.
    t_rect box{};
    if (comment)
        jbox_get_patching_rect(comment, &box);
    long sx = 0, sy = 0;
    // The view's conversion takes the canvas point as doubles: called through its method directly.
    using canvastoscreen_fn = long (*)(object *, double, double, long *, long *);
    // Without a view, or one with this method, the screen position stays 0, 0.
    if (method convert = view ? zgetfn(view, gensym("canvastoscreen")) : nullptr)
        reinterpret_cast<canvastoscreen_fn>(convert)(view, box.x, box.y, &sx, &sy);
    const int chosen = jpopupmenu_popup_belowrect(menu, t_rect{static_cast<double>(sx), static_cast<double>(sy),
                                                              box.width, box.height},
                                                  initial);
    jpopupmenu_destroy(menu);
    if (chosen > 0 && browser)
        object_method(browser, gensym("filtertab_itemselected"), reinterpret_cast<void *>(static_cast<long>(chosen - 1)));
}

// Uses the rectangle's own row and leaves it unchanged; the duration and preview rows start below
// its height.
void categoryowner_layout_builtin_checkbox(object *, object *patcher, t_rect *rect, t_jbox **checkbox,
                                           t_jbox **label)
{
    layout_checkbox_row(patcher, rect->x, rect->y, "Include Built-in Content", 200, checkbox, label);
}

void categoryowner_layout_duration_control(object *, object *patcher, t_rect *rect, t_jbox **checkbox,
                                           t_jbox **label, t_jbox **slider, t_jbox **rangetext)
{
    // The row goes just under what the rectangle covers so far.
    const double y = rect->y + rect->height;
    layout_checkbox_row(patcher, rect->x, y, "Duration", 60, checkbox, label);
    if (!*slider) {
        *slider = newobject_sprintf(layout_patcher(patcher), "@vorlclass rslider @patching_rect -100 -100 20 20 "
                                                         "@bgcolor 0 0 0 0 @fgcolor 0.596 0.62 0.33 1.");
        layout_follow(*slider, "toolbar_enabled_off", "bordercolor");
        layout_follow(*slider, "toolbar_active_unique", "fgcolor");
        *rangetext = newobject_sprintf(layout_patcher(patcher),
                                       "@vorlclass comment @patching_rect -100 -100 20 20 @fontsize 11 @fontname %s",
                                       systemfontname());
        layout_follow(*rangetext, "toolbar_enabled_off", "textcolor");
    }
    // The pieces touch: the label ends at x + 82, where the slider starts, and the slider ends at
    // x + 162, where the range text starts. At 12 high and 4 lower, the slider has the same middle
    // as the text, y + 14.
    layout_place(*slider, rect->x + 82, y + 8, 80, 12);
    layout_place(*rangetext, rect->x + 162, y + 4, 200, 20);
    // Doubling adds exactly one row only while the rectangle is one row high: 28 becomes 56.
    rect->height *= 2;
}

void categoryowner_layout_autopreview_checkbox(object *, object *patcher, t_rect *rect, t_jbox **checkbox,
                                               t_jbox **label)
{
    layout_checkbox_row(patcher, rect->x, rect->y + rect->height, "Auto Preview", 120, checkbox, label);
    // Adds a fixed 28 for this row. From y 10 and height 56 the row starts at 66, and the height
    // becomes 84 for whatever follows.
    rect->height += 28;
}
