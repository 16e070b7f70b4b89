// photo_item.cpp: an item of a photo grid: its picture, hover shading, title, play circle and selection
// outline; its clicks, menu and drag.
#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/svg/jsvg.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/photogrid/photogrid_component.h"
#include "views/playcircle/play_circle_paint.h"
#include "vorl/jcolor.h"
#include "vorl/jsvg.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr int kThumbnailSide = 200;
constexpr int kTitleWidth = 80;
constexpr int kFadeMs = 100;
constexpr float kFadeStep = 0.2f;
constexpr float kShadeTop = 0.4f;

juce::Colour theme_colour(const char *name, juce::Colour fallback)
{
    // The fallback goes in first, so it is the result when the lookup writes nothing.
    t_jrgba c = jrgba_from_juce_color(fallback);
    jcolor_getcolor(gensym(name), &c, nullptr);
    return juce_color_from_jrgba(&c);
}

}  // namespace

// Draws a faint full ring, a solid white arc over it for the progress, and the play glyph inside.
void photo_draw_play_circle(juce::Graphics &g, juce::Rectangle<float> r, double progress, bool playing,
                            bool previewActive)
{
    constexpr float turn = juce::MathConstants<float>::twoPi;
    const float cx = r.getCentreX(), cy = r.getCentreY(), rx = r.getWidth() / 2, ry = r.getHeight() / 2;
    juce::Path ring;
    ring.addCentredArc(cx, cy, rx, ry, 0.0f, 0.0f, turn, true);
    g.setColour(juce::Colours::white.withAlpha(0.5f));
    g.strokePath(ring, juce::PathStrokeType(3.0f));
    // With a preview active, a progress of 0.25 draws a quarter of the ring. At 0, at 1 or without
    // a preview the whole ring is solid white.
    const bool partial = previewActive && progress != 0.0 && progress < 1.0;
    juce::Path arc;
    arc.addCentredArc(cx, cy, rx, ry, 0.0f, 0.0f, partial ? turn * static_cast<float>(progress) : turn, true);
    g.setColour(juce::Colours::white);
    g.strokePath(arc, juce::PathStrokeType(3.0f));
    // The glyph is inset by 27 percent of the width on every side: a circle 24 wide has an inset
    // of 6.48 and a glyph 11.04 wide. The max calls keep a very small circle from giving a
    // negative size.
    const float d = 0.27f * r.getWidth();
    const float left = r.getX() + d, top = r.getY() + d;
    paint_play_glyph(g, {left, top, std::max(0.0f, r.getWidth() - 2 * d), std::max(0.0f, r.getHeight() - 2 * d)},
                     playing);
}

// An item with kBogusPath is bogus from the start and never loads an SVG, whatever its name ends
// with. canPreview is copied from the box here, and takeOver leaves it as it was.
Photo2Component::Photo2Component(const juce::String &name, short p, PhotoGrid2ContentComponent &c, int i)
    : filename(name), content(&c), index(i), path(p), bogus(p == kBogusPath),
      svg(p != kBogusPath && name.endsWithIgnoreCase(".svg")), canPreview(c.getBox()->canpreview != 0)
{
    if (svg)
        drawable = jsvg_create_from_file(filename.toRawUTF8(), path);
}

Photo2Component::~Photo2Component()
{
    if (drawable)
        jsvg_destroy(drawable);
}

// Moves a cached item to another grid or index while its decoded thumbnail stays. playing is
// cleared so that the circle does not show a playback begun in its former place.
void Photo2Component::takeOver(PhotoGrid2ContentComponent &c, int i)
{
    content = &c;
    index = i;
    playing = false;
}

// Counts four bytes a pixel. A thumbnail of 200 by 200 weighs 160,000 bytes, so 419 of them fit in
// the cache's 64 MB and that bound can be met before the one of 512 items. An SVG item has no
// thumbnail and counts as 0.
size_t Photo2Component::memorySize() const
{
    return thumbnail.isValid()
               ? static_cast<size_t>(thumbnail.getWidth()) * static_cast<size_t>(thumbnail.getHeight()) * 4
               : 0;
}

