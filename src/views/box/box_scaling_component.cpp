// box_scaling_component.cpp: the scaling frame's handles, its hit testing and painting, and the drag
// that moves the set or maps every box (and the corners of the cords inside the set) from the span at
// the press onto the dragged span, as one transaction that the patcher component's move opens.
#include "desktop/string_tr.h"
#include "views/box/box_scaling_component.h"

#include <cmath>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "prefs/translation/translation.h"
#include "views/box/boxcomponent.h"
#include "views/box/sizing_cursor.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The copy lets the caller free its own array at once. A count of 0 gives an empty vector, even
// from a null pointer.
std::vector<atom> copyOf(long count, const atom *atoms) { return std::vector<atom>(atoms, atoms + count); }

}  // namespace

// Boxes given with a count above 0 are taken as they are; otherwise the selection is read once, so
// a later change of selection reaches the frame through updateBoxes.
BoxScalingComponent::BoxScalingComponent(PatcherCanvas &pc, Mode m, long count, atom *given, bool addToLayer)
    : ZoomableComponent(pc.getZoomController()), owner(pc), mode(m)
{
    if (count > 0 && given) {
        updateBoxes(count, given);
    } else {
        long n = 0;
        atom *selected = nullptr;
        if (owner.getSelectedBoxes().getSelectedObjects(&n, &selected, 0, 0) == 0)
            updateBoxes(n, selected);
        // updateBoxes has copied the atoms by now, so the array can go; it is freed whether or not
        // the selection could be read.
        sysmem_freeptr(selected);
    }
    if (addToLayer) {
        // The bounds are set after the frame has a parent: updateBoxes, called above, skips them
        // while there is none.
        owner.getHideWhenDraggingLayer()->addAndMakeVisible(this);
        updateComponentBounds();
    }
}

BoxScalingComponent::~BoxScalingComponent() { dropLayoutBubble(bubble); }

// Boxes and cords are replaced together, because a cord's corners are scaled along with the boxes
// at its ends. The span is measured before the bounds, which are derived from it.
void BoxScalingComponent::updateBoxes(long count, atom *given)
{
    boxes = copyOf(count, given);
    cords.clear();
    long n = 0;
    atom *inner = nullptr;
    // A result other than 0, or an empty set of boxes, leaves cords empty, and scaleCorners then
    // has nothing to do.
    if (!boxes.empty() && jpatcher_getfullyconnectedlines(reinterpret_cast<_jpatcher *>(owner.getPatcher()), count,
                                                          boxes.data(), &n, &inner) == 0)
        cords = copyOf(n, inner);
    sysmem_freeptr(inner);
    updateLayout();
    if (getParentComponent())
        updateComponentBounds();
}

// Measures the span from where the boxes now are, so the figures shown tell what the drag achieved
// after quantizing, not where the mouse is. An empty set keeps the span it had.
void BoxScalingComponent::updateLayout()
{
    if (!boxes.empty())
        jpatcher_boxspan(owner.getPatcher(), owner.getPatcherView(), static_cast<long>(boxes.size()), boxes.data(),
                         &span);
    // Texts and bubble belong to a running drag; the call from mouseDown stops here, as
    // beginScaling has not yet set moving.
    if (!moving)
        return;
    // A set 200 units wide at the press and 250 now reads 125%. A side that was 0 at the press has
    // no ratio and reads 100%.
    const double sx = startSpan.width != 0 ? span.width / startSpan.width * 100 : 100;
    const double sy = startSpan.height != 0 ? span.height / startSpan.height * 100 : 100;
    const juce::String values = dragMode == SizeMove
                                    ? juce::String::formatted("\xce\x94x=%.0f \xce\x94y=%.0f", span.x - startSpan.x,
                                                              span.y - startSpan.y)
                                    : juce::String::formatted("%s=%.1f%% %s=%.1f%%", str_tr("width"), sx,
                                                              str_tr("height"), sy);
    // The same choice as in resizes(), made again for the label: ScaleObjects without Command and
    // ScaleSpacing with it both say "scale". The two must change together, or the text would name
    // the wrong operation.
    const bool scaling = (mode == ScaleObjects) != juce::ModifierKeys::getCurrentModifiers().isCommandDown();
    const char *label = dragMode == SizeMove ? "move" : scaling ? "scale" : "scale spacing";
    assistanceText = String_tr(label) + ": " + values;
    if (views_settings().layoutbubbles) {
        if (!bubble.getComponent())
            remakeLayoutBubble(bubble);
        showLayoutBubbleAt(bubble, owner, span, assistanceText);
    } else {
        const char *headline = dragMode == SizeMove ? "Move Objects" : scaling ? "Scale Objects" : "Scale Object Spacing";
        interface_clue_writetext(0, 0, str_tr(headline), values.toRawUTF8());
    }
}

