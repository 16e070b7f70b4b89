// svg_button_component.cpp: loading, recolouring and drawing the button's drawable, its toggle state,
// its pulse, its mouse reports, its drag and its tooltip.
#include "views/svgbutton/svg_button_component.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/box/boxcomponent.h"
#include "views/glue/ui_event_scope.h"
#include "vorl/jsvg.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The button starts in state 0 with toggle mode off; svgcolor_newpatcherview sets both from the
// box once the button is in its view.
SvgButtonComponent::SvgButtonComponent(t_svgcolor *b, object *view, symbol *name)
    : box(b), patcherview(view), filename(nullptr)
{
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    loadDrawable(name);
}

SvgButtonComponent::~SvgButtonComponent()
{
    stopTimer();
    // The box pointer is null once svgcolor_free has called forgetBox. The entry goes only if it
    // still names this button, so one registered since for the same view stays.
    if (box && box->views) {
        auto entry = box->views->find(patcherview);
        if (entry != box->views->end() && entry->second == this)
            box->views->erase(entry);
    }
}

void SvgButtonComponent::loadDrawable(symbol *name)
{
    filename = name;
    // Cleared before loading, so a file that gives no drawable leaves none and paint draws
    // nothing. The remapper then stays as it was; paint returns before using it.
    drawable = nullptr;
    if (name && name->name[0])
        jsvg_load_drawable(name, &drawable);
    if (!drawable)
        return;
    if (remapper)
        remapper->setDrawable(drawable);
    else
        remapper = std::make_unique<DrawableRemapper>(drawable);
}

void SvgButtonComponent::reload()
{
    // The cache is not touched here: svgcolor_reload drops the file once, before it calls this on
    // the buttons.
    loadDrawable(filename);
    repaint();
}

void SvgButtonComponent::setState(int newState)
{
    // mouseUp may already have flipped the state, so the same value coming back from the box costs
    // no repaint.
    if (newState == state)
        return;
    state = newState;
    repaint();
}

void SvgButtonComponent::setContentAreaMode(bool on)
{
    contentArea = on;
    repaint();
}

void SvgButtonComponent::setPulsating(bool on)
{
    // Reset on every call, so a new pulse starts by fading from full opacity and stopping one
    // leaves the button at full opacity.
    opacity = 1.0f;
    pulseStep = 0.05f;
    if (on)
        startTimer(50);
    else
        stopTimer();
    repaint();
}

void SvgButtonComponent::timerCallback()
{
    const UiEventScope scope(UiEventKind::timer);
    // From 1.0 the first ticks give 0.95 and 0.90; at the lower end the step changes sign, and
    // subtracting a negative step raises the opacity again.
    opacity -= pulseStep;
    if (opacity <= 0.5f || opacity >= 1.0f)
        pulseStep = -pulseStep;
    repaint();
}

void SvgButtonComponent::getAndApplyRemaps()
{
    if (!remapper || !box)
        return;
    // Emptied first, or entries since cleared from a table would still recolour the drawable.
    remapper->clear();
    auto add = [this](const t_svgcolor_remap &table) {
        for (long i = 0; i < table.count; ++i)
            remapper->setMapColor(juce_color_from_jrgba(&table.sources[i]), juce_color_from_jrgba(&table.replacements[i]));
    };
    add(box->remaps[SVGCOLOR_REMAP_GLOBAL]);
    // The mouse is asked here, at paint time, so the mouse handlers need only call repaint to
    // change tables. The index is valid even when the tables are empty.
    add(box->remaps[svgcolor_pick_remap(box, isMouseButtonDown(), isMouseOver(), state)]);
}

