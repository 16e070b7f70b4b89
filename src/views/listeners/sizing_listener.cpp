// sizing_listener.cpp: snapping moved and sized boxes to box edges and centres, straight cords and the
// grid, the guides that show a snap, and the bubble or clue text that reports the change.
#include "views/listeners/sizing_listener.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "patcher/boxes/jbox_assist.h"
#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "prefs/translation/translation.h"
#include "views/bubbles/layout_bubble.h"
#include "views/box/boxcomponent.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Edge kinds of jpatcher_snappointtoobject.
enum Edge : long { LeftEdges = 1, TopEdges = 2, RightEdges = 3, BottomEdges = 4, CentreYs = 5, CentreXs = 6 };

// The edges a sizing handle drags, as snap flags.
int flagsForHandle(SizingMode handle)
{
    // Indexed by the handle number, which runs clockwise from the top left corner: 0 drags left
    // and top, 3 the right edge alone, 7 the left edge alone. Any other value gives 0, with which
    // snapBoxes puts every edge back where it started.
    static constexpr int flags[] = {SnapLeft | SnapTop, SnapTop,    SnapTop | SnapRight,   SnapRight,
                                    SnapRight | SnapBottom, SnapBottom, SnapLeft | SnapBottom, SnapLeft};
    return handle >= 0 && handle < 8 ? flags[handle] : 0;
}

// Drops the fraction toward zero, so the texts show 3.9 as 3 and -2.7 as -2.
int cut(double v) { return static_cast<int>(v); }

void fadeAndDelete(std::unique_ptr<AlignmentGuideComponent> &guide)
{
    if (!guide)
        return;
    // JUCE fades a proxy picture of the component and hides the component itself, so the guide can
    // be deleted at once while the fade still runs.
    juce::Desktop::getInstance().getAnimator().fadeOut(guide.get(), PatcherCanvas::s_boxfadetime);
    guide.reset();
}

bool isMoving(const std::vector<atom> &moving, const void *box)
{
    return std::any_of(moving.begin(), moving.end(), [box](const atom &m) { return atom_getobj(&m) == box; });
}

// One snapping question: a point against one kind of edge of the boxes given, or of those in view
// along the line of the coordinate snapped. The moved boxes are left out here, which spares the
// patcher's snapping a mark on every box of the patcher.
struct Snapper {
    PatcherCanvas &pc;
    double tolerance;
    const std::vector<atom> &moving;

    // Returns the box whose edge was hit and puts the snapped point in sx and sy; without a hit it
    // returns null. A null list means the boxes in view, gathered here and stripped of the moved
    // ones; a list passed in must already leave those out, as nearBoxes does.
    t_jbox *operator()(double x, double y, long edge, std::vector<atom> *among, double &sx, double &sy) const
    {
        sx = x;
        sy = y;
        // Left edges, right edges and vertical centre lines are matched by x, the other kinds by
        // y; the same choice picks the coordinate along which boxes are looked up.
        const bool alongX = edge == LeftEdges || edge == RightEdges || edge == CentreXs;
        std::vector<atom> inView;
        if (!among) {
            inView = pc.boxesAlongLine(alongX, alongX ? x : y, tolerance);
            std::erase_if(inView, [this](const atom &a) { return isMoving(moving, atom_getobj(&a)); });
            among = &inView;
        }
        // An empty list is answered here as no hit, with sx and sy left equal to the point asked
        // about.
        if (among->empty())
            return nullptr;
        return jpatcher_snappointtoobject(pc.getPatcher(), pc.getPatcherView(), &sx, &sy, static_cast<long>(among->size()),
                                          among->data(), tolerance, 0, nullptr, edge);
    }
};

// The boxes whose rectangle meets the box's grown by 10, the moved ones left out.
std::vector<atom> nearBoxes(PatcherCanvas &pc, t_jbox *box, const std::vector<atom> &moving)
{
    t_rect r{};
    jbox_get_rect_for_view(box, pc.getPatcherView(), &r);
    // Grows the rectangle by 10 on each side: x 50 with width 40 becomes x 40 with width 60.
    r = {r.x - 10, r.y - 10, r.width + 20, r.height + 20};
    const BoxIndex &index = pc.getBoxIndex();
    std::vector<atom> near;
    for (size_t i : index.near(r, pc.getPresentation())) {
        t_jbox *b = index.entry(i).box;
        if (!isMoving(moving, b)) {
            near.emplace_back();
            atom_setobj(&near.back(), b);
        }
    }
    return near;
}

}  // namespace