void BoxScalingComponent::setWantsRectangles(bool wants)
{
    if (wants != wantsRectangles) {
        wantsRectangles = wants;
        repaint();
    }
}

t_rect BoxScalingComponent::getTargetBoundsCanvasRelative() const
{
    // The margin leaves room for the outer half of the handles, 3 units beyond the span. A span of
    // 100 by 50 gives bounds of 112 by 62.
    return {span.x - kMargin, span.y - kMargin, span.width + 2 * kMargin, span.height + 2 * kMargin};
}

// The tables run clockwise from the top left corner, so i must lie between SizeTopLeft and
// SizeLeft and follow the order of that enum. For a span of 101 by 51 the right handle's centre
// falls at (101, 25.5), is rounded to (101, 26), and the square starts at (98, 23).
juce::Rectangle<double> BoxScalingComponent::handleRect(int i) const
{
    const double w = span.width, h = span.height, s = kHandleSize, half = s / 2;
    static constexpr double kX[8] = {0, 0.5, 1, 1, 1, 0.5, 0, 0}, kY[8] = {0, 0, 0, 0.5, 1, 1, 1, 0.5};
    double x = kX[i] * w, y = kY[i] * h;
    // The right and bottom midpoints sit on whole units; the others where they fall.
    if (i == SizeRight)
        y = std::round(y);
    if (i == SizeBottom)
        x = std::round(x);
    return {x - half, y - half, s, s};
}

SizingMode BoxScalingComponent::sizingModeForPosition(float x, float y) const
{
    const double zoom = getZoomController()->getZoomFactor();
    // From component pixels to the span coordinates of handleRect: at zoom 2 the point (16, 12)
    // becomes (2, 0), inside the top left handle, which reaches from -3 to 3 on both axes.
    const juce::Point<double> p(x / zoom - kMargin, y / zoom - kMargin);
    for (int i = SizeTopLeft; i <= SizeLeft; ++i)
        if (handleRect(i).contains(p))
            return static_cast<SizingMode>(i);
    // Tested after the handles, so a handle wins over a move. The whole component counts, its
    // margin included.
    if (allowMove && x >= 0 && y >= 0 && x < getWidth() && y < getHeight())
        return SizeMove;
    return SizeNone;
}

bool BoxScalingComponent::hitTest(int x, int y)
{
    // Where this says no, the mouse goes to what lies behind. With moves disallowed that is
    // everything but the handles.
    return sizingModeForPosition(static_cast<float>(x), static_cast<float>(y)) != SizeNone;
}

void BoxScalingComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    const double zoom = getZoomController()->getZoomFactor();
    // Drawing is done in span coordinates, so the margin is added before the zoom transform; the
    // half unit less shifts the lines off the exact edge.
    const auto at = juce::AffineTransform::translation(static_cast<float>(kMargin - 0.5), static_cast<float>(kMargin - 0.5))
                        .followedBy(transform);
    if (colourOverride) {
        g.setColour(*colourOverride);
    } else {
        t_jrgba background{}, contrast{};
        jpatcher_get_editing_bgcolor(owner.getPatcher(), &background);
        jgraphics_jrgba_contrasting(&contrast, &background, 0.75);
        g.setColour(juce::Colour::fromFloatRGBA(static_cast<float>(contrast.red), static_cast<float>(contrast.green),
                                                static_cast<float>(contrast.blue), 0.75f));
    }
    // The path is transformed before it is stroked, so the transform does not widen the line; the
    // zoom is given as its thickness instead, 2 pixels at zoom 2.
    const juce::PathStrokeType stroke(static_cast<float>(zoom));
    const auto outline = [&](juce::Rectangle<double> r) {
        juce::Path p;
        p.addRectangle(r.toFloat());
        p.applyTransform(at);
        g.strokePath(p, stroke);
    };
    const bool onDragLayer = getParentComponent() == owner.getHideWhenDraggingLayer();
    // On the drag layer a running drag shows just the handle being dragged, if handles are wanted
    // at all; the outline and the other handles are left out.
    if (moving && onDragLayer) {
        if (wantsRectangles && dragMode <= SizeLeft)
            outline(handleRect(dragMode));
        return;
    }
    if (wantsRectangles)
        for (int i = SizeTopLeft; i <= SizeLeft; ++i)
            outline(handleRect(i));
    outline({0, 0, span.width, span.height});
}

void BoxScalingComponent::mouseMove(const juce::MouseEvent &e)
{
    const SizingMode m = sizingModeForPosition(e.position.x, e.position.y);
    if (m != SizeNone)
        setMouseCursor(sizingCursor(m));
}

void BoxScalingComponent::mouseExit(const juce::MouseEvent &) { setMouseCursor(juce::MouseCursor::NormalCursor); }