// Painting, mouseMove and mouseDown all take the circle from here, so what is drawn and what can
// be clicked stay the same. An item 100 wide has a circle of 24 at x 38, y 20; one 60 wide has a
// circle of 20 at 20, 20.
juce::Rectangle<int> Photo2Component::circleRectangle() const
{
    const int w = getWidth();
    if (w >= kTitleWidth)
        return {w / 2 - 12, 20, 24, 24};
    const int at = w / 2 - w / 6;
    return {at, at, w / 3, w / 3};
}

// Paints from back to front: picture, shading with title, play circle, selection outline. The
// first paint also fetches the thumbnail, so an item costs no decoding until it is seen.
void Photo2Component::paint(juce::Graphics &g)
{
    PhotoGrid2ContentComponent *grid = getContent();
    if (!grid)
        return;
    double progress = 0;
    if (svg) {
        drawSVG(g);
    } else if (!bogus && !thumbnail.isValid()) {
        // The thumbnail is asked for at a fixed size, not the item's, so a change of item size
        // needs no new decoding.
        grid->getImage(index, filename, path, kThumbnailSide, kThumbnailSide, thumbnail, naturalWidth, naturalHeight,
                       progress);
    }
    // Without a picture after the fetch the item turns bogus, and later paints go straight to the
    // symbol for a missing file without asking getImage again.
    if (!svg && !thumbnail.isValid())
        bogus = true;
    if (bogus) {
        drawBogus(g);
        return;
    }
    if (!svg) {
        juce::Image picture = thumbnail;
        if (canPreview && previewActive) {
            juce::Image frame;
            int w = 0, h = 0;
            // A preview frame replaces the thumbnail for this paint only and is asked for at the
            // item's own size. When none comes the thumbnail shows instead, and unless a read is
            // still pending playing ends, so the circle below goes back to its stopped glyph.
            if (grid->getImage(index, filename, path, getWidth(), getHeight(), frame, w, h, progress))
                picture = frame;
            else if (!grid->getBox()->readpending)
                playing = false;
        }
        g.drawImage(picture, getLocalBounds().toFloat());
    }
    // The shading follows overlayAlpha, not hovered, so it goes on fading after the mouse has
    // left, while the title and circle go at once.
    if (overlayAlpha > 0) {
        g.setColour(juce::Colour(40, 40, 40).withAlpha(overlayAlpha));
        g.fillRect(getLocalBounds());
        if (hovered && getWidth() >= kTitleWidth)
            drawTitle(g, juce::Colours::white);
    }
    if (hovered && canPreview)
        photo_draw_play_circle(g, circleRectangle().toFloat(), progress, playing, previewActive);
    if (grid->isSelected(index)) {
        g.setColour(theme_colour("patcher_box_selection", juce::Colours::blue));
        g.drawRect(getLocalBounds(), 3);
    }
}

void Photo2Component::drawSVG(juce::Graphics &g)
{
    constexpr int square = 5;
    // A checkerboard behind the drawing makes its transparent parts visible. The square at 0, 0
    // has an even sum and is grey, the next one at 5, 0 is white.
    for (int y = 0; y < getHeight(); y += square)
        for (int x = 0; x < getWidth(); x += square) {
            g.setColour((x / square + y / square) % 2 ? juce::Colours::white : juce::Colour(0xffdddddd));
            g.fillRect(x, y, square, square);
        }
    if (!drawable)
        return;
    // The drawing context lives for this paint only.
    t_jgraphics *context = jgraphics_create_internal(g, {}, getWidth(), getHeight());
    const t_rect rect{0, 0, static_cast<double>(getWidth()), static_cast<double>(getHeight())};
    jgraphics_draw_jsvg(context, drawable, &rect, 0, 1.0);
    jgraphics_destroy(context);
}

