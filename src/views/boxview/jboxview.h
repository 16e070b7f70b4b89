// jboxview.h: views inside boxes. A box class registered with BOXF_BOXVIEW shows, in every patcher view
// of its patcher, a second patcher view (the contained view) that its object gives; a record per box
// keeps those views, the nine attributes that describe how they show (visibility, offset, scrolling,
// background, border), the box's sizes while shown and hidden, and the drag that scrolls the contents.
#pragma once

#include "vorl/jpatcher_api.h"

struct _dictionary;

namespace vorl::views {

// Registers the record's class, once.
void jboxview_init();
// The methods a box class of flag BOXF_BOXVIEW gets ("internalnewpatcherview", "freepatcherview",
// "displaycontainingview", "mousedown", "mousedrag", "mouseup", "clearsizecache").
void jboxview_register_methods(vorlclass *c);

// Whether the box's object can display a view (its "candisplayview"); the first yes makes the record.
long jboxview_can_display_containingview(t_jbox *box);
// Can display and "viewvisibility" is on.
long jboxview_display_containingview(t_jbox *box);
// The contained view of that outer view, or null.
object *jboxview_find_containedview(t_jbox *box, object *view);
void jboxview_internal_newpatcherview(t_jbox *box, object *view);
void jboxview_freepatcherview(t_jbox *box, object *view);

// The drag that moves the contents (Command and Shift held; "lockeddragscroll" says in which modes).
void jboxview_mousedown(t_jbox *box, object *view, long modifiers, t_pt point);
void jboxview_mousedrag(t_jbox *box, object *view, t_pt point);
void jboxview_mouseup(t_jbox *box, object *view);

void jboxview_clearsizecache(t_jbox *box);
void jboxview_updatescrollbars(t_jbox *box);
void jboxview_notifybgcolor(t_jbox *box);
// The size swap when "viewvisibility" changes.
void jboxview_viewvisibilitychanged(t_jbox *box);

void jboxview_dictionary_appendattributes(t_jbox *box, _dictionary *d);
void jboxview_dictionary_getattributes(t_jbox *box, _dictionary *d);
void jboxview_cachejboxviewattributes(t_jbox *box, _dictionary *d);
void jboxview_restorejboxviewattributes(t_jbox *box);
void jboxview_enable_containedviewattrs(t_jbox *box, bool enable);

}  // namespace vorl::views
