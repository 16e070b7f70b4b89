// patchlinecomponent.cpp: a cord view covers its cord from end to end, whichever way the cord runs.
#include "views/patchline/patchlinecomponent.h"

#include <algorithm>
#include <cmath>

#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

PatchlineComponent::PatchlineComponent(PatcherComponent &patcherComponent, object *l)
    : SelectableComponent(patcherComponent), owner(patcherComponent), line(l)
{
}

PatchlineComponent::~PatchlineComponent() { owner.notifyPatchlineComponentIsAboutToDie(line); }

symbol *PatchlineComponent::getType()
{
    static symbol *const s = gensym("patchline");
    return s;
}

t_rect PatchlineComponent::getTargetBoundsCanvasRelative() const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    jpatchline_get_startpoint(line, &x1, &y1);
    jpatchline_get_endpoint(line, &x2, &y2);
    return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

}  // namespace vorl::views
