// jboxview_record.h: the record that a box showing patcher views inside itself keeps (class "jboxview"
// in "nobox"), private to the views inside boxes. One record per box, stored in the box's object
// extension; it owns the contained view of every outer view that shows the box.
#pragma once

#include <unordered_map>

#include "vorl/jpatcher_api.h"

namespace vorl::views {

// Indexes of the size cache: shown and hidden, patching and presentation, width then height.
enum JboxviewSize { kShownPatching = 0, kShownPresentation = 2, kHiddenPatching = 4, kHiddenPresentation = 6 };

struct t_jboxview {
    object ob;
    t_jbox *box;
    char growboth;
    char drawinlast;
    char viewvisibility;
    // The outer view to its contained view; the record frees the contained views.
    std::unordered_map<object *, object *> *views;
    double offset[2];
    char dragging;
    double lastx, lasty;
    char lockeddragscroll;
    char clickthrough;
    char enablehscroll;
    char enablevscroll;
    char bgmode;
    char border;
    double sizes[8];
    // The visibility the box's size was last swapped to (-1 before the first swap): every outer view
    // hears of one change, and swapping twice would take the shown size for the hidden one.
    char swappedvisibility;
};

t_jboxview *jboxview_record(t_jbox *box);
// The contained view shows the contents at the record's offset ("updateoffset").
void jboxview_moveto_offset(t_jboxview *x, object *contained);
// Adds the nine attributes to the box (jboxview_attributes.cpp).
void jboxview_add_containedviewattrs(t_jbox *box);

}  // namespace vorl::views
