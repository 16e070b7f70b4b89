// patcherview_geometry.cpp: the visible part of a view's canvas, the zoom that shows a canvas rectangle,
// the rectangle a view's window is saved with, canvas points on the screen and back, the zoom steps and
// the view under a screen point.
#include "views/patcherview/patcherview_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "kernel/base/method_cast.h"
#include "views/frame/bar_container.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_holder.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The rectangle is all zeros without a patcher component and when some ancestor hides the canvas
// completely, so a caller has to expect zero width and height.
void patcherview_getvisiblecanvasrect(_patcherview *x, t_rect *out)
{
    if (!out)
        return;
    *out = {};
    if (!x->patchercomponent)
        return;
    juce::Component *canvas = x->patchercomponent->getContentComponent();
    // r is kept in the coordinates of the parent of the component reached: clipped by each ancestor's
    // bounds, then taken up to that ancestor's parent.
    juce::Rectangle<int> r = canvas->getBounds();
    for (juce::Component *at = canvas->getParentComponent(); at; at = at->getParentComponent()) {
        // A canvas at (-100, -50) sized 1000 x 800, in a parent at (10, 20) sized 400 x 300, moves
        // to (-90, -30) and is clipped to (10, 20) sized 400 x 300, now in the coordinates of the
        // parent's own parent.
        r = (r + at->getPosition()).getIntersection(at->getBounds());
        if (r.isEmpty())
            return;
    }
    // Past the topmost ancestor r is in screen coordinates, which is what getLocalArea takes when
    // its source is null.
    const juce::Rectangle<int> local = canvas->getLocalArea(nullptr, r);
    const ZoomController &zoom = *x->patchercomponent->getZoomController();
    // Both corners are converted and then subtracted, so the size comes out in canvas units at the
    // current zoom.
    const juce::Point<double> a = zoom.referenceToCanvas(local.getX(), local.getY());
    const juce::Point<double> b = zoom.referenceToCanvas(local.getRight(), local.getBottom());
    *out = {a.x, a.y, b.x - a.x, b.y - a.y};
}

void patcherview_setvisiblecanvasrect(_patcherview *x, const t_rect *r)
{
    // An empty rectangle is refused because its sides are divisors below.
    if (!x->patchercomponent || !r || r->width <= 0 || r->height <= 0)
        return;
    PatcherComponent &pc = *x->patchercomponent;
    PatcherViewport &viewport = *pc.getViewport();
    const double w = viewport.getWidth(), h = viewport.getHeight();
    const double thickness = viewport.getScrollBarThickness();
    t_rect span{};
    object_attr_getdouble_array(&x->ob, gensym("viewspan"), 4, &span.x);
    // When r takes in the whole span of the content in one direction, nothing is left to scroll
    // that way, so the scroll bar shown now is not counted against the room.
    const bool coversWidth = r->x <= span.x && span.x + span.width <= r->x + r->width;
    const bool coversHeight = r->y <= span.y && span.y + span.height <= r->y + r->height;
    const double availableHeight = h - (viewport.isHorizontalScrollBarShown() && !coversWidth ? thickness : 0);
    const double availableWidth = w - (viewport.isVerticalScrollBarShown() && !coversHeight ? thickness : 0);
    const double full = std::min(w / r->width, h / r->height);
    const double available = std::min(availableWidth / r->width, availableHeight / r->height);
    // For a 700 x 590 rectangle in an 800 x 600 view with both scroll bars 20 thick and counted,
    // available is 580 / 590, about 0.98, and full is 600 / 590, about 1.02, so the zoom becomes
    // exactly 1.
    patcherview_set_zoomfactor(&x->ob, available < 1 && full > 1 ? 1.0 : available);
    const ZoomController &zoom = *pc.getZoomController();
    // Converted only after the zoom is set, since the corner's place in the reference component
    // depends on it.
    const juce::Point<float> corner = zoom.canvasToReference(r->x, r->y);
    const juce::Point<float> inCanvas =
        pc.getContentComponent()->getLocalPoint(zoom.getReferenceComponent(), corner);
    viewport.setViewPosition(juce::roundToInt(inCanvas.x), juce::roundToInt(inCanvas.y));
}

