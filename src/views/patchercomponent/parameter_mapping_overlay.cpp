// parameter_mapping_overlay.cpp: the mapping overlay of a viewport: switching it on and off, what it
// paints over the boxes of its patcher component, and the clicks it takes.
#include "views/patchercomponent/parameter_mapping_overlay.h"

#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/box/viewholder_boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace vorl::views {

namespace {

// The overlay of a patcher view, and its canvas, as the view answers them.
template <typename T>
T *asked(object *view, const char *question)
{
    void *out = nullptr;
    if (!view || !zgetfn(view, gensym(question)))
        return nullptr;
    object_method(view, gensym(question), &out);
    return static_cast<T *>(out);
}

// The component at a point of the canvas, looking through boxes that show other views: a holder and
// its held view stop taking clicks while the component below them is found.
juce::Component *through_holders(juce::Component *found, juce::Component *content, juce::Point<int> at)
{
    // A null or ordinary component fails this cast and is returned as it is, which ends the
    // recursion.
    auto *holder = dynamic_cast<ViewHolderBoxComponent *>(found);
    if (!holder)
        return found;
    juce::Component *held = holder->getContainedComponent();
    // A holder with nothing in it counts as no hit, so the caller ends up with null rather than
    // the holder's own box.
    if (!held)
        return nullptr;
    // The four flags are kept so that both components get back exactly the click behaviour they
    // had, whatever it was.
    bool holderClicks = false, holderChildren = false, heldClicks = false, heldChildren = false;
    holder->getInterceptsMouseClicks(holderClicks, holderChildren);
    held->getInterceptsMouseClicks(heldClicks, heldChildren);
    holder->setInterceptsMouseClicks(false, true);
    held->setInterceptsMouseClicks(false, true);
    // The same point is looked up again from the canvas down. Holders nested in holders are
    // handled by the recursion, each level restoring its own pair of flags after the inner levels
    // have restored theirs.
    juce::Component *below = through_holders(content->getComponentAt(at), content, at);
    holder->setInterceptsMouseClicks(holderClicks, holderChildren);
    held->setInterceptsMouseClicks(heldClicks, heldChildren);
    return below;
}

// The box component a found component belongs to, or the overlay of a patcher shown inside a box.
juce::Component *owning_box_or_overlay(juce::Component *c)
{
    // The walk starts at the component itself and goes outward, so the nearest match wins: a hit
    // on the overlay of a nested patcher yields that overlay, not the outer box that shows the
    // patcher.
    for (; c; c = c->getParentComponent())
        if (dynamic_cast<BoxComponent *>(c) || dynamic_cast<ParameterMappingOverlay *>(c))
            return c;
    return nullptr;
}

}  // namespace

ParameterMappingOverlay::ParameterMappingOverlay(PatcherComponent *patcherComponent)
    : owner(patcherComponent), sourceType(_common_symbols->s_empty)
{
    setOpaque(false);
}

// Asked when needed: the viewport is made before its patcher component knows its patcher.
bool ParameterMappingOverlay::isMappingEnabled() const
{
    // Without an owner or a patcher the answer is true; paint checks the owner separately.
    object *patcher = owner ? owner->getPatcher() : nullptr;
    return !(patcher && jpatcher_is_in_vorltilde(reinterpret_cast<_jpatcher *>(patcher)));
}

ParameterMappingOverlay::~ParameterMappingOverlay() { juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false); }

void ParameterMappingOverlay::enableMapping(bool on, symbol *type, const t_jrgba *rgb)
{
    // The alpha is forced to 1 because paint sets its own alpha for the translucent layers and
    // draws the focus frame and the border with the colour's own.
    if (rgb)
        colour = juce_color_from_jrgba(rgb).withAlpha(1.0f);
    if (on) {
        // A null type becomes the empty symbol, so sourceType is never null here. When the overlay
        // is already showing, a repaint is enough to switch types, since paint collects the layout
        // afresh.
        sourceType = type ? type : _common_symbols->s_empty;
        if (isVisible())
            repaint();
        else
            fadeIn();
        return;
    }
    sourceType = _common_symbols->s_empty;
    if (isVisible())
        hideAtOnce();
    else
        repaint();
}

void ParameterMappingOverlay::updateVisibility(bool visible)
{
    if (visible && !isVisible())
        fadeIn();
    else if (!visible && isVisible())
        hideAtOnce();
    else
        repaint();
}

void ParameterMappingOverlay::fadeIn()
{
    juce::Desktop::getInstance().getAnimator().fadeIn(this, PatcherComponent::s_boxfadetime);
    setVisible(true);
}

// A fade-in still running is stopped, so it cannot show the overlay again.
void ParameterMappingOverlay::hideAtOnce()
{
    juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    animator.cancelAnimation(this, false);
    animator.fadeOut(this, 0);
    setVisible(false);
}