// Records what the later drag steps are measured against: the handle, the point and the span. No
// transaction opens yet, so a click without a drag leaves the boxes alone.
void BoxScalingComponent::mouseDown(const juce::MouseEvent &e)
{
    dragMode = sizingModeForPosition(e.position.x, e.position.y);
    downAt = e.position;
    startSpan = span;
    updateLayout();
}

// Called at every drag step, but opens the transaction at the first one alone. It must come before
// the boxes are moved or mapped, and moving tells mouseUp that there is a transaction to end.
void BoxScalingComponent::beginScaling()
{
    if (moving)
        return;
    owner.beginMoveBoxes(static_cast<long>(boxes.size()), boxes.data(), str_tr("Scale"), true);
    moving = true;
    repaint();
}

bool BoxScalingComponent::resizes(bool nogrow) const
{
    // ScaleObjects without Command and ScaleSpacing with Command give true. A box marked nogrow
    // keeps its size in either mode and is merely moved. The key is read at each step, so pressing
    // it during a drag switches over at once.
    return !nogrow && juce::ModifierKeys::getCurrentModifiers().isCommandDown() != (mode == ScaleObjects);
}

void BoxScalingComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (!e.mouseWasDraggedSinceMouseDown() || dragMode == SizeNone)
        return;
    const double zoom = getZoomController()->getZoomFactor();
    // Pixels become canvas units: 40 pixels at zoom 2 are 20 units.
    const double dx = (e.position.x - downAt.x) / zoom, dy = (e.position.y - downAt.y) / zoom;
    if (dragMode == SizeMove) {
        beginScaling();
        owner.moveBoxes(dx, dy);
    } else {
        const double x0 = startSpan.x, y0 = startSpan.y;
        // Starts from the edges at the press and shifts those the handle moves; the opposite edges
        // stay put and anchor the scaling. Dragging the right handle by 50 takes a span from 100
        // to 300 to one from 100 to 350.
        double left = x0, top = y0, right = x0 + startSpan.width, bottom = y0 + startSpan.height;
        if (sizingMovesLeft(dragMode))
            left += dx;
        if (sizingMovesTop(dragMode))
            top += dy;
        if (sizingMovesRight(dragMode))
            right += dx;
        if (sizingMovesBottom(dragMode))
            bottom += dy;
        if (e.mods.isShiftDown())
            PatcherCanvas::constrainAspectRatio(dragMode, left, top, right, bottom, startSpan);
        // Read before beginScaling, which sets moving; afterwards the first step could not be told
        // from the others.
        const bool first = !moving;
        beginScaling();
        if (first)
            for (const atom &cord : cords) {
                long ac = 0;
                atom *av = nullptr;
                object_attr_getvalueof(atom_getobj(&cord), gensym("midpoints"), &ac, &av);
                // A cord without corners adds an empty entry too, which keeps corners[i] matched
                // to cords[i]. The corners are read before the first mapping, and later steps
                // start from these values, so rounding does not add up.
                corners.push_back(copyOf(ac, av));
                sysmem_freeptr(av);
            }
        scaleTo(left, top, right, bottom);
        scaleCorners(left, top, right, bottom);
    }
    // The boxes have moved by now, so the span is measured again, and the frame's bounds follow
    // from it.
    updateLayout();
    updateComponentBounds();
}

