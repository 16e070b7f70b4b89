// jboxview_interface.cpp: the view layer's answers to what boxes ask of their views. A view paints
// through the context its box and cord components set on it for the time of a paint.
#include "views/patcherview/jboxview_interface.h"

#include "views/patcherview/patcherview.h"

namespace vorl::views {

namespace {

class views_jboxview final : public interface_jboxview {
public:
    t_jgraphics *patcherview_get_jgraphics(object *view) override
    {
        return view ? static_cast<t_jgraphics *>(reinterpret_cast<_patcherview *>(view)->jgraphics) : nullptr;
    }
};

}  // namespace

interface_jboxview &jboxview_interface()
{
    static views_jboxview table;
    return table;
}

}  // namespace vorl::views
