// color_cell.cpp: the colour cell: reading the value's forms (plain colour, fill, theme colour record),
// painting the swatch, opening the colour popup, dragging the swatch and taking drops, and reporting
// each colour chosen.
#include "views/dataview/color_cell.h"

#include <cmath>
#include <cstdio>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_content.h"
#include "graphics/drag/jdrag_record.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "views/dataview/dataview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

symbol *sym(const char *name) { return gensym(name); }

juce::Colour colour_of(long count, const atom *atoms)
{
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    atoms_to_jrgba(count, atoms, &c);
    return juce_color_from_jrgba(&c);
}

// Checks the atom's type before taking its pointer and the object's class before the cast, so a
// number, a symbol, a null or an object of another class gives null. setState tells a fill from a
// plain colour by this.
_dictionary *dictionary_of(const atom &a)
{
    auto *o = atom_gettype(&a) == AT_OBJECT ? static_cast<object *>(atom_getobj(&a)) : nullptr;
    return o && object_classname(o) == sym("dictionary") ? reinterpret_cast<_dictionary *>(o) : nullptr;
}

}  // namespace

// The proxy stands in for this component wherever an object is needed: it is attached to the well
// and the popup and is the click screen's target. It lives as long as the cell, while the well and
// the popup come and go with each opening.
ColorCustomComponent::ColorCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym)
    : DataTableComponent(owningView, options, optionsSym),
      colour(0x00000000),
      dynamicName(sym("")),
      dynamicColour(0x00000000),
      proxyObject(colorcomponentproxy_new(this))
{
    fillspec_fromdictionary(nullptr, &fill);
    fill.color = {1.0, 1.0, 1.0, 1.0};
}

// The well and the proxy are freed with the cell: a table refreshed for hours would otherwise keep one
// hidden box in its patcher and one proxy for every colour cell it ever made.
ColorCustomComponent::~ColorCustomComponent()
{
    // What the popup and the well say as they go is no longer this cell's.
    proxyObject->cell = nullptr;
    closePopup();
    // Freed last, because closePopup still needs the proxy to detach it from the well.
    object_free(proxyObject);
}

// The count picks the form: 3 or 4 atoms are a plain colour in mode 0, 5 the same in mode 1, 12 a
// theme colour record in mode 2, and 1 or 2 atoms led by a dictionary a fill in mode 0 or 1.
// Anything else, an empty answer included, leaves the last understood state and an open well as
// they were.
void ColorCustomComponent::setState()
{
    static symbol *const dynamiccolor = sym("dynamiccolor");
    long count = 0;
    atom read[valueCapacity];
    getValue(count, read);
    t_jrgba shown{};
    bool known = true;
    _dictionary *d = count > 0 ? dictionary_of(read[0]) : nullptr;
    if (count >= 3 && count <= 5 && !d) {
        mode = count == 5 ? 1 : 0;
        dynamicOn = false;
        isFill = false;
        colour = colour_of(count == 3 ? 3 : 4, read);
        shown = jrgba_from_juce_color(colour);
    } else if (count == 12) {
        isFill = false;
        shown = handleDynamicColorValue(read);
    } else if ((count == 1 || count == 2) && d) {
        isFill = true;
        mode = count == 2 ? 1 : 0;
        fillspec_fromdictionary(d, &fill);
        shown = fill.color;
        long recordCount = 0;
        atom *record = nullptr;
        // A fill can carry the same twelve-atom record in its dictionary. It is read after mode is
        // set from the count, because handleDynamicColorValue then raises mode to 2 and its colour
        // replaces the fill's in shown.
        if (dictionary_getatoms(d, dynamiccolor, &recordCount, &record) == 0 && recordCount >= 12)
            shown = handleDynamicColorValue(record);
    } else {
        known = false;
    }
    if (!known)
        return;
    valueCount = count;
    for (long i = 0; i < count; ++i)
        value[i] = read[i];
    if (!colourWell)
        return;
    // An open well follows the value.
    if (isFill) {
        object_method(colourWell, sym("set"), &fill, static_cast<long>(mode == 2 ? !dynamicOn : 1));
        if (mode == 2 && dynamicOn)
            object_attr_setchar(colourWell, sym("dynamiccolor_on"), 1);
    } else if (mode == 2 && dynamicOn) {
        // The first six stored atoms are the record's plain colour, name and on flag; the other
        // six are left out.
        object_method_typed(colourWell, dynamiccolor, 6, value, nullptr);
        if (popup)
            object_method(popup, sym("update_dynamic"));
    } else {
        object_attr_setjrgba(colourWell, sym("color"), &shown);
    }
}