void patcherview_getsaverect(_patcherview *x, t_rect *out)
{
    static symbol *const fullscreen = gensym("fullscreen");
    object *wind = patcherview_windowobject(x);
    // A full-screen window would report the size of the screen, so the patcher's stored rectangle
    // is taken instead.
    if (wind && object_attr_getlong(wind, fullscreen))
        jpatcher_get_defrect(x->patcher, out);
    else
        patcherview_get_rect(&x->ob, out);
    // The bars of the view's own frame that take the patcher's room are saved as part of it.
    if (const PatcherFrameComponent *frame = x->framecomponent) {
        // The top-left corner moves out while the far edges stay: with y 100, height 400 and 30 of
        // top bars, the result is y 70 and height 430, still ending at 500.
        const double top = frame->getHeightOfTopBarsThatCurrentlyConsumePatcherSpace();
        const double left = frame->getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace();
        out->y -= top;
        out->height += top;
        out->x -= left;
        out->width += left;
        // The clue bar adds height only, so it extends the rectangle downwards and leaves y alone.
        if (frame->isClueBarVisible())
            out->height += frame->getBarContainer(PatcherFrameComponent::clueContainer).getHeight();
    }
}

long patcherview_canvastoscreen(_patcherview *x, double cx, double cy, long *sx, long *sy)
{
    // On -1 neither place is written, so the caller's values stay as they were.
    if (!x->patchercomponent)
        return -1;
    int screenx = 0;
    int screeny = 0;
    x->patchercomponent->canvasToScreen(cx, cy, screenx, screeny);
    if (sx)
        *sx = screenx;
    if (sy)
        *sy = screeny;
    return 0;
}

long patcherview_screentocanvas(_patcherview *x, long sx, long sy, double *cx, double *cy)
{
    if (!x->patchercomponent)
        return -1;
    double canvasx = 0;
    double canvasy = 0;
    // The results go into locals first, because the caller may ask for only one of the two
    // coordinates.
    x->patchercomponent->screenToCanvas(static_cast<int>(sx), static_cast<int>(sy), canvasx, canvasy);
    if (cx)
        *cx = canvasx;
    if (cy)
        *cy = canvasy;
    return 0;
}

void patcherview_quantizetozoom(_patcherview *x, double *cx, double *cy)
{
    if (!x->patchercomponent)
        return;
    // Each coordinate is both input and output. A missing one counts as 0 for the calculation and
    // is not written back, so a single axis can be quantized alone.
    double qx = cx ? *cx : 0;
    double qy = cy ? *cy : 0;
    x->patchercomponent->quantizeCanvasPositionForCurrentZoomFactor(qx, qy);
    if (cx)
        *cx = qx;
    if (cy)
        *cy = qy;
}

void patcherview_get_zoomtable(object *, int *count, int **values)
{
    // Static, so the pointer handed out stays valid after the call. Every caller gets the same
    // array and must not change it; the steps are in rising order.
    static int zoomvalues[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    if (count)
        *count = static_cast<int>(std::size(zoomvalues));
    if (values)
        *values = zoomvalues;
}

void declare_patcherview_geometry_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_screentocanvas), "screentocanvas", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_quantizetozoom), "quantizetozoom", AT_DIRECT, 0);
}

}  // namespace vorl::views

object *patcherview_findpatcherview(int x, int y)
{
    // Starts from the component found at the point and climbs through its parents, so a point over
    // a child inside a patcher component still finds the view, and of nested patcher components
    // the innermost wins.
    juce::Component *c = juce::Desktop::getInstance().findComponentAt(juce::Point<int>(x, y));
    for (; c; c = c->getParentComponent())
        if (auto *pc = dynamic_cast<vorl::views::PatcherComponent *>(c))
            return pc->getPatcherView();
    return nullptr;
}