void Photo2Component::drawBogus(juce::Graphics &g)
{
    juce::Drawable *symbol = nullptr;
    jsvg_load_drawable(gensym("no.svg"), &symbol);
    if (!symbol)
        return;
    DrawableRemapper remapper(symbol);
    // Black in the symbol becomes the theme's text colour, in a copy that lasts for this paint
    // only. It is drawn in the middle 60 percent of the item, so from 20 to 80 when the item is
    // 100 wide.
    remapper.setMapColor(juce::Colour(0xff000000), theme_colour("vorlwindow_posttext", juce::Colours::black));
    if (std::unique_ptr<juce::Drawable> copy = remapper.createRemappedCopy()) {
        const auto w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
        copy->drawWithin(g, {0.2f * w, 0.2f * h, 0.6f * w, 0.6f * h}, juce::RectanglePlacement::centred, 1.0f);
    }
    drawTitle(g, juce::Colours::white);
}

// A title without a subtitle goes in the lower half; with one, the title takes the upper half and
// the subtitle the lower.
void Photo2Component::drawTitle(juce::Graphics &g, juce::Colour colour)
{
    PhotoGrid2ContentComponent *grid = getContent();
    if (!grid)
        return;
    juce::String title, subtitle;
    grid->getInfoText(index, title, subtitle);
    const float width = static_cast<float>(getWidth() - 2);
    const float half = static_cast<float>(getHeight() - 2) * 0.5f;
    g.setColour(colour);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    if (subtitle.isEmpty()) {
        g.drawText(title, juce::Rectangle<float>(1, half, width, half), juce::Justification::centred, true);
        return;
    }
    g.drawText(title, juce::Rectangle<float>(1, 1, width, half), juce::Justification::centred, true);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.drawText(subtitle, juce::Rectangle<float>(1, half, width, half), juce::Justification::centred, true);
}

// ---- hover

void Photo2Component::mouseEnter(const juce::MouseEvent &)
{
    if (PhotoGrid2ContentComponent *grid = getContent())
        object_method(grid->getBox(), gensym("mousetrack"), photogrid_arg(index));
    hovered = true;
    // The shading starts at 0.2 at once and the first tick brings it to 0.4. The tick after that
    // finds it full and stops the timer.
    overlayAlpha = kFadeStep;
    overlayStep = kFadeStep;
    startTimer(kFadeMs);
    repaint();
}

void Photo2Component::mouseExit(const juce::MouseEvent &)
{
    hovered = false;
    overCircle = false;
    // From 0.4 two ticks bring the shading to 0. A negative step with the same timer also turns
    // round a fade-in that has not finished.
    overlayStep = -kFadeStep;
    startTimer(kFadeMs);
    repaint();
}

void Photo2Component::timerCallback()
{
    if ((overlayStep > 0 && overlayAlpha >= kShadeTop) || (overlayStep < 0 && overlayAlpha <= 0)) {
        stopTimer();
        return;
    }
    // The clamp makes the shading land exactly on 0 or the top value, which the test above needs
    // to stop the timer.
    overlayAlpha = std::clamp(overlayAlpha + overlayStep, 0.0f, kShadeTop);
    repaint();
}

void Photo2Component::mouseMove(const juce::MouseEvent &e)
{
    const bool over = circleRectangle().contains(e.getPosition());
    // Repaints only when the mouse crosses the circle's edge, not at every move inside or outside
    // it.
    if (over != overCircle) {
        overCircle = over;
        repaint();
    }
}

// ---- clicks

void Photo2Component::showContextMenu()
{
    PhotoGrid2ContentComponent *grid = getContent();
    const juce::StringArray entries = grid ? grid->getContextMenu(index) : juce::StringArray();
    if (entries.isEmpty())
        return;
    DarkStylePopupMenu menu(0, nullptr);
    // Menu ids start at 1 because the menu returns 0 when it is dismissed. The box gets chosen -
    // 1, the entry's index in the list.
    for (int i = 0; i < entries.size(); ++i)
        menu.addItem(i + 1, entries[i]);
    const int chosen = menu.showMenu(juce::PopupMenu::Options().withMousePosition());
    // The grid is asked for again, as the pointer taken before the menu opened may no longer hold.
    if (chosen > 0 && (grid = getContent()) != nullptr)
        object_method(grid->getBox(), gensym("contextmenu"), photogrid_arg(index), photogrid_arg(chosen - 1));
}