// Record layout: atoms 0 to 3 plain colour, 4 theme colour name, 5 on flag, 6 to 9 theme colour,
// 10 the readable name when it is a symbol, 11 the gradient flag. The caller must have checked for
// twelve atoms, since no count is passed. Returns the colour to show: the theme colour when the on
// flag is exactly 1, else the plain one.
t_jrgba ColorCustomComponent::handleDynamicColorValue(const atom *atoms)
{
    // Taken before the flag is overwritten, since the gradient flag is adopted only as the theme
    // colour turns on. While it stays on, the reads done by each paint leave dynamicFillGradient
    // alone; turning on with -1 in atom 11 leaves it too, and off clears it.
    const bool wasOn = dynamicOn;
    mode = 2;
    colour = colour_of(4, atoms);
    dynamicName = atom_getsym(atoms + 4);
    dynamicOn = atom_getlong(atoms + 5) == 1;
    if (dynamicOn && !wasOn) {
        if (atom_getlong(atoms + 11) >= 0)
            dynamicFillGradient = atom_getlong(atoms + 11) != 0;
    } else if (!dynamicOn) {
        dynamicFillGradient = false;
    }
    dynamicColour = colour_of(4, atoms + 6);
    dynamicHumanName = atom_gettype(atoms + 10) == AT_SYMBOL ? atom_getsym(atoms + 10) : nullptr;
    const juce::Colour shown = dynamicOn ? dynamicColour : colour;
    return jrgba_from_juce_color(shown);
}

juce::Colour ColorCustomComponent::displayedColour() const { return mode == 2 && dynamicOn ? dynamicColour : colour; }

juce::Rectangle<float> ColorCustomComponent::swatchBounds() const
{
    // The swatch keeps 4 points free at either side until it reaches 180: a cell 100 wide gives
    // 92, and from 188 up the width stays 180. A cell 20 high gives a swatch 14 high.
    const int width = getWidth() < 188 ? getWidth() - 8 : 180;
    return {4.0f, 3.0f, static_cast<float>(width), static_cast<float>(getHeight() - 6)};
}

// Gathers what a plain swatch's drawing depends on, for paint to compare with the picture it has.
// Anything more that drawSwatch comes to use for such a swatch must join the look and its
// comparison, or an outdated picture stays on screen. A hovering drag outranks an open popup in
// the choice of frame.
ColorCustomComponent::SwatchLook ColorCustomComponent::currentLook() const
{
    SwatchLook look;
    look.size = getLocalBounds().getBottomRight();
    look.shown = displayedColour();
    look.enabled = isEnabled();
    const char *frame = dragHover ? "patcher_box_selection" : popupShowing ? "text_editingcolor" : "vorlwindow_posttext";
    look.frame = theme_colour(frame).withMultipliedAlpha(look.enabled ? 1.0f : 0.5f);
    look.thick = dragHover || popupShowing;
    if (mode == 2 && dynamicOn) {
        look.name = dynamicHumanName ? dynamicHumanName : dynamicName;
        look.font = owner->getFont();
    }
    return look;
}