SizingPatcherComponentListener::~SizingPatcherComponentListener()
{
    stopTimer();
    dropLayoutBubble(bubble);
}

// Starts a move or a sizing. The timer is stopped first because a keyboard gesture just ended may
// still have a fade due, which would otherwise take away the guides of the new gesture. Old guides
// go at once, without a fade.
void SizingPatcherComponentListener::begin(bool mouse)
{
    stopTimer();
    verticalGuide.reset();
    horizontalGuide.reset();
    byMouse = mouse;
    if (views_settings().layoutbubbles)
        remakeLayoutBubble(bubble);
}

// Guides of a mouse gesture fade at once. A keyboard step ends as soon as it is made, so its
// guides stay for kGuideDelay milliseconds to be seen, unless another gesture begins first and
// removes them.
void SizingPatcherComponentListener::end()
{
    if (views_settings().layoutbubbles)
        dropLayoutBubble(bubble);
    else
        interface_clue_clear(nullptr, 1);
    if (byMouse)
        fadeGuides();
    else
        startTimer(kGuideDelay);
}

// Also runs on timer ticks when the guides are already gone; fadeAndDelete returns on an empty
// pointer, so such a tick does nothing.
void SizingPatcherComponentListener::fadeGuides()
{
    fadeAndDelete(horizontalGuide);
    fadeAndDelete(verticalGuide);
}

void SizingPatcherComponentListener::timerCallback() { fadeGuides(); }

// The text is UTF-8, since it holds "Δ". The translated title, chosen by the count, goes to the
// clue window only; the clue window is also the fallback when bubbles are preferred but none
// exists.
void SizingPatcherComponentListener::feedback(const char *text, const t_rect &span, long count, const char *one,
                                              const char *several)
{
    if (views_settings().layoutbubbles && bubble.getComponent())
        showLayoutBubbleAt(bubble, patcherComponent, span, juce::String::fromUTF8(text));
    else
        interface_clue_writetext(0, 0, str_tr(count == 1 ? one : several), text);
}

std::vector<atom> SizingPatcherComponentListener::movedBoxes() const
{
    std::vector<atom> list;
    // The canvas's references turn null when a view is deleted, and those entries are skipped. The
    // list can thus be shorter than the gesture's selection, or empty, which callers must check
    // before they take its front or its span.
    for (const auto &moved : patcherComponent.getMovedBoxViews())
        if (BoxComponent *view = moved.getComponent()) {
            list.emplace_back();
            atom_setobj(&list.back(), view->getObject());
        }
    return list;
}

t_rect SizingPatcherComponentListener::spanOf(std::vector<atom> &list) const
{
    t_rect span{};
    jpatcher_boxspan(patcherComponent.getPatcher(), patcherComponent.getPatcherView(), static_cast<long>(list.size()),
                     list.data(), &span);
    return span;
}

// Runs after the boxes have been moved by a step: picks a reference box, lets snapBoxes correct
// all of them by the reference's offset, then reports where the reference ended up. A move by the
// keys stops after the guides are made.
void SizingPatcherComponentListener::movedBox(PatcherCanvas *pc)
{
    // A mouse move snaps by the box under the mouse: without one there is nothing to do.
    auto *near = dynamic_cast<BoxComponent *>(pc->getMouseNearComponent());
    if (byMouse && !near)
        return;
    std::vector<atom> list = movedBoxes();
    const long n = static_cast<long>(list.size());
    if (n == 0)
        return;
    // The span places the bubble and finds the mouse's reference box: a move by the keys reports
    // nothing and leads with its first box, and spares reading every moved box's rectangle.
    const t_rect span = byMouse ? spanOf(list) : t_rect{};
    t_jbox *reference = nullptr;
    if (byMouse) {
        // The box under the mouse leads if it is selected; otherwise the moved box nearest the top
        // left corner of the span does.
        if (near->isSelected())
            reference = near->getBox();
        else
            jpatcher_nearestbox(pc->getPatcher(), pc->getPatcherView(), n, list.data(), &reference, span.x, span.y);
    } else {
        reference = static_cast<t_jbox *>(atom_getobj(&list.front()));
    }
    if (!reference)
        return;
    snapBoxes(n, list.data(), reference, SnapLeft | SnapTop | SnapMove);
    if (!byMouse)
        return;
    t_rect r{};
    // Read after snapBoxes, so the text includes the correction: a box that started at x 100, was
    // dragged to 102 and snapped to 103 reports "Δx: 3".
    jbox_get_rect_for_view(reference, pc->getPatcherView(), &r);
    double startX = 0, startY = 0;
    if (BoxComponent *view = pc->boxComponentFromBox(reinterpret_cast<object *>(reference))) {
        startX = view->getProperties().getWithDefault(PatcherCanvas::PROP_START_X, 0.0);
        startY = view->getProperties().getWithDefault(PatcherCanvas::PROP_START_Y, 0.0);
    }
    char text[512];
    if (n == 1)
        std::snprintf(text, sizeof text, "%s Δx: %d Δy: %d, x: %d y: %d", jbox_getdescription(reference)->name,
                      cut(r.x - startX), cut(r.y - startY), cut(r.x), cut(r.y));
    else
        std::snprintf(text, sizeof text, "Δx: %d Δy: %d", cut(r.x - startX), cut(r.y - startY));
    feedback(text, span, n, "Move Object", "Move Objects");
}

