// patcher_content_component.cpp: painting a patcher's canvas. A locked view shows the patcher's
// background alone (or nothing, inside a box that draws a rounded background itself); an unlocked one
// the editing background, the area beyond the device size shaded, the grid and the device frame.
#include "views/patchercomponent/patcher_content_component.h"

#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "patcher/model/jpatcher.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/windows/patcher_window_frame.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The colour of a drag hovering over the view: medium blue, a quarter opaque.
const juce::Colour kDropHighlight = juce::Colour::fromRGB(0, 0, 205).withAlpha(0.25f);

bool window_opaque(const juce::Component &c)
{
    const juce::Component *top = c.getTopLevelComponent();
    return top && top->isOpaque();
}

// Whether the frame holding the component shows this patcher component's view now.
bool shown_by_frame(const PatcherComponent &c)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    const auto *frame = c.findParentComponentOfClass<PatcherWindowFrame>();
    object *view = frame ? frame->getActivePatcherview() : nullptr;
    return view && object_method(view, patchercomponent) == &c;
}

}  // namespace

// The colours follow the patcher's style; a patcher without style colours has its record's.
juce::Colour PatcherComponent::backgroundColour(bool locked, bool asShown) const
{
    const auto *p = reinterpret_cast<const _jpatcher *>(patcher);
    t_jrgba c = locked ? p->locked_bgcolor : p->editing_bgcolor;
    (locked ? jpatcher_get_locked_bgcolor : jpatcher_get_editing_bgcolor)(patcher, &c);
    const juce::Colour colour = juce_color_from_jrgba(&c);
    if (window_opaque(*this) && (!asShown || shown_by_frame(*this)))
        return colour.withAlpha(1.0f);
    return colour;
}

void PatcherComponent::setRubberBand(bool active, juce::Rectangle<int> rect)
{
    rubberBandActive = active;
    dragRect = rect;
    contentComponent->repaint();
}

void PatcherComponent::setDragActive(bool active)
{
    dragActive = active;
    contentComponent->repaint();
}

PatcherContentComponent::PatcherContentComponent(PatcherComponent &patcherComponent) : owner(patcherComponent)
{
    setWantsKeyboardFocus(true);
    setFocusContainerType(juce::Component::FocusContainerType::keyboardFocusContainer);
}

void PatcherContentComponent::resized()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setBounds(getLocalBounds());
}

bool PatcherContentComponent::keyPressed(const juce::KeyPress &key) { return owner.keyPressedFromContentComponent(key); }

bool PatcherContentComponent::keyStateChanged(bool isKeyDown)
{
    return owner.keyStateChangedFromContentComponent(isKeyDown);
}

juce::Rectangle<int> PatcherContentComponent::deviceFrame() const
{
    static symbol *const devicewidth = gensym("devicewidth");
    static symbol *const deviceheight = gensym("deviceheight");
    static symbol *const openrect = gensym("openrect");
    object *patcher = owner.getPatcher();
    t_rect open{};
    object_attr_get_rect(patcher, openrect, &open);
    double w = object_attr_getfloat(patcher, devicewidth);
    double h = object_attr_getfloat(patcher, deviceheight);
    const ZoomController &zoom = *owner.getZoomController();
    const juce::Point<float> origin = zoom.canvasToReference(0.0, 0.0);
    if (w == 0.0 && h == 0.0 && open.width <= 0.0 && open.height <= 0.0)
        return juce::Rectangle<int>::leftTopRightBottom(static_cast<int>(origin.x), static_cast<int>(origin.y),
                                                        getWidth(), getHeight());
    w = w != 0.0 ? w : open.width;
    h = h != 0.0 ? h : open.height;
    // A side still without a size reaches the canvas's edge.
    const juce::Point<float> corner = zoom.canvasToReference(w, h);
    const float right = w != 0.0 ? corner.x : static_cast<float>(getWidth());
    const float bottom = h != 0.0 ? corner.y : static_cast<float>(getHeight());
    return juce::Rectangle<float>::leftTopRightBottom(origin.x, origin.y, right, bottom).toNearestInt();
}