void ColorCustomComponent::drawSwatch(juce::Graphics &g, const SwatchLook &look)
{
    const juce::Rectangle<float> swatch = swatchBounds();
    const float radius = swatch.getHeight() / 2;
    const juce::Colour shown = look.shown;
    if (isFill) {
        juce::FillType type;
        jgraphics_filltype_from_fillspec(&fill, swatch.getX(), swatch.getY(), swatch.getWidth(), swatch.getHeight(),
                                         type);
        g.setFillType(type);
    } else if (shown.getAlpha() != 0xff) {
        // A translucent colour shows over black on the upper-left half and over white on the lower-right.
        const juce::Point<float> centre = swatch.getCentre();
        // The step runs at right angles to the diagonal from lower left to upper right, so the
        // colour changes along that diagonal. A swatch 92 by 14 gives (0.14, 0.92), about 0.93
        // long, which is stretched to (0.30, 1.98).
        juce::Point<float> step{0.01f * swatch.getHeight(), 0.01f * swatch.getWidth()};
        // The toolkit paints a gradient of a few pixels or less in one colour: a narrow swatch's is widened.
        if (const float length = step.getDistanceFromOrigin(); length > 0 && length < 2.0f)
            step *= 2.0f / length;
        g.setGradientFill(juce::ColourGradient(juce::Colours::black.overlaidWith(shown), centre - step,
                                               juce::Colours::white.overlaidWith(shown), centre + step, false));
    } else {
        g.setColour(shown);
    }
    g.fillRoundedRectangle(swatch, radius);
    g.setColour(look.frame);
    g.drawRoundedRectangle(swatch, radius, look.thick ? 2.0f : 1.0f);
    if (look.name) {
        g.setFont(look.font.withHeight(look.font.getHeight() * 0.93f).boldened());
        const juce::Colour text = shown.getPerceivedBrightness() < 0.6f ? juce::Colours::white.darker(0.15f)
                                                                          : juce::Colours::black.brighter(0.25f);
        g.setColour(text.withAlpha(look.enabled ? 1.0f : 0.5f));
        g.drawText(juce::String::fromUTF8(look.name->name),
                   juce::Rectangle<float>(10.0f, 3.0f, swatch.getWidth() - 12.0f, swatch.getHeight()),
                   juce::Justification::centredLeft, true);
    }
}

void ColorCustomComponent::paint(juce::Graphics &g)
{
    // Every paint reads the value again: the client's colour may have changed without a refresh.
    setState();
    SwatchLook look = currentLook();
    if (isFill) {
        drawSwatch(g, look);
    } else {
        // Rendering the rounded swatch is most of a paint: a swatch that looks as it did is drawn from
        // the picture of it made last, at the display's pixel scale.
        look.scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (!swatchPicture.isValid() || !(look == pictured))
            makeSwatchPicture(look);
        if (pictureRuns.empty()) {
            g.setOpacity(1.0f);
            g.drawImageTransformed(swatchPicture, juce::AffineTransform::scale(1.0f / look.scale));
        } else {
            // Filled run by run: the middle's rows are alike across, and each end row is a few runs.
            for (const PictureRun &run : pictureRuns) {
                g.setColour(run.colour);
                g.fillRect(run.x, run.y, run.width, 1);
            }
        }
    }
    g.setColour(theme_colour("vorlwindow_posttext"));
    paintSeparator(g);
}

void ColorCustomComponent::makeSwatchPicture(const SwatchLook &look)
{
    const int w = juce::jmax(1, juce::roundToInt(static_cast<float>(getWidth()) * look.scale));
    const int h = juce::jmax(1, juce::roundToInt(static_cast<float>(getHeight()) * look.scale));
    swatchPicture = juce::Image(juce::Image::ARGB, w, h, true);
    {
        juce::Graphics pictureGraphics(swatchPicture);
        pictureGraphics.addTransform(juce::AffineTransform::scale(look.scale));
        drawSwatch(pictureGraphics, look);
    }
    pictured = look;
    // Cleared before the early return, because paint takes an empty list as the sign to draw the
    // picture itself.
    pictureRuns.clear();
    // Rows for the middle only where its columns are alike: one pixel per point, an even colour, no name.
    // The ends are cut to the swatch (with its frame), as blending transparent pixels costs as much as
    // any other.
    const juce::Rectangle<float> swatch = swatchBounds();
    const float radius = swatch.getHeight() / 2;
    // Columns between the rounded ends: a cell 100 by 20 has its swatch from x 4 to 96 with radius
    // 7, so the middle runs from 11 to 89.
    middleStart = static_cast<int>(std::ceil(swatch.getX() + radius));
    middleEnd = static_cast<int>(std::floor(swatch.getRight() - radius));
    if (look.scale != 1.0f || !look.shown.isOpaque() || look.name || middleEnd <= middleStart)
        return;
    // The frame's line is centred on the swatch's edge and up to 2 wide, so it reaches 1 beyond
    // it. Cutting to the image keeps the pixel reads inside it.
    const juce::Rectangle<int> framed = swatch.expanded(1.0f).getSmallestIntegerContainer().getIntersection({w, h});
    const juce::Image::BitmapData pixels(swatchPicture, juce::Image::BitmapData::readOnly);
    for (int y = framed.getY(); y < framed.getBottom(); ++y) {
        // Runs of one colour; the middle's columns are alike, so it joins the run of the column before it.
        int x = framed.getX();
        while (x < framed.getRight()) {
            const juce::Colour here = pixels.getPixelColour(x, y);
            // With a middle from 11 to 89, column 11 is still compared with its neighbour, 12 to
            // 88 join unread, and 89 is compared again.
            int end = x + 1;
            while (end < framed.getRight() &&
                   ((end > middleStart && end < middleEnd) || pixels.getPixelColour(end, y) == here))
                ++end;
            if (!here.isTransparent())
                pictureRuns.push_back({x, y, end - x, here});
            x = end;
        }
    }
}