// Like movedBox, but the flags come from the handle and lack SnapMove, so the edges are corrected
// separately and the size changes. Sizing by the keys is reported too. The box under the mouse
// leads the snapping, while the figures are those of the first box in the list.
void SizingPatcherComponentListener::sizedBox(PatcherCanvas *pc)
{
    std::vector<atom> list = movedBoxes();
    const long n = static_cast<long>(list.size());
    if (n == 0)
        return;
    const t_rect span = spanOf(list);
    auto *near = dynamic_cast<BoxComponent *>(pc->getMouseNearComponent());
    auto *reference = static_cast<t_jbox *>(near ? static_cast<void *>(near->getObject()) : atom_getobj(&list.front()));
    snapBoxes(n, list.data(), reference, flagsForHandle(pc->getSizingHandle()));
    auto *first = static_cast<t_jbox *>(atom_getobj(&list.front()));
    t_rect r{};
    jbox_get_rect_for_view(first, pc->getPatcherView(), &r);
    double startW = 0, startH = 0;
    if (BoxComponent *view = pc->boxComponentFromBox(reinterpret_cast<object *>(first))) {
        startW = view->getProperties().getWithDefault(PatcherCanvas::PROP_START_WIDTH, 0.0);
        startH = view->getProperties().getWithDefault(PatcherCanvas::PROP_START_HEIGHT, 0.0);
    }
    char text[512];
    const char *d = jbox_getdescription(first)->name;
    // Several boxes share one text, so name and absolute size are left out. A single box reports a
    // height change only if it grows freely both ways; for the others the width change is enough,
    // with the resulting height beside it.
    if (n > 1)
        std::snprintf(text, sizeof text, "Δw: %d Δh: %d", cut(r.width - startW), cut(r.height - startH));
    else if (jbox_get_growboth(first))
        std::snprintf(text, sizeof text, "%s\nΔw: %d Δh: %d, w: %d h: %d", d, cut(r.width - startW),
                      cut(r.height - startH), cut(r.width), cut(r.height));
    else
        std::snprintf(text, sizeof text, "%s Δw: %d, w: %d h: %d", d, cut(r.width - startW), cut(r.width), cut(r.height));
    feedback(text, span, n, "Size Object", "Size Objects");
}

void SizingPatcherComponentListener::sizeOpenRectBegin(PatcherCanvas *)
{
    if (views_settings().layoutbubbles)
        remakeLayoutBubble(bubble);
}

// For 640 by 480 this gives the square at 540, 380 with sides of 100, the bottom right corner. A
// side under 100 is taken whole: a width of 60 gives x 0 and width 60.
t_rect SizingPatcherComponentListener::openRectTarget(double w, double h)
{
    return {w > 100 ? w - 100 : 0, h > 100 ? h - 100 : 0, std::min(w, 100.0), std::min(h, 100.0)};
}

