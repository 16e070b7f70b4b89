// interface_jboxview.cpp: the patcher layer's own answers for box views (nothing to do, nothing
// painting, no group outlines), the table in use and its stubs, among them the exported
// patcherview_get_jgraphics.
#include "patcher/interface/interface_jboxview.h"

#include "kernel/interface/installed_table.h"
#include "vorl/jpatcher_api.h"

void interface_jboxview::jboxview_notifybgcolor(object *) {}
void interface_jboxview::jboxview_updatescrollbars(object *) {}
long interface_jboxview::jboxview_can_display_containingview(object *) { return 0; }
void interface_jboxview::jboxview_dictionary_appendattributes(object *, _dictionary *) {}
void interface_jboxview::jboxview_cachejboxviewattributes(object *, _dictionary *) {}
void interface_jboxview::jboxview_restorejboxviewattributes(object *) {}
t_jgraphics *interface_jboxview::patcherview_get_jgraphics(object *) { return nullptr; }
vorl::patcher::BoxGroupComponent *interface_jboxview::boxgroupcomponent_new(object *, _jboxgroup *, long, atom *)
{
    return nullptr;
}

namespace {

vorl::installed_table<interface_jboxview> s_table;

}  // namespace

interface_jboxview *set_jboxview_interface(interface_jboxview *table) { return s_table.set(table); }

void interface_jboxview_notifybgcolor(object *box) { s_table.get()->jboxview_notifybgcolor(box); }
void interface_jboxview_updatescrollbars(object *box) { s_table.get()->jboxview_updatescrollbars(box); }
long interface_jboxview_can_display_containingview(object *box)
{
    return s_table.get()->jboxview_can_display_containingview(box);
}
void interface_jboxview_dictionary_appendattributes(object *box, _dictionary *d)
{
    s_table.get()->jboxview_dictionary_appendattributes(box, d);
}
void interface_jboxview_cachejboxviewattributes(object *box, _dictionary *d)
{
    s_table.get()->jboxview_cachejboxviewattributes(box, d);
}
void interface_jboxview_restorejboxviewattributes(object *box)
{
    s_table.get()->jboxview_restorejboxviewattributes(box);
}

t_jgraphics *patcherview_get_jgraphics(object *view) { return s_table.get()->patcherview_get_jgraphics(view); }

vorl::patcher::BoxGroupComponent *interface_jboxview_boxgroupcomponent_new(object *patchercomponent, _jboxgroup *group,
                                                                       long count, atom *boxes)
{
    return s_table.get()->boxgroupcomponent_new(patchercomponent, group, count, boxes);
}