// The pointer.

void ColorCustomComponent::mouseDown(const juce::MouseEvent &)
{
    if (owner->menuShowing)
        inputAttemptWhenModal();
}

void ColorCustomComponent::mouseUp(const juce::MouseEvent &e)
{
    if (!isEnabled())
        return;
    dragStarted = false;
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    if (owner->menuShowing) {
        inputAttemptWhenModal();
        return;
    }
    juce::Component::SafePointer<ColorCustomComponent> self(this);
    notifyClicked();
    if (self)
        popUpColourSelector();
}

bool ColorCustomComponent::returnKeyPressed()
{
    popUpColourSelector();
    return true;
}

void ColorCustomComponent::mouseDrag(const juce::MouseEvent &e)
{
    // Drag events repeat while the pointer moves; dragStarted lets one press start one drag. A
    // fill is not dragged, as the description holds a single colour.
    if (!e.mouseWasDraggedSinceMouseDown() || isFill || dragStarted)
        return;
    auto *container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (!container)
        return;
    juce::Image image = createColorBox();
    image.multiplyAllAlphas(0.9f);
    const juce::Colour shown = displayedColour();
    // The drag travels as text, which isInterestedInDragSource and itemDropped turn back into a
    // record. It carries the displayed colour, so with the theme colour on that one goes out,
    // along with its name.
    const char *description =
        jdrag_color_tostring(optionsSymbol, mode == 2 ? 1 : 0, dynamicName, dynamicOn ? 1 : 0, shown.getFloatRed(),
                             shown.getFloatGreen(), shown.getFloatBlue(), shown.getFloatAlpha());
    dragStarted = true;
    // The image keeps the pointer where it was on the swatch.
    const juce::Point<int> offset = -e.getMouseDownPosition();
    container->startDragging(juce::String::fromUTF8(description), this, juce::ScaledImage(image), true, &offset);
}

juce::Image ColorCustomComponent::createColorBox()
{
    const int side = juce::jmax(1, getHeight());
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics g(image);
    g.fillAll(displayedColour());
    g.setColour(juce::Colours::black);
    g.drawRect(0, 0, side, side, 1);
    return image;
}

// Drops.

bool ColorCustomComponent::isInterestedInDragSource(const SourceDetails &details)
{
    t_jdrag *drag = jdrag_fromstring(details.description.toString().toRawUTF8());
    if (!drag)
        return false;
    jdrag_clearactions(drag);
    return jdrag_matchdragrole(drag, sym("attribute"), 0) || jdrag_matchdragrole(drag, sym("color"), 0);
}

void ColorCustomComponent::itemDragEnter(const SourceDetails &)
{
    dragHover = true;
    repaint();
}

void ColorCustomComponent::itemDragExit(const SourceDetails &)
{
    dragHover = false;
    repaint();
}