void SizingPatcherComponentListener::sizedOpenRect(PatcherCanvas *pc)
{
    static symbol *const openrect = gensym("openrect"), *const devicewidth = gensym("devicewidth");
    t_rect open{};
    object_attr_get_rect(pc->getPatcher(), openrect, &open);
    double w = open.width;
    const double h = open.height;
    // While the device width is being sized, the width comes from that attribute instead of the
    // open rectangle; the height is always the open rectangle's.
    if (pc->getSizingDeviceWidth())
        w = object_attr_getfloat(pc->getPatcher(), devicewidth);
    const t_rect &atPress = pc->getOpenRectAtPress();
    const int dw = cut(w - atPress.width), dh = cut(h - atPress.height);
    char text[512];
    // The order of the tests matters: both sides together first, then the device width, which has
    // no height to report, then width alone. What remains is a change of height.
    if (pc->getSizingOpenRectWidth() && pc->getSizingOpenRectHeight())
        std::snprintf(text, sizeof text, "Δw: %d Δh: %d, w: %d h: %d", dw, dh, cut(w), cut(h));
    else if (pc->getSizingOpenRectWidth() && pc->getSizingDeviceWidth())
        std::snprintf(text, sizeof text, "Δw: %d, w: %d", dw, cut(w));
    else if (pc->getSizingOpenRectWidth())
        std::snprintf(text, sizeof text, "Δw: %d, w: %d h: %d", dw, cut(w), cut(h));
    else
        std::snprintf(text, sizeof text, "Δh: %d, w: %d h: %d", dh, cut(w), cut(h));
    if (views_settings().layoutbubbles && bubble.getComponent())
        showLayoutBubbleAt(bubble, *pc, openRectTarget(w, h), juce::String::fromUTF8(text));
    else
        interface_clue_writetext(0, 0, str_tr("Initial Window Size"), text);
}

void SizingPatcherComponentListener::sizeOpenRectEnd(PatcherCanvas *)
{
    if (views_settings().layoutbubbles)
        dropLayoutBubble(bubble);
    else
        interface_clue_clear(nullptr, 1);
}

