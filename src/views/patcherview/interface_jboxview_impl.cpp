// interface_jboxview_impl.cpp: the view layer's answers to what boxes ask of their views. A view paints
// through the context its box and cord components set on it for the time of a paint; a box group's
// outline in a view is a group component in the view's patcher component.
#include "views/patcherview/interface_jboxview_impl.h"

#include "views/box/box_group_component.h"
#include "views/boxview/jboxview.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"

namespace vorl::views {

namespace {

t_jbox *as_box(object *box) { return reinterpret_cast<t_jbox *>(box); }

class views_jboxview final : public interface_jboxview {
public:
    void notifybgcolor(object *box) override { vorl::views::jboxview_notifybgcolor(as_box(box)); }
    void updatescrollbars(object *box) override { vorl::views::jboxview_updatescrollbars(as_box(box)); }
    long can_display_containingview(object *box) override
    {
        return vorl::views::jboxview_can_display_containingview(as_box(box));
    }
    void attributes_todictionary(object *box, _dictionary *d) override
    {
        vorl::views::jboxview_dictionary_appendattributes(as_box(box), d);
    }
    void cacheattributes(object *box, _dictionary *d) override
    {
        vorl::views::jboxview_cachejboxviewattributes(as_box(box), d);
    }
    void restoreattributes(object *box) override { vorl::views::jboxview_restorejboxviewattributes(as_box(box)); }
    t_jgraphics *view_jgraphics(object *view) override
    {
        return view ? static_cast<t_jgraphics *>(reinterpret_cast<_patcherview *>(view)->jgraphics) : nullptr;
    }
    vorl::patcher::BoxGroupComponent *new_boxgroupcomponent(object *patchercomponent, _jboxgroup *group, long count,
                                                            atom *boxes) override
    {
        if (!patchercomponent || !group)
            return nullptr;
        // The view answers its patcher component as an object pointer.
        return new BoxGroupComponent(*reinterpret_cast<PatcherComponent *>(patchercomponent), &group->ob, count,
                                     boxes);
    }
};

}  // namespace

interface_jboxview &jboxview_interface()
{
    static views_jboxview table;
    return table;
}

}  // namespace vorl::views