void ColorCustomComponent::itemDropped(const SourceDetails &details)
{
    t_jdrag *drag = jdrag_fromstring(details.description.toString().toRawUTF8());
    object *dropped = drag && !jdrag_matchdragrole(drag, sym("attribute"), 0) &&
                              jdrag_matchdragrole(drag, sym("color"), 0)
                          ? jdrag_getobject(drag, 0)
                          : nullptr;
    long count = 0;
    atom *atoms = nullptr;
    if (dropped && object_attr_getvalueof(dropped, sym("color"), &count, &atoms) == 0 && count > 0) {
        t_jrgba c{0.0, 0.0, 0.0, 1.0};
        atoms_to_jrgba(count, atoms, &c);
        if (object_attr_getlong(dropped, sym("dynamic_mode")) != 0) {
            dynamicName = object_attr_getsym(dropped, sym("dynamic_name"));
            if (!dynamicName)
                dynamicName = sym("");
            dynamicHumanName = dynamiccolor_colorname_to_humanname(dynamicName);
            dynamicOn = object_attr_getlong(dropped, sym("dynamic_on")) != 0;
            t_jrgba themed = c;
            if (t_jrgba found{}; dynamiccolor_rgba_from_colorname(&found, dynamicName) == 0)
                themed = found;
            dynamicColour = juce_color_from_jrgba(&themed);
        }
        juce::Component::SafePointer<ColorCustomComponent> self(this);
        // A change already under way is joined and left for whoever began it to finish; the drop
        // closes only a bracket it opened itself.
        const bool begun = !changeInProgress;
        if (begun)
            beginChange();
        handleColorChange(&c, dynamicOn, dynamicName);
        if (!self)
            return;
        if (begun)
            finishChange();
    }
    sysmem_freeptr(atoms);
    if (Component::SafePointer<ColorCustomComponent>(this)) {
        dragHover = false;
        repaint();
    }
}

// Reports.

void ColorCustomComponent::handleColorChange(const t_jrgba *c, bool on, symbol *name)
{
    // Reports the arguments without storing them; the repaint makes setState read back what the
    // client kept. Modes 0 and 1 send four atoms, mode 2 sends six: opaque red with the theme
    // colour on goes out as 1 0 0 1, the name, 1.
    atom out[6];
    long count = 4;
    jrgbatoatoms(c, out);
    if (mode == 2) {
        atom_setsym(out + 4, name ? name : sym(""));
        atom_setlong(out + 5, on ? 1 : 0);
        count = 6;
    }
    juce::Component::SafePointer<ColorCustomComponent> self(this);
    owner->setSectionCellValues(section, row, columnId, count, out);
    if (self)
        repaint();
}

void ColorCustomComponent::beginChange()
{
    owner->makeActive();
    jdataview_begincellchange(owner->dataview, columnName(), rowIdentifier());
    changeInProgress = true;
}

// Ends a change only if one is open and the view still has its client, but clears the flag
// regardless, so a second call sends nothing. endColorChange can therefore call it even when no
// colour was chosen.
void ColorCustomComponent::finishChange()
{
    if (changeInProgress && !owner->freePending && owner->dataview) {
        owner->makeActive();
        jdataview_endcellchange(owner->dataview, columnName(), rowIdentifier());
    }
    changeInProgress = false;
}

// For a fill the client gets two reports, first the plain colour and then a dictionary with the
// whole fill; either may delete the cell, so each is followed by a check. With withinTransaction
// true, opening and closing the bracket is left to the caller.
void ColorCustomComponent::handleGradientColorChange(const t_fillspec *chosen, bool withinTransaction)
{
    if (!chosen)
        return;
    if (!withinTransaction && !changeInProgress)
        beginChange();
    dynamicOn = false;
    juce::Component::SafePointer<ColorCustomComponent> self(this);
    handleColorChange(&chosen->color, false, dynamicName);
    if (!self)
        return;
    if (isFill) {
        fill = *chosen;
        _dictionary *d = dictionary_new();
        fillspec_setdictionary(&fill, d);
        atom one;
        atom_setobj(&one, d);
        owner->setSectionCellValues(section, row, columnId, 1, &one);
        if (!self)
            return;
        repaint();
    }
    if (!withinTransaction && changeInProgress)
        finishChange();
}

void ColorCustomComponent::handleDynamicColorChangeNotification(symbol *name)
{
    if (!name || !name->name[0])
        return;
    juce::Component::SafePointer<ColorCustomComponent> self(this);
    // The theme colour already shown is read and painted again but not reported, so repeated
    // notices of one name do not send the client the same change twice.
    if (!(mode == 2 && dynamicOn && dynamicName == name)) {
        beginChange();
        mode = 2;
        dynamicOn = true;
        dynamicName = name;
        dynamicHumanName = dynamiccolor_colorname_to_humanname(name);
        t_jrgba themed = jrgba_from_juce_color(colour);
        if (t_jrgba found{}; dynamiccolor_rgba_from_colorname(&found, name) == 0)
            themed = found;
        dynamicColour = juce_color_from_jrgba(&themed);
        const t_jrgba plain = jrgba_from_juce_color(colour);
        handleColorChange(&plain, true, name);
        if (!self)
            return;
        finishChange();
    }
    setState();
    repaint();
}