void Photo2Component::mouseDown(const juce::MouseEvent &e)
{
    PhotoGrid2ContentComponent *grid = getContent();
    if (!grid)
        return;
    if (e.mods.isPopupMenu()) {
        // A menu click ends here, so it neither changes the selection nor sends the box a mouse
        // message.
        showContextMenu();
        return;
    }
    pressed = true;
    // A press on the circle starts or stops the preview and returns before the selection code.
    // Stopping leaves previewActive set, so paint goes on asking for the preview's frame rather
    // than the thumbnail.
    if (canPreview && circleRectangle().contains(e.getPosition())) {
        if (playing) {
            playing = false;
            grid->playPreview(index, filename, path, false);
        } else {
            playing = true;
            previewActive = true;
            grid->playPreview(index, filename, path, true);
        }
        repaint();
        return;
    }
    if (grid->getNumItems() > 0) {
        // The selection changes before the box hears of the press, so a controller that reads the
        // selected attribute in answer finds the new one.
        grid->selectItemsBasedOnModifierKeys(index, e.mods, false);
        object_method(grid->getBox(), gensym("mouse"), photogrid_arg(index), photogrid_arg(e.getNumberOfClicks()),
                      photogrid_arg(1));
    }
}

void Photo2Component::mouseUp(const juce::MouseEvent &)
{
    pressed = false;
    if (PhotoGrid2ContentComponent *grid = getContent()) {
        if (grid->getNumItems() > 0)
            object_method(grid->getBox(), gensym("mouse"), photogrid_arg(index), photogrid_arg(0), photogrid_arg(0));
        // Sent on each release, with or without a drag before it, so the click screen that
        // dragstart turned off is turned on again.
        object_method(grid->getBox(), gensym("dragend"));
    }
    dragging = false;
    repaint();
}

// ---- drags

juce::var Photo2Component::getDragSourceDescription()
{
    PhotoGrid2ContentComponent *grid = getContent();
    // The empty string makes mouseDrag give up, so a bogus item cannot start a drag.
    if (bogus || !grid)
        return juce::String();
    return grid->getDragDescriptionForSelectedItems();
}

juce::Image Photo2Component::getDragImage()
{
    juce::Image image(juce::Image::ARGB, std::max(1, getHeight()), std::max(1, getHeight()), true);
    // For this one paint, index -1 keeps the selection outline off and hovered false leaves out
    // the title over the shading and the play circle. Both are put back below.
    const int ownIndex = std::exchange(index, -1);
    const bool wasHovered = std::exchange(hovered, false);
    {
        // The inner block ends the Graphics before the image is returned, so that all drawing has
        // reached the image.
        juce::Graphics g(image);
        paint(g);
    }
    index = ownIndex;
    hovered = wasHovered;
    return image;
}

void Photo2Component::mouseDrag(const juce::MouseEvent &e)
{
    PhotoGrid2ContentComponent *grid = getContent();
    // dragging lets one press start only one drag; mouseUp clears it.
    if (dragging || !grid || !e.mouseWasDraggedSinceMouseDown())
        return;
    const juce::var description = getDragSourceDescription();
    if (description.toString().isEmpty())
        return;
    // Set before the container is looked for, so a press without a container does not search again
    // at each further move.
    dragging = true;
    auto *container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (!container)
        return;
    juce::Point<int> point;
    juce::Image image = grid->getDragImageForSelectedItems(index, point);
    image.multiplyAllAlphas(0.6f);
    object_method(grid->getBox(), gensym("dragstart"));
    // The offset runs from the mouse to the image's corner, hence the minus. With point at 10, 0
    // and the mouse at 30, 20 in the item, it is -40, -20.
    const juce::Point<int> offset = -(point + e.getPosition());
    container->startDragging(description, this, juce::ScaledImage(image, 1.0), true, &offset);
}

}  // namespace vorl::views