void PatcherContentComponent::paint(juce::Graphics &g)
{
    static symbol *const presentation = gensym("presentation");
    static symbol *const openinpresentation = gensym("openinpresentation");
    static symbol *const bordercornersize = gensym("bordercornersize");
    object *view = owner.getPatcherView();
    object *patcher = owner.getPatcher();
    if (owner.getLocked()) {
        object *holder = view ? static_cast<object *>(object_method(view, gensym("getholder"))) : nullptr;
        if (holder && object_attr_getfloat(holder, bordercornersize) != 0.0)
            return;
        g.fillAll(owner.backgroundColour(true, true));
        return;
    }
    const juce::Colour background = owner.backgroundColour(false, true);
    g.fillAll(background);
    // A snapshot pictures the patcher, not the device it is laid out for.
    const bool frameShown = view && !owner.getTakingSnapshot() &&
                            (object_attr_getlong(view, presentation) != 0) ==
                                (object_attr_getlong(patcher, openinpresentation) != 0);
    juce::Rectangle<int> frame;
    if (frameShown) {
        frame = deviceFrame();
        juce::RectangleList<int> outside(getLocalBounds());
        outside.subtract(frame);
        g.setColour(background.contrasting(0.05f));
        g.fillRectList(outside);
    }
    paintGrid(g, background);
    if (frameShown) {
        // Whole-pixel edges, each filled alone: the toolkit's outline of a rectangle is a list of float
        // rectangles, which becomes an edge table of the whole frame clipped to the clip at every paint.
        juce::RectangleList<int> outline(frame.expanded(1));
        outline.subtract(frame);
        g.setColour(background.contrasting(0.7f));
        g.fillRectList(outline);
    }
}

// Lines when the view's "grid" is on, else one dot at each grid point in the clip, all in one fill.
void PatcherContentComponent::paintGrid(juce::Graphics &g, juce::Colour background) const
{
    static symbol *const grid = gensym("grid");
    double gx = 0.0, gy = 0.0;
    jpatcher_get_gridsize(owner.getPatcher(), &gx, &gy);
    const double zoom = owner.getZoomController()->getZoomFactor();
    const double sx = gx * zoom, sy = gy * zoom;
    if (!(sx > 0.0) || !(sy > 0.0))
        return;
    const auto w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    object *view = owner.getPatcherView();
    if (view && object_attr_getlong(view, grid)) {
        g.setColour(background.contrasting(0.1f));
        for (double x = 0.0; x < w; x += sx)
            g.fillRect(juce::Rectangle<float>(static_cast<float>(x), 0.0f, 1.0f, h));
        for (double y = 0.0; y < h; y += sy)
            g.fillRect(juce::Rectangle<float>(0.0f, static_cast<float>(y), w, 1.0f));
        return;
    }
    const juce::Rectangle<int> clip = g.getClipBounds().getIntersection(getLocalBounds());
    if (clip.isEmpty())
        return;
    // Only the points whose dot reaches into the clip: from the column before its left edge.
    const double firstColumn = std::max(0.0, std::floor((clip.getX() - 1) / sx));
    const double firstRow = std::max(0.0, std::floor((clip.getY() - 1) / sy));
    const double columns = std::ceil(clip.getWidth() / sx) + 2, rows = std::ceil(clip.getHeight() / sy) + 2;
    // Whole pixels: the toolkit fills a list of integer rectangles one by one, where a list of float
    // ones would first become an edge table of the whole clip.
    juce::RectangleList<int> dots;
    dots.ensureStorageAllocated(static_cast<int>(std::min(columns * rows, 1.0e7)));
    for (double row = firstRow; row * sy < h && row * sy < clip.getBottom(); ++row) {
        const auto y = static_cast<int>(row * sy);
        for (double column = firstColumn; column * sx < w && column * sx < clip.getRight(); ++column) {
            const juce::Rectangle<int> dot(static_cast<int>(column * sx), y, 1, 1);
            if (dot.intersects(clip))
                dots.addWithoutMerging(dot);
        }
    }
    g.setColour(background.contrasting(0.2f));
    g.fillRectList(dots);
}

void PatcherContentComponent::paintOverChildren(juce::Graphics &g)
{
    static symbol *const getvisiblecanvasrect = gensym("getvisiblecanvasrect");
    if (owner.getRubberBandActive()) {
        const juce::Rectangle<int> band = owner.getDragRect();
        g.setColour(juce::Colours::white);
        g.drawRect(band, 1);
        g.setColour(PatcherComponent::s_activeselection_color);
        g.fillRect(band);
    }
    object *view = owner.getPatcherView();
    if (owner.getDragActive() && view) {
        t_rect r{};
        object_method(view, getvisiblecanvasrect, &r);
        const ZoomController &zoom = *owner.getZoomController();
        const juce::Point<float> a = zoom.canvasToReference(r.x, r.y);
        const juce::Point<float> b = zoom.canvasToReference(r.x + r.width, r.y + r.height);
        g.setColour(kDropHighlight);
        g.drawRect(juce::Rectangle<float>(a, b), 6.0f);
    }
}

}  // namespace vorl::views