// Sorts the visible boxes into the lists that paint draws from. The tests run in order and the
// first match wins, so a box lands in at most one of clear, candidates and holders. Nothing is
// cached, so a repaint picks up changed mappings, zoom or focus.
ParameterMappingOverlay::Layout ParameterMappingOverlay::collect() const
{
    Layout out;
    if (!owner)
        return out;
    object *patcher = owner->getPatcher();
    const double z = owner->getZoomController() ? owner->getZoomController()->getZoomFactor() : 1.0;
    const bool locked = owner->getLocked(), presentation = owner->getPresentation();
    const BoxComponent *focus = owner->getLearningFocusBox();
    static symbol *const device = gensym("vorl~"), *const kvxd = gensym("kvxd~");
    for (SelectableComponent *item : owner->getBoxComponents()) {
        auto *view = dynamic_cast<BoxComponent *>(item);
        t_jbox *box = view ? view->getBox() : nullptr;
        if (!box || !view->isVisible())
            continue;
        // Presentation mode drops boxes that are not part of the presentation. Hidden boxes are
        // dropped only while locked, since an unlocked view still shows them.
        if ((presentation && !jbox_get_presentation(box)) || (locked && jbox_get_hidden(box)))
            continue;
        // The margin around the box is scaled by the zoom and truncated: a margin of 5 at zoom 1.5
        // gives 7, so the rectangle shrinks by 7 on each side. The focus box below is then widened
        // again by half of that, 3.
        const int d = static_cast<int>(view->getMargin() * z);
        const juce::Rectangle<int> r = getLocalArea(view, view->getLocalBounds()).reduced(d);
        if (parameter_api_objectismappable(patcher, &box->b_ob, 0)) {
            if (view == focus) {
                out.clear.add(r.expanded(static_cast<int>(d * 0.5)));
                out.focus = r;
            } else {
                out.clear.add(r);
            }
            // The badge is a 5 by 5 square in the top right corner, one pixel in from both edges:
            // for a right edge at 100 it covers columns 94 to 98.
            if (owner->isBoxMapped(view, sourceType))
                out.badges.emplace_back(r.getRight() - 6, r.getY() + 1, 5, 5);
        } else if (parameter_api_objectismappable(patcher, &box->b_ob, 1)) {
            out.candidates.push_back(r);
        } else if (view->doesDisplayPatcherView() && view->getContainedComponent()) {
            symbol *cls = object_classname(jbox_get_object(box));
            // A box of either class is not listed as a holder, so the veil covers it like the rest
            // of the canvas.
            if (cls != device && cls != kvxd)
                out.holders.push_back(r);
        }
    }
    return out;
}

void ParameterMappingOverlay::paint(juce::Graphics &g)
{
    if (!owner || !isMappingEnabled())
        return;
    const double z = owner->getZoomController() ? owner->getZoomController()->getZoomFactor() : 1.0;
    const Layout layout = collect();
    const juce::Colour vivid = colour.withMultipliedSaturation(1.5f);
    // The tint goes down first, while the clip is still whole; the veil comes last and is kept off
    // these boxes by the clip.
    g.setColour(vivid.withAlpha(0.2f));
    g.fillRectList(layout.clear);
    if (!layout.candidates.empty()) {
        juce::Path frames;
        for (const auto &r : layout.candidates)
            frames.addRectangle(r);
        juce::Path solid;
        // The stroke is centred on the frame, so 2 of its 4 pixels lie outside the rectangle. The
        // veil's cut-out below allows for the same 2 pixels.
        juce::PathStrokeType(4.0f).createStrokedPath(solid, frames);
        g.setColour(vivid.withAlpha(0.45f));
        g.fillPath(solid);
        const float dash = static_cast<float>(5 * z);
        // Dashes and gaps are equally long and grow with the zoom, 5 pixels at zoom 1 and 10 at
        // zoom 2. They are laid over the paler solid stroke, which shows in the gaps.
        const float dashes[] = {dash, dash, dash, dash};
        juce::Path dashed;
        juce::PathStrokeType(4.0f).createDashedStroke(dashed, frames, dashes, 4);
        g.setColour(vivid.withAlpha(0.7f));
        g.fillPath(dashed);
    }
    if (!layout.focus.isEmpty()) {
        BoxComponent *focus = owner->getLearningFocusBox();
        const double d = focus ? focus->getMargin() * z : 0;
        g.setColour(colour.withMultipliedSaturation(0.6f));
        // With a margin of 5 at zoom 2, d is 10: the frame starts 2 pixels outside the box and is
        // 5 thick. The minimum of 1 keeps a line when the margin is tiny or zero.
        g.drawRect(layout.focus.expanded(static_cast<int>(0.25 * d)), std::max(1, static_cast<int>(d * 0.5)));
    }
    g.setColour(colour.darker(0.4f).withAlpha(0.8f));
    for (const auto &badge : layout.badges)
        g.fillRect(badge);
    juce::RectangleList<int> uncovered = layout.clear;
    // Mappable boxes are cut back to 3 pixels from the overlay's edge, so veil and border still
    // cover that rim. Holders are added after this step and are therefore not cut back.
    uncovered.clipTo(getLocalBounds().reduced(3));
    for (const auto &r : layout.holders)
        uncovered.add(r);
    // Subtracting comes after both additions, so a candidate is veiled even where it overlaps a
    // mappable box or a holder.
    for (const auto &r : layout.candidates)
        uncovered.subtract(r.expanded(2));
    // The exclusions last for the rest of the paint, so they hold back the border below as well as
    // the veil.
    for (const auto &r : uncovered)
        g.excludeClipRegion(r);
    g.setColour(juce::Colours::whitesmoke.withAlpha(0.5f));
    g.fillRect(getLocalBounds());
    object *view = owner->getPatcherView();
    // Only a top-level view gets the border; a patcher shown inside a box does not.
    if (view && patcherview_get_topview(view) == view) {
        g.setColour(colour.withMultipliedSaturation(0.5f));
        g.drawRect(getLocalBounds(), 6);
    }
}

