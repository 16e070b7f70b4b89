// interface_jboxview.cpp: the patcher layer's own answers for box views (nothing to do, nothing
// painting, no group outlines), the table in use and its stubs, among them the exported
// patcherview_get_jgraphics.
#include "patcher/interface/interface_jboxview.h"

#include "kernel/interface/installed_table.h"
#include "vorl/jpatcher_api.h"

// Lets box code reach the views through plain functions that forward to the installed table. A
// table derives from interface_jboxview, and a member it does not override falls back to the empty
// answer defined here. Callers therefore need no test for a missing view layer, but they must
// accept null or 0 as an ordinary answer.
void interface_jboxview::notifybgcolor(object *) {}
void interface_jboxview::updatescrollbars(object *) {}
long interface_jboxview::can_display_containingview(object *) { return 0; }
void interface_jboxview::attributes_todictionary(object *, _dictionary *) {}
void interface_jboxview::cacheattributes(object *, _dictionary *) {}
void interface_jboxview::restoreattributes(object *) {}
t_jgraphics *interface_jboxview::view_jgraphics(object *) { return nullptr; }
vorl::patcher::BoxGroupComponent *interface_jboxview::new_boxgroupcomponent(object *, _jboxgroup *, long, atom *)
{
    return nullptr;
}

namespace {

// Shared by the functions below, which fetch the table anew on each call, so a newly installed one
// serves from the next call on.
vorl::installed_table<interface_jboxview> s_table;

}  // namespace

// Passing the answer back in later restores the earlier table, including null for the defaults.
interface_jboxview *set_jboxview_interface(interface_jboxview *table) { return s_table.set(table); }

void interface_jboxview_notifybgcolor(object *box) { s_table.get()->notifybgcolor(box); }
void interface_jboxview_updatescrollbars(object *box) { s_table.get()->updatescrollbars(box); }
long interface_jboxview_can_display_containingview(object *box)
{
    return s_table.get()->can_display_containingview(box);
}
void interface_jboxview_dictionary_appendattributes(object *box, _dictionary *d)
{
    s_table.get()->attributes_todictionary(box, d);
}
void interface_jboxview_cachejboxviewattributes(object *box, _dictionary *d) { s_table.get()->cacheattributes(box, d); }
void interface_jboxview_restorejboxviewattributes(object *box) { s_table.get()->restoreattributes(box); }

// The result can be null, so a box has to test it before drawing.
t_jgraphics *patcherview_get_jgraphics(object *view) { return s_table.get()->view_jgraphics(view); }

vorl::patcher::BoxGroupComponent *interface_jboxview_boxgroupcomponent_new(object *patchercomponent, _jboxgroup *group,
                                                                       long count, atom *boxes)
{
    return s_table.get()->new_boxgroupcomponent(patchercomponent, group, count, boxes);
}
