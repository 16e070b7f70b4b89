// boxcomponent.cpp: a box view's making, its place (the box's rectangle for its view with the margin
// around it), its drawing layers, which the patcher view keeps per box and view, and the
// caching of the whole view in an image while it is small enough.
#include "views/box/boxcomponent.h"

#include <cmath>

#include "patcher/boxes/jbox_geometry.h"
#include "views/box/autocompletion_component.h"
#include "views/box/box_image_cache.h"
#include "views/box/box_movement_watcher.h"
#include "views/box/param_connection_component.h"
#include "views/box/pending_outlet_calls_component.h"
#include "views/bubbles/mybubble_message_component.h"
#include "views/canvas/patcher_canvas.h"
#include "views/textfield/textfield_component.h"
#include "vorl/jboxlayer.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/usergesture.h"

namespace vorl::views {

namespace {

symbol *s_framelayer() { static symbol *const s = gensym("#framelayer"); return s; }
symbol *s_bglayer() { static symbol *const s = gensym("#bglayer"); return s; }

}  // namespace

int BoxComponent::s_imageBufferLimit = 4096;
const juce::Identifier BoxComponent::PROP_BOXCOMPONENT("BoxComponent");

BoxComponent::BoxComponent(PatcherCanvas &patcherComponent, object *b)
    : SelectableComponent(patcherComponent), owner(patcherComponent), box(b)
{
    auto *header = reinterpret_cast<t_jbox *>(box);
    if (header->opaque)
        setOpaque(true);
    wantsImageBuffer = header->useimagebuffer != 0;
    updateImageCaching();
    // Drags that begin on a box never scroll the viewport.
    setViewportIgnoreDragFlag(true);
    getProperties().set(PatcherCanvas::PROP_SELECTED, false);
    getProperties().set(PROP_BOXCOMPONENT, true);
    if (header->textfield) {
        textfield = std::make_unique<TextfieldComponent>(getZoomController(), box, owner.getPatcherView(),
                                                         static_cast<TextfieldOwner &>(*this));
        // Placed when the view is: the view's first bounds always resize it, and only then does it sit
        // in its layer, which the field's place is measured through.
        addAndMakeVisible(*textfield);
    }
    mouseListener.emplace(*this, nullptr, true);
    if (MyComponentMovementWatcher::wanted(*this))
        movementWatcher = std::make_unique<MyComponentMovementWatcher>(*this);
}

BoxComponent::~BoxComponent()
{
    // A view that goes ends every gesture its presses and keys began.
    if (gestureOpen)
        usergesture_end(USERGESTURE_ALL);
    invalidateFrame();
    movementWatcher.reset();
    mouseListener.reset();
    hideValuePopup();
    paramConnectionComponent.reset();
    pendingOutletCallsComponent.reset();
    progressBar.reset();
    static symbol *const freepatcherview = gensym("freepatcherview");
    if (object *receiver = boxViewMessageReceiver(box, freepatcherview))
        object_method(receiver, freepatcherview, owner.getPatcherView());
    delete containedComponent.getComponent();
    textfield.reset();
    owner.notifyBoxComponentIsAboutToDie(box);
}

symbol *BoxComponent::getType()
{
    static symbol *const s = gensym("box");
    return s;
}

t_rect BoxComponent::getTargetBoundsCanvasRelative() const
{
    const t_rect &r = jbox_rect_in(reinterpret_cast<t_jbox *>(box), owner.getViewModes());
    return {r.x - kMargin, r.y - kMargin, r.width + 2 * kMargin, r.height + 2 * kMargin};
}

jbox_viewmodes BoxComponent::textfieldViewModes() const { return owner.getViewModes(); }

bool BoxComponent::isVisibleInView() const
{
    return !jbox_hiddenin(reinterpret_cast<t_jbox *>(box), owner.getViewModes());
}

long BoxComponent::layerMessage(const char *message, symbol *name)
{
    object *view = owner.getPatcherView();
    if (!view)
        return -1;
    return reinterpret_cast<long>(object_method(view, gensym(message), box, name));
}

object *BoxComponent::getLayer(symbol *name)
{
    static symbol *const getboxlayer = gensym("getboxlayer");
    object *view = owner.getPatcherView();
    return view ? static_cast<object *>(object_method(view, getboxlayer, box, name)) : nullptr;
}

long BoxComponent::removeLayer(symbol *name) { return layerMessage("removeboxlayer", name); }

long BoxComponent::invalidateLayer(symbol *name) { return layerMessage("invalidateboxlayer", name); }

void BoxComponent::invalidateAllLayers() { layerMessage("invalidateallboxlayers", nullptr); }

void BoxComponent::lookAndFeelChanged() { invalidateAllLayers(); }

void BoxComponent::invalidateFrame()
{
    if (!frameLayersDrawn)
        return;
    frameLayersDrawn = false;
    jbox_invalidate_layer(box, owner.getPatcherView(), s_framelayer());
    jbox_invalidate_layer(box, owner.getPatcherView(), s_bglayer());
}

// The view is cached only below the size limit and at zooms up to the limit; a cache it has already
// stays, with what it holds.
void BoxComponent::updateImageCaching()
{
    const bool fits = getWidth() < s_imageBufferLimit && getHeight() < s_imageBufferLimit;
    const bool zoomOk = getZoomController()->getZoomFactor() <= kImageBufferZoomLimit;
    if (!(wantsImageBuffer && fits && zoomOk))
        setCachedComponentImage(nullptr);
    else if (!getCachedComponentImage())
        setCachedComponentImage(new BoxImageCache(*this));
}

void BoxComponent::setBufferedToImage(bool wanted)
{
    if (wanted == wantsImageBuffer)
        return;
    wantsImageBuffer = wanted;
    updateImageCaching();
}

void BoxComponent::resized()
{
    updateImageCaching();
    invalidateFrame();
    if (textfield)
        textfield->updateComponentBounds();
    moved();
}

void BoxComponent::repaintCanvasInset(double inset)
{
    const double d = (inset + kMargin) * getZoomController()->getZoomFactor();
    const double left = std::floor(d), top = std::floor(d);
    const double right = std::ceil(getWidth() - d), bottom = std::ceil(getHeight() - d);
    repaint(static_cast<int>(left), static_cast<int>(top), std::max(0, static_cast<int>(right - left)),
            std::max(0, static_cast<int>(bottom - top)));
}

void BoxComponent::setHilitedInletOutlet(int index, bool outlet)
{
    (outlet ? hilitedOutlet : hilitedInlet) = index;
    repaint();
}

void BoxComponent::setFrameHover(bool hover)
{
    if (hover == frameHover)
        return;
    frameHover = hover;
    repaint();
}

void BoxComponent::setInspectorButtonShown(bool shown)
{
    inspectorButtonShown = shown;
    repaint();
}

}  // namespace vorl::views