BoxComponent *ParameterMappingOverlay::findBoxAt(juce::Point<float> overlayPoint, object **view)
{
    juce::Component *content = owner ? owner->getContentComponent() : nullptr;
    if (!content)
        return nullptr;
    bool clicks = false, children = false;
    getInterceptsMouseClicks(clicks, children);
    setInterceptsMouseClicks(false, true);
    // The conversion takes in the scroll position: with the canvas scrolled 200 pixels to the
    // right, x 10 on the overlay is x 210 on the canvas.
    const juce::Point<int> at = content->getLocalPoint(this, overlayPoint).roundToInt();
    juce::Component *found = owning_box_or_overlay(through_holders(content->getComponentAt(at), content, at));
    setInterceptsMouseClicks(clicks, children);
    if (auto *box = dynamic_cast<BoxComponent *>(found)) {
        if (view)
            *view = box->getPatcherComponent().getPatcherView();
        return box;
    }
    // A nested patcher's overlay goes on with the search in its own canvas, and view then receives
    // the inner patcher view. Excluding this overlay keeps the search from calling itself without
    // end.
    if (auto *nested = dynamic_cast<ParameterMappingOverlay *>(found); nested && nested != this)
        return nested->findBoxAt(nested->getLocalPoint(this, overlayPoint), view);
    return nullptr;
}

void ParameterMappingOverlay::mouseDown(const juce::MouseEvent &e)
{
    press(e.position, e.getScreenPosition(), e.mods);
}

void ParameterMappingOverlay::press(juce::Point<float> at, juce::Point<int> screen, juce::ModifierKeys held)
{
    static symbol *const showmenu = gensym("showmappingcontextmenu");
    static symbol *const enablebox = gensym("enablemappingforbox");
    object *view = nullptr;
    BoxComponent *found = findBoxAt(at, &view);
    object *box = found ? found->getObject() : nullptr;
    // The patcher comes from the view the box was found in, which may be a nested one, not from
    // this overlay's owner.
    object *patcher = view ? object_attr_getobj(view, _common_symbols->s_patcher) : nullptr;
    const auto menu = [&] {
        object_method(view, showmenu, box, reinterpret_cast<void *>(static_cast<long>(screen.x)),
                      reinterpret_cast<void *>(static_cast<long>(screen.y)));
    };
    // The right button is the context click here; Control is Command.
    if (held.isRightButtonDown()) {
        // The context click opens the menu but leaves the learning focus as it was, even on empty
        // space.
        if (box && patcher)
            menu();
        repaint();
        return;
    }
    if (box && patcher) {
        if (!held.isShiftDown() && !held.isCtrlDown() && !held.isAltDown() && !held.isCommandDown()) {
            if (symbol *name = parameter_api_getparamname(patcher, box); name && name->name[0]) {
                parameter_map_setlearning_forparameter(patcher, name);
                repaint();
                return;
            }
        } else if (held.isCommandDown() && parameter_api_objectismappable(patcher, box, 1)) {
            object_method(view, enablebox, box);
            // The name is asked for only after the box was enabled, as a candidate may have none
            // before. If there is still none, the press falls through to the menu.
            if (symbol *name = parameter_api_getparamname(patcher, box); name && name->name[0]) {
                parameter_map_setlearning_forparameter(patcher, name);
                repaint();
                return;
            }
        }
    }
    // Reached by a plain click on a box without a parameter name and by modified clicks not
    // handled above: these open the menu. With no box found, the null name clears the focus in the
    // owner's patcher.
    if (box && patcher)
        menu();
    else if (object *own = owner ? owner->getPatcher() : nullptr)
        parameter_map_setlearning_forparameter(own, nullptr);
    repaint();
}

}  // namespace vorl::views