void SvgButtonComponent::paint(juce::Graphics &g)
{
    const UiEventScope scope(UiEventKind::paint);
    if (!drawable || !box)
        return;
    auto *composite = dynamic_cast<juce::DrawableComposite *>(drawable);
    const juce::Rectangle<float> source =
        composite && contentArea ? composite->getContentArea() : drawable->getDrawableBounds();
    getAndApplyRemaps();
    const auto b = static_cast<float>(box->bordersize);
    // With a border of 4, a 100 by 60 button leaves 92 by 52; square cuts that to 52 by 52, still
    // placed at (4, 4). A border too wide for the button gives an empty area and no drawing.
    float w = static_cast<float>(getWidth()) - 2 * b, h = static_cast<float>(getHeight()) - 2 * b;
    if (square)
        w = h = std::min(w, h);
    const juce::Rectangle<float> area(b, b, w, h);
    // The colours change in a copy, since the drawable comes from the cache and other buttons may
    // be drawing it too.
    std::unique_ptr<juce::Drawable> copy = remapper->createRemappedCopy();
    if (!copy || area.isEmpty() || source.isEmpty())
        return;
    const juce::RectanglePlacement placement(juce::RectanglePlacement::centred);
    if (contentArea) {
        const juce::Graphics::ScopedSaveState saved(g);
        // After the transform the clip is given in the drawing's own coordinates and cuts off what
        // lies outside the content area. The saved state undoes both on return.
        g.addTransform(placement.getTransformToFit(source, area));
        g.reduceClipRegion(source.getSmallestIntegerContainer());
        copy->draw(g, opacity);
        return;
    }
    copy->drawWithin(g, area, placement, opacity);
}

void SvgButtonComponent::tell(const char *message)
{
    if (box)
        object_notify(box, gensym(message), nullptr);
}

void SvgButtonComponent::forwardToBoxView(const juce::MouseEvent &e, bool entering)
{
    auto *boxView = findParentComponentOfClass<BoxComponent>();
    if (!boxView)
        return;
    // Positions arrive relative to the button and must be relative to the box view before it
    // handles them.
    const juce::MouseEvent relative = e.getEventRelativeTo(boxView);
    if (entering)
        boxView->mouseEnter(relative);
    else
        boxView->mouseExit(relative);
}

void SvgButtonComponent::mouseEnter(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    tell("mouseenter");
    repaint();
    forwardToBoxView(e, true);
}

void SvgButtonComponent::mouseExit(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    repaint();
    tell("mouseleave");
    forwardToBoxView(e, false);
}

void SvgButtonComponent::mouseDown(const juce::MouseEvent &)
{
    const UiEventScope scope(UiEventKind::mouse);
    repaint();
    tell("mousedown");
}

// In toggle mode every release flips the state, also one that ends a drag; a drag of a draggable
// button is no click.
void SvgButtonComponent::mouseUp(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    // Flipped before the notice, so a client of "mouseup" that reads the button's state gets the
    // new one. The flip is this button's own; x->value is written by svgcolor_int.
    if (toggleMode)
        state = state ? 0 : 1;
    repaint();
    if (e.mouseWasDraggedSinceMouseDown() && box && box->draggable)
        return;
    tell("mouseup");
}

juce::String SvgButtonComponent::getDragDescription() const
{
    if (!box || !box->draggable)
        return {};
    t_jdrag *drag = jdrag_new();
    jdrag_addsource(drag, reinterpret_cast<object *>(box), nullptr);
    return juce::String::fromUTF8(jdrag_tostring(drag));
}

// The button leaves as a picture of itself on a dark ground, held where it was pressed.
void SvgButtonComponent::mouseDrag(const juce::MouseEvent &e)
{
    const UiEventScope scope(UiEventKind::mouse);
    if (!e.mouseWasDraggedSinceMouseDown())
        return;
    // A drag already under way keeps its record: describing the button again would remake it.
    auto *container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (!container || container->isDragAndDropActive())
        return;
    const juce::String description = getDragDescription();
    if (description.isEmpty())
        return;
    juce::Image image(juce::Image::ARGB, std::max(1, getWidth()), std::max(1, getHeight()), true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colour(83, 88, 95));
        paint(g);
    }
    image.multiplyAllAlphas(0.9f);
    // The offset runs from the pointer to the image's top left: with the pointer at (12, 8) in the
    // button it is (-12, -8), which keeps that point of the picture under the pointer.
    const juce::Point<int> offset = -e.getPosition();
    container->startDragging(description, this, juce::ScaledImage(image), true, &offset, &e.source);
}

juce::String SvgButtonComponent::getTooltip()
{
    auto *boxView = findParentComponentOfClass<BoxComponent>();
    return boxView ? boxView->getTooltip() : juce::String();
}

void SvgButtonComponent::updateTooltipBounds(const juce::String &text, juce::Point<int> position,
                                             juce::Rectangle<int> parentArea, juce::Rectangle<int> &bounds)
{
    if (auto *boxView = findParentComponentOfClass<BoxComponent>())
        boxView->updateTooltipBounds(text, position, parentArea, bounds);
}

}  // namespace vorl::views