// The popup.

void ColorCustomComponent::popUpColourSelector()
{
    // A click within half a second of the last hide opens nothing: at 300 ms this returns, at 500
    // it goes on. Otherwise the click that dismissed a popup could open it again at once.
    if (juce::Time::currentTimeMillis() - proxyObject->lastHideTime < 500)
        return;
    object *view = owner->patcherViewObject;
    auto *patcher = reinterpret_cast<_jpatcher *>(view ? patcherview_get_patcher(view) : nullptr);
    if (!patcher)
        return;
    // The well of an earlier opening goes first, or the pointer to it would be overwritten and its
    // box left in the patcher.
    freeWell();
    char format[512];
    std::snprintf(format, sizeof format,
                  "@vorlclass colorwell @patching_rect -100 -100 10 10 @colorattrname %s @bgcolor 0 0 0 1 "
                  "@preview default @captiontext @draggable 0 @dragrole color @isfillattr %ld @hidden 1",
                  optionsSymbol ? optionsSymbol->name : "", static_cast<long>(isFill));
    // Passed through %s so that a percent sign in the attribute name is not taken for a format.
    t_jbox *box = newobject_sprintf(patcher, "%s", format);
    colourWell = box ? jbox_get_object(box) : nullptr;
    if (!colourWell)
        return;
    if (mode != 0) {
        object_method(colourWell, sym("enabledynamiccolor"), dynamicName, static_cast<long>(dynamicOn));
        if (dynamicFillGradient)
            object_attr_setchar(colourWell, sym("dynamiccolor_fillgradient"), 1);
    }
    object_attach_byptr_register(&proxyObject->ob, colourWell, sym("nobox"));
    owner->addClickScreen(&proxyObject->ob);
    if (isFill) {
        object_method(colourWell, sym("set"), &fill, 1L);
        if (mode == 2 && dynamicOn)
            object_attr_setchar(colourWell, sym("dynamiccolor_on"), 1);
    } else {
        const t_jrgba plain = jrgba_from_juce_color(colour);
        object_attr_setjrgba(colourWell, sym("color"), &plain);
    }
    // A fill in mode 2 with a gradient gives 8 + 32 + 16 = 56, and a plain colour in mode 0
    // without one gives 0.
    const long popupFlags = (isFill ? 8 : 0) + (dynamicFillGradient ? 32 : 0) + (mode != 0 ? 16 : 0);
    popup = static_cast<object *>(object_new(sym("nobox"), sym("colorpopup"), colourWell, popupFlags));
    if (popup) {
        object_attach_byptr_register(&proxyObject->ob, popup, sym("nobox"));
        const juce::Rectangle<int> screen = getScreenBounds();
        t_rect where{static_cast<double>(screen.getX()), static_cast<double>(screen.getY()),
                     static_cast<double>(screen.getWidth()), static_cast<double>(screen.getHeight())};
        object_method(popup, sym("show"), view, view, &where);
    }
    proxyObject->popupGone = false;
    owner->activeColourCell = this;
    // Starts clear, so the first colour reported from the popup can open its own change.
    changeInProgress = false;
    popupShowing = true;
    repaint();
}

void ColorCustomComponent::endColorChange()
{
    finishChange();
    popupShowing = false;
    repaint();
}

void ColorCustomComponent::closePopup()
{
    if (popup) {
        // Nulled before the free, so anything that calls back here during it finds no popup. The
        // popup was made on the well and so goes first.
        object *going = std::exchange(popup, nullptr);
        object_free(going);
    }
    if (owner->activeColourCell == this)
        owner->activeColourCell = nullptr;
    freeWell();
    owner->removeClickScreen();
}

void ColorCustomComponent::freeWell()
{
    if (colourWell) {
        // Detached first, so the proxy is no longer listening when the well is freed. Without a
        // well nothing happens, so popUpColourSelector and closePopup can call this in either
        // state.
        object_detach_byptr(&proxyObject->ob, colourWell);
        object_free(std::exchange(colourWell, nullptr));
    }
}

}  // namespace vorl::views