// Maps the boxes from their rectangles at the start, kept as properties on their views, rather
// than from where the last step left them. Dragging back to the starting point therefore brings
// back the starting proportions.
void BoxScalingComponent::scaleTo(double left, double top, double right, double bottom)
{
    static symbol *const fontsize = gensym("fontsize");
    const double x0 = startSpan.x, y0 = startSpan.y, w0 = startSpan.width, h0 = startSpan.height;
    // A set without width or height has no ratio to scale by; the step is skipped rather than
    // dividing by 0.
    if (w0 == 0 || h0 == 0)
        return;
    const double sx = (right - left) / w0, sy = (bottom - top) / h0;
    object *controller = jpatcher_get_controller(owner.getPatcher());
    symbol *const kind = owner.getPresentation() ? gensym("presentation_rect") : gensym("patching_rect");
    const bool integers = owner.integerCoordinates();
    auto *p = reinterpret_cast<_jpatcher *>(owner.getPatcher());
    // Paired with the finish below; the loop skips boxes with continue and must not return between
    // the two.
    jpatcher_beginbulkupdate(p);
    for (atom &a : boxes) {
        object *box = static_cast<object *>(atom_getobj(&a));
        BoxComponent *view = box ? owner.boxComponentFromBox(box) : nullptr;
        // The starting values live on the view, so a box with no view in this canvas cannot be
        // mapped.
        if (!view)
            continue;
        auto *jbox = reinterpret_cast<t_jbox *>(box);
        juce::NamedValueSet &props = view->getProperties();
        const double sxStart = props.getWithDefault(PatcherCanvas::PROP_START_X, 0.0);
        const double syStart = props.getWithDefault(PatcherCanvas::PROP_START_Y, 0.0);
        const double swStart = props.getWithDefault(PatcherCanvas::PROP_START_WIDTH, 0.0);
        const double shStart = props.getWithDefault(PatcherCanvas::PROP_START_HEIGHT, 0.0);
        const double startFont = props.getWithDefault(PatcherCanvas::PROP_START_FONTSIZE, 0.0);
        const bool resize = resizes(jbox_get_nogrow(jbox));
        const bool growY = jbox_get_growy(jbox), growBoth = jbox_get_growboth(jbox);
        // A stored size of 0 means that none was kept yet, so this branch runs at the first step
        // that resizes the box. Boxes with growy or growboth never come here.
        if (resize && !growY && !growBoth && startFont == 0) {
            // The font scales with a text box; its size at the start is kept for undo.
            jpatchercontroller_saveattr(controller, UNDOABLE_UNDOLIST, fontsize, 1, &a);
            props.set(PatcherCanvas::PROP_START_FONTSIZE, jbox_get_fontsize(jbox));
        } else if (startFont > 0) {
            // Later steps put the font back to its starting size first; otherwise a step would
            // scale a font that the step before had already scaled. It also restores the font when
            // Command turns resizing off midway.
            jbox_set_fontsize(jbox, startFont);
            // The font scales with the box from the height it has now: from the start, as the step maps.
            if (resize) {
                t_rect start{sxStart, syStart, swStart, shStart};
                jbox_set_rect_for_sym(jbox, kind, &start);
            }
        }
        // With the span from 100 to 300 dragged out to 400, sx is 1.5: a box at 150, 40 wide, goes
        // to 100 + 50 * 1.5 = 175. Without resizing it keeps its starting width and height.
        t_rect r{left + (sxStart - x0) * sx, top + (syStart - y0) * sy, swStart, shStart};
        if (resize) {
            // The right edge is mapped like the left and the width is the difference: 190 goes to
            // 235, so the width is 60. Height then depends on the kind of box: growboth follows
            // the vertical scale, growy takes the width, and others keep their proportions, 40 by
            // 20 becoming 60 by 30.
            r.width = left + (sxStart + swStart - x0) * sx - r.x;
            if (growBoth)
                r.height = top + (syStart + shStart - y0) * sy - r.y;
            else if (growY)
                r.height = r.width;
            else if (swStart != 0)
                r.height = shStart * r.width / swStart;
        }
        // Quantizing comes last, on a rectangle mapped afresh from the start, so its rounding is
        // not carried into the next step.
        owner.quantizeRect(r, integers);
        jpatchercontroller_setboxrect(controller, resize ? SETBOXRECT_RECORD | SETBOXRECT_SCALEFONT : SETBOXRECT_RECORD,
                                      jbox, kind, &r);
    }
    jpatcher_finishbulkupdate(p);
}

// Applies the mapping of scaleTo to the cords' corners, so the cords keep their shape among the
// boxes. This happens when only the spacing is scaled as well.
void BoxScalingComponent::scaleCorners(double left, double top, double right, double bottom)
{
    static symbol *const midpoints = gensym("midpoints");
    const double x0 = startSpan.x, y0 = startSpan.y, w0 = startSpan.width, h0 = startSpan.height;
    if (w0 == 0 || h0 == 0)
        return;
    object *controller = jpatcher_get_controller(owner.getPatcher());
    for (size_t i = 0; i < cords.size() && i < corners.size(); ++i) {
        if (corners[i].empty())
            continue;
        std::vector<atom> mapped(corners[i].size());
        // The atoms are pairs of x and y, hence the step of 2 and the different scale for each
        // half.
        for (size_t k = 0; k + 1 < corners[i].size(); k += 2) {
            atom_setfloat(&mapped[k], left + (atom_getfloat(&corners[i][k]) - x0) * (right - left) / w0);
            atom_setfloat(&mapped[k + 1], top + (atom_getfloat(&corners[i][k + 1]) - y0) * (bottom - top) / h0);
        }
        jpatchercontroller_setattr(controller, 1, &cords[i], midpoints, 0, static_cast<long>(mapped.size()),
                                   mapped.data());
    }
}

void BoxScalingComponent::mouseUp(const juce::MouseEvent &)
{
    // A press that never became a drag opened no transaction, so there is none to end.
    if (moving)
        owner.endMoveBoxes(false);
    moving = false;
    dropLayoutBubble(bubble);
    // The next drag reads the corners again; entries left here would come before the new ones and
    // be matched to the wrong cords.
    corners.clear();
    assistanceText.clear();
    repaint();
}

}  // namespace vorl::views