// Works in stages: proposes new edges from a cord or from other boxes, lets the grid fill in the
// axes without a hit, undoes edges the flags don't name, draws guides, and only then writes
// rectangles. All offsets are measured on the reference box and applied to every box in the list.
void SizingPatcherComponentListener::snapBoxes(long count, atom *boxes, t_jbox *reference, int flags)
{
    PatcherCanvas &pc = patcherComponent;
    object *const patcher = pc.getPatcher(), *const view = pc.getPatcherView();
    // A mouse drag is pulled in from 3 units away. With a tolerance of 0 the keys find only exact
    // alignments, which are shown but never corrected.
    const double tol = byMouse ? 3.0 : 0.0;
    const double margin = static_cast<double>(views_settings().boxsnapmargin);
    bool grid = false, objects = false;
    pc.getEffectiveSnapSettings(grid, objects);
    // Cleared before the early return, so a guide from the last step doesn't linger when snapping
    // is off.
    verticalGuide.reset();
    horizontalGuide.reset();
    if ((!grid && !objects) || !reference)
        return;
    const bool presentation = pc.getPresentation();
    const bool move = (flags & SnapMove) != 0;
    t_rect start{};
    jbox_get_rect_for_view(reference, view, &start);
    // Capitals hold the edges as they were, small letters the proposed ones; the differences
    // become the corrections.
    const double L = start.x, T = start.y, R = L + start.width, B = T + start.height;
    const double cx = L + start.width / 2, cy = T + start.height / 2;
    double l = L, t = T, r = R, b = B;
    std::vector<atom> moving(boxes, boxes + count);
    const Snapper snap{pc, tol, moving};
    bool nearFetched = false;
    std::vector<atom> near;
    const auto nearList = [&]() -> std::vector<atom> & {
        // The near boxes are gathered at most once per call, and only if the tests get as far as
        // the margins. The flag, not the list's size, records this, as an empty result is valid.
        if (!nearFetched)
            near = nearBoxes(pc, reference, moving);
        nearFetched = true;
        return near;
    };

    long cordIndex = -1, isInlet = 0;
    double ox = 0, oy = 0, tx = 0, ty = 0;
    t_jbox *alongX = nullptr, *alongY = nullptr;
    double snapX = 0, snapY = 0;
    if (objects) {
        // Cords are tried only outside presentation. A hit sets cordIndex, takes precedence over
        // box edges for x, and leaves y free to snap on its own.
        if (!presentation)
            jpatcher_snapobjecttoconnection(patcher, reference, count, boxes, (flags & SnapRight) ? 3 : 1, move ? 1 : 0,
                                            tol, &cordIndex, &ox, &oy, &isInlet, &tx, &ty);
        if (cordIndex != -1) {
            const double d = tx - ox;
            // Ports are spread evenly over the width, so a dragged edge must travel further than
            // the port it carries. With three outlets, moving the middle one (index 1) by 2 takes
            // 2 * 2 / 1 = 4 at the right edge, or 2 * 2 / (2 - 1) = 4 at the left.
            const double k = static_cast<double>(isInlet ? jbox_numinlets(reference) : jbox_numoutlets(reference));
            if (move)
                l += d;
            else if (flags & SnapRight)
                r += d * (k - 1) / static_cast<double>(cordIndex);
            else
                l += d * (k - 1) / (k - 1 - static_cast<double>(cordIndex));
        } else {
            double x = 0, y = 0;
            // The first hit wins: centres, like edges, then opposite edges set apart by the
            // margin. With a margin of 5, a left edge at 102 near a box ending at 100 goes to 105;
            // a moved right edge at 198 near a box starting at 200 goes to 195. A move shifts l
            // even when the right edge hit, because l alone carries a horizontal move. If no box
            // is near, the last test looks at those in view.
            if ((flags & SnapLeft) && (alongX = snap(cx, cy, CentreXs, nullptr, x, y)))
                l += x - cx;
            else if ((flags & SnapLeft) && (alongX = snap(l, t, LeftEdges, nullptr, x, y)))
                l = x;
            else if ((alongX = snap(r, b, RightEdges, nullptr, x, y)))
                move ? l += x - r : r = x;
            else if (!nearList().empty() && (alongX = snap(l, t, RightEdges, &near, x, y)))
                l = x + margin;
            else if ((alongX = snap(r, b, LeftEdges, nearList().empty() ? nullptr : &near, x, y)))
                move ? l += x - r - margin : r = x - margin;
            // Keeps the matched coordinate without the margin, so the guide lies on the other
            // box's edge.
            snapX = x;
        }
        double x = 0, y = 0;
        // The same order of tests for y, with t carrying a vertical move.
        if ((flags & SnapTop) && (alongY = snap(cx, cy, CentreYs, nullptr, x, y)))
            t += y - cy;
        else if ((flags & SnapTop) && (alongY = snap(l, t, TopEdges, nullptr, x, y)))
            t = y;
        else if ((alongY = snap(r, b, BottomEdges, nullptr, x, y)))
            move ? t += y - b : b = y;
        else if (!nearList().empty() && (alongY = snap(l, t, BottomEdges, &near, x, y)))
            t = y + margin;
        else if ((alongY = snap(r, b, TopEdges, nearList().empty() ? nullptr : &near, x, y)))
            move ? t += y - b - margin : b = y - margin;
        snapY = y;
    }
    if (grid) {
        double gl = l, gt = t, gr = r, gb = b;
        // The two corners are rounded to the grid separately, which serves sizing; a move uses
        // only the top left one, so its size is kept. An axis that already hit a cord or a box
        // ignores the grid.
        jpatcher_snappointtogrid(patcher, &gl, &gt);
        jpatcher_snappointtogrid(patcher, &gr, &gb);
        if (cordIndex == -1 && !alongX) {
            l = gl;
            r = gr;
        }
        if (!alongY) {
            t = gt;
            b = gb;
        }
    }
    // Edges not being dragged return to their start, so a right handle can't shift the left edge.
    // A move has neither SnapRight nor SnapBottom; its right and bottom offsets are copied from
    // left and top below.
    if (!(flags & SnapLeft))
        l = L;
    if (!(flags & SnapTop))
        t = T;
    if (!(flags & SnapRight))
        r = R;
    if (!(flags & SnapBottom))
        b = B;
    const double dX = l - L, dY = t - T;
    const double dR = move ? dX : r - R, dB = move ? dY : b - B;

    ZoomController *zoom = pc.getZoomController();
    if (cordIndex != -1) {
        const double g = std::abs(oy - ty);
        // Keeps the guide clear of both ends of the cord: 4 at each end from a gap of 14 up, less
        // below, so that 6 units remain visible. A gap of 10 gives an inset of 2, and a gap under
        // 6 none.
        const double inset = g >= 14 ? 4 : std::max(0.0, (g - 6) / 2);
        const double own = oy + dY;
        // The guide runs downward, from the outlet to the inlet. If the inlet doesn't lie below,
        // from isn't less than to and no guide is made.
        const double from = isInlet ? ty + inset : own + inset, to = isInlet ? own - inset : ty - inset;
        if (from < to)
            verticalGuide = std::make_unique<AlignmentGuideComponent>(zoom, tx + 4, from, tx + 4, to);
    }
    if (alongX) {
        t_rect s{};
        jbox_get_rect_for_view(alongX, view, &s);
        // Spans both boxes, from the higher top to the lower bottom, using the reference's
        // corrected position because its rectangle hasn't been written yet. It can't replace a
        // cord's guide, since alongX is set only when no cord hit.
        verticalGuide = std::make_unique<AlignmentGuideComponent>(zoom, snapX, std::min(s.y, T + dY), snapX,
                                                                  std::max(s.y + s.height, B + dB));
    }
    if (alongY) {
        t_rect s{};
        jbox_get_rect_for_view(alongY, view, &s);
        horizontalGuide = std::make_unique<AlignmentGuideComponent>(zoom, std::min(s.x, L + dX), snapY,
                                                                    std::max(s.x + s.width, R + dR), snapY);
    }
    for (auto *guide : {verticalGuide.get(), horizontalGuide.get()})
        if (guide) {
            // The layer shows the guide but doesn't own it; deleting the guide through its
            // unique_ptr also takes it off the layer.
            pc.getToolsLayer()->addAndMakeVisible(*guide);
            guide->updateComponentBounds();
        }

    // Corrections totalling 0.5 or less are not written. A move counts each offset twice, as dR
    // repeats dX: 0.2 sideways makes 0.4 and is dropped, 0.3 makes 0.6 and is applied.
    if (!byMouse || std::abs(dX) + std::abs(dY) + std::abs(dR) + std::abs(dB) <= 0.5)
        return;
    static symbol *const patching_rect = gensym("patching_rect"), *const presentation_rect = gensym("presentation_rect");
    symbol *const kind = presentation ? presentation_rect : patching_rect;
    // Zero for a move. A left edge corrected by -3 gives dW 3, so x and width change together and
    // the right edge stays put.
    const double dW = dR - dX, dH = dB - dY;
    const bool integers = pc.integerCoordinates();
    // One box updates its own cords as it goes; several mark theirs, updated in one pass at the end,
    // which reads every cord of the patcher.
    const bool bulk = count > 1;
    // Must be paired with the finish call after the loop, so the loop skips entries with continue
    // and never returns.
    if (bulk)
        jpatcher_beginbulkupdate(reinterpret_cast<_jpatcher *>(patcher));
    for (long i = 0; i < count; ++i) {
        auto *box = static_cast<t_jbox *>(atom_getobj(boxes + i));
        if (!box)
            continue;
        t_rect rect{};
        // Starts from each box's own rectangle, so boxes keep their places relative to each other.
        jbox_get_rect_for_view(box, view, &rect);
        rect.x += dX;
        rect.y += dY;
        if (jbox_get_nogrow(box)) {
            // Only moves.
        } else if (jbox_get_growboth(box)) {
            rect.width += dW;
            rect.height += dH;
        } else if (jbox_get_growy(box) && rect.height != 0) {
            // Keeps the proportions, led by the larger correction: 200 by 100 with dW 10 and dH 0
            // becomes 210 by 105. A box of height 0 has no ratio to divide by and takes the last
            // branch, where only the width changes.
            const double aspect = rect.width / rect.height;
            if (std::abs(dH) < std::abs(dW)) {
                rect.width += dW;
                rect.height = rect.width / aspect;
            } else {
                rect.height += dH;
                rect.width = aspect * rect.height;
            }
        } else {
            rect.width += dW;
        }
        // Rounded last, since both the corrections and the ratio can leave fractions.
        if (integers)
            jgraphics_rectangle_round(&rect);
        BoxComponent *boxView = pc.boxComponentFromBox(reinterpret_cast<object *>(box));
        // A start font size recorded on the view marks a box whose text scales with its rectangle;
        // the others get the rectangle alone.
        if (boxView && boxView->getProperties().contains(PatcherCanvas::PROP_START_FONTSIZE))
            jbox_setrect_scalefontsize(box, kind, &rect);
        else
            jbox_set_rect_for_sym(box, kind, &rect);
    }
    if (bulk)
        jpatcher_finishbulkupdate(reinterpret_cast<_jpatcher *>(patcher));
}

}  // namespace vorl::views
