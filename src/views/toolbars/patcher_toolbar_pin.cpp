// patcher_toolbar_pin.cpp: where the pin sits, how it paints, its caption and its click.
#include "desktop/string_tr.h"
#include "views/toolbars/patcher_toolbar_pin.h"

#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Draws a pin that responds in toolbar mode 2: paint, hover and click each test the mode first.
// positionPin sets its bounds from the gap that findMidpointSpaceBetweenIcons picks, so it has to
// run again when the items or the toolbar's size change. Hovering builds a caption, which the
// inherited container owns until the mouse leaves, a click comes or the caption closes itself.
bool dynamic_mode(const PatcherToolbarComponent &toolbar)
{
    // A toolbar without a frame counts as not dynamic, so code past this test may use the frame
    // without a null check.
    return toolbar.getFrame() && toolbar.getFrame()->getToolbarMode() == 2;
}

}  // namespace

PatcherToolbarPinComponent::PatcherToolbarPinComponent(PatcherToolbarComponent &owner) : toolbar(owner)
{
    setName("pin");
}

int PatcherToolbarPinComponent::findMidpointSpaceBetweenIcons() const
{
    const bool upright = toolbar.isVertical();
    const int c = (upright ? toolbar.getHeight() : toolbar.getWidth()) / 2;
    const juce::Point<int> middle = upright ? juce::Point<int>(toolbar.getWidth() / 2, c)
                                            : juce::Point<int>(c, toolbar.getHeight() / 2);
    juce::Component *at = nullptr;
    // The item under the middle, not the pin itself.
    for (int i = 0; i < toolbar.getNumItems() && !at; ++i)
        if (juce::ToolbarItemComponent *item = toolbar.getItemComponent(i);
            item->isVisible() && item->getBounds().contains(middle))
            at = item;
    auto *item = dynamic_cast<juce::ToolbarItemComponent *>(at);
    // With nothing under the middle, or a flexible spacer, the exact middle will do.
    if (!item || item->getItemId() == juce::ToolbarItemFactory::flexibleSpacerId)
        return c;
    const int s = upright ? item->getY() : item->getX(), l = upright ? item->getHeight() : item->getWidth();
    if (item->getItemId() == juce::ToolbarItemFactory::spacerId)
        return s + l / 2;
    // The nearer edge of the item wins, the far one on a tie. In a toolbar 400 wide the middle is
    // 200: an item from 190 to 222 gives 190, one from 184 to 216 gives 216.
    return c - s < s + l - c ? s : s + l;
}

void PatcherToolbarPinComponent::positionPin()
{
    // Centres the pin on the gap: a gap at 190 starts it at 183.
    const int m = findMidpointSpaceBetweenIcons() - kLength / 2;
    switch (toolbar.getPosition()) {
    case PatcherToolbarComponent::bottom:
        setBounds(m, 0, kLength, kDepth);
        break;
    case PatcherToolbarComponent::top:
        setBounds(m, toolbar.getHeight() - kDepth, kLength, kDepth);
        break;
    // On upright toolbars length and depth change places, so that the long side still runs along
    // the toolbar.
    case PatcherToolbarComponent::left:
        setBounds(toolbar.getWidth() - kDepth, m, kDepth, kLength);
        break;
    case PatcherToolbarComponent::right:
        setBounds(0, m, kDepth, kLength);
        break;
    }
}

void PatcherToolbarPinComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    if (!dynamic_mode(toolbar) || !toolbar.isMouseOverToolbar())
        return;
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    juce::Path triangle;
    // The base lies on the edge facing the patcher and the tip points into the toolbar.
    switch (toolbar.getPosition()) {
    case PatcherToolbarComponent::bottom:
        triangle.addTriangle(0, 0, w, 0, w / 2, h);
        break;
    case PatcherToolbarComponent::top:
        triangle.addTriangle(0, h, w, h, w / 2, 0);
        break;
    case PatcherToolbarComponent::left:
        triangle.addTriangle(w, 0, w, h, 0, h / 2);
        break;
    case PatcherToolbarComponent::right:
        triangle.addTriangle(0, 0, 0, h, w, h / 2);
        break;
    }
    g.setColour(isMouseOver() ? theme_colour("yellowpin") : theme_colour("toolbar_background_active").brighter(0.25f));
    g.fillPath(triangle);
}

void PatcherToolbarPinComponent::mouseEnter(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    if (!dynamic_mode(toolbar))
        return;
    repaint();
    PatcherToolbarFrame *frame = toolbar.getFrame();
    // Names what a click will do, thus the opposite of the present state.
    const char *text = toolbar.isPinned() ? "Unpin toolbar" : "Pin toolbar";
    auto made = std::make_unique<ToolbarCaptionComponent>(
        this, String_tr(text), getScreenBounds(), toolbar.getPosition(),
        frame->getFrameComponent().getScreenBounds(), theme_colour("yellowpin"), theme_colour("toolbar_background_active"),
        toolbar.captionSideLines());
    // Taken before the move, after which made is null.
    ToolbarCaptionComponent &shown = *made;
    setCaption(std::move(made));
    shown.show(false);
}

void PatcherToolbarPinComponent::mouseExit(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    if (dynamic_mode(toolbar))
        repaint();
    // Done in any mode, so that a caption opened before a change of mode goes too.
    hideCaption();
}

void PatcherToolbarPinComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (!dynamic_mode(toolbar))
        return;
    // The click makes the caption's text out of date.
    hideCaption();
    if (e.mods.isAltDown())
        toolbar.setAllToolbarsPinned(!toolbar.isPinned());
    else
        toolbar.pin(!toolbar.isPinned());
    repaint();
}

}  // namespace vorl::views
