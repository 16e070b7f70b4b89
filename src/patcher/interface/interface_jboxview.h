// interface_jboxview.h: what a box asks of its views, which the view layer shows: painting its
// background anew when its background colour or mode changes, showing or hiding its scroll bars when its
// scrolling switches change, whether it shows a contained view, whose keys its dictionary then holds,
// the drawing context a view is painting through, and the outline a box group has in a view. With
// nothing above the patcher layer a box has no views, shows none, nothing is done, no view is painting
// and groups live in the model alone.
#pragma once

#include "vorl/base.h"
#include "vorl/jgraphics.h"

struct _dictionary;
struct _jboxgroup;

namespace vorl::patcher {
class BoxGroupComponent;
}

class interface_jboxview {
public:
    virtual ~interface_jboxview() = default;
    virtual void notifybgcolor(object *box);
    virtual void updatescrollbars(object *box);
    // Non-zero when the box can show a contained view; then the view's own keys go into the box's
    // dictionary.
    virtual long can_display_containingview(object *box);
    virtual void attributes_todictionary(object *box, _dictionary *d);
    // Keeps the contained view's keys of the box's dictionary for the views made later, and gives them
    // to the box's views.
    virtual void cacheattributes(object *box, _dictionary *d);
    virtual void restoreattributes(object *box);
    // The context the view is painting through while it paints a box or cord; null otherwise. Boxes
    // reach it through the exported patcherview_get_jgraphics.
    virtual t_jgraphics *view_jgraphics(object *view);
    // A new outline of the group over the boxes in one view's patcher component (the view's
    // "patchercomponent" answer), owned by the group; null when none can be made there.
    virtual vorl::patcher::BoxGroupComponent *new_boxgroupcomponent(object *patchercomponent, _jboxgroup *group,
                                                                    long count, atom *boxes);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_jboxview *set_jboxview_interface(interface_jboxview *table);

void interface_jboxview_notifybgcolor(object *box);
void interface_jboxview_updatescrollbars(object *box);
long interface_jboxview_can_display_containingview(object *box);
void interface_jboxview_dictionary_appendattributes(object *box, _dictionary *d);
void interface_jboxview_cachejboxviewattributes(object *box, _dictionary *d);
void interface_jboxview_restorejboxviewattributes(object *box);
vorl::patcher::BoxGroupComponent *interface_jboxview_boxgroupcomponent_new(object *patchercomponent,
                                                                       _jboxgroup *group, long count, atom *boxes);
